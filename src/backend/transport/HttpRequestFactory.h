#pragma once
// The backend's HTTP transport: a small factory of GET, HEAD and POST requests, each an
// awaitable HttpResponse (status, etag, body) or a NetworkException / InvalidResponseException.
// It checks no status (that is the caller's part), retries nothing and limits nothing.
//
// Transport rule: https with certificate and host checks (always on in the engine), plain http
// only to this device (127.0.0.1, ::1, localhost). Any other address is refused at start, so no
// request leaves the device in clear.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "src/foundation/TimeSpan.h"

namespace Tessaro {

enum class ContentEncoding : std::int32_t { ANY = 0, TEXT = 1, JSON = 2 };

// The header value of an encoding; empty for ANY (no header).
std::string_view ContentTypeOf(ContentEncoding encoding);

class HttpResponse {
 public:
  HttpResponse() = default;
  HttpResponse(std::int32_t statusCode, std::optional<std::string> etag, std::optional<std::string> data)
      : StatusCode(statusCode), Etag(std::move(etag)), Data(std::move(data)) {}

  std::int32_t StatusCode = 0;
  std::optional<std::string> Etag;
  // The body bytes; absent for HEAD.
  std::optional<std::string> Data;
};

class Config {
 public:
  static constexpr const char* SDK_VERSION = "41.3.0";
  // The "User-Agent" of every request; the start-up sequence replaces it before any request.
  static std::string USER_AGENT;
  static void ResetForTests();
};

class HttpRequestFactory {
 public:
  virtual ~HttpRequestFactory() = default;

  ContentEncoding RequestEncoding = ContentEncoding::ANY;
  ContentEncoding ResponseEncoding = ContentEncoding::ANY;
  bool ResponseCompression = true;
  Quorbit::TimeSpan DefaultTimeout = Quorbit::TimeSpan::FromTicks(10 * Quorbit::TimeSpan::TicksPerSecond);
  std::optional<Quorbit::TimeSpan> CustomTimeout;

  // A zero time-out keeps the previous default.
  HttpRequestFactory& SetUp(ContentEncoding requestEncoding, ContentEncoding responseEncoding,
                            bool responseCompression, Quorbit::TimeSpan timeout);

  // The one-shot time-out when set, else the default; reading changes nothing.
  Quorbit::TimeSpan TimeoutForNextRequest() const { return CustomTimeout.value_or(DefaultTimeout); }
  void SetTimeoutForNextRequest(Quorbit::TimeSpan value) { CustomTimeout = value; }
  // Called once by every request right after it started.
  Quorbit::TimeSpan GetNextTimeoutAndClearCustomValue();

  // Every outcome arrives after at least one frame, never inside these calls.
  virtual engine::Task<HttpResponse> Get(std::string url, std::optional<std::string> etag) = 0;
  virtual engine::Task<HttpResponse> Head(std::string url, std::optional<std::string> etag) = 0;
  virtual engine::Task<HttpResponse> Post(std::string url, std::string data) = 0;

  // Throws std::invalid_argument (without the address) unless the URL is https, or http to
  // 127.0.0.1, ::1 or localhost.
  static void CheckTransportAllowed(std::string_view url);
  // An etag as stored: a leading "W/" removed.
  static std::string StripWeak(std::string etag);
};

// Resumes the awaiting coroutine at the next main-thread pump. Unlike engine::Yield it allocates
// nothing of its own per wait, so a request polled every frame costs no allocation.
struct NextFrame {
  NextFrame() = default;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> frame) const {
    engine::MainThread::Post([frame] { frame.resume(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace Tessaro
