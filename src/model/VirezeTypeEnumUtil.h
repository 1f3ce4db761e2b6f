#pragma once
// Names of the shooter kinds, as the encyclopedia and analytics record them.
#include <string>

#include "src/model/VirezeType.h"

namespace Quorbit {

class VirezeTypeEnumUtil {
 public:
  // The value's name ("MegaDartVireze", "NONE"); the number for a value without one.
  static std::string AsString(VirezeType type);
};

}  // namespace Quorbit
