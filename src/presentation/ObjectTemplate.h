#pragma once
// An engine object template (a prefab: a view, an effect or a line) as the simulation passes it
// around. It is a weak handle: the asset system owns loaded templates, and a released one reads
// as none. The simulation only hands templates to the display factory and never looks inside.
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Quorbit {

using ObjectTemplate = engine::Ref<engine::GameObject>;

}  // namespace Quorbit
