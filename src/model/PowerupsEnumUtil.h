#pragma once
// Lists and names of the powerups.
#include <array>
#include <string>

#include "src/model/PowerUpType.h"

namespace Quorbit {

class PowerupsEnumUtil {
 public:
  // Every value except None, in value order.
  static const std::array<PowerUpType, 20> Types;
  // What a Powerup pomble placed without a powerup may carry.
  static const std::array<PowerUpType, 7> FallbackPowerupWhitelist;
  static const std::array<PowerUpType, 9> UseablePowerups;

  // The projectile-borne effects, 100 and up.
  static bool IsMiniPowerUp(PowerUpType type) { return static_cast<int>(type) >= 100; }
  // The value's name ("LightningStorm"); the number for a value without one.
  static std::string AsString(PowerUpType type);
};

}  // namespace Quorbit
