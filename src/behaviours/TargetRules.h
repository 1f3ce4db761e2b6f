#pragma once
// The tests and actions that behaviours which act on pombles and obstacles share: whether a
// candidate may be touched, the area query taken as a copy, the damage call with its report to
// the projectile, and the source name a damage call carries. Damage, status and spawning
// behaviours all go through these, so the rules change in one place.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "src/level/HitData.h"
#include "src/model/DamageType.h"

namespace Quorbit {

class Entity;
class Level;
class LevelEntity;

namespace TargetRules {

// Seen by the projectile: it sees camouflage, the target is not hidden, or the shooter being
// fired sees camouflage.
bool Visible(const Entity& projectile, const LevelEntity& target, const Level& level);
bool Targetable(const LevelEntity& target);
bool Active(const LevelEntity& target);
bool NotImmune(const LevelEntity& target, DamageType damageType);
// damage plus the bonus when the target is ceramic at this moment.
std::int32_t WithCeramicBonus(const LevelEntity& target, std::int32_t damage, std::int32_t extraCeramicDamage);

// The entities of the level's grid whose circles touch the circle, in the grid's cell order,
// copied into out (cleared first): acting on one may pop it, fire projectiles and query the grid
// again, which would invalidate the grid's own answer.
void QueryArea(Level& level, engine::Vector2 centre, float radius, std::vector<LevelEntity*>& out);
// As QueryArea, sorted by distance from the centre.
void QueryAreaOrdered(Level& level, engine::Vector2 centre, float radius, std::vector<LevelEntity*>& out);

// The source name a damage call of this projectile carries, read at the moment of damage: the
// name the projectile was given for that model field (Entity::SetSourceName), else the model's.
const std::string& DamageSource(const Entity& projectile, const std::string& modelFrom);

// The damage call (no shield piercing, no pop effect), then the reports to the projectile: damaged
// when any damage was dealt, destroyed when the target is gone, in that order.
HitData DealDamage(Entity& projectile, LevelEntity& target, std::int32_t amount, bool instaKill, bool stopRegrow,
                   const std::string& modelFrom);

}  // namespace TargetRules

}  // namespace Quorbit
