#pragma once
// The general-purpose random generator of the platform, for draws that need not repeat:
// fresh generators are seeded from the device's entropy, never from the clock alone, so two
// created in the same millisecond still differ. Seeded ones repeat their sequence. Its draws
// are virtual so a test can stand in a scripted generator.
#include <array>
#include <cstdint>
#include <span>

namespace Quorbit {

class PlatformRandom {
 public:
  PlatformRandom();
  explicit PlatformRandom(std::int32_t seed);
  virtual ~PlatformRandom() = default;

  // Whole number in [0, 2147483647).
  virtual std::int32_t Next();
  // Whole number in [0, maxValue); ArgumentOutOfRangeException ("maxValue") when negative.
  virtual std::int32_t Next(std::int32_t maxValue);
  // Whole number in [minValue, maxValue), minValue when equal; ArgumentOutOfRangeException
  // ("minValue") when minValue is greater than maxValue.
  virtual std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
  // In [0, 1).
  virtual double NextDouble();
  virtual void NextBytes(std::span<std::uint8_t> buffer);

 private:
  void SeedFrom(std::uint64_t seed);
  std::uint64_t NextUInt64();
  std::uint32_t NextUInt32() { return static_cast<std::uint32_t>(NextUInt64() >> 32); }
  // Unbiased whole number in [0, range), range >= 1.
  std::uint32_t Below(std::uint32_t range);

  std::array<std::uint64_t, 4> s_{};
};

}  // namespace Quorbit
