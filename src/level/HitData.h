#pragma once
// The answer of a damage call.
#include <cstdint>

namespace Quorbit {

struct HitData {
  bool destroyedPomble = false;  // the target is gone
  std::int32_t damageDealt = 0;
  bool degraded = false;  // at least one layer was popped

  bool operator==(const HitData&) const = default;
};

}  // namespace Quorbit
