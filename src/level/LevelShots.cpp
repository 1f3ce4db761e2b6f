// Shots and projectiles. The shot queue and the loadouts arrive with the shot system; until then
// no shooter sees camouflage and no projectile can be made.
#include "src/level/Level.h"

namespace Quorbit {

bool Level::IgnoreCamo() const { return false; }

Projectile* Level::CreateProjectile(const std::shared_ptr<const ProjectileLoadout>&, engine::Vector3, Entity*,
                                    std::int32_t) {
  return nullptr;
}

}  // namespace Quorbit
