/*
 * Provides the scalar maths on which the curve, box, colour and matrix code builds. The functions
 * keep no state, so they can be called in any order. Clamp and Repeat carry much of the rest: the
 * interpolation functions limit t through Clamp01, and PingPong and the angle functions wrap
 * through Repeat. Conversions to int go through the helpers of Numeric.h.
 */
#pragma once
// Single-precision math helpers with the rounding and edge behaviour the game's numbers
// rely on. Transcendental functions are evaluated in double and rounded once to float, so
// results do not depend on the libm float variants.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "engine/core/Numeric.h"

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159274f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 1.0f / Deg2Rad;
  // The smallest positive (denormal) float, not the machine epsilon.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  static float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
  static float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
  static float Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
  static float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
  static float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
  static float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
  static float Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
  }
  static float Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
  static float Pow(float f, float p) {
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
  }
  static float Exp(float p) { return static_cast<float>(std::exp(static_cast<double>(p))); }
  static float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
  // Logarithm of f in base p, as a ratio of natural logarithms; the division is done in double,
  // before the one rounding to float.
  static float Log(float f, float p) {
    return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
  }
  static float Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }

  // The zero case turns -0 into +0, which f < 0 does not catch.
  static constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
  static constexpr int Abs(int v) { return v < 0 ? -v : v; }  // -fwrapv: INT_MIN stays INT_MIN

  // Comparisons with NaN are false, so b is returned: Min(NaN, 1) is 1 but Min(1, NaN) is NaN. Max
  // behaves the same way.
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  // Empty lists give 0.
  static constexpr float Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    // Starts from the first element, not 0, so a list of only positive values gives its true
    // minimum. A NaN in first place stays, while a later one is skipped.
    float m = *values.begin();
    for (float v : values)
      if (v < m) m = v;
    return m;
  }
  static constexpr float Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values)
      if (v > m) m = v;
    return m;
  }
  static constexpr int Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values)
      if (v < m) m = v;
    return m;
  }
  static constexpr int Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values)
      if (v > m) m = v;
    return m;
  }

  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Halves go to the even neighbour.
  static float Round(float f) { return RoundHalfEven(f); }
  // Rounds towards negative infinity, so -1.5 gives -2.
  static std::int32_t FloorToInt(float f) { return FloatToInt(std::floor(static_cast<double>(f))); }
  static std::int32_t CeilToInt(float f) { return FloatToInt(std::ceil(static_cast<double>(f))); }
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  static std::int32_t RoundToInt(float f) { return RoundToIntEven(static_cast<double>(f)); }

  // 1 for zero and positive values, -1 otherwise.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  // NaN fails both tests and passes through unchanged. Expects min <= max; with a reversed range
  // the min test wins.
  static constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // 0 when the range is empty.
  static constexpr float InverseLerp(float a, float b, float value) {
    // Also works for a falling range: a = 20, b = 10, value 15 gives -5 / -10 = 0.5.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }

  // Floor, unlike a truncating remainder, brings negative values up into the range: Repeat(-1, 3)
  // = -1 + 3 = 2. The clamp absorbs rounding error, so the result may equal length. A zero length
  // gives NaN.
  static float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  // Folds a cycle of twice the length: PingPong(5, 3) wraps to 5, then 3 - |5 - 3| = 1.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
  }
  // Shortest signed difference between two angles in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    // From 350 to 10, the difference -340 wraps to 20; from 10 to 350, it is 340, which becomes
    // -20 below.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  static float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // Takes the short way round, and the result is not wrapped back: halfway from 350 to 10 is
    // 360.
    return a + delta * Clamp01(t);
  }
  static constexpr float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself avoids overshoot and rounding drift. A negative maxDelta moves
    // away from the target.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta so the move follows the short way round and may pass 360: from 350
    // towards 10 with step 15 gives 365. Once within reach, the target is returned as given.
    return MoveTowards(current, current + delta, maxDelta);
  }
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Eases in and out: t = 0.25 becomes 0.15625, so from 0 to 10 the result is 1.5625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }

  // Relative comparison with a floor of a few denormal steps, so zero compares equal only
  // to (almost) zero.
  static constexpr bool Approximately(float a, float b) {
    // The tolerance scales with the larger magnitude: at 1000 it is about 0.001, so 1000.0005
    // matches and 1000.002 does not. Two equal infinities do not match, as their difference is
    // NaN.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }
};

}  // namespace engine
