// The powerup tray, powerup use, the hero bar, the bonus-time banner, and the in-level offers of
// more shots and of a shuffle for an advertisement.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/GameObjectExtensions.h"
#include "src/level/Level.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/playscreen/GameplayUI.h"
#include "src/playscreen/InGamePowerupStore.h"
#include "src/playscreen/PlayAnalytics.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/hud/HudText.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

using AdType = GoogleMobileAdsHandler::RewardedAdType;
// One constant feeds both the offer's text and the number of attempts granted, so the promise and
// the reward cannot drift apart.
constexpr int kShotsPerAd = 3;

constexpr auto& Show = GameObjectExtensions::SetActiveIfNotAlready;

std::string CountText(int count) { return "x" + HudText::Number(count); }

// The tray's object follows "Open" too, so a tray without an animation still opens and closes.
void ShowTray(engine::Animator* animator, bool open) {
  if (animator) Show(animator->gameObject(), open);
}

// No level counts as not waiting, so callers can pass the raw pointer without a check of their
// own.
bool InWaitForShot(const Level* level) { return level && level->CurrentStateType() == LevelStateType::WaitForShot; }

// Folds each failure into false: no UI instance, an exception from the show, or an advertisement
// that ended without a reward. The steps below therefore need no try block and only have to test
// one bool.
engine::Task<bool> Watch(AdType type) {
  if (!UI::instance) co_return false;
  bool earned = false;
  try {
    auto watching = UI::instance->WatchAd(type);  // named first: see Task.h
    earned = co_await watching;
  } catch (const std::exception&) {
    earned = false;  // a failed show is a refused one
  }
  co_return earned;
}

// Runs on after the click handler has returned, so the screen may be destroyed while the
// advertisement plays. The weak life token is passed by value and lives in the coroutine frame,
// which lets the step test it without touching the screen.
engine::Task<> MoreShotsStep(GameplayUI* screen, std::weak_ptr<const int> life) {
  // Taken before the wait, so it names the level the offer was made in. With no level the token is
  // empty, and an empty weak pointer reads as expired, which leads to the null level below.
  const std::weak_ptr<const void> offeredIn =
      screen->level ? screen->level->LifetimeToken() : std::weak_ptr<const void>();
  auto watching = Watch(AdType::GetMoreShots);  // named first: see Task.h
  const bool earned = co_await watching;
  // This must come before any use of screen, because the pointer dangles once the token has
  // expired. Nothing is reported in that case either.
  if (life.expired()) co_return;
  const int gameIndex = Level::GetGameIndex();
  // A level reloaded or left while the advertisement ran is not the one the shots were for.
  Level* level = offeredIn.expired() ? nullptr : screen->level.get();
  if (earned && level) {
    ++screen->extraShotAdWatchCount;
    // The attempts are added first because the shot cards and the remaining count are redrawn
    // straight after and have to show the new total.
    level->AddExtraAttempts(kShotsPerAd);
    screen->widgets.virezeButtonHandler.UpdateIconsAndBackgrounds(true);
    screen->ShowRemainingAttempts();
    PlayAnalytics::GetMoreShots(gameIndex, level->GetAttemptsMade(), true, "in level");
  }
  // Reported for refused advertisements as well, with earned telling the two apart. When the level
  // has gone, the attempts are sent as 0. The popup then closes whatever the outcome.
  AnalyticsManager::WatchAd(gameIndex, earned, level ? level->GetAttemptsMade() : 0, "get more shots");
  screen->ClosePopup();
}

// Follows the same pattern as MoreShotsStep: take the level's token, wait, test the screen's life,
// then test the level. The reward changes the shots themselves, so the cards and the portrait are
// both redrawn after it.
engine::Task<> ShuffleStep(GameplayUI* screen, std::weak_ptr<const int> life) {
  const std::weak_ptr<const void> offeredIn =
      screen->level ? screen->level->LifetimeToken() : std::weak_ptr<const void>();
  auto watching = Watch(AdType::ShuffleShots);  // named first: see Task.h
  const bool earned = co_await watching;
  if (life.expired()) co_return;
  const int gameIndex = Level::GetGameIndex();
  Level* level = offeredIn.expired() ? nullptr : screen->level.get();
  if (earned && level) {
    level->ShuffleShots();
    screen->widgets.virezeButtonHandler.UpdateIconsAndBackgrounds(true);
    screen->UpdateVirezePortrait();
    PlayAnalytics::ShuffleShots(gameIndex, true);
  }
  AnalyticsManager::WatchAd(gameIndex, earned, level ? level->GetAttemptsMade() : 0, "shuffle shots");
  screen->CloseShufflePopup();
}

}  // namespace

// --- tray ---

void GameplayUI::BuildPowerups() {
  GameplayFlowFields& f = flows;
  if (engine::Transform* content = f.powerupContainer.Get()) {
    // Goes from the last child to the first, because immediate destruction shortens the list and
    // would shift the indices of the children still to be visited.
    for (int i = content->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(content->GetChild(i)->gameObject());
  }
  f.trayItems.clear();
  // Created after the container is emptied, or the clearing would take it away, and before the
  // owned items, so it is the first child.
  if (f.powerupStorePrefab && f.powerupContainer) {
    engine::GameObject* store = engine::Instantiate(f.powerupStorePrefab.Get(), f.powerupContainer.Get(), false);
    UiUtil::AttachClick(store->transform(), store->name(), [this] { ShowPowerupStore(); });
    Show(store, true);
  }
  // Ascending type: the profile's map keeps no order a player would recognise.
  std::vector<PowerUpType> owned;
  if (player) {
    // Types with a count of zero get no item here. One that is used up later keeps its item,
    // greyed by UpdatePowerups, until the tray is built again.
    for (const auto& [type, count] : player->Data().powerUpsCount)
      if (count >= 1) owned.push_back(type);
  }
  std::sort(owned.begin(), owned.end());
  int total = 0;
  for (PowerUpType type : owned) {
    const int count = player->Data().GetPowerupCount(type);
    // Added before the prefab check, so the toggle button's total is right even when no item can
    // be created.
    total += count;
    if (!f.powerupPrefab || !f.powerupContainer) continue;
    engine::GameObject* item = engine::Instantiate(f.powerupPrefab.Get(), f.powerupContainer.Get(), false);
    UiUtil::AttachClick(item->transform(), item->name(), [this, type] { ActivatePowerUp(type); });
    TrayItem entry;
    entry.type = type;
    entry.object = item;
    entry.count = FindUtil::Child<engine::Text>(item->transform(), "Count", true);
    entry.icon = FindUtil::Child<engine::Image>(item->transform(), "Icon", true);
    if (entry.count) entry.count->SetText(CountText(count));
    // Records what the label already says, so the next UpdatePowerups skips this item unless its
    // count has changed.
    entry.shownCount = count;
    if (entry.icon) {
      if (const auto key = PowerupSpriteLoader::GetPowerupSpriteKey(type, false))
        ResourceLoader::LoadSpriteAsync(*key, entry.icon.Get());
    }
    Show(item, true);
    f.trayItems.push_back(std::move(entry));
  }
  // From level index 10 the button shows even with nothing owned. From 4 to 9 it needs at least
  // one powerup: index 5 with a total of 0 hides it, and with a total of 2 shows it. Up to 3 it
  // stays hidden.
  Show(togglePowerups.Get(), levelIndex > 9 || (levelIndex > 3 && total > 0));
  f.togglePowerupText =
      togglePowerups ? FindUtil::Child<engine::Text>(togglePowerups->transform(), "Text", true) : nullptr;
  f.shownToggleTotal = total;
  if (f.togglePowerupText) f.togglePowerupText->SetText(total == 0 ? std::string() : CountText(total));
}

// Refreshes only the items BuildPowerups made. A type first gained after that adds nothing to the
// tray or to this total until the next build.
void GameplayUI::UpdatePowerups() {
  GameplayFlowFields& f = flows;
  int total = 0;
  for (TrayItem& item : f.trayItems) {
    const int count = player ? player->Data().GetPowerupCount(item.type) : 0;
    total += count;
    if (count == item.shownCount) continue;
    // The tint depends only on zero or not zero. Going from 2 to 1 rewrites the text alone, from 1
    // to 0 also greys the icon, and from 0 to 1 turns it white again.
    const bool tintChanged = (count == 0) != (item.shownCount == 0);
    item.shownCount = count;
    if (item.count) item.count->SetText(CountText(count));
    if (item.icon && tintChanged)
      item.icon->SetColor(count != 0 ? engine::Color(1, 1, 1, 1) : engine::Color(0.5f, 0.5f, 0.5f, 1));
  }
  // Compared before formatting, so an unchanged total costs no text.
  if (!f.togglePowerupText || total == f.shownToggleTotal) return;
  f.shownToggleTotal = total;
  f.togglePowerupText->SetText(total == 0 ? std::string() : CountText(total));
}

void GameplayUI::TogglePowerups() {
  // The player can open or close the tray only while the level waits for a shot. ClosePowerups has
  // no such condition, so code can close the tray in any state.
  if (!InWaitForShot(level.get())) return;
  flows.powerupsOpen = !flows.powerupsOpen;
  if (flows.powerupAnimator) flows.powerupAnimator->SetBool("Open", flows.powerupsOpen);
  ShowTray(flows.powerupAnimator.Get(), flows.powerupsOpen);
}

void GameplayUI::ClosePowerups() {
  // Makes repeated calls harmless: a tray that is already closed gets no animator call.
  if (!flows.powerupsOpen) return;
  if (flows.powerupAnimator) flows.powerupAnimator->SetBool("Open", false);
  flows.powerupsOpen = false;
  ShowTray(flows.powerupAnimator.Get(), false);
}

void GameplayUI::ShowPowerupStore() {
  if (flows.powerupStore) flows.powerupStore->Reveal();
}

// The checks run from cheapest to most specific, and nothing is spent until all of them pass:
// level state and player, then the owned count, then the rule for the type.
void GameplayUI::ActivatePowerUp(PowerUpType type) {
  if (!InWaitForShot(level.get()) || !player) return;
  PlayerProfileData& data = player->Data();
  // A used-up item stays clickable, and clicking it leads to the store instead of doing nothing.
  if (data.GetPowerupCount(type) <= 0) return ShowPowerupStore();
  if (!CheckPowerupUsage(type)) return;
  level->ActivatePowerUp(type);
  // Not saved here: the next save writes the use.
  data.AwardPowerup(type, -1);
  // Joined with a bar only between names, so two uses read as "A|B" and a single one as "A".
  std::string used;
  for (PowerUpType u : level->AllUsedPowerups()) {
    if (!used.empty()) used += "|";
    used += PowerupsEnumUtil::AsString(u);
  }
  // The count is read after the deduction, so the event carries what the player has left, not what
  // they had before.
  PlayAnalytics::UsedPowerup(Level::GetGameIndex(), PowerupsEnumUtil::AsString(type), data.GetPowerupCount(type), used);
}

// Only InstaMegas has a condition: at least one of the next three shots must be neither a hero nor
// a mega, or the powerup would have nothing to change. A refusal makes ActivatePowerUp return
// before the count is touched.
bool GameplayUI::CheckPowerupUsage(PowerUpType type) const {
  if (type != PowerUpType::InstaMegas) return true;
  if (!level) return false;
  const std::vector<VirezeType>& queue = level->GetVirezesToLaunch();
  const int remaining = level->GetRemainingAttempts();
  // Three limits apply, and the smallest wins. With 2 attempts left and 5 shots queued, only
  // positions 0 and 1 are looked at. An empty queue or no attempts left gives false.
  for (int i = 0; i < 3 && i < remaining && i < static_cast<int>(queue.size()); ++i) {
    if (!VirezeTypeProperties::IsHero(queue[i]) && !VirezeTypeProperties::IsMega(queue[i])) return true;
  }
  return false;
}

// --- hero bar and bonus time ---

void GameplayUI::ShowFillAmount(float fillPercent) {
  if (!flows.scoreFillBar) return;
  // The bar looks full only when it really is: 0.97 is drawn as 0.95, while 1.0 and above are
  // drawn as 1.0.
  flows.scoreFillBar->SetFillAmount(fillPercent >= 1.0f ? 1.0f : std::min(0.95f, fillPercent));
}

void GameplayUI::ShowBonusTime() {
  Show(bonusTimeTitle.Get(), true);
  // The banner's way out of the countdown: on level 6 its guide pauses the countdown, so this is
  // the only one there.
  Show(bonusTimeSkip.Get(), true);
  Show(getMoreShotsButton.Get(), false);
  Show(getMoreShotsBonusTimeButton.Get(), false);
  engine::GameObject* timer = flows.bonusTimeTimer ? flows.bonusTimeTimer->gameObject() : nullptr;
  // Level index 6 introduces bonus time with a guide of its own, which the countdown would crowd.
  Show(timer, levelIndex != 6);
}

// Switches off the title alone. The two shot offers that ShowBonusTime hid are not brought back
// here.
void GameplayUI::HideBonusTime() { Show(bonusTimeTitle.Get(), false); }

void GameplayUI::SetBonusTimer(int seconds) {
  if (flows.bonusTimeTimer) flows.bonusTimeTimer->SetText(HudText::Number(seconds));
}

// The banner is hidden even when there is no level whose delay could be skipped.
void GameplayUI::BonusTimeSkipDelay() {
  if (level) level->SkipBonusTimeDelay();
  HideBonusTime();
}

// --- shot extras ---

void GameplayUI::GetMoreShotsInGameClicked() {
  // No offer is made while virezes are still active, so the popup does not open in the middle of a
  // shot.
  if (!level || level->AreVirezesActive()) return;
  ShowPopup(
      HudText::Get("GetMoreShotsTitle"), HudText::Format("GetMoreShotsDescription", HudText::Number(kShotsPerAd)),
      HudText::Get("WatchAd"), "", true,
      [this] {
        // The step gets the screen's life token and is then left to run detached, so this callback
        // returns at once. The popup stays until the step closes it.
        auto step = MoreShotsStep(this, flows.alive);
        step.Forget();
      },
      [this] { ClosePopup(); }, [this] { ClosePopup(); });
}

void GameplayUI::WatchAdToShuffleShots() {
  // Accepting starts ShuffleStep, which copes with having no level: its token is empty, so it
  // shuffles nothing, reports and closes the popup.
  ShowShuffleShotsPopup(
      [this] {
        auto step = ShuffleStep(this, flows.alive);
        step.Forget();
      },
      [this] { CloseShufflePopup(); }, [this] { CloseShufflePopup(); });
}

void GameplayUI::ShowShuffleShotsPopup(Action onClickedOkay, Action onClickedCancel, Action onClickedClose) {
  FlowPopup& p = flows.shufflePopup;
  Show(p.root.Get(), true);
  // The three callbacks are replaced as a set, so none from an earlier offer can fire for this
  // one.
  p.onOkay = std::move(onClickedOkay);
  p.onCancel = std::move(onClickedCancel);
  p.onClose = std::move(onClickedClose);
}

}  // namespace Quorbit
