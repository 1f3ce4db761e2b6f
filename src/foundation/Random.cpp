/*
 * Produces repeatable draws by subtracting two entries of a circular table and writing the result
 * back. Init fills the table from a seed, or a RandomState supplies it with both indices. Draws
 * reach InternalSample directly or through the virtual Sample, and each call moves the state one
 * step, so changing how many samples a method uses shifts all later results.
 */
#include "src/foundation/Random.h"

#include <cstdlib>

#include "engine/core/Numeric.h"
#include "engine/time/Clock.h"
#include "src/foundation/Exceptions.h"

namespace Quorbit {

using engine::WrapAdd;
using engine::WrapSub;

Random::Random() { Init(engine::Clock::TickCount()); }

Random::Random(std::int32_t Seed) { Init(Seed); }

Random::Random(const RandomState& state) {
  CheckState(state);
  inext = state.inext;
  inextp = state.inextp;
  SeedArray = state.SeedArray;
}

void Random::Init(std::int32_t seed) {
  SeedArray.fill(0);
  // The smallest int has no positive counterpart; it maps onto the largest.
  const std::int32_t subtraction = seed == INT32_MIN ? MBIG : std::abs(seed);
  // Large seeds make this negative: a subtraction of MBIG gives -1985680249.
  std::int32_t mj = WrapSub(MSEED, subtraction);
  SeedArray[55] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i from 1 to 54 visits each of the entries 1 to 54 once.
    const int ii = (21 * i) % 55;
    SeedArray[ii] = mk;
    mk = WrapSub(mj, mk);
    if (mk < 0) mk = WrapAdd(mk, MBIG);
    mj = SeedArray[ii];
  }
  // Entry 55 may still be negative during the first pass, so these subtractions can wrap.
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      // The second index stays within 1 to 55: i = 1 uses entry 32 and i = 25 uses entry 1.
      SeedArray[i] = WrapSub(SeedArray[i], SeedArray[1 + (i + 30) % 55]);
      if (SeedArray[i] < 0) SeedArray[i] = WrapAdd(SeedArray[i], MBIG);
    }
  }
  // Samples advance the indices before reading, so the first one uses entries 1 and 22.
  inext = 0;
  inextp = 21;
}

void Random::CheckState(const RandomState& state) {
  // A state from elsewhere must not send the table index outside the table.
  if (state.inext < 0 || state.inext > 55 || state.inextp < 0 || state.inextp > 55) {
    throw ArgumentOutOfRangeException("state", "The state's table indices must lie in [0, 55].");
  }
}

RandomState Random::MakeState() const {
  RandomState s;
  s.inext = inext;
  s.inextp = inextp;
  s.SeedArray = SeedArray;
  return s;
}

void Random::RestoreState(const RandomState& state) {
  // Checked before any assignment, so a rejected state changes nothing.
  CheckState(state);
  inext = state.inext;
  inextp = state.inextp;
  SeedArray = state.SeedArray;
}

std::int32_t Random::InternalSample() {
  std::int32_t n = inext + 1;
  // Wraps to 1, not 0: entry 0 takes no part in the draws.
  if (n >= 56) n = 1;
  std::int32_t p = inextp + 1;
  if (p >= 56) p = 1;
  std::int32_t v = WrapSub(SeedArray[n], SeedArray[p]);
  // MBIG itself is excluded, so results end at 2147483646 and Sample stays below 1. A negative
  // difference such as -5 becomes 2147483642 on the next line.
  if (v == MBIG) v--;
  if (v < 0) v = WrapAdd(v, MBIG);
  SeedArray[n] = v;
  inext = n;
  inextp = p;
  return v;
}

double Random::Sample() { return InternalSample() * (1.0 / MBIG); }

std::int32_t Random::Next() { return InternalSample(); }

// Uses two samples, one for the magnitude and one whose parity picks the sign. The shift moves
// [-2147483646, 2147483646] to [0, 4294967292], and the divisor, one larger than that top, keeps
// the result below 1.
double Random::GetSampleForLargeRange() {
  std::int32_t r = InternalSample();
  if (InternalSample() % 2 == 0) r = -r;  // r is never the smallest int, so this cannot wrap
  double d = r;
  d += 2147483646.0;
  d /= 4294967293.0;
  return d;
}

std::int32_t Random::Next(std::int32_t minValue, std::int32_t maxValue) {
  if (minValue > maxValue) {
    throw ArgumentOutOfRangeException("minValue", "'minValue' cannot be greater than maxValue.");
  }
  const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
  // A range up to MBIG takes one sample, even when it is 0: Next(5, 5) returns 5 but still
  // advances the state. A wider range takes two.
  if (range <= MBIG) {
    // The defined conversion keeps a derived Sample outside [0, 1) from being undefined.
    return WrapAdd(engine::FloatToInt(Sample() * static_cast<double>(range)), minValue);
  }
  const std::int64_t scaled = engine::FloatToLong(GetSampleForLargeRange() * static_cast<double>(range));
  // Added in 64 bits, because scaled alone can exceed an int32 before a negative minValue brings
  // it back.
  return static_cast<std::int32_t>(scaled + minValue);
}

std::int32_t Random::Next(std::int32_t maxValue) {
  if (maxValue < 0) throw ArgumentOutOfRangeException("maxValue", "'maxValue' must be greater than zero.");
  // A maxValue of 0 also uses up a sample and returns 0.
  return engine::FloatToInt(Sample() * maxValue);
}

double Random::NextDouble() { return Sample(); }

void Random::NextBytes(std::span<std::uint8_t> buffer) {
  // One sample per byte, so a 4-byte buffer advances the state four steps.
  for (auto& b : buffer) b = static_cast<std::uint8_t>(InternalSample() & 0xFF);
}

void Random::NextBytes(std::vector<std::uint8_t>* buffer) {
  if (buffer == nullptr) throw ArgumentNullException("buffer");
  NextBytes(std::span<std::uint8_t>(*buffer));
}

}  // namespace Quorbit
