/*
 * Scans the projectile's models in list order, skipping null entries; a loadout without a
 * projectile answers false.
 */
#include "src/level/VirezeLoadout.h"

#include "src/level/BehaviourModelRegistry.h"

namespace Quorbit {

bool VirezeLoadout::IsAffectedByGravity() const {
  if (!projectile) return false;
  for (const auto& model : projectile->models) {
    if (model && BehaviourModelRegistry::IsExactly(*model, "AffectedByGravityModel")) return true;
  }
  return false;
}

bool VirezeLoadout::CanBounceOffEntities() const {
  if (!projectile) return false;
  for (const auto& model : projectile->models) {
    if (model && BehaviourModelRegistry::IsExactly(*model, "BounceOffEntityModel")) {
      // An unreadable flag counts as not ignoring, so the answer is true; later models are not
      // consulted.
      return !BehaviourModelRegistry::ReadBoolField(*model, "ignoreRederer").value_or(false);
    }
  }
  return false;
}

}  // namespace Quorbit
