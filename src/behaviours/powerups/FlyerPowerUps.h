#pragma once
// Powerups that fly over the board: a bird that spirals out from its point and circles it,
// firing at the nearest pomble magic can hurt, and a projectile sent across the board twice.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Vector2.h"
#include "src/behaviours/powerups/PowerUpSupport.h"
#include "src/level/Entity.h"
#include "src/model/DisplayLayer.h"
#include "src/presentation/IPowerupDisplay.h"

namespace Quorbit {

// The bird in the level's entity tree, the parent of its projectiles. It never moves: its view
// flies, while the entity stays live at the board centre, so projectiles that follow or watch
// their parent see a still, live parent. The handler keeps it after the bird has gone.
class PhoenixDisplay : public Entity {
 public:
  std::shared_ptr<IPowerupDisplay> display;

  void Init(Entity* entity);

  IDisplay* Display() const override { return display.get(); }
  void Expire() override {}
  void HitEntity(LevelEntity*) override {}
  bool CanHitWall(engine::Vector2) override { return true; }
  void HitWall(engine::Vector2) override {}
  void DamagedEntity(LevelEntity*) override {}
  void DestroyedEntity(LevelEntity*) override {}
  void Attacked() override {}
  engine::Vector2 GetEjectPoint(const std::string&) override { return Position(); }
  std::optional<engine::Vector2> GetTargetPos() override { return std::nullopt; }
  LevelEntity* GetTarget() override { return nullptr; }
};

class Phoenix : public PowerUpBase {
 public:
  engine::Vector2 startingPosition;
  engine::Vector2 currentPosition;
  float startingShotTimer = 0.0f;
  float intro = 0.0f;
  float rotation = 0.0f;
  float shotTimer = 0.0f;
  float introSpeed = 0.0f;
  float rotationSpeed = 0.0f;
  float flyDistance = 0.0f;
  float duration = 0.0f;
  float initialDelay = 0.0f;
  float expireTime = 0.0f;
  DisplayLayer displayLayer = DisplayLayer::Front;
  ObjectTemplate introEffect;
  ObjectTemplate outroEffect;
  std::shared_ptr<PhoenixDisplay> bird;
  bool expiring = false;
  float currentExpireTime = 0.0f;
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;

  // Starts loading the bird's view and goes on at once; the bird may fly a while without it.
  void Init(PowerUpHandler* owner, std::int32_t runningIndex) override;
  void Activate(engine::Vector2 position) override;
  void Process(float deltaTime) override;
  void UpdateDisplay() override;
  void Expire() override;

 private:
  void Fly(float deltaTime);
  void FireFrom(engine::Vector2 start);
  // The view, once its template has loaded; none after the bird has expired or gone.
  engine::Task<> LoadView();

  bool expired_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// The first pass crosses at the activation height, left to right; after `delay` the second
// crosses at the activation x, top to bottom. Both start and end outside the board.
class VirezeAce : public PowerUpBase {
 public:
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  float delay = 0.0f;
  engine::Vector2 startingPosition;

  void Activate(engine::Vector2 position) override;
  void Process(float deltaTime) override;

 private:
  void FirePass(std::int32_t pass);
};

}  // namespace Quorbit
