#pragma once
// The save-data conflict screen: the component the root view adds to its hidden "DataConflict"
// object. The player service's conflict handler drives it once ShowDataConflict has shown it; for
// now it only carries the object.
#include "engine/scene/Behaviour.h"

namespace Quorbit {

class DataConflictResolver : public engine::Behaviour {};

}  // namespace Quorbit
