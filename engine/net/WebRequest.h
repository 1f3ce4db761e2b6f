#pragma once
// The engine's HTTP client: one request (GET or POST with headers and a body, a time-out),
// carried by libcurl's multi interface and polled once per frame on the main thread, so every
// completion (and its handlers) runs there. TLS peer and host verification are always on;
// only http and https are spoken, redirects included.
//
// A request that fails to connect, times out or is aborted ends with ConnectionError and an
// error text; an HTTP status of 400 or more ends with ProtocolError ("HTTP/1.1 404"), its body
// still readable. A reply larger than the request's cap ends with ConnectionError "Reply too
// large". A redirect is followed only to https, or from a loopback host to a loopback host over
// plain http; a request told to stay on its host follows none to another host (a signed call's
// body and session go nowhere else). A refused redirect ends with ConnectionError. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebRequest;

// The send operation of one request: done flag, completion handlers, and the request itself
// for status, error and data.
class WebRequestAsyncOperation {
 public:
  explicit WebRequestAsyncOperation(std::shared_ptr<WebRequest> request) : request_(std::move(request)) {}

  bool isDone() const;
  // Runs at once when already done, else when the request completes (in the order added).
  void OnCompleted(std::function<void(WebRequestAsyncOperation&)> handler);
  const std::shared_ptr<WebRequest>& webRequest() const { return request_; }

 private:
  friend class WebRequest;
  void Complete();

  std::shared_ptr<WebRequest> request_;
  std::vector<std::function<void(WebRequestAsyncOperation&)>> handlers_;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError };

  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                          std::string contentType = "application/json");
  // Status and headers only: no body is asked for or kept.
  static std::shared_ptr<WebRequest> Head(std::string url);
  // A POST of the fields as an application/x-www-form-urlencoded body (see EncodeForm).
  static std::shared_ptr<WebRequest> PostForm(std::string url,
                                              const std::vector<std::pair<std::string, std::string>>& fields);
  // "name=value" pairs joined with "&" in the given order; a space becomes "+", bytes other than
  // A-Z a-z 0-9 - . _ * become %XX (upper-case hex) of their UTF-8 bytes.
  static std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);
  WebRequest(std::string method, std::string url);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& method() const { return method_; }
  const std::string& url() const { return url_; }
  // Before sending; a name or value with a line break is refused (std::invalid_argument).
  void SetRequestHeader(std::string name, std::string value);
  void SetBody(std::string body) { body_ = std::move(body); }
  // Whole seconds for the whole request; 0 waits as long as it takes.
  void SetTimeout(int seconds) { timeoutSeconds_ = seconds < 0 ? 0 : seconds; }
  int timeout() const { return timeoutSeconds_; }
  // The most body bytes a reply may bring, before sending; 0 restores the default. Held whole in
  // memory, so every caller that knows its replies are small says so.
  static constexpr std::uint64_t kDefaultMaxReplyBytes = 32ull * 1024 * 1024;
  void SetMaxReplyBytes(std::uint64_t bytes) { maxReplyBytes_ = bytes == 0 ? kDefaultMaxReplyBytes : bytes; }
  std::uint64_t maxReplyBytes() const { return maxReplyBytes_; }
  // Before sending: redirects to a host other than the first address's are refused.
  void SetRedirectsStayOnHost(bool stay) { redirectsStayOnHost_ = stay; }

  // Starts the request (once; a second call returns the same operation while anyone holds it). Throws
  // std::invalid_argument for a URL that is not http or https.
  std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();
  // Ends a running request with ConnectionError "Request aborted"; completes at the next poll.
  void Abort();

  bool isDone() const { return result_ != Result::InProgress && done_; }
  Result result() const { return result_; }
  const std::string& error() const { return error_; }
  long responseCode() const { return responseCode_; }
  const std::string& downloadedText() const { return downloaded_; }
  // Body bytes received so far.
  std::uint64_t downloadedBytes() const { return downloaded_.size(); }
  // The body's length as announced by the reply (Content-Length), or -1 while none is known.
  std::int64_t expectedBytes() const { return expectedBytes_; }
  // 0 to 1: the share of the announced body received so far; 0 while no length is known and
  // 1 once the request has succeeded.
  float downloadProgress() const;
  // Last value of a response header, compared without case; empty when absent.
  std::string GetResponseHeader(std::string_view name) const;
  // First value of a response header, compared without case; nullptr when absent.
  const std::string* FindResponseHeader(std::string_view name) const;
  const std::vector<std::pair<std::string, std::string>>& responseHeaders() const { return responseHeaders_; }

  // Moves every running request on and completes the finished ones. Runs by itself once per
  // main-thread pump while requests are running; callable by hand.
  static void PollAll();
  static std::size_t RunningCount();
  // For tests: aborts and forgets every running request without completing it.
  static void ResetForTests();

 private:
  struct Transfer;
  friend struct WebRequestDetail;
  void Finish(Result result, std::string error);

  std::string method_;
  std::string url_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::string body_;
  int timeoutSeconds_ = 0;
  std::uint64_t maxReplyBytes_ = kDefaultMaxReplyBytes;
  bool redirectsStayOnHost_ = false;
  bool done_ = false;
  bool aborted_ = false;
  Result result_ = Result::InProgress;
  std::string error_;
  long responseCode_ = 0;
  std::string downloaded_;
  std::int64_t expectedBytes_ = -1;
  std::vector<std::pair<std::string, std::string>> responseHeaders_;
  // The operation holds the request; the request holds its operation only while it runs, so
  // neither keeps the other alive once it is done.
  std::weak_ptr<WebRequestAsyncOperation> operation_;
  std::shared_ptr<WebRequestAsyncOperation> running_;
  bool sent_ = false;
  std::unique_ptr<Transfer> transfer_;
};

}  // namespace engine
