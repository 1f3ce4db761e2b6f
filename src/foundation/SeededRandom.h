#pragma once
// A small reproducible generator for choices that must repeat from a known seed (weighted
// pickers, reward tables, the level generator): the multiplicative congruential generator
// with multiplier 16807 and modulus 2^31 - 1, kept in a 64-bit signed state, with a count
// of the steps taken since the seed was last set.
#include <cstdint>

namespace Quorbit {

class PlatformRandom;

class SeededRandom {
 public:
  static constexpr std::int32_t Multiplier = 16807;
  static constexpr std::int32_t Modulus = 2147483647;
  // 2 pi in single precision.
  static constexpr float twopi = 6.2831854820251465f;

  // When set, SetSeed first reports how often the generator was used; nothing sets it.
  static inline bool reportUsecountFlag = false;

  // Both seeds become the seed's absolute value (64-bit).
  explicit SeededRandom(std::int64_t seed);
  // Both seeds become the seed's absolute value taken in 32 bits, so the smallest int stays
  // negative.
  explicit SeededRandom(std::int32_t seed);

  std::int64_t InitialSeed() const { return initialSeed; }
  std::int64_t CurrentSeed() const { return currentSeed; }
  std::int32_t UseCount() const { return useCount; }

  void SetSeed(std::int32_t seed);
  void SetSeed(std::int64_t seed);
  // Writes the use count to standard output.
  void ReportUseCount() const;

  // One step; the new state's low 32 bits.
  std::int32_t Next();
  // One step; the new state.
  std::int64_t NextLong();
  // One step; in [0, 1] (states from 2147483584 up round to exactly 1).
  float NextFloat();
  // Whole number in [lo, hi) for the bounds in either order; equal bounds return without a step.
  std::int32_t Range(std::int32_t min, std::int32_t max);
  // One step, also for equal bounds; the bounds are put in order first.
  float Range(float min, float max);
  // One step: +1 when the float draw is below 0.5, else -1.
  std::int32_t sign();
  // Two steps: a Box-Muller normal value mapped to 0.5 + z / 8 and clamped to [0, 1].
  float NextNormal();
  float NormalRange(float min, float max);
  std::int32_t NormalRange(std::int32_t min, std::int32_t max);

  // Reseeds from a fresh platform generator. The seed is drawn from [1, 2147483647): the
  // state 0 would stay 0 for ever.
  void Randomize();
  // As above with the given source of the seed.
  void Randomize(PlatformRandom& source);

  // (input * 16807) mod 2147483647 in wrapping 32-bit arithmetic.
  static std::int32_t Scramble(std::int32_t input);

  // Nothing to release.
  void Dispose() {}

 private:
  void Step();
  static float ToFloat(std::int64_t state);

  std::int64_t initialSeed = 1337;
  std::int64_t currentSeed = 1337;
  std::int32_t useCount = 0;
};

}  // namespace Quorbit
