#pragma once
// Powerups that place their projectile on chosen points: missiles launched at distinct random
// pombles that explosions can hurt, mortar shells dropped two per quarter of the board, and one
// blast set off at the activation point after a wait. What the projectiles then do comes from
// their loadouts' behaviours.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/behaviours/powerups/PowerUpSupport.h"

namespace Quorbit {

class LevelEntity;

// The targets are fixed at activation: a pomble popped meanwhile may still be chosen (the missile
// flies to its last position), and pombles that appear later never are.
class BallisticMissiles : public PowerUpBase {
 public:
  std::vector<LevelEntity*> availableTargets;
  float startingShotTimer = 0.0f;
  engine::Vector2 startinPosition;
  float missileCount = 0.0f;  // missiles left
  float shotTimer = 0.0f;
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;

  void Activate(engine::Vector2 position) override;
  void Process(float deltaTime) override;

 private:
  void FireAt(LevelEntity& target);
};

class PopAndAwe : public PowerUpBase {
 public:
  float startingShotTimer = 0.0f;  // seconds to the next shell
  std::int32_t mortarCount = 0;    // shells per quarter
  float shotTimer = 0.0f;
  float startDelay = 0.0f;
  std::int32_t currentCount = 0;
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  std::vector<engine::Vector2> targets;

  // The position is not used: the shells fall on the four quarters of the board.
  void Activate(engine::Vector2 position) override;
  void Process(float deltaTime) override;

 private:
  void Drop(engine::Vector2 point);
};

class TheAntiPomble : public PowerUpBase {
 public:
  float startingTimer = 0.0f;
  engine::Vector3 startingPosition;
  float delayTimer = 0.0f;
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  ObjectTemplate effect;

  void Activate(engine::Vector2 position) override;
  void Process(float deltaTime) override;
};

}  // namespace Quorbit
