#pragma once
// The analytics service's start: which environment events go to and the build they come from.
// Sending stays with AnalyticsManager; this only records the start-up's answer.
#include <string>

namespace Quorbit {

class TXAnalytics {
 public:
  static void Initialise(bool isStaging, std::string buildId);
  static bool IsInitialised() { return initialised_; }
  static bool IsStaging() { return isStaging_; }
  static const std::string& BuildId() { return buildId_; }
  static void ResetForTests();

 private:
  static inline bool initialised_ = false;
  static inline bool isStaging_ = false;
  static inline std::string buildId_;
};

}  // namespace Quorbit
