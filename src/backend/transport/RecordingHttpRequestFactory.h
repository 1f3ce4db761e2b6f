#pragma once
// A transport for tests and tools: records every request and answers from a script, with no
// sockets. Like the real one it answers after at least one frame and takes the one-shot time-out.
#include <deque>
#include <exception>
#include <functional>
#include <vector>

#include "src/backend/transport/HttpRequestFactory.h"

namespace Tessaro {

class RecordingHttpRequestFactory final : public HttpRequestFactory {
 public:
  struct Recorded {
    std::string method;
    std::string url;
    std::optional<std::string> etag;
    std::string body;
    Quorbit::TimeSpan timeout;
  };
  // One answer: a response, or an error to raise; after `frames` frames (at least one).
  struct Scripted {
    HttpResponse response{200, std::nullopt, std::string()};
    std::exception_ptr error;
    int frames = 1;
  };

  engine::Task<HttpResponse> Get(std::string url, std::optional<std::string> etag) override;
  engine::Task<HttpResponse> Head(std::string url, std::optional<std::string> etag) override;
  engine::Task<HttpResponse> Post(std::string url, std::string data) override;

  // Queued answers go first, in order; then Reply; without either, 200 with an empty body.
  void Enqueue(Scripted answer) { queue_.push_back(std::move(answer)); }
  std::function<Scripted(const Recorded&)> Reply;

  const std::vector<Recorded>& Requests() const { return requests_; }
  void Clear() { requests_.clear(); }

 private:
  engine::Task<HttpResponse> Answer(std::string method, std::string url, std::optional<std::string> etag,
                                    std::string body);

  std::deque<Scripted> queue_;
  std::vector<Recorded> requests_;
};

}  // namespace Tessaro
