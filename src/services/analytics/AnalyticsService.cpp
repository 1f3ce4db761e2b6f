/*
 * Supplies the defaults a back end inherits: Init only marks the service initialised, the
 * notifications and the event sink do nothing, and PassFilter takes a single filter value. Enabled
 * stays false until the caller sets it.
 */
#include "src/services/analytics/AnalyticsService.h"

namespace Quorbit {

void AnalyticsService::Reset() {
  DoNotTrack = 0;
  Initialised = false;
  Enabled = false;
}

void AnalyticsService::Init(bool, const std::string&) { Initialised = true; }
void AnalyticsService::Process(float) {}
void AnalyticsService::AppPause(bool) {}
void AnalyticsService::AppWillQuit() {}
void AnalyticsService::DidReceiveMemoryWarning() {}
void AnalyticsService::SetUser(const std::string&) {}
void AnalyticsService::SendDataEventWithID(const std::string&, AnalyticsData&) {}
bool AnalyticsService::PassFilter(std::int32_t eventFilter) {
  return eventFilter == static_cast<std::int32_t>(AnalyticsServiceFilter::All);
}

}  // namespace Quorbit
