#include "src/services/analytics/TXAnalytics.h"

#include <utility>

namespace Quorbit {

void TXAnalytics::Initialise(bool isStaging, std::string buildId) {
  isStaging_ = isStaging;
  buildId_ = std::move(buildId);
  initialised_ = true;
}

void TXAnalytics::ResetForTests() {
  initialised_ = false;
  isStaging_ = false;
  buildId_.clear();
}

}  // namespace Quorbit
