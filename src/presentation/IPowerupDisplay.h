#pragma once
// Marks the view of a running powerup; the powerup moves and animates it through IDisplay only.
#include "src/presentation/IDisplay.h"

namespace Quorbit {

class IPowerupDisplay : public virtual IDisplay {};

}  // namespace Quorbit
