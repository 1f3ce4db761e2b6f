#pragma once
// The base of the moving shot objects (projectiles, and the flying entity of one powerup). The
// behaviours reach a projectile only through these operations. Properties are plain stored
// values, zero, false or none at construction.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"

namespace Quorbit {

class IDisplay;
class LevelEntity;

class Entity {
 public:
  virtual ~Entity() = default;

  // The top entity of the chain of spawns this one belongs to (none for an unspawned entity).
  Entity* Root() const { return root_; }
  void SetRoot(Entity* value) { root_ = value; }
  // The entity that spawned this one, or none.
  Entity* Parent() const { return parent_; }
  void SetParent(Entity* value) { parent_ = value; }
  // Position among the entities spawned together.
  std::int32_t Index() const { return index_; }
  void SetIndex(std::int32_t value) { index_ = value; }
  // May see and hit camouflaged pombles.
  bool SeeCamo() const { return seeCamo_; }
  void SetSeeCamo(bool value) { seeCamo_ = value; }
  float Radius() const { return radius_; }
  void SetRadius(float value) { radius_ = value; }
  engine::Vector2 Position() const { return position_; }
  void SetPosition(engine::Vector2 value) { position_ = value; }
  bool CanMove() const { return canMove_; }
  void SetCanMove(bool value) { canMove_ = value; }
  // Keeps moving after it expired.
  bool MoveOnExpire() const { return moveOnExpire_; }
  void SetMoveOnExpire(bool value) { moveOnExpire_ = value; }
  // Collides with pombles and obstacles.
  bool CanHitEntities() const { return canHitEntities_; }
  void SetCanHitEntities(bool value) { canHitEntities_ = value; }
  // Looks ahead for hits before they happen, within PreCheckRadius.
  bool PreCheckHits() const { return preCheckHits_; }
  void SetPreCheckHits(bool value) { preCheckHits_ = value; }
  float PreCheckRadius() const { return preCheckRadius_; }
  void SetPreCheckRadius(float value) { preCheckRadius_ = value; }
  // Level units per second.
  engine::Vector2 Velocity() const { return velocity_; }
  void SetVelocity(engine::Vector2 value) { velocity_ = value; }
  bool Active() const { return active; }
  void SetActive(bool value) { active = value; }
  bool HasBounced() const { return hasBounced; }
  void SetHasBounced(bool value) { hasBounced = value; }

  // Source names this entity's damage carries in place of a model's own `from`, keyed by that
  // model field. Powerups name their projectiles this way instead of writing into the shared
  // loadout, so a projectile in flight keeps its own name; entities spawned by one copy its names
  // when they are made (Projectile::Init).
  void SetSourceName(const std::string& modelFrom, std::string name) {
    for (auto& entry : sourceNames_) {
      if (entry.first == &modelFrom) {
        entry.second = std::move(name);
        return;
      }
    }
    sourceNames_.emplace_back(&modelFrom, std::move(name));
  }
  // None when the entity names nothing for that model field.
  const std::string* SourceNameFor(const std::string& modelFrom) const {
    for (const auto& entry : sourceNames_)
      if (entry.first == &modelFrom) return &entry.second;
    return nullptr;
  }
  void CopySourceNames(const Entity& from) { sourceNames_ = from.sourceNames_; }
  void ClearSourceNames() { sourceNames_.clear(); }

  virtual IDisplay* Display() const = 0;
  virtual void Expire() = 0;
  virtual void HitEntity(LevelEntity* hitEntity) = 0;
  virtual bool CanHitWall(engine::Vector2 wallNormal) = 0;
  virtual void HitWall(engine::Vector2 wallNormal) = 0;
  // Reported after a damage call dealt damage.
  virtual void DamagedEntity(LevelEntity* hitEntity) = 0;
  // Reported after a damage call destroyed the target.
  virtual void DestroyedEntity(LevelEntity* hitEntity) = 0;
  virtual void Attacked() = 0;
  virtual engine::Vector2 GetEjectPoint(const std::string& key) = 0;
  virtual std::optional<engine::Vector2> GetTargetPos() = 0;
  virtual LevelEntity* GetTarget() = 0;

 protected:
  bool active = false;
  bool hasBounced = false;

 private:
  Entity* root_ = nullptr;
  Entity* parent_ = nullptr;
  std::int32_t index_ = 0;
  bool seeCamo_ = false;
  float radius_ = 0.0f;
  engine::Vector2 position_;
  bool canMove_ = false;
  bool moveOnExpire_ = false;
  bool canHitEntities_ = false;
  bool preCheckHits_ = false;
  float preCheckRadius_ = 0.0f;
  engine::Vector2 velocity_;
  std::vector<std::pair<const std::string*, std::string>> sourceNames_;
};

}  // namespace Quorbit
