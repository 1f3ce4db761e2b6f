#include "src/behaviours/BehaviourRegistration.h"

#include "src/behaviours/ModelFields.h"

namespace Quorbit {

void RegisterBehaviourModels() {
  // One ModelFields table per model class joins here as the behaviours are built; the shipped
  // loadouts name no model until then.
}

}  // namespace Quorbit
