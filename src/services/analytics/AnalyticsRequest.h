#pragma once
// The one narrow seam between the HTTP analytics service and the network: start a request,
// then poll it once per frame. The default carrier is engine::WebRequest; tests script a fake.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quorbit {

struct AnalyticsRequestSpec {
  std::string method = "POST";
  std::string url;
  // Sent in this order.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Whole seconds; 0 waits as long as it takes.
  int timeoutSeconds = 0;
};

class IAnalyticsRequest {
 public:
  virtual ~IAnalyticsRequest() = default;
  virtual bool IsDone() = 0;
  // Done without an HTTP response (no connection, time-out, abort).
  virtual bool IsNetworkError() const = 0;
  virtual std::int64_t ResponseCode() const = 0;
  virtual std::string ResponseText() const = 0;
  // Ends a running request as a network error.
  virtual void Abort() = 0;
};

class IAnalyticsTransport {
 public:
  virtual ~IAnalyticsTransport() = default;
  // Starts the request; may throw (an address the carrier refuses).
  virtual std::unique_ptr<IAnalyticsRequest> Start(AnalyticsRequestSpec spec) = 0;
};

// engine::WebRequest: POST, the headers in order, the body bytes, the time-out; a result without
// a status (code 0) is a network error.
class WebRequestAnalyticsTransport final : public IAnalyticsTransport {
 public:
  std::unique_ptr<IAnalyticsRequest> Start(AnalyticsRequestSpec spec) override;
};

}  // namespace Quorbit
