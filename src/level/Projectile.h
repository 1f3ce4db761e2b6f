#pragma once
// A moving shot object built from a projectile loadout. For now it is the bare object: it keeps
// its level, loadout and view and takes the direction it is fired in. Its behaviours, movement,
// wall contacts and hits arrive with the shot system.
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Vector2.h"
#include "src/level/Entity.h"
#include "src/presentation/IProjectileDisplay.h"

namespace Quorbit {

class Level;
class LevelEntity;
class ProjectileLoadout;

class Projectile : public Entity {
 public:
  Level* level = nullptr;
  std::shared_ptr<const ProjectileLoadout> currentLoadout;
  std::shared_ptr<IProjectileDisplay> display;

  // Starts the flight: the velocity is the direction as given (its length is the speed).
  void Fire(engine::Vector2 direction, engine::Vector2 targetPosition, LevelEntity* target);

  IDisplay* Display() const override { return display.get(); }
  void Expire() override { active = false; }
  void HitEntity(LevelEntity*) override {}
  bool CanHitWall(engine::Vector2) override { return true; }
  void HitWall(engine::Vector2) override {}
  void DamagedEntity(LevelEntity*) override {}
  void DestroyedEntity(LevelEntity*) override {}
  void Attacked() override {}
  engine::Vector2 GetEjectPoint(const std::string& key) override;
  std::optional<engine::Vector2> GetTargetPos() override { return std::nullopt; }
  LevelEntity* GetTarget() override { return nullptr; }
};

}  // namespace Quorbit
