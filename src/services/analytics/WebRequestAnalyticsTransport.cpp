/*
 * Carries analytics requests over engine::WebRequest. Start turns a spec into a running request
 * and returns a wrapper that the caller polls, reads and may abort. Dropping the wrapper ends a
 * request that is still running.
 */
#include <memory>

#include "engine/net/WebRequest.h"
#include "src/services/analytics/AnalyticsRequest.h"

namespace Quorbit {

namespace {

class WebAnalyticsRequest final : public IAnalyticsRequest {
 public:
  WebAnalyticsRequest(std::shared_ptr<engine::WebRequest> request,
                      std::shared_ptr<engine::WebRequestAsyncOperation> operation)
      : request_(std::move(request)), operation_(std::move(operation)) {}
  // A send dropped early, for example when its owner is destroyed, stops its transfer here.
  ~WebAnalyticsRequest() override {
    if (!request_->isDone()) request_->Abort();
  }
  bool IsDone() override { return request_->isDone(); }
  // Response code 0 means no HTTP status arrived, so it counts as a network error whatever the
  // result says.
  bool IsNetworkError() const override {
    return request_->result() == engine::WebRequest::Result::ConnectionError || request_->responseCode() == 0;
  }
  std::int64_t ResponseCode() const override { return request_->responseCode(); }
  std::string ResponseText() const override { return request_->downloadedText(); }
  void Abort() override { request_->Abort(); }

 private:
  std::shared_ptr<engine::WebRequest> request_;
  std::shared_ptr<engine::WebRequestAsyncOperation> operation_;
};

}  // namespace

std::unique_ptr<IAnalyticsRequest> WebRequestAnalyticsTransport::Start(AnalyticsRequestSpec spec) {
  auto request = std::make_shared<engine::WebRequest>(spec.method, spec.url);
  // The spec is taken by value, so its strings can be moved out. Headers, body and timeout are all
  // set before SendWebRequest starts the transfer.
  for (auto& [name, value] : spec.headers) request->SetRequestHeader(std::move(name), std::move(value));
  request->SetBody(std::move(spec.body));
  request->SetTimeout(spec.timeoutSeconds);
  auto operation = request->SendWebRequest();
  return std::make_unique<WebAnalyticsRequest>(std::move(request), std::move(operation));
}

}  // namespace Quorbit
