#pragma once
// The view of one projectile: it builds its look from the loadout's templates, forwards
// animation triggers and the flight direction, and answers where its named eject points are.
#include <string>

#include "engine/math/Vector2.h"
#include "src/presentation/IDisplay.h"
#include "src/presentation/ObjectTemplate.h"

namespace Quorbit {

class IProjectileDisplay : public virtual IDisplay {
 public:
  virtual void Init(const ObjectTemplate& asset, float radius, const ObjectTemplate& weapon,
                    const std::string& weaponParentName) = 0;
  virtual void TriggerAnimation(const std::string& name) = 0;
  virtual void SetDirection(engine::Vector2 direction) = 0;
  // The marker's position, or the view's own position when there is no marker of that name.
  virtual engine::Vector2 GetEjectMarker(const std::string& key) const = 0;
};

}  // namespace Quorbit
