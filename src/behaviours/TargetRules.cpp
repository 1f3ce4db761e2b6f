/*
 * Small functions without state of their own, meant to be chained by a behaviour: query an area,
 * filter the candidates, adjust the amount, then deal the damage. The tests stay separate so a
 * caller can react to one of them, as when an immune target gets a sound instead of damage.
 */
#include "src/behaviours/TargetRules.h"

#include "src/level/Entity.h"
#include "src/level/Level.h"
#include "src/level/LevelEntity.h"
#include "src/level/PombleProperties.h"
#include "src/presentation/ObjectTemplate.h"

namespace Quorbit::TargetRules {

bool Visible(const Entity& projectile, const LevelEntity& target, const Level& level) {
  return projectile.SeeCamo() || !target.IsHidden() || level.IgnoreCamo();
}

bool Targetable(const LevelEntity& target) { return target.IsTargetable(); }

bool Active(const LevelEntity& target) { return target.active; }

bool NotImmune(const LevelEntity& target, DamageType damageType) {
  return !PombleProperties::IsImmuneTo(target.GetPombleType(), damageType);
}

std::int32_t WithCeramicBonus(const LevelEntity& target, std::int32_t damage, std::int32_t extraCeramicDamage) {
  // With damage 1 and a bonus of 2, a ceramic target takes 3 and any other takes 1.
  return target.GetPombleType() == PombleType::Ceramic ? damage + extraCeramicDamage : damage;
}

void QueryArea(Level& level, engine::Vector2 centre, float radius, std::vector<LevelEntity*>& out) {
  level.CollisionGrid().GetInRangeUnordered(centre, radius).CopyTo(out);
}

void QueryAreaOrdered(Level& level, engine::Vector2 centre, float radius, std::vector<LevelEntity*>& out) {
  level.CollisionGrid().GetInRangeOrdered(centre, radius).CopyTo(out);
}

const std::string& DamageSource(const Entity& projectile, const std::string& modelFrom) {
  const std::string* named = projectile.SourceNameFor(modelFrom);
  // Returns a reference, not a copy: modelFrom must outlive its use, so do not pass a temporary
  // and keep the result.
  return named != nullptr ? *named : modelFrom;
}

HitData DealDamage(Entity& projectile, LevelEntity& target, std::int32_t amount, bool instaKill, bool stopRegrow,
                   const std::string& modelFrom) {
  static const ObjectTemplate noPopEffect{};
  const HitData hit =
      target.Damage(amount, instaKill, false, stopRegrow, DamageSource(projectile, modelFrom), noPopEffect);
  // The two reports are independent: a hit that deals damage and destroys sends both, and one that
  // deals 0 without destroying sends neither.
  if (hit.damageDealt > 0) projectile.DamagedEntity(&target);
  if (hit.destroyedPomble) projectile.DestroyedEntity(&target);
  return hit;
}

}  // namespace Quorbit::TargetRules
