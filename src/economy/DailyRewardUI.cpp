/*
 * Runs one showing of the daily reward panel, from opening it to handing its winnings to the hub.
 * Reveal checks the reward set and builds the packages of balls already open before it shows
 * anything; OnSelectPomble then pays a ball, and Close plays what was collected in
 * completePackage. Two flags steer this: showing covers the whole visit, and selectingPomble is
 * true while a pick may be paid. A watched advertisement sets selectingPomble again, while Update
 * decides when the advertisement button is on offer. Callbacks and the advertisement wait hold a
 * weak copy of alive_ and test it before they touch the panel.
 */
#include "src/economy/DailyRewardUI.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/Sound.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/shell/hud/HudText.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

// Calls SetActive on a real change only, which lets Update ask for the same state over and over. A
// null object is ignored, so parts missing from the layout need no checks at the call sites.
void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
void SetShown(RedererBallButton* button, bool shown) {
  if (button) SetShown(button->gameObject(), shown);
}
void DestroyChildren(engine::Transform* container) {
  if (!container) return;
  // Counting down keeps the remaining indexes valid even if a destroyed child leaves its parent at
  // once.
  for (int i = container->childCount() - 1; i >= 0; --i) engine::Destroy(container->GetChild(i)->gameObject());
}
void PlayEffect(Sound::Fx fx) { Sound::Play(fx, engine::Vector3(0, 0, 0), 1.0f, false, 0.0f, -1, 0); }

}  // namespace

DailyRewardUI::DailyRewardUI() = default;
// Destroying the panel releases alive_, the single strong reference, and that is what makes the
// weak copies in the callbacks expire.
DailyRewardUI::~DailyRewardUI() = default;

// Binds the panel to its layout by child names. With no container the panel stays null and Reveal
// returns false, though the owner and the advertisement handler are still stored.
void DailyRewardUI::Init(engine::Transform* container, IDailyRewardHost* owner,
                         std::shared_ptr<GoogleMobileAdsHandler> handler) {
  panel = container ? container->gameObject() : nullptr;
  playMode = owner;
  adHandler = std::move(handler);
  if (!container) return;
  engine::Transform* balls = FindUtil::Child(container, "RewardContainer");
  buttonContainer = balls;
  // The click handlers capture this, so each also carries a weak copy of the life token and
  // returns before using any member once the panel is gone.
  std::weak_ptr<const int> alive = alive_;
  for (int i = 0; i < kBallCount; ++i) {
    // The layout counts from 1 and the code from 0: index 0 is "RewardPrefab (1)" and index 8 is
    // "RewardPrefab (9)". A ball that is not found gets no map entry, which is why later lookups
    // test count() before they index.
    auto* ball = FindUtil::Child<RedererBallButton>(balls, "RewardPrefab (" + std::to_string(i + 1) + ")");
    if (!ball) continue;
    ball->SetButtonTransitionStyle(ButtonTransitionStyle::Highlight);
    rewardButtons[i] = ball;
    engine::Ref<RedererBallButton> handle = ball;
    ball->onClick().Add([this, alive, handle, i] {
      if (alive.expired()) return;
      if (RedererBallButton* b = handle.Get()) b->Focus();
      OnSelectPomble(i);
    });
  }
  engine::Transform* bonus = FindUtil::Child(container, "BonusRewardContainer");
  for (int i = 0; i < kBonusSlots; ++i)
    bonusRewardAnims[i] = FindUtil::Child<engine::Animator>(bonus, "BonusReward" + std::to_string(i + 1));
  adWatchButton = UiUtil::AttachClick(container, "WatchAdButton", [this, alive] {
    if (!alive.expired()) WatchAdForAnotherAttempt();
  });
  confirmButton = UiUtil::AttachClick(container, "ConfirmButton", [this, alive] {
    if (!alive.expired()) Close();
  });
  engine::Transform* fx = FindUtil::Child(container, "JackpotFullScreenFx");
  jackpotFx = fx ? fx->gameObject() : nullptr;
}

void DailyRewardUI::SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) { player = std::move(newPlayer); }

// Both callers check the player first, as this reads its data without a test. The pointer returned
// leads into the settings and is used within the call, not stored. Checking all of the day's tiers
// here lets Reveal and OnSelectPomble index jackPotRewards by tier without a check of their own.
const JackPotData* DailyRewardUI::ShownSet() const {
  const auto sku = SkuSettings::Instance();
  const PlayerProfileData& data = player->Data();
  if (!sku || sku->rewards.jackpots.empty()) {
    engine::Debug::LogWarning("DailyRewardUI: the settings hold no daily reward set; the panel stays closed");
    return nullptr;
  }
  const auto& sets = sku->rewards.jackpots;
  const auto count = static_cast<std::int64_t>(sets.size());
  // A negative counter (a damaged save) still picks a set.
  const std::int64_t at = ((static_cast<std::int64_t>(data.currentJackpot) % count) + count) % count;
  const JackPotData& set = sets[static_cast<std::size_t>(at)];
  for (std::int32_t tier : data.dailyRewards)
    if (tier < 0 || static_cast<std::size_t>(tier) >= set.jackPotRewards.size()) {
      engine::Debug::LogWarning("DailyRewardUI: the daily reward set \"" + set.jackpotId + "\" has no tier " +
                                std::to_string(tier) + "; the panel stays closed");
      return nullptr;
    }
  return &set;
}

// False means that nothing was shown and the fields of the showing are as they were, so the caller
// can move on. True means the panel is up with its balls unlocked and one pick open.
bool DailyRewardUI::Reveal() {
  // Without its layout nothing could be shown: the hub goes on to its other popups.
  if (!player || !panel) return false;
  const JackPotData* set = ShownSet();
  if (!set) return false;
  // Built before anything is shown: a tier the package grammar refuses leaves the panel closed.
  PlayerProfileData& data = player->Data();
  // Holds the packages of balls opened in earlier showings. They are built from the same tier and
  // the same number, currentJackpot plus the ball's index, that OnSelectPomble uses to pay, so an
  // open ball is drawn from the inputs it was paid from.
  std::vector<std::pair<int, RewardPackage>> opened;
  try {
    for (int i = 0; i < kBallCount; ++i)
      if (data.dailyRewardsOpened[static_cast<std::size_t>(i)])
        opened.emplace_back(i, RewardPackage(set->jackPotRewards[static_cast<std::size_t>(
                                                 data.dailyRewards[static_cast<std::size_t>(i)])].rewards,
                                             data.currentJackpot + i));
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("DailyRewardUI: the daily reward set \"") + set->jackpotId +
                              "\" cannot be shown: " + e.what());
    return false;
  }
  // The counters belong to a single showing. Clearing completePackage here keeps the gains of an
  // earlier showing out of the animation that Close plays.
  completePackage.reset();
  showing = true;
  selectingPomble = true;
  dailyRewardAdWatchCount = 0;
  claimedCount = 0;
  claimedBonusCount = 0;
  // Kept as a copy because the bonus draw uses it after a jackpot has called ResetDailyRewards on
  // the player's data.
  dailyRewardIndex = data.currentJackpot;
  SetShown(panel.Get(), true);
  SetShown(confirmButton.Get(), false);
  SetShown(adWatchButton.Get(), false);
  SetShown(jackpotFx.Get(), false);
  std::size_t next = 0;
  for (int i = 0; i < kBallCount; ++i) {
    RedererBallButton* ball = rewardButtons.count(i) ? rewardButtons[i].Get() : nullptr;
    if (!ball) continue;
    ball->SetInteractable(true);
    const bool isOpen = data.dailyRewardsOpened[static_cast<std::size_t>(i)];
    if (isOpen) {
      ball->Focus();
      if (next < opened.size() && opened[next].first == i) FillBall(i, opened[next++].second);
    } else {
      ball->Unfocus();
    }
    if (auto* animator = ball->gameObject()->GetComponent<engine::Animator>()) animator->SetBool("Opened", isOpen);
  }
  for (const auto& [key, animator] : bonusRewardAnims)
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Reset");
  // Both claim counters have just been set to 0, so this call grants nothing yet; bonuses follow
  // from OnSelectPomble.
  UpdateBonusRewards();
  return true;
}

// Rebuilds the ball's items from nothing, so filling a ball twice does not double them. The six
// calls add an item for amounts above zero and skip the rest, and their order is the order in
// which the items are created.
void DailyRewardUI::FillBall(int index, const RewardPackage& package) {
  RedererBallButton* ball = rewardButtons.count(index) ? rewardButtons[index].Get() : nullptr;
  if (!ball) return;
  engine::Transform* group = FindUtil::Child(ball->transform(), "RewardsGroup");
  engine::Transform* prefab = FindUtil::Child(ball->transform(), "RewardPrefab");
  DestroyChildren(group);
  engine::GameObject* rewardTemplate = prefab ? prefab->gameObject() : nullptr;
  SetVirezeMoneyReward(rewardTemplate, group, package);
  SetRederertonesReward(rewardTemplate, group, package);
  SetPombletoniumReward(rewardTemplate, group, package);
  SetLivesReward(rewardTemplate, group, package);
  SetInfiniteLivesReward(rewardTemplate, group, package);
  SetPowerUpReward(rewardTemplate, group, package);
}

// Pays one ball. The package is built first, then the ball is marked, the reward granted, the
// bonus drawn and the due time moved, with a single save at the end.
void DailyRewardUI::OnSelectPomble(int index) {
  if (!player || !showing || index < 0 || index >= kBallCount) return;
  PlayerProfileData& data = player->Data();
  const auto slot = static_cast<std::size_t>(index);
  // An opened ball only takes the focus; a closed one pays only while a pick is allowed (the
  // balls are locked otherwise, but a click may already be on its way).
  if (data.dailyRewardsOpened[slot] || !selectingPomble) return;
  const JackPotData* set = ShownSet();
  if (!set) return;
  // Copied by value, since ResetDailyRewards may run before the last use of the tier in the
  // analytics call.
  const std::int32_t tier = data.dailyRewards[slot];
  std::shared_ptr<RewardPackage> package;
  try {
    package = std::make_shared<RewardPackage>(set->jackPotRewards[static_cast<std::size_t>(tier)].rewards,
                                              data.currentJackpot + index);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("DailyRewardUI: tier ") + std::to_string(tier) + " of \"" + set->jackpotId +
                            "\" cannot be granted: " + e.what());
    // Nothing has changed at this point: the ball is still closed and the pick still open, so the
    // player can choose another ball.
    return;
  }
  data.dailyRewardsOpened[slot] = true;
  data.AwardReward(package.get(), "daily reward claimed");
  // Collects the tiers and bonuses of every claim in this showing, so that Close can animate them
  // together.
  if (!completePackage) completePackage = std::make_shared<RewardPackage>();
  completePackage->Add(*package);
  FillBall(index, *package);

  RedererBallButton* ball = rewardButtons.count(index) ? rewardButtons[index].Get() : nullptr;
  engine::Animator* animator = ball ? ball->gameObject()->GetComponent<engine::Animator>() : nullptr;
  // Tier 0 is the jackpot. It resets the day's balls and uses up the advertisement attempts, so
  // both Update and WatchAdForAnotherAttempt refuse a further pick in this showing.
  if (tier == 0) {
    if (animator) animator->SetTrigger("OpenJackpot");
    PlayEffect(Sound::Fx::Jackpot);
    SetShown(jackpotFx.Get(), true);
    for (const auto& [key, button] : rewardButtons)
      if (RedererBallButton* b = button.Get()) b->Unfocus();
    data.ResetDailyRewards();
    dailyRewardAdWatchCount = kMaxAdAttempts;
  } else {
    if (animator) animator->SetTrigger("OpenStandard");
    PlayEffect(Sound::Fx::PlaceBuilding);
  }
  selectingPomble = false;
  // Must be raised before UpdateBonusRewards, which draws bonuses until claimedBonusCount has
  // caught up with this counter.
  ++claimedCount;
  UpdateBonusRewards();
  SetShown(confirmButton.Get(), true);

  // Due again at the first whole day after the old due time that is not before now, in one step.
  const std::int64_t now = TimeUtil::OnlineTime().Ticks();
  // Rounds the delay up to whole days. A due time 2.5 days old moves on by 3 days, and one exactly
  // 1 day old moves on by 1 and lands on now. After the first claim the due time is no longer in
  // the past, so extra picks made before it comes round again leave it alone.
  if (data.dailyRewardTime < now) {
    const std::int64_t behind = now - data.dailyRewardTime;
    data.dailyRewardTime += (behind + PlayerProfileData::TICKS_PER_DAY - 1) / PlayerProfileData::TICKS_PER_DAY *
                            PlayerProfileData::TICKS_PER_DAY;
  }
  SetBallsInteractable(false);
  // Saved after the tier, the bonus, any jackpot reset and the new due time are all in the
  // player's data, so one save carries the whole claim.
  player->Save();
  AnalyticsManager::ClaimedDailyReward(index + 1, package->GetCombinedRewardString(), tier == 0);
}

void DailyRewardUI::UpdateBonusRewards() {
  if (!player) return;
  PlayerProfileData& data = player->Data();
  while (claimedBonusCount < claimedCount) {
    const std::int32_t slot = claimedBonusCount;
    // Raised before the draw, so a bonus that fails is logged and passed over; otherwise the
    // continue below would repeat the same slot without end.
    ++claimedBonusCount;
    engine::Animator* animator = bonusRewardAnims.count(slot) ? bonusRewardAnims[slot].Get() : nullptr;
    if (animator) animator->SetTrigger("OpenStandard");
    std::shared_ptr<RewardPackage> bonus;
    try {
      // The number passed with the reward differs for each slot and index. Index 4 gives 12, 13
      // and 14 for slots 0 to 2, and index 5 starts at 15. The factor 3 matches kBonusSlots, which
      // is also the most claims a showing allows: the first pick and two from advertisements.
      bonus = std::make_shared<RewardPackage>(std::vector<RewardData>{{"PowerUp:Random:Basic", 1}},
                                              slot + 3 * dailyRewardIndex);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("DailyRewardUI: the bonus powerup cannot be drawn: ") + e.what());
      continue;
    }
    data.AwardReward(bonus.get(), "daily reward bonus " + std::to_string(slot + 1));
    if (animator && !bonus->powerups.empty())
      if (auto* image = FindUtil::Child<engine::Image>(animator, "RewardPrefab"))
        image->SetSpriteObject(PowerupSpriteLoader::GetSprite(bonus->powerups.begin()->first, true));
    if (!completePackage) completePackage = std::make_shared<RewardPackage>();
    completePackage->Add(*bonus);
  }
}

// The offer is worked out afresh on each call, so the button appears once an advertisement has
// loaded and goes when a pick opens or the attempts run out. With 0 or 1 attempts used it can
// show; at 2 it stays hidden.
void DailyRewardUI::Update() {
  if (!showing) return;
  const bool watching = UI::instance && UI::instance->watchingAd;
  const bool offered = dailyRewardAdWatchCount <= 1 && adHandler &&
                       adHandler->IsRewardedAdLoaded(GoogleMobileAdsHandler::RewardedAdType::DailyRewardsBonusShot) &&
                       !watching && !selectingPomble;
  SetShown(adWatchButton.Get(), offered);
}

// These checks are repeated here because a click can arrive after the state behind the button has
// changed. WatchAdAsync uses UI::instance without a test of its own and relies on the one made
// here.
void DailyRewardUI::WatchAdForAnotherAttempt() {
  // One advertisement at a time, and never past the attempts or while a pick is open.
  if (!showing || selectingPomble || dailyRewardAdWatchCount >= kMaxAdAttempts || !UI::instance) return;
  if (UI::instance->watchingAd) return;
  WatchAdAsync().Forget();
}

engine::Task<> DailyRewardUI::WatchAdAsync() {
  std::weak_ptr<const int> alive = alive_;
  // Counted before the wait, so an advertisement that fails or is broken off still uses up an
  // attempt.
  ++dailyRewardAdWatchCount;
  // With the confirm button hidden, OnGoBack returns false as well, so neither of them closes the
  // panel during the wait.
  SetShown(confirmButton.Get(), false);
  SetShown(adWatchButton.Get(), false);
  bool rewarded = false;
  try {
    auto watching = UI::instance->WatchAd(GoogleMobileAdsHandler::RewardedAdType::DailyRewardsBonusShot);  // named first: see Task.h
    rewarded = co_await watching;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("DailyRewardUI: the extra-attempt advertisement failed: ") + e.what());
  }
  // The panel may have been destroyed during the wait. The weak copy lives in the coroutine
  // itself, so it can be tested before any member is used.
  if (alive.expired()) co_return;
  // A reward opens one more pick and leaves the confirm button hidden until a ball is paid.
  // Without one the player gets the confirm button back and can close the panel.
  if (rewarded) {
    SetBallsInteractable(true);
    selectingPomble = true;
  } else {
    SetShown(confirmButton.Get(), true);
  }
  AnalyticsManager::WatchAd(-1, rewarded, -1, "getting another daily reward attempt");
}

void DailyRewardUI::SetBallsInteractable(bool on) {
  for (const auto& [key, button] : rewardButtons)
    if (RedererBallButton* b = button.Get()) b->SetInteractable(on);
}

// Clears showing first, so a second call returns at once. Moving completePackage out leaves it
// null, and the same gains are not animated twice.
void DailyRewardUI::Close() {
  if (!showing) return;
  showing = false;
  SetShown(confirmButton.Get(), false);
  SetShown(adWatchButton.Get(), false);
  SetShown(jackpotFx.Get(), false);
  SetShown(panel.Get(), false);
  const std::shared_ptr<RewardPackage> gains = std::move(completePackage);
  if (gains && playMode)
    if (SceneRewardAnimationHandler* animations = playMode->RewardAnimator()) animations->PlayRewardAnimations(gains);
  if (!playMode) return;
  // The check may end the hub and this panel with it: the pips are asked only of a live owner.
  std::weak_ptr<const int> alive = alive_;
  // The owner is copied to a local because playMode is a member and could not be read if
  // CheckRevealPopups destroyed this panel.
  IDailyRewardHost* owner = playMode;
  owner->CheckRevealPopups();
  if (!alive.expired()) owner->UpdatePips();
}

// Takes the back action only while the confirm button is visible. Before the first pick and while
// an extra pick is open it returns false and leaves the action to the caller.
bool DailyRewardUI::OnGoBack() {
  engine::GameObject* root = panel.Get();
  RedererBallButton* confirm = confirmButton.Get();
  if (!root || !confirm || !root->activeInHierarchy() || !confirm->gameObject()->activeInHierarchy()) return false;
  Close();
  return true;
}

// Makes one item from the template and switches it on, in case the template itself is inactive.
// Returns null when the template or the container is missing. extraText is a text key, looked up
// and placed after the number.
engine::GameObject* DailyRewardUI::CreateReward(engine::GameObject* rewardTemplate, engine::Transform* container,
                                                std::int32_t rewardCount, const std::string& rewardIconSpriteKey,
                                                const std::string& extraText) {
  if (!rewardTemplate || !container) return nullptr;
  engine::GameObject* item = engine::Instantiate(rewardTemplate, container);
  item->SetActive(true);
  if (auto* image = item->GetComponent<engine::Image>()) ResourceLoader::LoadSpriteAsync(rewardIconSpriteKey, image);
  if (auto* count = FindUtil::Child<engine::Text>(item->transform(), "Count")) {
    std::string text = HudText::Number(rewardCount);
    if (!extraText.empty()) text += " " + HudText::Get(extraText);
    count->SetText(text);
  }
  return item;
}

void DailyRewardUI::SetVirezeMoneyReward(engine::GameObject* t, engine::Transform* c, const RewardPackage& p) {
  if (p.virezeMoney > 0) CreateReward(t, c, p.virezeMoney, "Sprites/UI/CurrencyLarge/VirezeMoneyLarge.png", "");
}
void DailyRewardUI::SetRederertonesReward(engine::GameObject* t, engine::Transform* c, const RewardPackage& p) {
  if (p.pomblestones > 0) CreateReward(t, c, p.pomblestones, "Sprites/UI/CurrencyLarge/RederertoneIconLarge.png", "");
}
void DailyRewardUI::SetPombletoniumReward(engine::GameObject* t, engine::Transform* c, const RewardPackage& p) {
  if (p.pombletonium > 0) CreateReward(t, c, p.pombletonium, "Sprites/UI/CurrencyLarge/PombletoniumIconLarge.png", "");
}
void DailyRewardUI::SetLivesReward(engine::GameObject* t, engine::Transform* c, const RewardPackage& p) {
  if (p.lives > 0) CreateReward(t, c, p.lives, "Sprites/UI/CurrencyLarge/LivesIconLarge.png", "");
}
// The stored amount is divided by 60 in whole numbers before it is shown with the "HRS" text, so
// 120 is shown as 2.
void DailyRewardUI::SetInfiniteLivesReward(engine::GameObject* t, engine::Transform* c, const RewardPackage& p) {
  if (p.infiniteLifeTime > 0)
    CreateReward(t, c, p.infiniteLifeTime / 60, "Sprites/UI/CurrencyLarge/InfiniteLivesIconLarge.png", "HRS");
}
// Adds one item per powerup type with a count above zero. A type without a sprite key still gets
// its item and count.
void DailyRewardUI::SetPowerUpReward(engine::GameObject* t, engine::Transform* c, const RewardPackage& p) {
  for (const auto& [type, count] : p.powerups) {
    if (count <= 0) continue;
    CreateReward(t, c, count, PowerupSpriteLoader::GetPowerupSpriteKey(type, true).value_or(""), "");
  }
}

}  // namespace Quorbit
