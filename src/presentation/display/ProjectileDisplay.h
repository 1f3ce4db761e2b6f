#pragma once
// The scene view of a projectile: created empty, it builds its look from the loadout's asset and
// weapon templates, forwards triggers and the flight direction to the asset's body animator (and
// its face animator, when the body has one) and answers where its eject markers are.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "src/presentation/IProjectileDisplay.h"
#include "src/presentation/animation/AnimatorHelpers.h"
#include "src/presentation/display/Display.h"

namespace engine {
class Transform;
}

namespace Quorbit {

class ProjectileDisplay : public Display, public IProjectileDisplay {
 public:
  ProjectileDisplay() = default;
  // A copy has no look of its own until Init.
  ProjectileDisplay(const ProjectileDisplay& other) : IDisplay(), Display(other), IProjectileDisplay() {}

  void Init(const ObjectTemplate& asset, float radius, const ObjectTemplate& weapon,
            const std::string& weaponParentName) override;
  void TriggerAnimation(const std::string& name) override;
  void SetDirection(engine::Vector2 direction) override;
  engine::Vector2 GetEjectMarker(const std::string& key) const override;
  // Removes the current look (the engine frees it at the end of the frame).
  void DestroyChildren();

  bool HasAnimator() const { return animator_.has_value(); }
  bool HasFaceAnimator() const { return faceAnimator_.has_value(); }
  float Radius() const { return radius_; }

  std::unordered_map<std::string, engine::Ref<engine::Transform>> ejectMarkers;

 private:
  std::optional<AnimatorWrapper> animator_;
  std::optional<AnimatorWrapper> faceAnimator_;
  float radius_ = 0.0f;
};

}  // namespace Quorbit
