#pragma once
// The one class of the five mini powerups: a fan of the asset's projectile fired from where the
// carrying pomble popped. An arc below 360 degrees includes both ends; a full circle does not
// repeat its first direction.
#include <cstdint>
#include <memory>

#include "engine/math/Vector2.h"
#include "src/behaviours/powerups/PowerUpSupport.h"

namespace Quorbit {

class SpawnPowerUpProjectile : public PowerUpBase {
 public:
  engine::Vector2 startingPosition;
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  std::int32_t spawnCount = 0;
  float spawnAngle = 0.0f;     // the arc the fan covers
  float startingAngle = 0.0f;  // the fan's centre direction
  ObjectTemplate effect;       // set for the line bursts only

  void Activate(engine::Vector2 position) override;
  void Process(float) override { Expire(); }

 private:
  void Fire(engine::Vector2 direction);
};

}  // namespace Quorbit
