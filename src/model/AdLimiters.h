#pragma once
// Remote setting: caps of the bonus-reward and canister-speed-up advertisements per window.
// Windows are whole hours. Read by the profile's advertisement windows.
#include <cstdint>

namespace Quorbit {

struct AdLimiters {
  std::int32_t bonusRewardsAdCap = 0;
  std::int32_t bonusRewardsAdRefreshHours = 0;
  std::int32_t pombletoniumAdCap = 0;
  std::int32_t pombletoniumAdRefreshHours = 0;
};

}  // namespace Quorbit
