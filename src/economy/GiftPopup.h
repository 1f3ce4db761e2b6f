#pragma once
// The popup that a gift arrived, over the hub's "GiftingPopup": the gift is granted as it opens;
// claiming or closing it plays the gift's reward animation and hides it a second later.
// Main thread only.
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "src/shell/hub/IHubRewards.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Quorbit {

class Gifting;

class GiftPopup : public IGiftPopup {
 public:
  static constexpr int kCloseMilliseconds = 1000;

  // IGiftPopup
  void Init(engine::Transform* container, IHubRewardsHost* host) override;
  bool Reveal(IGifting* gifting) override;
  // IHubPart
  void Init(engine::Transform* container) override { Init(container, nullptr); }
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) override { player = std::move(newPlayer); }
  bool Show() override { return false; }  // shown only with a gift (Reveal)
  void Hide() override;
  void Update() override {}
  void Refresh() override {}
  bool OnGoBack() override;

  // Not awaited by the buttons; a close while one runs does nothing.
  engine::Task<> Close();
  bool IsShown() const;
  bool IsClosing() const { return closing_; }

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Animator> animator;
  IGifting* gifting = nullptr;
  std::shared_ptr<RuzavevArededUdedur> player;
  IHubRewardsHost* rewardAnimator = nullptr;  // the host whose reward animator plays the gift

 private:
  bool closing_ = false;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
