#pragma once
// The gift inbox: reads the player's backend channel "inbox" once per run, takes the first gift
// not received yet from a trusted sender, decodes it into rewards and grants it when the hub's
// popup opens. The hub's login gift goes the same way. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/backend/settings/RewardPackage.h"
#include "src/economy/GiftPackModel.h"
#include "src/model/RewardData.h"
#include "src/shell/hub/IHubRewards.h"

namespace Tessaro {
struct PubSubChannelModel;
}

namespace Quorbit {

class Gifting : public IGifting {
 public:
  static constexpr const char* kChannel = "inbox";
  static constexpr const char* kInboxReason = "gifting";
  static constexpr const char* kLoginReason = "login gift";
  static constexpr std::int32_t kMinimumLevelIndex = 5;

  // IGifting
  void Bind(IHubRewardsHost* host) override { mainMenu = host; }
  engine::Task<bool> LoadGifts(bool force) override;
  void SetLoginGift(std::int32_t virezeMoney, const std::string& message) override;
  void Apply() override;
  // IHubPart: the inbox has no layout and shows nothing itself.
  void Init(engine::Transform*) override {}
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) override { player = std::move(newPlayer); }
  bool Show() override { return false; }
  void Hide() override {}
  void Update() override {}
  void Refresh() override {}
  bool OnGoBack() override { return false; }

  // Picks the first message not received yet: its id is recorded; a trusted sender's gift pack
  // becomes the pending gift and NewGift is raised. True when it was raised.
  bool OnGiftReceived(const Tessaro::PubSubChannelModel& channel);
  // Grants the pack with the reason; `rewards` becomes what was granted and decoded.
  void RewardGift(const GiftPackModel& pack, const std::string& reason);
  // The reward atoms of an item's contents (the canister and scene props are given directly and
  // only noted in `rewards`).
  std::vector<RewardData> DecodeRAWGift(const GiftModel& item);
  // tokens: "sceneItem", theme id, scene id, prop id.
  void GiveSceneItem(const std::vector<std::string>& tokens);

  std::shared_ptr<RuzavevArededUdedur> player;
  std::optional<GiftPackModel> currencies;
  std::string from;
  bool loaded = false;
  // What the gift popup animates.
  std::shared_ptr<RewardPackage> rewards = std::make_shared<RewardPackage>();
  IHubRewardsHost* mainMenu = nullptr;
  // The inbox message being granted, for the log; empty for the login gift.
  std::string messageId;

 private:
  void Skip(const std::string& entry, const std::string& why) const;
  bool loading_ = false;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// Makes the hub build the inbox and its popup for its "Gifting" and "GiftPopup" parts.
void RegisterGifts();

}  // namespace Quorbit
