#pragma once
// Powerups that change the board or the shooter queue in one move instead of firing. The ones
// that expire inside Activate have done all their work there and never run a step.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "src/behaviours/powerups/PowerUpSupport.h"

namespace Quorbit {

// Uncovers camouflaged pombles: the whole board with a negative range, else those in range.
class Radar : public PowerUpBase {
 public:
  float range = 0.0f;
  ObjectTemplate effect;

  void Activate(engine::Vector2 position) override;
  void Process(float) override { Expire(); }
};

class HeartStopper : public PowerUpBase {
 public:
  float range = 0.0f;
  ObjectTemplate effect;

  void Activate(engine::Vector2 position) override;
  void Process(float) override {}
};

// Strips fortification in range and hurts ceramic, lead and doze-class pombles.
class PerishingPotions : public PowerUpBase {
 public:
  float range = 0.0f;
  ObjectTemplate effect;

  void Activate(engine::Vector2 position) override;
  void Process(float) override {}
};

class Alchemy : public PowerUpBase {
 public:
  float range = 0.0f;
  ObjectTemplate effect;

  void Activate(engine::Vector2) override { Expire(); }
  void Process(float) override {}
};

class SupplyCrate : public PowerUpBase {
 public:
  ObjectTemplate effect;

  void Activate(engine::Vector2 position) override;
  void Process(float) override {}
};

// Upgrades the queued plain shooters to their mega forms (all of them with a negative count).
class InstaMegas : public PowerUpBase {
 public:
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;  // not used
  ObjectTemplate effect;
  std::int32_t megaCount = 0;

  // Keeps only the handler: the running index is not used.
  void Init(PowerUpHandler* owner, std::int32_t) override { handler = owner; }
  void Activate(engine::Vector2 position) override;
  void Process(float) override { Expire(); }
};

// Two classes no powerup type builds; they end at once.
class MegaVirezes : public PowerUpBase {
 public:
  std::int32_t increase = 0;

  void Activate(engine::Vector2) override { Expire(); }
  void Process(float) override {}
};

class UltraVirezes : public PowerUpBase {
 public:
  std::int32_t increase = 0;

  void Activate(engine::Vector2) override { Expire(); }
  void Process(float) override {}
};

}  // namespace Quorbit
