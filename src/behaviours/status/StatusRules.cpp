/*
 * Holds the target filter shared by status behaviours and the choice of position after a hit. The
 * tests run in a fixed order and stop at the first failure.
 */
#include "src/behaviours/status/StatusBehaviour.h"
#include "src/level/Entity.h"
#include "src/level/Level.h"
#include "src/level/LevelEntity.h"
#include "src/level/Pomble.h"

namespace Quorbit {

bool PassesStatusTests(const Level& level, const Entity& projectile, const LevelEntity& target, std::uint32_t tests,
                       DamageType damageType, const LevelEntity* struck) {
  using namespace StatusTests;
  // A test whose bit is clear is skipped, so an empty set accepts every target.
  if ((tests & POMBLE) != 0 && !target.IsPomble()) return false;
  // Entities are compared by ID; with no struck entity this test passes.
  if ((tests & NOT_STRUCK) != 0 && struck != nullptr && target.ID() == struck->ID()) return false;
  if ((tests & TARGETABLE) != 0 && !TargetRules::Targetable(target)) return false;
  if ((tests & ACTIVE) != 0 && !TargetRules::Active(target)) return false;
  if ((tests & VISIBLE) != 0 && !TargetRules::Visible(projectile, target, level)) return false;
  // damageType matters only when this bit is set.
  if ((tests & NOT_IMMUNE) != 0 && !TargetRules::NotImmune(target, damageType)) return false;
  return true;
}

engine::Vector2 StruckOrProjectilePosition(const Entity& projectile, const LevelEntity* struck) {
  return struck != nullptr ? struck->Position() : projectile.Position();
}

}  // namespace Quorbit
