/*
 * Turns an obstacle material into its name through a table indexed by the enum's value.
 */
#include "src/model/ObstacleTypeEnumUtil.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Quorbit {

std::string ObstacleTypeEnumUtil::AsString(ObstacleType type) {
  // Entry order must follow the enum's numbering: Brick is 3, so its name sits at index 3.
  static constexpr std::array<const char*, 6> kNames = {"Default", "Rubber", "DecayingRubber",
                                                        "Brick",   "Metal",  "Explosive"};
  const auto value = static_cast<std::int32_t>(type);
  if (value >= 0 && static_cast<std::size_t>(value) < kNames.size()) return kNames[static_cast<std::size_t>(value)];
  return std::to_string(value);
}

}  // namespace Quorbit
