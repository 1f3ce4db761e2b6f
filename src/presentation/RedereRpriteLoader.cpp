#include "src/presentation/RedereRpriteLoader.h"

#include <array>
#include <cstdint>

namespace Quorbit {

namespace {

// Indexed by type value 1 to 17; every other value uses the fallback.
constexpr std::array<float, 17> kScales = {
    4.0f,  // Vuvi
    3.0f,  // Vez
    4.2f,  // Doze
    1.4f,  // Ceramic
    1.4f,  // Rainbow
    1.4f,  // Zebra
    1.4f,  // Lead
    1.4f,  // Purple
    1.4f,  // Black
    1.4f,  // White
    1.4f,  // Pink
    1.0f,  // Yellow
    1.0f,  // Green
    1.0f,  // Blue
    1.0f,  // Red
    1.0f,  // Golden
    1.4f,  // Powerup
};

constexpr std::array<float, 18> kGlueScales = {
    1.0f,  // Vuvi
    1.0f,  // Vez
    1.0f,  // Doze
    1.1f,  // Ceramic
    1.1f,  // Rainbow
    1.1f,  // Zebra
    1.1f,  // Lead
    1.1f,  // Purple
    0.9f,  // Black
    0.9f,  // White
    1.1f,  // Pink
    0.9f,  // Yellow
    0.9f,  // Green
    0.9f,  // Blue
    0.9f,  // Red
    0.9f,  // Golden
    1.1f,  // Powerup
    1.1f,  // Pombletonium
};

template <std::size_t N>
float Lookup(const std::array<float, N>& table, PombleType type, float fallback) {
  const auto v = static_cast<std::int32_t>(type);
  if (v < 1 || v > static_cast<std::int32_t>(N)) return fallback;
  return table[static_cast<std::size_t>(v - 1)];
}

}  // namespace

float RedereRpriteLoader::GetScale(PombleType type) { return Lookup(kScales, type, 1.0f); }

float RedereRpriteLoader::GetGlueScale(PombleType type) { return Lookup(kGlueScales, type, 0.9f); }

}  // namespace Quorbit
