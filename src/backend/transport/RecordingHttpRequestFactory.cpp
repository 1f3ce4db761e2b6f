/*
 * Funnels the three verbs into one coroutine that notes the request, settles its answer before the
 * first wait and delivers it some frames later. Overlapping requests therefore each take their own
 * queued answer.
 */
#include "src/backend/transport/RecordingHttpRequestFactory.h"

namespace Tessaro {

engine::Task<HttpResponse> RecordingHttpRequestFactory::Get(std::string url, std::optional<std::string> etag) {
  return Answer("GET", std::move(url), std::move(etag), {});
}

engine::Task<HttpResponse> RecordingHttpRequestFactory::Head(std::string url, std::optional<std::string> etag) {
  return Answer("HEAD", std::move(url), std::move(etag), {});
}

engine::Task<HttpResponse> RecordingHttpRequestFactory::Post(std::string url, std::string data) {
  return Answer("POST", std::move(url), std::nullopt, std::move(data));
}

engine::Task<HttpResponse> RecordingHttpRequestFactory::Answer(std::string method, std::string url,
                                                               std::optional<std::string> etag, std::string body) {
  // Noted before an answer is chosen, so Reply can be given this entry and a request that ends in
  // an error is still listed.
  requests_.push_back(Recorded{method, url, etag, body, GetNextTimeoutAndClearCustomValue()});
  Scripted answer;
  if (!queue_.empty()) {
    answer = std::move(queue_.front());
    queue_.pop_front();
  } else if (Reply) {
    answer = Reply(requests_.back());
  }
  // Nothing of the factory is touched past this point: it may be gone when the answer is due.
  for (int i = 0; i < (answer.frames < 1 ? 1 : answer.frames); ++i) {
    NextFrame next;
    co_await next;
  }
  // Raised only after the waiting, so a scripted error arrives as late as a response would.
  if (answer.error) std::rethrow_exception(answer.error);
  if (method == "HEAD") answer.response.Data.reset();
  co_return answer.response;
}

}  // namespace Tessaro
