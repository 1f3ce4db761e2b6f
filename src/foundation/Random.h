#pragma once
// The level's random generator: the classic subtractive lagged generator with a 55-entry
// table. Every draw inside a level goes through it, and a level snapshot saves and restores
// its whole state, so the arithmetic below must stay bit-exact: equal seeds and equal
// restored states give equal sequences.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Quorbit {

// The generator's whole state; a copy, independent of the generator it came from.
struct RandomState {
  std::int32_t inext = 0;
  std::int32_t inextp = 21;
  std::array<std::int32_t, 56> SeedArray{};

  bool operator==(const RandomState&) const = default;
};

class Random {
 public:
  static constexpr std::int32_t MBIG = 2147483647;
  static constexpr std::int32_t MSEED = 161803398;
  static constexpr std::int32_t MZ = 0;

  // Seeded with the millisecond tick count since start-up.
  Random();
  explicit Random(std::int32_t Seed);
  // Continues exactly where the generator that made the state was.
  explicit Random(const RandomState& state);
  virtual ~Random() = default;

  Random(const Random&) = default;
  Random& operator=(const Random&) = default;

  RandomState MakeState() const;
  // Throws ArgumentOutOfRangeException ("state") for indices outside the table, leaving
  // the generator as it was.
  void RestoreState(const RandomState& state);

  // Whole number in [0, 2147483646].
  virtual std::int32_t Next();
  // Whole number in [minValue, maxValue); minValue when the two are equal.
  virtual std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
  // Whole number in [0, maxValue).
  virtual std::int32_t Next(std::int32_t maxValue);
  // In [0, 1).
  virtual double NextDouble();
  // Fills every byte with the low 8 bits of one draw each.
  virtual void NextBytes(std::span<std::uint8_t> buffer);
  // As above; a missing buffer throws ArgumentNullException ("buffer").
  void NextBytes(std::vector<std::uint8_t>* buffer);

 protected:
  // In [0, 1); the ordinary range draw goes through this so a derived generator can replace it.
  virtual double Sample();

 private:
  void Init(std::int32_t seed);
  std::int32_t InternalSample();
  double GetSampleForLargeRange();
  static void CheckState(const RandomState& state);

  std::int32_t inext = 0;
  std::int32_t inextp = 21;
  std::array<std::int32_t, 56> SeedArray{};
};

}  // namespace Quorbit
