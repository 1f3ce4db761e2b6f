/*
 * Calls one registration function per behaviour family, each adding its own model classes to the
 * shared registry.
 */
#include "src/behaviours/BehaviourRegistration.h"

#include "src/behaviours/ModelFields.h"
#include "src/behaviours/damage/DamageBehaviours.h"
#include "src/behaviours/effects/EffectBehaviours.h"
#include "src/behaviours/filters/HitFilters.h"
#include "src/behaviours/movement/MovementBehaviours.h"
#include "src/behaviours/spawning/SpawningBehaviours.h"
#include "src/behaviours/status/StatusBehaviours.h"
#include "src/behaviours/targeting/TargetingBehaviours.h"

namespace Quorbit {

// A new family needs its own call here: without it, its model classes have no reader or writer in
// the registry.
void RegisterBehaviourModels() {
  // One ModelFields table per model class, registered by each behaviour family.
  RegisterMovementModels();
  RegisterDamageModels();
  RegisterTargetingModels();
  RegisterFilterModels();
  RegisterSpawningModels();
  RegisterEffectModels();
  RegisterStatusModels();
}

}  // namespace Quorbit
