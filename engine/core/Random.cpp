/*
 * Keeps one process-wide state that every draw advances, so seeding or restoring it fixes the
 * sequence that follows. Each ranged or float draw consumes one NextUInt, except an integer range
 * with equal ends, which consumes none.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace engine {

namespace {
Random::State g_state = [] {
  Random::State st{};
  auto seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // Same expansion as InitState so a time-seeded run behaves like a seeded one.
  st.s0 = seed;
  st.s1 = st.s0 * 1812433253u + 1u;
  st.s2 = st.s1 * 1812433253u + 1u;
  st.s3 = st.s2 * 1812433253u + 1u;
  return st;
}();
}  // namespace

void Random::InitState(std::int32_t seed) {
  g_state.s0 = static_cast<std::uint32_t>(seed);
  // The added 1 keeps the state from being all zero, where xorshift would stay stuck: seed 0 gives
  // s1 = 1.
  g_state.s1 = g_state.s0 * 1812433253u + 1u;
  g_state.s2 = g_state.s1 * 1812433253u + 1u;
  g_state.s3 = g_state.s2 * 1812433253u + 1u;
}

Random::State Random::state() { return g_state; }
void Random::SetState(const State& st) { g_state = st; }

std::uint32_t Random::NextUInt() {
  std::uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
  g_state.s0 = g_state.s1;
  g_state.s1 = g_state.s2;
  g_state.s2 = g_state.s3;
  g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
  return g_state.s3;
}

std::int32_t Random::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
  if (minInclusive == maxExclusive) return minInclusive;
  if (maxExclusive > minInclusive) {
    // Subtracting in 64 bits avoids signed overflow: the widest range gives 4294967295, which
    // still fits the unsigned span.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(minInclusive) + NextUInt() % span);
  }
  // Reversed range: values in (max, min], keeping max excluded.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(minInclusive) - maxExclusive);
  // Range(5, 2) has span 3 and gives 5, 4 or 3.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(minInclusive) - NextUInt() % span);
}

// Keeps 23 bits, which a float holds exactly, so the largest draw, 8388607, divides to exactly 1.
float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float minInclusive, float maxInclusive) {
  float t = value();
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine
