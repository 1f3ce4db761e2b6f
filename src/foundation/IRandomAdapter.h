#pragma once
// One draw operation over either random generator (the level's or the platform's), so that
// helpers which shuffle or pick accept both.
#include <cstdint>

namespace Quorbit {

class IRandomAdapter {
 public:
  virtual ~IRandomAdapter() = default;
  // Whole number in [minValue, maxValue).
  virtual std::int32_t Next(std::int32_t minValue, std::int32_t maxValue) = 0;
};

}  // namespace Quorbit
