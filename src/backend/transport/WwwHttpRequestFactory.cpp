/*
 * Get and Post share the coroutine Send, while Head fails by itself. Send starts the request,
 * polls it against a deadline and takes the body, inflating it if needed. ErrorTextOf then turns
 * the outcome into a text, empty when there is nothing to report, and ErrorCountsAsData decides
 * whether a reported error is thrown or its body handed on.
 */
#include "src/backend/transport/WwwHttpRequestFactory.h"

#include <exception>
#include <stdexcept>

#include "engine/io/Gzip.h"
#include "engine/log/ExceptionText.h"
#include "engine/net/WebRequest.h"
#include "engine/time/Clock.h"
#include "src/backend/transport/InternetException.h"

namespace Tessaro {

namespace {

// The one-shot download reported a failure as its status line's code ("404"), or the
// connection's own text.
std::string ErrorTextOf(const engine::WebRequest& r) {
  // Send takes an empty text as success, so a connection error without a message of its own gets a
  // fixed one.
  switch (r.result()) {
    case engine::WebRequest::Result::ProtocolError: return std::to_string(r.responseCode());
    case engine::WebRequest::Result::ConnectionError: return r.error().empty() ? "connection failed" : r.error();
    default: return {};
  }
}

}  // namespace

bool WwwHttpRequestFactory::ErrorCountsAsData(std::string_view errorText, std::string_view body) {
  // A 500 passes whatever the body holds; with an empty body Send then returns status 0 instead of
  // throwing.
  if (errorText.rfind("500", 0) == 0) return true;
  if (errorText.find("crossdomain") != std::string_view::npos) return false;
  static constexpr std::string_view kKey = "\"error\":";
  const auto at = body.find(kKey);
  if (at == std::string_view::npos) return false;
  // Only the first "error": in the body is looked at, as plain text without parsing. The four
  // characters after it decide: "error":null gives false, "error":"busy" gives true.
  return body.substr(at + kKey.size(), 4) != "null";
}

engine::Task<HttpResponse> WwwHttpRequestFactory::Get(std::string url, std::optional<std::string>) {
  return Send("GET", std::move(url), std::nullopt);
}

engine::Task<HttpResponse> WwwHttpRequestFactory::Head(std::string, std::optional<std::string>) {
  NextFrame next;
  co_await next;
  throw std::logic_error("The method or operation is not implemented.");
}

engine::Task<HttpResponse> WwwHttpRequestFactory::Post(std::string url, std::string data) {
  return Send("POST", std::move(url), std::move(data));
}

engine::Task<HttpResponse> WwwHttpRequestFactory::Send(std::string method, std::string url,
                                                       std::optional<std::string> body) {
  std::shared_ptr<engine::WebRequest> request;
  std::exception_ptr startError;
  try {
    CheckTransportAllowed(url);
    request = std::make_shared<engine::WebRequest>(method, url);
    // A GET goes out with no headers or body set here.
    if (method == "POST") {
      // A signed call's body (session included) is for the backend's host only.
      request->SetRedirectsStayOnHost(true);
      request->SetRequestHeader("User-Agent", Config::USER_AGENT);
      if (auto t = ContentTypeOf(RequestEncoding); !t.empty()) request->SetRequestHeader("Content-Type", std::string(t));
      if (auto t = ContentTypeOf(ResponseEncoding); !t.empty()) request->SetRequestHeader("Accept", std::string(t));
      if (ResponseCompression) request->SetRequestHeader("Accept-Encoding", "gzip");
      // The dereference relies on Post, the one caller that passes "POST", handing over a body
      // each time.
      request->SetBody(std::move(*body));
    }
    request->SendWebRequest();
  } catch (...) {
    // Kept until the handler is left, because the frame wait below cannot happen inside it.
    startError = std::current_exception();
  }
  if (startError) {
    request.reset();
    NextFrame next;
    co_await next;
    throw NetworkException(url, engine::ExceptionText(startError, "unknown failure"));
  }
  // Read while the factory is still needed, and only after a successful start, so a refused
  // request does not use up the custom time-out.
  const std::int64_t timeoutEnd = engine::Clock::UtcNowTicks() + GetNextTimeoutAndClearCustomValue().Ticks();
  // `this` is not used past this point.
  while (!request->isDone()) {
    NextFrame next;
    co_await next;
    // The deadline is checked before isDone is read again: with an end of 1000, a request that
    // finishes during the wait but is seen at tick 1005 still times out.
    if (engine::Clock::UtcNowTicks() >= timeoutEnd) {
      request->Abort();
      throw NetworkException(url, "timeout");
    }
  }
  std::string data = request->downloadedText();
  // Inflated before anything reads it: the service's error inside a compressed body must count.
  if (const std::string* enc = request->FindResponseHeader("content-encoding"); enc && *enc == "gzip") {
    try {
      const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
      // Inflated into a separate buffer because bytes views data itself; data is replaced only
      // after success, so a throw here leaves the original body whole.
      const std::vector<std::uint8_t> inflated = engine::io::GzipInflate(bytes);
      data.assign(inflated.begin(), inflated.end());
    } catch (const std::exception&) {
      // A body that does not inflate is passed on as it came; the reply check judges it.
    }
  }
  const std::string errorText = ErrorTextOf(*request);
  // A 404 whose body holds "error":"busy" goes on and returns as 200, while a 404 with an HTML
  // page lacking that key throws with the text "404".
  if (!errorText.empty() && !ErrorCountsAsData(errorText, data)) throw NetworkException(url, errorText);
  std::optional<std::string> etag;
  if (const std::string* e = request->FindResponseHeader("etag")) etag = StripWeak(*e);
  if (data.empty()) co_return HttpResponse(0, std::move(etag), std::nullopt);
  co_return HttpResponse(200, std::move(etag), std::move(data));
}

}  // namespace Tessaro
