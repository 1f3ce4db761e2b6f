#pragma once
// The scene view of a running powerup: the powerup moves and animates it through IDisplay only.
#include "src/presentation/IPowerupDisplay.h"
#include "src/presentation/display/Display.h"

namespace Quorbit {

class PowerUpDisplay : public Display, public IPowerupDisplay {};

}  // namespace Quorbit
