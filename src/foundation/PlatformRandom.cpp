/*
 * Runs a xoshiro256** generator whose four state words are expanded from one 64-bit seed. Both
 * constructors end in SeedFrom, and the draws take their bits from NextUInt64, which advances the
 * state, so a seeded generator repeats only if the same calls come in the same order. Integer
 * draws go through Below for an even spread; NextDouble and NextBytes use the raw words.
 */
#include "src/foundation/PlatformRandom.h"

#include <atomic>
#include <random>

#include "engine/time/Clock.h"
#include "src/foundation/Exceptions.h"

namespace Quorbit {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// k must lie in 1 to 63: with 0 the right shift would be by 64, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::atomic<std::uint64_t> g_instances{0};

}  // namespace

PlatformRandom::PlatformRandom() {
  std::random_device device;
  std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  // The clock and a per-process counter keep fresh generators apart even where the
  // device's entropy source is deterministic.
  seed ^= static_cast<std::uint64_t>(engine::Clock::MonotonicNanos());
  // Relaxed order is enough, as only the uniqueness of the count matters.
  seed ^= g_instances.fetch_add(1, std::memory_order_relaxed) * 0xD1B54A32D192ED03ULL;
  SeedFrom(seed);
}

// Going through uint32 avoids sign extension: -1 seeds with 4294967295.
PlatformRandom::PlatformRandom(std::int32_t seed) { SeedFrom(static_cast<std::uint32_t>(seed)); }

void PlatformRandom::SeedFrom(std::uint64_t seed) {
  // SplitMix64 advances seed by reference, so the four words come from different inputs. They
  // cannot all be zero, a state xoshiro would never leave.
  for (auto& word : s_) word = SplitMix64(seed);
}

std::uint64_t PlatformRandom::NextUInt64() {
  // xoshiro256**
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  // Taken before s_[1] changes below; the order of these updates is part of the algorithm.
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

std::uint32_t PlatformRandom::Below(std::uint32_t range) {
  // Multiply-and-shift with rejection of the few low products that would bias the result.
  std::uint64_t m = static_cast<std::uint64_t>(NextUInt32()) * range;
  auto low = static_cast<std::uint32_t>(m);
  if (low < range) {
    // This is 2^32 mod range, 4 for a range of 6. The division is reached only when low is below
    // range, so most draws for small ranges skip it.
    const std::uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextUInt32()) * range;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::uint32_t>(m >> 32);
}

std::int32_t PlatformRandom::Next() { return static_cast<std::int32_t>(Below(2147483647u)); }

std::int32_t PlatformRandom::Next(std::int32_t maxValue) {
  if (maxValue < 0) throw ArgumentOutOfRangeException("maxValue", "'maxValue' must be greater than zero.");
  // Below needs a range of at least 1; this path uses no draw.
  if (maxValue == 0) return 0;
  return static_cast<std::int32_t>(Below(static_cast<std::uint32_t>(maxValue)));
}

std::int32_t PlatformRandom::Next(std::int32_t minValue, std::int32_t maxValue) {
  if (minValue > maxValue) {
    throw ArgumentOutOfRangeException("minValue", "'minValue' cannot be greater than maxValue.");
  }
  // The 64-bit difference cannot overflow: the widest range, 4294967295, still fits a uint32.
  const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxValue) - minValue);
  if (range == 0) return minValue;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(minValue) + Below(range));
}

// The top 53 bits fill a double's precision exactly, so the largest result is 1 - 2^-53.
double PlatformRandom::NextDouble() { return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53; }

void PlatformRandom::NextBytes(std::span<std::uint8_t> buffer) {
  std::size_t i = 0;
  while (i < buffer.size()) {
    std::uint64_t word = NextUInt64();
    // Bytes are taken lowest first; a 10-byte buffer uses two draws and drops six bytes of the
    // second.
    for (int k = 0; k < 8 && i < buffer.size(); ++k, ++i, word >>= 8) {
      buffer[i] = static_cast<std::uint8_t>(word);
    }
  }
}

}  // namespace Quorbit
