#pragma once
// The hub's daily pick-a-ball panel. Nine balls hide the nine tiers of the day's reward set
// (tier 0 the jackpot); once per day the player pops one and gets its tier, plus one random basic
// powerup for every ball claimed. Two more picks per showing can be bought with rewarded
// advertisements; the jackpot ends them and starts a new cycle of reshuffled tiers. Everything
// granted during a showing is animated on the hub's bar when the panel closes.
//
// The reward set shown is the one the claim pays: entry `currentJackpot` modulo the number of
// sets, for the reveal and for every claim of the cycle. Without a usable set the panel does not
// open. Main thread only; the advertisement wait resumes on it, and nothing runs once the panel
// is gone.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "src/shell/hub/IDailyRewardUI.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace Quorbit {

struct JackPotData;
class RedererBallButton;
class RewardPackage;

class DailyRewardUI : public IDailyRewardUI {
 public:
  static constexpr int kBallCount = 9;
  static constexpr int kBonusSlots = 3;
  // Attempts a showing allows beyond the first pick.
  static constexpr std::int32_t kMaxAdAttempts = 2;

  DailyRewardUI();
  ~DailyRewardUI() override;

  void Init(engine::Transform* container, IDailyRewardHost* owner,
            std::shared_ptr<GoogleMobileAdsHandler> handler) override;
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) override;
  bool Reveal() override;
  void Update() override;
  bool OnGoBack() override;
  bool IsShown() const override { return showing; }

  // Ball `index` (0 to 8) picked: a closed ball pays its tier.
  void OnSelectPomble(int index);
  // Started by the button; nobody waits for it.
  void WatchAdForAnotherAttempt();
  void Close();

  // Reward items of a package in a ball, one per positive amount.
  void SetVirezeMoneyReward(engine::GameObject* rewardTemplate, engine::Transform* container, const RewardPackage& package);
  void SetRederertonesReward(engine::GameObject* rewardTemplate, engine::Transform* container, const RewardPackage& package);
  void SetPombletoniumReward(engine::GameObject* rewardTemplate, engine::Transform* container, const RewardPackage& package);
  void SetLivesReward(engine::GameObject* rewardTemplate, engine::Transform* container, const RewardPackage& package);
  void SetInfiniteLivesReward(engine::GameObject* rewardTemplate, engine::Transform* container, const RewardPackage& package);
  void SetPowerUpReward(engine::GameObject* rewardTemplate, engine::Transform* container, const RewardPackage& package);
  engine::GameObject* CreateReward(engine::GameObject* rewardTemplate, engine::Transform* container,
                                   std::int32_t rewardCount, const std::string& rewardIconSpriteKey,
                                   const std::string& extraText);
  // Grants and shows the bonus powerup of every claim of this showing that has none yet.
  void UpdateBonusRewards();

  std::shared_ptr<GoogleMobileAdsHandler> adHandler;
  std::shared_ptr<RuzavevArededUdedur> player;
  std::map<int, engine::Ref<RedererBallButton>> rewardButtons;
  std::map<int, engine::Ref<engine::Animator>> bonusRewardAnims;
  engine::Ref<engine::GameObject> panel;
  IDailyRewardHost* playMode = nullptr;
  engine::Ref<engine::Transform> buttonContainer;
  engine::Ref<RedererBallButton> confirmButton;
  engine::Ref<RedererBallButton> adWatchButton;
  engine::Ref<engine::GameObject> jackpotFx;
  std::shared_ptr<RewardPackage> completePackage;
  std::int32_t dailyRewardAdWatchCount = 0;
  bool selectingPomble = false;
  std::int32_t claimedCount = 0;
  std::int32_t claimedBonusCount = 0;
  std::int32_t dailyRewardIndex = 0;
  bool showing = false;

 private:
  // The set the balls show and pay, or null (warned) when it cannot fill every ball.
  const JackPotData* ShownSet() const;
  void FillBall(int index, const RewardPackage& package);
  engine::Task<> WatchAdAsync();
  void SetBallsInteractable(bool on);

  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
