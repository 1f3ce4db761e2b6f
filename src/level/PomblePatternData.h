#pragma once
// A pomble placed on a grid cell, for the developer tools' pattern sheets.
#include <cstdint>

#include "src/model/PombleType.h"
#include "src/model/PowerUpType.h"

namespace Quorbit {

struct PomblePatternData {
  std::int32_t gridX = 0;
  std::int32_t gridY = 0;
  PombleType type = PombleType::None;
  bool camo = false;
  float startCamoTime = 0.0f;
  bool regrow = false;
  bool fortified = false;
  bool shielded = false;
  PowerUpType containedPowerUp = PowerUpType::None;
};

}  // namespace Quorbit
