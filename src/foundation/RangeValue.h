#pragma once
// A float or whole-number range (the animation components keep a random speed range as one).
#include <cstdint>

namespace Quorbit {

class RangeValue {
 public:
  RangeValue() = default;
  RangeValue(float min_, float max_) : min(min_), max(max_) {}
  float min = 0.0f;
  float max = 0.0f;
};

class RangeValuei {
 public:
  RangeValuei() = default;
  RangeValuei(std::int32_t min_, std::int32_t max_) : min(min_), max(max_) {}
  std::int32_t min = 0;
  std::int32_t max = 0;
};

}  // namespace Quorbit
