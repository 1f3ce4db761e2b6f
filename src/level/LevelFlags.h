/*
 * Apart from None, each value is its own power of two, so a set is joined with | and tested with
 * &, and a scoped enum makes such a test compare with None explicitly.
 */
#pragma once
// What a level contains, as a bit set (Level::AnalyseLevel).
#include <cstdint>

namespace Quorbit {

enum class LevelFlags : std::int32_t {
  None = 0,
  Powerup = 1,
  LeadPomble = 2,
  WhitePomble = 4,
  BlackPomble = 8,
  ZebraPomble = 16,
  PurplePomble = 32,
  CeramicPomble = 64,
  CamoPomble = 128,
  RegenPomble = 256,
  FortifiedPomble = 512,
  ShieldedPomble = 1024,
};

constexpr LevelFlags operator|(LevelFlags a, LevelFlags b) {
  return static_cast<LevelFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
// LeadPomble | CamoPomble is 130; & CamoPomble gives 128, & WhitePomble gives None.
constexpr LevelFlags operator&(LevelFlags a, LevelFlags b) {
  return static_cast<LevelFlags>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr LevelFlags& operator|=(LevelFlags& a, LevelFlags b) { return a = a | b; }

}  // namespace Quorbit
