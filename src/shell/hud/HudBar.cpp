/*
 * Looks up the bar's widgets by name under a container and copies profile values into them. Init
 * comes first, then SetPlayer and Reveal; without a player the counters stay as they are. The
 * counters are written by the three value updaters, which compare with a cached number, while the
 * per-frame Update only switches the lives panels and writes countdowns. The Play methods first
 * bring the counter to its new value and then start the widget's animation.
 */
#include "src/foundation/GameObjectExtensions.h"
#include "src/shell/hud/HudBar.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/foundation/TimeUtils.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/shell/hud/HudText.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/TransitionManager.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

constexpr auto& Show = GameObjectExtensions::SetActiveIfNotAlready;

// A null parent gives null, so lookups chain: when "Lives" is missing, its "TimerPanel" and that
// panel's "Timer" come out null as well, without a check at each step.
engine::Transform* Node(engine::Transform* parent, std::string_view name) {
  return parent ? FindUtil::Child(parent, name) : nullptr;
}

template <typename T>
T* Find(engine::Transform* parent, std::string_view name) {
  return parent ? FindUtil::Child<T>(parent, name, true) : nullptr;
}

// A free coroutine that holds nothing of the bar, so the transition may go on after the bar is
// destroyed.
engine::Task<> GotoOptions() {
  if (!UI::transitionManager) co_return;
  auto going = UI::transitionManager->GotoAddress("+Options");  // named first: see Task.h
  co_await going;
}

}  // namespace

void HudBar::Init(engine::Transform* container) {
  engine::Transform* money = Node(container, "VirezeMoney");
  virezeMoneyAnim = money ? money->gameObject()->GetComponent<engine::Animator>() : nullptr;
  virezeMoney = Find<engine::Text>(money, "Text");
  oldVirezeMoney = Find<engine::Text>(money, "UpdatedText");
  virezeMoneyRewardCount = Find<engine::Text>(money, "RewardText");
  engine::Transform* lives = Node(container, "Lives");
  livesContainer = lives ? lives->gameObject() : nullptr;
  livesAnim = lives ? lives->gameObject()->GetComponent<engine::Animator>() : nullptr;
  livesText = Find<engine::Text>(lives, "Text");
  oldLives = Find<engine::Text>(lives, "UpdatedText");
  livesRewardCount = Find<engine::Text>(lives, "RewardText");
  engine::Transform* timerPanel = Node(lives, "TimerPanel");
  livesTimerContainer = timerPanel ? timerPanel->gameObject() : nullptr;
  livesTimerText = Find<engine::Text>(timerPanel, "Timer");
  engine::Transform* infinite = Node(container, "InfiniteLives");
  infiniteLivesContainer = infinite ? infinite->gameObject() : nullptr;
  infiniteLivesTimer = Find<engine::Text>(infinite, "Timer");
  engine::Transform* stones = Node(container, "Rederertones");
  pomblestonesAnim = stones ? stones->gameObject()->GetComponent<engine::Animator>() : nullptr;
  pomblestonesText = Find<engine::Text>(stones, "Text");
  oldRederertones = Find<engine::Text>(stones, "UpdatedText");
  pomblestonesRewardCount = Find<engine::Text>(stones, "RewardText");
  // The click handler captures this, so the bar must stay at the same address and outlive the
  // button's clicks.
  optionsButton = container ? UiUtil::AttachClick(container, "SettingsButton", [this] { OpenOptions(); }) : nullptr;
  // No real count is -1, so the next update of each counter writes its text even when the value is
  // 0.
  livesCache = pomblestonesCache = virezeMoneyCache = -1;
}

// All three counters are refreshed even in cash-only mode; the lives panels are hidden by the next
// Update, not here.
void HudBar::Reveal(bool cash) {
  cashOnly = cash;
  UpdateLives();
  UpdatePombletonium();
  UpdateVirezeMoney();
  SetOptionsClickability(true);
}

void HudBar::WriteTimer(engine::Text* text, std::string& cache, std::int64_t ticks) {
  // A countdown already past its end is shown as zero, never as a negative time. Comparing the
  // formatted text rather than the ticks means that frames falling within the same displayed time
  // cost no text write.
  const std::string shown = TimeUtils::TicksToDisplayTime(std::max<std::int64_t>(ticks, 0));
  if (!text || shown == cache) return;
  cache = shown;
  text->SetText(shown);
  ++textWrites;
}

void HudBar::Update() {
  // Tested before the player, so a cash-only bar hides its lives panels even when no player has
  // been set.
  if (cashOnly) {
    Show(infiniteLivesContainer.Get(), false);
    Show(livesContainer.Get(), false);
    return;
  }
  if (!player) return;
  PlayerProfileData& data = player->Data();
  // One reading of the clock serves every query below, so the test for infinite lives and the
  // remaining time cannot disagree around the moment they run out.
  const std::int64_t now = TimeUtil::OnlineTime().Ticks();
  // Infinite lives take precedence over the normal panel, whatever the ordinary count is; the two
  // panels are never both switched on here.
  if (data.IsInfiniteLivesActive(now)) {
    Show(infiniteLivesContainer.Get(), true);
    Show(livesContainer.Get(), false);
    WriteTimer(infiniteLivesTimer.Get(), infiniteTimerCache_, data.GetInfiniteLivesTimeRemaining(now));
    return;
  }
  Show(infiniteLivesContainer.Get(), false);
  Show(livesContainer.Get(), true);
  // With 5 or more lives no countdown is shown; with 4 the panel appears and counts down to the
  // next life.
  if (data.GetCurrentLivesCount(now) > 4) {
    Show(livesTimerContainer.Get(), false);
    return;
  }
  Show(livesTimerContainer.Get(), true);
  WriteTimer(livesTimerText.Get(), livesTimerCache_, data.GetTicksTillNextLifeRegen(now));
}

// Asks the profile for the count at the current online time instead of reading a stored number, so
// the result can change without anything being awarded. The cache is updated even when the bar has
// no lives text.
void HudBar::UpdateLives() {
  if (!player) return;
  const int lives = player->Data().GetCurrentLivesCount(TimeUtil::OnlineTime().Ticks());
  if (lives == livesCache) return;
  livesCache = lives;
  if (livesText) {
    livesText->SetText(HudText::Number(lives));
    ++textWrites;
  }
}

void HudBar::UpdatePombletonium() {
  if (!player) return;
  const int stones = player->Data().redereRtones;
  if (stones == pomblestonesCache) return;
  pomblestonesCache = stones;
  if (pomblestonesText) {
    pomblestonesText->SetText(HudText::Number(stones));
    ++textWrites;
  }
}

void HudBar::UpdateVirezeMoney() {
  if (!player) return;
  const int money = player->Data().virezeMoney;
  if (money == virezeMoneyCache) return;
  virezeMoneyCache = money;
  if (virezeMoney) {
    virezeMoney->SetText("$" + HudText::Number(money));
    ++textWrites;
  }
}

// Expects the profile to hold the new amount already. With 150 in the profile, oldValue 120 and
// reward 30, the main text becomes "$150", the old one "$120" and the reward "+30". The trigger
// comes last so that the animation starts with all texts filled in. The old and reward texts
// bypass the cache and are not counted in textWrites.
void HudBar::PlayVirezeMoneyUpdateAnimation(int oldValue, int reward) {
  UpdateVirezeMoney();
  if (oldVirezeMoney) oldVirezeMoney->SetText("$" + HudText::Number(oldValue));
  if (virezeMoneyRewardCount) virezeMoneyRewardCount->SetText("+" + HudText::Number(reward));
  if (virezeMoneyAnim) virezeMoneyAnim->SetTrigger("RewardsCollect");
}

void HudBar::PlayRederertonesUpdateAnimation(int oldValue, int reward) {
  UpdatePombletonium();
  if (oldRederertones) oldRederertones->SetText(HudText::Number(oldValue));
  if (pomblestonesRewardCount) pomblestonesRewardCount->SetText("+" + HudText::Number(reward));
  if (pomblestonesAnim) pomblestonesAnim->SetTrigger("RewardsCollect");
}

void HudBar::PlayLivesUpdateAnimation(int oldValue, int reward) {
  UpdateLives();
  if (oldLives) oldLives->SetText(HudText::Number(oldValue));
  if (livesRewardCount) livesRewardCount->SetText("+" + HudText::Number(reward));
  if (livesAnim) livesAnim->SetTrigger("RewardsCollect");
}

// Going from 4 lives to 3, the main text shows 3 and the old text 4. The reward text is left
// alone, since this trigger is for a loss.
void HudBar::PlayLifeLostAnimation(int oldValue) {
  UpdateLives();
  if (oldLives) oldLives->SetText(HudText::Number(oldValue));
  if (livesAnim) livesAnim->SetTrigger("LoseLife");
}

void HudBar::SetOptionsClickability(bool enable) {
  if (optionsButton) optionsButton->SetInteractable(enable);
}

void HudBar::OpenOptions() {
  auto going = GotoOptions();
  going.Forget();
}

}  // namespace Quorbit
