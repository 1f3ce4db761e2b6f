#include "src/presentation/display/ViewRandom.h"

#include <random>

namespace Quorbit {

namespace {

constexpr std::uint32_t kSeed = 0x5EED1E5u;

std::mt19937& Generator() {
  static std::mt19937 g(kSeed);
  return g;
}

}  // namespace

std::int32_t ViewRandom::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
  return minInclusive + static_cast<std::int32_t>(Generator()() % span);
}

float ViewRandom::Range(float minInclusive, float maxInclusive) {
  // 24 bits: every value is exact in a float and both ends can come up.
  const float t = static_cast<float>(Generator()() >> 8) / static_cast<float>((1u << 24) - 1u);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

void ViewRandom::ResetForTests() { Generator().seed(kSeed); }

}  // namespace Quorbit
