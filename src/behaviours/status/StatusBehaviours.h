#pragma once
// The status-effect behaviours: freeze, glue, stun and knockdown (HoldBehaviours.h), damage over
// time, repeated damage and damage buffs (DamageStatusBehaviours.h), camouflage and shield
// removal and the projectile emitters (StripAndSpawnBehaviours.h).
#include "src/behaviours/status/DamageStatusBehaviours.h"
#include "src/behaviours/status/HoldBehaviours.h"
#include "src/behaviours/status/StripAndSpawnBehaviours.h"

namespace Quorbit {

// Adds every status model to the closed model registry.
void RegisterStatusModels();

}  // namespace Quorbit
