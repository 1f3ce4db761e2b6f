#pragma once
// Convenience draws over the level's generator and the platform's generator, with the same
// formula for both, and the adapters that put either behind IRandomAdapter. An adapter only
// refers to its generator, which must outlive it.
#include <cstdint>

#include "src/foundation/IRandomAdapter.h"
#include "src/foundation/PlatformRandom.h"
#include "src/foundation/Random.h"

namespace Quorbit {

class RandomExtensions {
 public:
  class RandomAdapter_TX final : public IRandomAdapter {
   public:
    explicit RandomAdapter_TX(Random& r) : rand(&r) {}
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue) override {
      return rand->Next(minValue, maxValue);
    }
    Random* rand;
  };

  class RandomAdapter_Sys final : public IRandomAdapter {
   public:
    explicit RandomAdapter_Sys(PlatformRandom& r) : rand(&r) {}
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue) override {
      return rand->Next(minValue, maxValue);
    }
    PlatformRandom* rand;
  };

  // True for raw draws from 1073741824 up (one draw).
  static bool Bool(Random& generator) { return generator.Next() > 0x3FFFFFFF; }
  static bool Bool(PlatformRandom& generator) { return generator.Next() > 0x3FFFFFFF; }

  // NextDouble narrowed to a float (one draw).
  static float NextFloat(Random& generator) { return static_cast<float>(generator.NextDouble()); }
  static float NextFloat(PlatformRandom& generator) { return static_cast<float>(generator.NextDouble()); }

  // min + (max - min) * f, computed in floats (one draw).
  static float Range(Random& generator, float min, float max) {
    return min + (max - min) * static_cast<float>(generator.NextDouble());
  }
  static float Range(PlatformRandom& generator, float min, float max) {
    return min + (max - min) * static_cast<float>(generator.NextDouble());
  }

  // Whole number in [min, max).
  static std::int32_t Range(Random& generator, std::int32_t min, std::int32_t max) {
    return generator.Next(min, max);
  }
  static std::int32_t Range(PlatformRandom& generator, std::int32_t min, std::int32_t max) {
    return generator.Next(min, max);
  }

  static RandomAdapter_TX Adapter(Random& generator) { return RandomAdapter_TX(generator); }
  static RandomAdapter_Sys Adapter(PlatformRandom& generator) { return RandomAdapter_Sys(generator); }
};

}  // namespace Quorbit
