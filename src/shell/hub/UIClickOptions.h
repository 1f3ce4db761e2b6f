#pragma once
// The hub's click-gating mask: flag bits a running hub tutorial sets to say which controls it lets
// through. 0 lets everything through; exactly `None` refuses every control. The hub, its modes,
// its button row and the panels it hosts all test against it.
#include <cstdint>

namespace Quorbit {

enum class UIClickOptions : std::int32_t {
  None = 1,
  Play = 2,
  Wiki = 4,
  Themes = 8,
  Home = 16,
  SceneStore = 32,
  Store = 64,
  Pombletonium = 128,
  Powers = 256,
  UnlockAll = 512,
  LevelSelect = 1024,
  ChestReset = 2048,
  PlaceProp = 4096,
  ClaimReward = 8192,
  Goals = 16384,
  TeamEvent = 32768,
  Options = 65536,
};

constexpr UIClickOptions operator|(UIClickOptions a, UIClickOptions b) {
  return static_cast<UIClickOptions>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr std::int32_t ToMask(UIClickOptions option) { return static_cast<std::int32_t>(option); }

// The gate: (mask is 0 and generalCheck) or every bit of `option` is in the mask.
constexpr bool CanClickWith(std::int32_t mask, std::int32_t option, bool generalCheck) {
  return (mask == 0 && generalCheck) || (mask & option) == option;
}

}  // namespace Quorbit
