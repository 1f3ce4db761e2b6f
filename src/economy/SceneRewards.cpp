/*
 * Draws the hub's scene progress from the player's profile and pays out the tier rewards and the
 * chest. RefreshRewards is the centre: it derives the state anew from bought props, collected
 * tiers and reward timers, then shows either the bar with its stars or the chest with its timer.
 * Reveal and both claim methods end up in it, so the profile must be changed before it is called.
 * A claim awards, plays the animation, records what was claimed, saves, refreshes and only then
 * notifies the hub, which may tear the panel down.
 */
#include "src/economy/SceneRewards.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/economy/SceneReward.h"
#include "src/economy/SceneRewardData.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/foundation/TimeUtils.h"
#include "src/model/ThemeData.h"
#include "src/model/ThemeList.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/hub/UIClickOptions.h"
#include "src/shell/hud/HudText.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

engine::GameObject* ObjectOf(engine::Transform* t) { return t ? t->gameObject() : nullptr; }

// Tolerates a null object and leaves one alone that is already in the wanted state, since
// refreshes repeat often.
void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// The analytics calls want one text for a package; a package without texts yields an empty string.
std::string FirstRewardText(const RewardPackage& package) {
  const std::vector<std::string> texts = package.GetRewardString();
  return texts.empty() ? std::string() : texts.front();
}

}  // namespace

// The host is stored before the container is checked, so it is set even without a layout.
// Resetting lastSeenPropCount to -1 keeps the first refresh from taking props bought earlier for
// fresh progress and animating them.
void SceneRewards::Init(engine::Transform* container, IHubRewardsHost* host) {
  mainMenu = host;
  lastScene.clear();
  lastSeenPropCount = -1;
  if (!container) return;
  // Buttons may still hold these callbacks after the panel is destroyed. The weak pointer expires
  // together with alive_, and the callback tests it before it touches the raw this pointer.
  std::weak_ptr<const int> alive = alive_;
  auto bind = [this, alive](void (SceneRewards::*handler)()) {
    return [this, alive, handler] {
      if (!alive.expired()) (this->*handler)();
    };
  };
  engine::Transform* fillbar = FindUtil::Child(container, "Fillbar");
  fillbarObj = ObjectOf(fillbar);
  progressButtonObj = ObjectOf(FindUtil::Child(container, "ProgressButton"));
  chestReadyButtonObj = ObjectOf(FindUtil::Child(container, "ChestReadyButton"));
  engine::Transform* timer = FindUtil::Child(container, "ChestTimer");
  chestTimerObj = ObjectOf(timer);
  engine::Transform* available = FindUtil::Child(container, "RewardsAvailable");
  rewardsAvailableObj = ObjectOf(available);
  // Slots count from 0 but the layout's names from 1: slot 0 is "RewardItem1" and "Star1", slot 4
  // is "RewardItem5" and "Star5". A missing parent leaves its slots null, which RefreshRewards
  // checks for.
  for (std::size_t j = 0; j < rewardImages.size(); ++j) {
    const std::string name = "RewardItem" + std::to_string(j + 1);
    engine::Transform* item = available ? FindUtil::Child(available, name) : nullptr;
    rewardItems_[j] = ObjectOf(item);
    rewardImages[j] = item ? FindUtil::Child<engine::Image>(item, "Item") : nullptr;
    stars[j] = fillbar ? ObjectOf(FindUtil::Child(fillbar, "Star" + std::to_string(j + 1))) : nullptr;
  }
  fillImage = fillbar ? FindUtil::Child<engine::Image>(fillbar, "FillColour") : nullptr;
  if (engine::Transform* icon = FindUtil::Child(container, "SceneIcon"))
    sceneItem = icon->gameObject()->GetComponent<engine::Image>();
  claimProgressButton = UiUtil::AttachClick(container, "ProgressButton", bind(&SceneRewards::ClaimProgress));
  claimChestButton = UiUtil::AttachClick(container, "ChestReadyButton", bind(&SceneRewards::ClaimChest));
  chestTimer = timer ? FindUtil::Child<engine::Text>(timer, "Timer") : nullptr;
}

bool SceneRewards::Show() {
  Reveal();
  return false;  // a panel of the play panel, not a popup: it never ends the reveal's checks
}

void SceneRewards::Reveal() {
  if (!player) return;
  const PlayerProfileData& data = player->Data();
  if (!ThemeList::HoldsScene(data.activeScene))
    engine::Debug::LogWarning("SceneRewards: the active scene is not one of the theme list's; no icon");
  else if (engine::Image* icon = sceneItem.Get())
    ResourceLoader::LoadSpriteAsync(kSceneIconPrefix + data.activeScene + kSceneIconSuffix, icon);
  // Another scene has its own prop count, so the old one is dropped before RefreshRewards
  // compares. Otherwise moving from a scene with 3 props to one with 8 would play the progress
  // animation.
  if (lastScene != data.activeScene) lastSeenPropCount = -1;
  lastScene = data.activeScene;
  RefreshRewards();
}

// Reads player without a check, so callers test it first. A scene without an entry counts as
// nothing bought.
std::int32_t SceneRewards::BoughtProps() const {
  const PlayerProfileData& data = player->Data();
  const auto bought = data.purchasedProps.find(data.activeScene);
  return bought == data.purchasedProps.end() ? 0 : static_cast<std::int32_t>(bought->second.size());
}

// Needs a player, like BoughtProps. As tiers are claimed in order, the result is also the
// zero-based slot of the next star to claim: 2 collected means slots 0 and 1 are done.
std::int32_t SceneRewards::CollectedTiers() const {
  const PlayerProfileData& data = player->Data();
  const auto collected = data.collectedTiers.find(data.activeScene);
  return collected == data.collectedTiers.end() ? 0 : collected->second;
}

// Can be called at any time and as often as wanted: everything shown is worked out again from the
// profile. The one thing remembered between calls for the comparison of progress is
// lastSeenPropCount.
void SceneRewards::RefreshRewards() {
  if (!player) return;
  const PlayerProfileData& data = player->Data();
  const bool completed = data.completedScenes.contains(data.activeScene);
  const ThemeSceneData* scene = ThemeData::GetSceneData(data.activeTheme, data.activeScene);
  // Without scene data the total is 0, so a count of zero or more takes the full-bar branch below.
  const std::int32_t total = scene ? static_cast<std::int32_t>(scene->sceneProps.size()) - 1 : 0;
  const std::int32_t count = SceneReward::ProgressCount(BoughtProps());
  const std::int32_t reached = SceneReward::TiersReached(count);
  const std::int32_t previous = SceneReward::PreviousRequirement(count);
  const std::int32_t next = SceneReward::NextRequirement(count);

  // Animates only when the count has grown since the last refresh of the same scene; -1 means
  // there is nothing to compare with yet.
  if (lastSeenPropCount >= 0 && lastSeenPropCount < count && mainMenu)
    if (SceneRewardAnimationHandler* animator = mainMenu->RewardAnimator()) animator->PlaySceneXpUpdateAnimation();
  lastSeenPropCount = count;

  const std::int32_t collected = CollectedTiers();
  // Completion alone is not enough: while a reached tier is unclaimed the bar and its claim button
  // stay, or that reward could not be collected any more.
  if (completed && collected >= reached) {
    SetShown(fillbarObj.Get(), false);
    SetShown(progressButtonObj.Get(), false);
    SetShown(rewardsAvailableObj.Get(), false);
    const auto timer = data.rewardTimers.find(data.activeScene);
    // A scene whose chest was never opened has no timer. Its due time then counts as 0, which lies
    // in the past, so the chest is ready at once.
    const std::int64_t due = timer == data.rewardTimers.end() ? 0 : timer->second.Ticks();
    const bool waiting = due - TimeUtil::OnlineTime().Ticks() > 0;
    SetShown(chestReadyButtonObj.Get(), !waiting);
    SetShown(chestTimerObj.Get(), waiting);
    UpdateTimerText();
    return;
  }
  SetShown(fillbarObj.Get(), true);
  SetShown(progressButtonObj.Get(), true);
  SetShown(rewardsAvailableObj.Get(), true);
  SetShown(chestReadyButtonObj.Get(), false);
  SetShown(chestTimerObj.Get(), false);

  // The fill table has a stretch for 0 to 4 tiers reached; with all five reached the bar is full
  // even while props are left.
  if (count < total && reached < static_cast<std::int32_t>(fillAmounts.size())) {
    // Each stretch covers the gap between two stars, and the count moves the fill linearly through
    // it. With one tier reached the stretch is 0.21 to 0.31; if the previous requirement were 4,
    // the next 8 and the count 6, the fill would be 0.21 + 2/4 * 0.10 = 0.26. The casts come
    // before the division, as integers would give 0 until the next tier.
    const SceneRewardFillAmounts& stretch = fillAmounts[static_cast<std::size_t>(reached)];
    fill_ = stretch.start + static_cast<float>(count - previous) / static_cast<float>(next - previous) *
                                (stretch.end - stretch.start);
  } else {
    fill_ = 1.0f;
  }
  if (engine::Image* image = fillImage.Get(); image && image->fillAmount() != fill_) image->SetFillAmount(fill_);

  for (std::int32_t j = 0; j < static_cast<std::int32_t>(stars.size()); ++j) {
    const auto slot = static_cast<std::size_t>(j);
    // A slot is claimed, ready or not yet reached. With 2 collected and 4 reached, slots 0 and 1
    // are claimed, 2 and 3 ready, and 4 is neither.
    const bool ready = collected <= j && j < reached;
    if (engine::GameObject* star = stars[slot].Get()) {
      SetShown(FindUtil::Child(star, "Claimed"), j < collected);
      SetShown(FindUtil::Child(star, "Ready"), ready);
    }
    SetShown(rewardItems_[slot].Get(), ready);
    if (!ready) {
      // Forgetting the icon makes the slot load it anew when it becomes ready again, for instance
      // in another scene.
      shownIcons_[slot].clear();
      continue;
    }
    engine::Image* image = rewardImages[slot].Get();
    if (!image) continue;
    std::string icon;
    // A reward that cannot be built leaves the icon empty and is skipped below, so one bad tier
    // does not keep the other slots from being drawn.
    try {
      icon = IconOf(SceneReward::GetRewardForTier(data.activeScene, j + 1));
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(std::string("SceneRewards: the reward of tier ") + std::to_string(j + 1) + " of " +
                                data.activeScene + " cannot be built: " + e.what());
    }
    // The same icon is not loaded again on every refresh.
    if (icon.empty() || icon == shownIcons_[slot]) continue;
    // Noted when the load is requested, not when it ends, so a refresh in between does not request
    // it a second time.
    shownIcons_[slot] = icon;
    ResourceLoader::LoadSpriteAsync(icon, image);
  }
}

std::string SceneRewards::IconOf(const RewardPackage& package) {
  // One icon stands for the whole package, and the first match wins: a package with a powerup and
  // 50 virezeMoney shows the powerup.
  if (!package.powerups.empty())
    return PowerupSpriteLoader::GetPowerupSpriteKey(package.GetPowerUpType(), false).value_or("");
  if (package.virezeMoney > 0) return "Sprites/UI/CurrencyIconsSmall/VirezeMoneySmall.png";
  if (package.pomblestones > 0) return "Sprites/UI/CurrencyIconsSmall/RederertoneIconSmall.png";
  if (package.lives > 0) return "Sprites/UI/CurrencyIconsSmall/LivesIconSmall.png";
  if (package.pombletonium > 0) return "Sprites/UI/CurrencyIconsSmall/PombletoniumIconSmall.png";
  return std::string();
}

void SceneRewards::SetTimerText(const std::string& text) {
  // UpdateTimerText comes here every frame, while the text changes far less often; an equal text
  // leaves the label untouched.
  if (text == lastTimerText_) return;
  lastTimerText_ = text;
  if (engine::Text* label = chestTimer.Get()) label->SetText(text);
}

void SceneRewards::UpdateTimerText() {
  if (!player || !chestTimer) return;
  const PlayerProfileData& data = player->Data();
  // Stays 0 for a scene that is not complete or has no timer. A timer already past gives a
  // negative difference, which is raised to 0 before it is formatted.
  std::int64_t remaining = 0;
  if (data.completedScenes.contains(data.activeScene)) {
    const auto timer = data.rewardTimers.find(data.activeScene);
    if (timer != data.rewardTimers.end()) remaining = timer->second.Ticks() - TimeUtil::OnlineTime().Ticks();
  }
  SetTimerText(TimeUtils::TicksToDisplayTime(remaining < 0 ? 0 : remaining));
}

void SceneRewards::ClaimProgress() {
  // Without a host no claim goes through, since the host decides whether a click counts at the
  // moment.
  if (!player || !mainMenu || !mainMenu->CanClick(static_cast<std::int32_t>(UIClickOptions::ClaimReward), true)) return;
  // A second owner keeps the player, and with it the data reference below, alive even if a call
  // further down replaces the panel's own pointer.
  const std::shared_ptr<RuzavevArededUdedur> held = player;
  PlayerProfileData& data = held->Data();
  // A copy, because the id is still needed after the hub's notification, when the profile may
  // already have another active scene.
  const std::string sceneId = data.activeScene;
  const std::int32_t collected = CollectedTiers();
  const std::int32_t count = SceneReward::ProgressCount(BoughtProps());
  if (collected >= SceneReward::TiersReached(count)) {
    // Nothing is paid, but the tap is answered with how many decorations the next reward needs:
    // the next tier's, or the scene's last ones when the tier lies past them (buying the last
    // one opens the scene's chest).
    if (UI::instance) {
      // If the next tier needs 10 and the count is 7, 3 are missing; with only 2 props left to buy
      // the popup says 2. The text never asks for fewer than 1.
      std::int32_t needed = SceneReward::NextRequirement(count) - count;
      const ThemeSceneData* scene = ThemeData::GetSceneData(data.activeTheme, sceneId);
      const std::int32_t unbought = scene ? static_cast<std::int32_t>(scene->sceneProps.size()) - BoughtProps() : 0;
      if (unbought > 0) needed = std::min(needed, unbought);
      UI::instance->InitSessionIssuePopup(HudText::Get("ClaimNotReadyTitle"),
                                          HudText::Format("ClaimNotReadyText", HudText::Number(std::max(needed, 1))),
                                          HudText::Get("Okay"), nullptr);
    }
    return;
  }
  std::shared_ptr<const RewardPackage> reward;
  try {
    // Tiers are numbered from 1, so with 2 collected this builds tier 3. One tap claims one tier,
    // even when several are ready.
    reward = std::make_shared<const RewardPackage>(SceneReward::GetRewardForTier(sceneId, collected + 1));
  } catch (const std::exception& e) {
    // A tier the settings cannot build stays unclaimed: nothing is lost.
    engine::Debug::LogError(std::string("SceneRewards: tier ") + std::to_string(collected + 1) + " of " + sceneId +
                            " cannot be claimed: " + e.what());
    return;
  }
  data.AwardReward(reward.get(), "scene reward");
  if (SceneRewardAnimationHandler* animator = mainMenu->RewardAnimator()) animator->PlayRewardAnimations(reward);
  // Must come before Save and RefreshRewards: the first has to store the claim together with the
  // reward, the second would otherwise still show the star as ready.
  data.collectedTiers[sceneId] = collected + 1;
  held->Save();
  RefreshRewards();
  // True only for the claim of the last tier in the requirements table.
  const bool all = collected + 1 == static_cast<std::int32_t>(SceneReward::sceneTiersRequirements.size());
  // The hub's notification may hand over to a tutorial that tears the panel down: only locals
  // are used after it.
  mainMenu->ClaimedReward(all);
  AnalyticsManager::ProgressClaimed(sceneId, FirstRewardText(*reward), reward->GetRewardCount());
}

void SceneRewards::ClaimChest() {
  if (!player || !mainMenu || !mainMenu->CanClick(static_cast<std::int32_t>(UIClickOptions::ClaimReward), true)) return;
  const std::shared_ptr<RuzavevArededUdedur> held = player;
  PlayerProfileData& data = held->Data();
  const std::string sceneId = data.activeScene;
  // The chest is opened only when the panel would show its button (the scene complete, every
  // reached tier claimed, the timer run out): a double tap or a stale button pays nothing twice.
  const auto timer = data.rewardTimers.find(sceneId);
  // A scene without a timer entry passes the last test, which is how its first chest can be
  // opened.
  if (!data.completedScenes.contains(sceneId) ||
      CollectedTiers() < SceneReward::TiersReached(SceneReward::ProgressCount(BoughtProps())) ||
      (timer != data.rewardTimers.end() && timer->second.Ticks() > TimeUtil::OnlineTime().Ticks()))
    return;
  std::shared_ptr<const RewardPackage> package;
  try {
    package = std::make_shared<const RewardPackage>(SceneRewardData::GetNextReward(sceneId));
  } catch (const std::exception& e) {
    engine::Debug::LogError("SceneRewards: the chest of " + sceneId + " cannot be opened: " + e.what());
    // Nothing has been awarded and no timer set yet, so the chest stays ready for another try.
    return;
  }
  data.AwardReward(package.get(), "scene chest rewards");
  if (SceneRewardAnimationHandler* animator = mainMenu->RewardAnimator()) animator->PlayRewardAnimations(package);
  // The new timer goes in before the save and the refresh. The refresh then swaps the button for
  // the countdown, and a second tap fails the timer test above.
  data.rewardTimers[sceneId] = SceneRewardData::GetNextRewardTime(sceneId);
  held->Save();
  RefreshRewards();
  mainMenu->ClaimedChest();  // only locals after it, as after a tier's claim
  AnalyticsManager::ChestUnlocked(sceneId, FirstRewardText(*package), package->GetRewardCount());
}

// Only stores a factory; a panel is created when the hub asks for this part by name.
void RegisterSceneRewards() {
  HubParts::Register("SceneRewards", [] { return std::make_unique<SceneRewards>(); });
}

}  // namespace Quorbit
