#pragma once
// Whether the device can reach the internet: one ping to each of a few public addresses through
// the platform's ping service, answered true on the first frame after any echo came back, false
// when none did within 500 ms. A true answer is reused for 5 seconds; a false one never is.
//
// The addresses are the setting "pingAddresses" (an array of IPv4 texts) of the JSON asset
// Data/Settings/Network.json; without a usable setting the built-in list below is used (and the
// problem logged). Main thread only.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "src/foundation/DateTime.h"
#include "src/foundation/TimeSpan.h"

namespace Quorbit {

class OnlineUtil {
 public:
  static constexpr const char* kSettingsAddress = "Data/Settings/Network.json";
  static constexpr int kPositiveLifeSeconds = 5;
  static constexpr int kTimeoutMilliseconds = 500;

  // (UTC time of the check, its answer); empty until a test has pinged.
  static inline std::optional<std::pair<DateTime, bool>> lastInternetCheck;

  static bool IsCurrent(DateTime startTime, TimeSpan life);
  static engine::Task<bool> HasInternetAccess(bool forceRetest = false);

  // The addresses pinged, read from the setting on first use.
  static const std::vector<std::string>& PingAddresses();
  static void ResetForTests();

 private:
  static inline std::optional<std::vector<std::string>> addresses_;
};

}  // namespace Quorbit
