#pragma once
// The hub's notification-dot questions, answered afresh from the profile and the scene catalogue
// at every query: a scene reward to collect, an affordable prop, a scene that may be unlocked.
#include <array>
#include <memory>
#include <string>

#include "src/shell/hub/IHubRewards.h"
#include "src/shell/root/UiScreens.h"

namespace Quorbit {

class PipHandler : public IPipHandler {
 public:
  // Bought props (besides the starting object) at which a scene's reward tiers are reached.
  static constexpr const std::array<int, 5>& kSceneTiersRequirements = ::Quorbit::kSceneTiersRequirements;

  void Init() override {}
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> p) override { player = std::move(p); }

  bool IsSceneRewardAvailable(const std::string& theme, const std::string& scene, bool ignoreActive) const;
  bool IsAnySceneRewardAvailable(bool ignoreActive) const override;
  bool IsScenePropAvailableForPurchase(const std::string& theme, const std::string& scene,
                                       bool ignoreActive) const override;
  bool IsAnyScenePropAvailableForPurchase(bool ignoreActive) const override;
  bool IsAnySceneAvailableToUnlock() const override;

  std::shared_ptr<RuzavevArededUdedur> player;

 private:
  bool IsActive(const std::string& theme, const std::string& scene) const;
};

}  // namespace Quorbit
