/*
 * Fills and shows the panel for a won level and pays out the bonus part of its reward. Init looks
 * up the widgets once; Enable then computes the totals and extras, credits the extras to the
 * player, draws the panel, plays the sounds and starts the team event step. The amounts are fields
 * shared by Enable, IncreaseRewards and SetRewardDisplay, so that order matters. The team step is
 * a coroutine of its own, and the panel does not wait for its network calls. Texts and images that
 * the layout lacks are skipped.
 */
#include "src/foundation/GameObjectExtensions.h"
#include "src/playscreen/GameWonScreen.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/model/AchievableEvent.h"
#include "src/player/EventTeam.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/goals/GoalFactory.h"
#include "src/presentation/Sound.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/hud/HudText.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

// A tick is 100 ns: 10,000,000 a second times 3,600 seconds.
constexpr std::int64_t kTicksPerHour = 36'000'000'000LL;
constexpr int kTeamEventLevel = 12;

constexpr auto& Show = GameObjectExtensions::SetActiveIfNotAlready;

template <typename T>
T* Find(engine::Transform* parent, std::string_view name) {
  // A null parent gives a null result, so one absent branch of the layout leaves its widgets null
  // instead of crashing Init.
  return parent ? FindUtil::Child<T>(parent, name, true) : nullptr;
}

engine::GameObject* FindObject(engine::Transform* parent, std::string_view name) {
  engine::Transform* t = parent ? FindUtil::Child(parent, name) : nullptr;
  return t ? t->gameObject() : nullptr;
}

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void ShowPortrait(engine::Image* image, engine::Image* background, VirezeType type) {
  // Leaves the sprites as they were when the loadout is not there, since GetLoadout is meant for
  // loaded types.
  if (!LoadoutData::IsLoaded(type)) return;  // logged where the loadouts load
  const VirezeLoadout& loadout = LoadoutData::GetLoadout(type);
  if (image) image->SetSprite(loadout.portraitAsset);
  if (background) background->SetSprite(loadout.portraitBackgroundAsset);
}

}  // namespace

// Must run before Enable, which draws through the fields set here. Child names such as
// NewVirezeImage and BonusValue occur in several branches, so each lookup starts from its own
// branch and not from the panel.
void GameWonScreen::Init(engine::Transform* p, Action returnClick) {
  panel = p ? p->gameObject() : nullptr;
  UiUtil::AttachClick(p, "MainMenuButton", std::move(returnClick));
  virezeUnlocked = FindObject(p, "VirezeUnlocked");
  engine::Transform* unlocked = virezeUnlocked ? virezeUnlocked->transform() : nullptr;
  newVirezeImage = Find<engine::Image>(unlocked, "NewVirezeImage");
  newVirezeBackgroundImage = Find<engine::Image>(unlocked, "NewVirezeFrame");
  virezeUnlockedText = Find<engine::Text>(unlocked, "NewVirezeText");
  standardRewards = FindObject(p, "StandardRewards");
  engine::Transform* rewards = standardRewards ? standardRewards->transform() : nullptr;
  standardRewardsBonusPanel = FindObject(rewards, "BonusPanel");
  engine::Transform* bonus = standardRewardsBonusPanel ? standardRewardsBonusPanel->transform() : nullptr;
  // BonusValue is also looked up under each banner below. SetRewardDisplay writes the same label
  // to all three texts.
  standardRewardsBonusAmount = Find<engine::Text>(bonus, "BonusValue");
  standardRewardsStandardBonus = FindObject(bonus, "StandardBonusBanner");
  standardRewardsIncreasedBonus = FindObject(bonus, "BetterBonusBanner");
  standardRewardsStandardBonusAmount = Find<engine::Text>(
      standardRewardsStandardBonus ? standardRewardsStandardBonus->transform() : nullptr, "BonusValue");
  standardRewardsIncreasedBonusAmount = Find<engine::Text>(
      standardRewardsIncreasedBonus ? standardRewardsIncreasedBonus->transform() : nullptr, "BonusValue");
  standardVirezeMoneyEarned = Find<engine::Text>(rewards, "VirezeMoneyText");
  standardPombletoniumEarned = Find<engine::Text>(rewards, "PombletoniumText");
  nextVirezeUnlocked = FindObject(p, "NextUnlock");
  engine::Transform* next = nextVirezeUnlocked ? nextVirezeUnlocked->transform() : nullptr;
  nextVirezeImage = Find<engine::Image>(next, "NewVirezeImage");
  nextVirezeBackgroundImage = Find<engine::Image>(next, "NextVirezeFrame");
  nextVirezeText = Find<engine::Text>(next, "NewVirezeText");
  levelScore = Find<engine::Text>(p, "LevelScore");
}

std::string GameWonScreen::MultiplierText(float m) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(m));
  std::string text = buffer;
  // Drops a zero decimal: 2.0 prints as "2.0" and becomes "2x", while 1.5 stays "1.5x".
  if (!text.empty() && text.back() == '0') text = std::to_string(static_cast<long long>(m));
  return text + "x";
}

// Gives only the part above the base amount, rounded up in the player's favour: 1.5 on 25 is 12.5,
// so 13. An amount of 0 gives 0.
int GameWonScreen::Extra(float m, int amount) {
  const float extra = (m - 1.0f) * static_cast<float>(amount);
  return static_cast<int>(std::ceil(extra));
}

// Call it once per won level: it credits currency as well as showing the panel, so a second call
// would pay the extra again.
void GameWonScreen::Enable(int level, VirezeType unlockedVireze, int virezeMoney, int goldenPombleVirezeMoney,
                           int pombletonium, int goldenPomblePombletonium, bool showPombletonium,
                           VirezeType nextUnlockedVireze, int nextLevelUnlock, int index, int attempts) {
  float m = kDefaultMultiplier;
  increasedBonusActive = false;
  if (const auto event = SkuSettings::GetActiveEvent<RewardsMultiplier>()) {
    m = event->metadata.multiplier;
    increasedBonusActive = true;
  }
  multiplierString = MultiplierText(m);
  currentLevel = level;
  gameIndex = index;
  attemptsMade = attempts;
  // The extras below are taken from these base totals, before IncreaseRewards adds to them. For
  // 100 + 20 at 1.5 the total is 120, the extra 60 and the amount shown 180.
  awardedVirezeMoney = virezeMoney + goldenPombleVirezeMoney;
  // A zero total also makes the extra zero, and SetRewardDisplay then hides the row.
  awardedPombletonium = showPombletonium ? pombletonium + goldenPomblePombletonium : 0;
  extraVirezeMoney = Extra(m, awardedVirezeMoney);
  extraPombletonium = Extra(m, awardedPombletonium);
  claimedReward = true;
  // No redraw is asked for, because SetRewardDisplay follows directly with the raised totals.
  IncreaseRewards(false);
  SetRewardDisplay();

  // A new unlock takes precedence over the preview of the next one, so at most one of the two
  // blocks is shown. Both branches set both blocks, which clears what an earlier win left visible.
  if (unlockedVireze == VirezeType::NONE) {
    Show(virezeUnlocked.Get(), false);
    if (nextUnlockedVireze != VirezeType::NONE) {
      ShowPortrait(nextVirezeImage.Get(), nextVirezeBackgroundImage.Get(), nextUnlockedVireze);
      // The level is passed as a zero-based index and shown from one: 14 reads as 15.
      SetText(nextVirezeText.Get(), HudText::Format("NextUnlock", HudText::Number(nextLevelUnlock + 1)));
      Show(nextVirezeUnlocked.Get(), true);
    } else {
      Show(nextVirezeUnlocked.Get(), false);
    }
  } else {
    ShowPortrait(newVirezeImage.Get(), newVirezeBackgroundImage.Get(), unlockedVireze);
    Show(virezeUnlocked.Get(), true);
    SetText(virezeUnlockedText.Get(),
            HudText::Get(VirezeTypeProperties::IsHero(unlockedVireze) ? "NewHero" : "NewVireze"));
    Show(nextVirezeUnlocked.Get(), false);
  }
  // Activated after the rewards and unlock blocks are filled, so the previous win's content does
  // not appear first.
  Show(panel.Get(), true);
  const engine::Vector3 origin{0.0f, 0.0f, 0.0f};
  Sound::Play(Sound::Fx::VictoryTransition, origin, 1.0f, false, 0.0f, -1, 0);
  Sound::Play(Sound::Fx::Victory, origin, 1.0f, false, 0.1f, -1, 0);
  Sound::Play(Sound::Fx::SmallPopup, origin, 1.0f, false, 0.65f, -1, 0);
  CheckEvents();
}

void GameWonScreen::Disable() { Show(panel.Get(), false); }

void GameWonScreen::SetScore(int score) { SetText(levelScore.Get(), HudText::Format("GameWon.Score", HudText::Number(score))); }

// Also false before Init has found a panel.
bool GameWonScreen::IsShown() const { return panel && panel->activeSelf(); }

// Credits only the extras; the base amounts are not added to the profile here. It is not
// repeatable, as each call pays the extras and raises the totals again. Without a player the
// totals still grow, but for display only.
void GameWonScreen::IncreaseRewards(bool updateDisplay) {
  if (RuzavevArededUdedur* player = players.Get()) {
    PlayerProfileData& data = player->Data();
    data.virezeMoney += extraVirezeMoney;
    AnalyticsManager::GainedVirezeMoney(extraVirezeMoney, "end of game bonus rewards");
    data.AddPombletoniumToCanister(extraPombletonium);
    AnalyticsManager::GainedPombletonium(extraPombletonium, "end of game bonus rewards");
    player->Save();
  }
  claimedReward = true;
  awardedVirezeMoney += extraVirezeMoney;
  awardedPombletonium += extraPombletonium;
  if (updateDisplay) SetRewardDisplay();
}

void GameWonScreen::SetRewardDisplay() {
  Show(standardRewards.Get(), true);
  if (claimedReward) Show(standardRewardsBonusPanel.Get(), true);
  auto row = [](engine::Text* text, int amount) {
    if (!text) return;
    text->SetText(HudText::Number(amount));
    // Toggles the text's parent, so a reward of 0 hides its whole row and not just the number.
    if (engine::Transform* parent = text->transform()->parent()) Show(parent->gameObject(), amount > 0);
  };
  row(standardVirezeMoneyEarned.Get(), awardedVirezeMoney);
  row(standardPombletoniumEarned.Get(), awardedPombletonium);
  // Uses the multiplier text that Enable prepared, so Enable has to come first.
  const std::string label = HudText::Format("WinBonus", multiplierString);
  SetText(standardRewardsBonusAmount.Get(), label);
  SetText(standardRewardsStandardBonusAmount.Get(), label);
  SetText(standardRewardsIncreasedBonusAmount.Get(), label);
  // Exactly one banner is wanted: the choice follows whether a multiplier event is active, not the
  // size of its multiplier.
  Show(standardRewardsStandardBonus.Get(), !increasedBonusActive);
  Show(standardRewardsIncreasedBonus.Get(), increasedBonusActive);
}

void GameWonScreen::CheckEvents() {
  // Takes shared ownership, from the player field or else from the owner callback, because the
  // step may outlast this call.
  std::shared_ptr<RuzavevArededUdedur> player = players.player;
  if (!player && players.owner) player = players.owner();
  auto step = TeamEventStep(std::move(player));
  step.Forget();
}

// Moves the team event on by one step per won level. The first eligible win only creates the goal;
// later wins submit its count, joining a team first if there is none. The by-value player keeps
// the data reference valid across the waits.
engine::Task<> GameWonScreen::TeamEventStep(std::shared_ptr<RuzavevArededUdedur> player) {
  const auto teamGoal = SkuSettings::GetActiveEvent<TeamGoal>();
  if (!teamGoal || !player) co_return;
  PlayerProfileData& data = player->Data();
  // A levelIndex of 11 stops here, 12 goes on.
  if (data.levelIndex < kTeamEventLevel) co_return;
  const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
  const std::int64_t delayHours = sku ? sku->settings.teamEventDelay : 24;
  // With a delay of 24 hours the event stays closed until 864,000,000,000 ticks after startDate,
  // measured on online time.
  if (TimeUtil::OnlineTime().Ticks() < data.startDate + delayHours * kTicksPerHour) co_return;
  // The flavour points into the settings, so sku must stay held for as long as it is used.
  const TeamGoalFlavour* flavour = sku ? sku->gameEvents.GetTeamGoalMetadata(teamGoal->metadata.flavor) : nullptr;
  if (!flavour) {
    engine::Debug::LogWarning("GameWon: the team event \"" + teamGoal->id + "\" names no known flavour");
    co_return;
  }
  // Joins goal type and event id, so a new event or a changed flavour no longer matches the stored
  // goal and replaces it. This relies on the made goal carrying the same string as its goalId.
  const std::string goalType = flavour->goalType + ":" + teamGoal->id;
  if (!data.currentTeamGoal || data.currentTeamGoal->goalId != goalType) {
    try {
      // If GetGoal throws, the assignment does not happen and the earlier goal and its count stay
      // untouched.
      data.currentTeamGoal = GetGoal(goalType, -1, std::nullopt, -1);
    } catch (const std::exception& e) {
      // A flavour the goal grammar refuses is the settings' fault; the level's result stands.
      engine::Debug::LogError(std::string("GameWon: the team goal could not be made: ") + e.what());
      co_return;
    }
    data.previousTeamGoalCount = 0;
    co_return;
  }
  const int count = data.currentTeamGoal->currentCount;
  // Nothing achieved yet means no join and no submission.
  if (count < 1) co_return;
  try {
    if (!player->EventTeam()) {
      auto joining = player->JoinEventTeam(teamGoal->id);  // named first: see Task.h
      co_await joining;
    }
    // The membership may have been left while the join ran.
    if (const std::shared_ptr<EventTeam> team = player->EventTeam()) {
      // Submits the goal's whole count as read before the join, not the gain since the last win.
      auto submitting = team->SubmitScore(count, player->GetDisplayName());  // named first: see Task.h
      co_await submitting;
    }
  } catch (const std::exception& e) {
    // Offline or refused: the next won level tries again.
    engine::Debug::Log(std::string("GameWon: the team event could not be reached: ") + e.what());
  }
}

}  // namespace Quorbit
