#pragma once
// The kinds of damage; some pomble types are immune to some kinds (PombleProperties).
#include <cstdint>

namespace Quorbit {

enum class DamageType : std::int32_t {
  NORMAL = 0,
  SHARP = 1,
  MAGIC = 2,
  EXPLOSIVE = 3,
  COLD = 4,
};

}  // namespace Quorbit
