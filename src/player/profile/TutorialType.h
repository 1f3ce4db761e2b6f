#pragma once
// The tutorials a profile has seen, as flags.
#include <cstdint>

namespace Quorbit {

enum class TutorialType : std::uint32_t {
  None = 0,
  Intro = 1,
  FirstTowerIntro = 2,
  ShopIntro = 4,
  ShopOutro = 8,
  PombletoniumGain = 16,
  Pombletonium = 32,
  LargeSceneItemIntro = 64,
  LargeSceneItem = 128,
  DangerClose = 256,
  HeatItUp = 512,
  EndOfHandHold = 1024,
  PowerUp = 2048,
  MergeIntro = 4096,
  LeadPombleIntro = 8192,
  WhitePombleIntro = 16384,
  BlackPombleIntro = 32768,
  ZebraPombleIntro = 65536,
  PurplePombleIntro = 131072,
  CeramicPombleIntro = 262144,
  CamoPombleIntro = 524288,
  RegenPombleIntro = 1048576,
  FortifiedPombleIntro = 2097152,
  ShieldedPombleIntro = 4194304,
  DedorezizizaIntro = 8388608,
  // Bits 0 to 22: every tutorial but the encyclopedia's.
  All = 8388607,
};

constexpr TutorialType operator|(TutorialType a, TutorialType b) {
  return static_cast<TutorialType>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr TutorialType operator&(TutorialType a, TutorialType b) {
  return static_cast<TutorialType>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}

}  // namespace Quorbit
