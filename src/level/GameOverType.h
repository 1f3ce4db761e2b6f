#pragma once
// How a level ended.
#include <cstdint>

namespace Quorbit {

enum class GameOverType : std::int32_t {
  WON = 0,
  LOST = 1,
  NONE = 2,
};

enum class GameLostType : std::int32_t {
  OUT_OF_SHOTS = 0,
  LEAKED_REDERER = 1,
};

}  // namespace Quorbit
