#pragma once
// Remote setting: when interstitial advertisements may show, counted in levels. Read by the play
// screen when the player moves on to the next level.
#include <cstdint>

namespace Quorbit {

struct InterstitialSettings {
  std::int32_t startAt = 0;       // first level index at which an interstitial may show
  std::int32_t reevaluateAt = 0;  // levels that must have passed since the last rewarded advertisement
  std::int32_t cadence = 0;       // levels that must have passed since the last interstitial
};

}  // namespace Quorbit
