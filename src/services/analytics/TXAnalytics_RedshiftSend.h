#pragma once
// One send of a flush: a single event or a bundle, its request and when it started.
#include <memory>

#include "src/services/analytics/TXAnalytics_Redshift.h"

namespace Quorbit {

struct TXAnalytics_Redshift::PendingSend {
  bool bundle = false;
  EventList events;
  std::unique_ptr<IAnalyticsRequest> request;
  // Seconds since start when the request left; it is abandoned after requestTimeout.
  double startedAt = 0.0;
};

}  // namespace Quorbit
