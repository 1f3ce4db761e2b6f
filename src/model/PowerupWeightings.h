#pragma once
// Remote setting: one named weight set for random powerup rewards, powerup name to integer
// weight. The order is the document's: seeded picks walk the weights in that order, so the same
// seed draws the same powerup only while the order is kept.
#include <cstdint>
#include <string>

#include "engine/core/Ordered.h"

namespace Quorbit {

struct PowerupWeightings {
  engine::OrderedMap<std::string, std::int32_t> weightings;
};

}  // namespace Quorbit
