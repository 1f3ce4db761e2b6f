#pragma once
// Powerups that act from one point or across the board for a few seconds: a spinning cross of
// shots, slow wobbling diagonal volleys, two lines sweeping in from the side walls, and three
// lightning chains leaping from target to target. Angles are degrees counter-clockwise from up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "src/behaviours/powerups/PowerUpSupport.h"
#include "src/model/DamageType.h"

namespace Quorbit {

class LevelEntity;

class Maelstrom : public PowerUpBase {
 public:
  engine::Vector2 startingPosition;
  float startingAngle = 0.0f;
  float startingShotTimer = 0.0f;
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  ObjectTemplate effect;
  float duration = 0.0f;
  float shotTimer = 0.0f;
  float rotationSpeed = 0.0f;

  void Activate(engine::Vector2 position) override;
  void Process(float deltaTime) override;

 private:
  void Fire(engine::Vector2 direction);
};

class SpikeBallStorm : public PowerUpBase {
 public:
  engine::Vector2 startingPosition;
  float startingAngle = 0.0f;  // the wobble's phase
  float startingShotTimer = 0.0f;
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  float duration = 0.0f;
  float shotTimer = 0.0f;

  void Activate(engine::Vector2 position) override;
  void Process(float deltaTime) override;

 private:
  void Fire(engine::Vector2 direction);
};

// Two lines sweep from the walls (x -600 and 600) to the middle and damage every tracked entity
// they pass, camouflaged pombles and obstacles included.
class DodezIdodidStorm : public PowerUpBase {
 public:
  float startingX = 0.0f;  // the left line; the right one is its mirror
  std::int32_t damage = 0;
  std::int32_t extraCeramicDamage = 0;
  std::int32_t extraDozeDamage = 0;
  float swipeSpeed = 0.0f;
  float delay = 0.0f;
  ObjectTemplate effect;
  float currentDelay = 0.0f;

  void Activate(engine::Vector2 position) override;
  void Process(float deltaTime) override;
};

// Every entity is struck at most once per storm across its chains; a chain that finds nothing
// stops for good while the storm runs out its leaps.
class LightningStorm : public PowerUpBase {
 public:
  std::vector<std::int32_t> ignoreList;
  std::vector<engine::Vector2> previousTargets;
  std::vector<bool> validTargets;
  float startingShotTimer = 0.0f;
  float shotTimer = 0.0f;
  float maxRadius = 0.0f;
  std::int32_t lightningCount = 0;  // set before Init, which sizes the chains
  std::int32_t leapCount = 0;
  std::int32_t damage = 0;
  DamageType damageType = DamageType::NORMAL;
  ObjectTemplate effect;

  void Init(PowerUpHandler* owner, std::int32_t runningIndex) override;
  void Activate(engine::Vector2 position) override;
  void Process(float deltaTime) override;

 private:
  LevelEntity* NextTarget(engine::Vector2 from);
  void Strike(LevelEntity& target);
  // Shared by every storm and cleared at each query, so a query allocates nothing.
  static std::vector<LevelEntity*> tempTargetList;
};

}  // namespace Quorbit
