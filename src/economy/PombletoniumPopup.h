#pragma once
// The hub's canister popup. Pombletonium won in the levels pours into canisters of 500; a full
// canister generates for the remote number of minutes and is then collected for 6 to 15
// Rederertones. Canister 0 is always in use, canister 1 is unlocked for 400 vireze money,
// canister 2 is sold in the platform store. A generating canister can be finished at once for
// vireze money (cheaper every half hour waited), and a rewarded advertisement takes time off
// every canister within the profile's cap per window.
//
// The profile holds the truth; the popup only remembers what it last showed, so that animator
// triggers fire and texts are written only on a change. A skip is offered only while a canister
// generates and never costs more than the full price or less than nothing; a collection pays only
// a canister whose time has come. Main thread only; the advertisement wait resumes on it, and
// nothing runs once the popup is gone.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "src/economy/PombletoniumContainer.h"
#include "src/shell/hub/IPombletoniumPopup.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace Quorbit {

class RedererBallButton;
class RewardPackage;

class PombletoniumPopup : public IPombletoniumPopup {
 public:
  using ContainerState = Quorbit::ContainerState;
  using PombletoniumContainer = Quorbit::PombletoniumContainer;

  static constexpr int kCanisters = 3;
  static constexpr std::int32_t kSecondCanisterCost = 400;
  static constexpr const char* kThirdCanisterProduct = "qorb_3rdcanister";

  PombletoniumPopup();
  ~PombletoniumPopup() override;

  void Init(IPombletoniumHost* host, engine::Transform* popupContainer,
            std::shared_ptr<GoogleMobileAdsHandler> handler) override;
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) override;
  void Show() override;
  void Update() override;
  void Hide() override;
  bool OnGoBack() override;
  bool IsShown() const override;

  void UpdateCanisters();
  void Collect(int containerId);
  void Skip(int containerId);
  void PurchaseCanister(int containerId);
  // Started by the button; nobody waits for it.
  void ReduceTime();
  void RestorePurchases();
  std::int32_t GetSkipCost(int containerId) const;
  void OnPurchaseSuccess(const std::string& purchasedProductID, const std::string& currencyCode,
                         const std::string& localizedPrice, std::shared_ptr<const RewardPackage> reward);

  // Rederertones for a roll in [0, 1]: 6 below 0.4, then 7, 8, 9, 10 and 15 from 0.99.
  static std::int32_t RederertonesForRoll(float roll);

  IPombletoniumHost* playMode = nullptr;
  std::vector<PombletoniumContainer> containers;
  engine::Ref<engine::GameObject> popup;
  std::shared_ptr<RuzavevArededUdedur> player;
  std::shared_ptr<GoogleMobileAdsHandler> adHandler;
  engine::Ref<engine::GameObject> pombletoniumWatchAdObject;
  engine::Ref<engine::GameObject> pombletoniumNextAdObject;
  engine::Ref<engine::Text> pombletoniumNextAdTime;
  engine::Ref<engine::Text> pombletoniumWatchAdTime;
  std::vector<ContainerState> containerStates;
  std::array<engine::Ref<engine::Text>, kCanisters> containerCost;
  std::array<engine::Ref<RedererBallButton>, kCanisters> containerButtons;
  std::array<engine::Ref<engine::Animator>, kCanisters> containerButtonsAnimators;

  // Tests count text writes: an unchanged value is not written again.
  int textWrites = 0;

 private:
  void SetText(engine::Text* text, const std::string& value);
  void SetState(int i, ContainerState state, const char* trigger);
  engine::Task<> ReduceTimeAsync();

  bool reducing_ = false;
  // What the advertisement texts last showed (-1: none).
  std::int64_t shownNextAdSeconds_ = -1;
  std::int32_t shownReduction_ = -1;
  engine::EventToken purchaseSuccess_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
