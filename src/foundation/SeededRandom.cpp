/*
 * Draws repeatable pseudo-random numbers from one 64-bit state. Draws go through Step, which
 * advances the state and the use count, and then convert the new state to the wanted type. Results
 * therefore depend on the seed and on the number of steps taken, so adding or removing one draw
 * shifts what later calls return.
 */
#include "src/foundation/SeededRandom.h"

#include <cmath>
#include <iostream>

#include "engine/core/Numeric.h"
#include "src/foundation/PlatformRandom.h"
#include "src/foundation/RandomExtensions.h"

namespace Quorbit {

namespace {

// Absolute values that wrap like the two's-complement negation (the smallest value stays).
std::int64_t WrapAbs64(std::int64_t v) {
  return v < 0 ? static_cast<std::int64_t>(0u - static_cast<std::uint64_t>(v)) : v;
}
std::int32_t WrapAbs32(std::int32_t v) {
  return v < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v)) : v;
}

}  // namespace

SeededRandom::SeededRandom(std::int64_t seed) {
  initialSeed = currentSeed = WrapAbs64(seed);
}

SeededRandom::SeededRandom(std::int32_t seed) {
  initialSeed = currentSeed = WrapAbs32(seed);
}

void SeededRandom::SetSeed(std::int32_t seed) {
  // Must run before the reset below, or the report would show 0.
  if (reportUsecountFlag) ReportUseCount();
  useCount = 0;
  initialSeed = currentSeed = WrapAbs32(seed);
}

void SeededRandom::SetSeed(std::int64_t seed) {
  if (reportUsecountFlag) ReportUseCount();
  useCount = 0;
  initialSeed = currentSeed = WrapAbs64(seed);
}

void SeededRandom::ReportUseCount() const {
  std::cout << "Random has been used " << useCount << " times since last set seed." << std::endl;
}

void SeededRandom::Step() {
  useCount = engine::WrapAdd(useCount, 1);
  // The product wraps in 64 bits; the remainder keeps the sign of the dividend.
  const auto product = static_cast<std::int64_t>(static_cast<std::uint64_t>(currentSeed) *
                                                 static_cast<std::uint64_t>(Multiplier));
  // Seed 1 gives 16807, then 282475249. A reduced state times the multiplier fits in 64 bits, so
  // only the first step after a large seed can wrap. The result lies strictly between -Modulus and
  // Modulus, which makes the later casts to 32 bits lossless.
  currentSeed = product % Modulus;
}

float SeededRandom::ToFloat(std::int64_t state) {
  // Scales by 2^-31, so state 1073741824 becomes 0.5.
  return static_cast<float>(static_cast<std::int32_t>(state)) * 0x1p-31f;  // 4.656613e-10
}

std::int32_t SeededRandom::Next() {
  Step();
  return static_cast<std::int32_t>(currentSeed);
}

std::int64_t SeededRandom::NextLong() {
  Step();
  return currentSeed;
}

float SeededRandom::NextFloat() {
  Step();
  return ToFloat(currentSeed);
}

std::int32_t SeededRandom::Range(std::int32_t min, std::int32_t max) {
  const std::int32_t lo = min < max ? min : max;
  const std::int32_t hi = min < max ? max : min;
  if (lo == hi) return lo;
  Step();
  const auto value = static_cast<std::int32_t>(currentSeed);
  const std::int64_t span = static_cast<std::int64_t>(hi) - lo;
  // The remainder never reaches the span, which keeps hi out. For bounds 5 and 15, state 16807
  // leaves 7 and returns 12.
  if (span <= INT32_MAX) return engine::WrapAdd(lo, value % static_cast<std::int32_t>(span));
  // A span beyond the int range would wrap negative in 32 bits and leave most of the range
  // unreachable; the 64-bit remainder is the same for every span that fits.
  return static_cast<std::int32_t>(lo + value % span);
}

float SeededRandom::Range(float min, float max) {
  Step();
  const float f = ToFloat(currentSeed);
  const float lo = min > max ? max : min;
  const float hi = min > max ? min : max;
  return lo + (hi - lo) * f;
}

std::int32_t SeededRandom::sign() { return NextFloat() < 0.5f ? 1 : -1; }

float SeededRandom::NextNormal() {
  // Two separate statements fix the order of the draws; swapping them would change the values a
  // seed produces.
  const float u1 = NextFloat();
  const float u2 = NextFloat();
  const float angle = twopi * u2;  // single precision, as the values were tuned with
  const auto z = static_cast<float>(std::sqrt(-2.0 * std::log(static_cast<double>(u1))) *
                                    std::cos(static_cast<double>(angle)));
  // A z of 2 maps to 0.75, and the clamps take effect beyond z = 4 and z = -4.
  const float v = 0.5f + (z * 0.25f) * 0.5f;
  if (v < 0.0f) return 0.0f;
  if (v > 1.0f) return 1.0f;
  return v;
}

float SeededRandom::NormalRange(float min, float max) { return min + (max - min) * NextNormal(); }

std::int32_t SeededRandom::NormalRange(std::int32_t min, std::int32_t max) {
  const float span = static_cast<float>(engine::WrapSub(max, min));
  return engine::FloatToInt(static_cast<float>(min) + span * NextNormal());
}

void SeededRandom::Randomize() {
  PlatformRandom source;
  Randomize(source);
}

void SeededRandom::Randomize(PlatformRandom& source) {
  // The excluded upper bound equals Modulus, which the first step would reduce to 0.
  SetSeed(RandomExtensions::Range(source, 1, 2147483647));
}

std::int32_t SeededRandom::Scramble(std::int32_t input) {
  // The product wraps at 32 bits before the remainder, so this differs from Step for larger
  // inputs: 200000 gives -933567296 here and 1213916353 there.
  return engine::WrapMul(input, Multiplier) % Modulus;
}

}  // namespace Quorbit
