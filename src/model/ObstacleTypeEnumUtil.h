#pragma once
// Names of the obstacle materials, as the encyclopedia records them.
#include <string>

#include "src/model/ObstacleType.h"

namespace Quorbit {

class ObstacleTypeEnumUtil {
 public:
  // The value's name ("Brick"); the number for a value without one.
  static std::string AsString(ObstacleType type);
};

}  // namespace Quorbit
