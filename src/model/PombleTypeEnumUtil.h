#pragma once
// Names and debug colours of the pomble types.
#include <array>
#include <string>

#include "engine/math/Color.h"
#include "src/model/PombleType.h"

namespace Quorbit {

class PombleTypeEnumUtil {
 public:
  // Indexed by value, None to Pombletonium.
  static const std::array<const char*, 19> PombleTypeStrings;
  static const std::array<PombleType, 19> AllPombleTypes;

  // The type's name. A value without a name (a level file can hold up to 63) gives its number, so
  // an unknown kind in a file never stops the level from loading.
  static std::string AsString(PombleType type);
  // Red (1, 0, 0, 1) for a type without a debug colour (None, Golden, Powerup, Pombletonium).
  static engine::Color DebugColour(PombleType type);
};

}  // namespace Quorbit
