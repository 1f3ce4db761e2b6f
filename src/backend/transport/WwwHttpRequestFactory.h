#pragma once
// An alternative transport over a one-shot download: no etag sent on GET, no HEAD, gzip replies
// inflated here, no status from the platform (200 with a body, 0 without), and an error reply
// that carries the service's "error" passed on as data so the reply check can read it. Nothing in
// the client uses it.
#include "src/backend/transport/HttpRequestFactory.h"

namespace Tessaro {

class WwwHttpRequestFactory : public HttpRequestFactory {
 public:
  engine::Task<HttpResponse> Get(std::string url, std::optional<std::string> etag) override;
  // Not implemented: fails with std::logic_error (after a frame, like every outcome).
  engine::Task<HttpResponse> Head(std::string url, std::optional<std::string> etag) override;
  engine::Task<HttpResponse> Post(std::string url, std::string data) override;

  // Whether a failed download still counts as the service's answer.
  static bool ErrorCountsAsData(std::string_view errorText, std::string_view body);

 private:
  engine::Task<HttpResponse> Send(std::string method, std::string url, std::optional<std::string> body);
};

}  // namespace Tessaro
