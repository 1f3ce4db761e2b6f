#pragma once
// What the status-effect behaviours share: the base that keeps the projectile, the level and the
// behaviour's own model, the tests a candidate target must pass (one flag each, so every
// member's choice of targets reads as one set of flags), and the walk over an area.
//
// Every member builds a fresh status record for each target it affects and hands it over; the
// target decides whether it replaces the record it holds. A model record of another class leaves
// a behaviour inert.
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "src/behaviours/TargetRules.h"
#include "src/level/BehaviourModel.h"
#include "src/level/MBBehaviour.h"
#include "src/model/DamageType.h"

namespace Quorbit {

class Entity;
class Level;
class LevelEntity;

template <class M>
class StatusBehaviour : public MBBehaviour {
 public:
  void Init(Level* owner, Entity* projectile, const IBehaviourModel* record) override {
    level = owner;
    entity = projectile;
    model = ModelAs<M>(record);
  }

 protected:
  Level* level = nullptr;
  Entity* entity = nullptr;
  const M* model = nullptr;
};

namespace StatusTests {
enum : std::uint32_t {
  POMBLE = 1u << 0,      // a pomble; obstacles are passed over
  NOT_STRUCK = 1u << 1,  // not the struck entity (by ID)
  TARGETABLE = 1u << 2,
  ACTIVE = 1u << 3,
  VISIBLE = 1u << 4,  // to the projectile (TargetRules::Visible)
  NOT_IMMUNE = 1u << 5,
};
}  // namespace StatusTests

// Whether the target passes every test named in `tests`. `struck` may be none: then nothing is
// left out as the struck entity.
bool PassesStatusTests(const Level& level, const Entity& projectile, const LevelEntity& target, std::uint32_t tests,
                       DamageType damageType, const LevelEntity* struck);

// Calls act(target) for each entity of the area around centre that passes the tests, in the grid's
// order. The grid's answer is first copied into `buffer` (the behaviour's own, reused, so a warm
// behaviour allocates nothing): handing over a record may lead to further grid queries.
template <class Act>
void ForEachInArea(Level& level, const Entity& projectile, std::vector<LevelEntity*>& buffer, engine::Vector2 centre,
                   float radius, std::uint32_t tests, DamageType damageType, const LevelEntity* struck, Act&& act) {
  TargetRules::QueryArea(level, centre, radius, buffer);
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    LevelEntity* target = buffer[i];
    if (PassesStatusTests(level, projectile, *target, tests, damageType, struck)) act(*target);
  }
}

// The centre of the members that act around the struck entity: its position, or the projectile's
// when the hit has no entity.
engine::Vector2 StruckOrProjectilePosition(const Entity& projectile, const LevelEntity* struck);

}  // namespace Quorbit
