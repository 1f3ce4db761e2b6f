#pragma once
// The target kinds. A level file stores a kind in six bits, so values up to 63 can be read;
// only 0 to 18 are named, and the pomble tables give the others no layers and no health.
#include <cstdint>

namespace Quorbit {

enum class PombleType : std::int32_t {
  None = 0,
  Vuvi = 1,
  Vez = 2,
  Doze = 3,
  Ceramic = 4,
  Rainbow = 5,
  Zebra = 6,
  Lead = 7,
  Purple = 8,
  Black = 9,
  White = 10,
  Pink = 11,
  Yellow = 12,
  Green = 13,
  Blue = 14,
  Red = 15,
  Golden = 16,
  Powerup = 17,
  Pombletonium = 18,
};

}  // namespace Quorbit
