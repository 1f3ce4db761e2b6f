/*
 * Gathers each call into an Outgoing record and runs it through one coroutine, Send. Send builds
 * and starts the request inside a try block, waits for it against a deadline in clock ticks, then
 * copies the result into an HttpResponse. A request that ends without a status throws
 * NetworkException, and a reply that cannot be read throws InvalidResponseException. An HTTP error
 * such as 404 is not a failure here: it returns as an ordinary response with that StatusCode.
 */
#include "src/backend/transport/UwrHttpRequestFactory.h"

#include <exception>

#include "engine/log/ExceptionText.h"
#include "engine/net/WebRequest.h"
#include "engine/time/Clock.h"
#include "src/backend/transport/InternetException.h"

namespace Tessaro {

namespace {

// An encoding without a content type leaves the header unset instead of sending it empty.
void SetEncodingHeader(engine::WebRequest& r, const char* name, ContentEncoding encoding) {
  const std::string_view type = ContentTypeOf(encoding);
  if (!type.empty()) r.SetRequestHeader(name, std::string(type));
}

}  // namespace

engine::Task<HttpResponse> UwrHttpRequestFactory::Get(std::string url, std::optional<std::string> etag) {
  return Send(Outgoing{"GET", std::move(url), std::move(etag), std::nullopt});
}

engine::Task<HttpResponse> UwrHttpRequestFactory::Head(std::string url, std::optional<std::string> etag) {
  return Send(Outgoing{"HEAD", std::move(url), std::move(etag), std::nullopt});
}

engine::Task<HttpResponse> UwrHttpRequestFactory::Post(std::string url, std::string data) {
  return Send(Outgoing{"POST", std::move(url), std::nullopt, std::move(data)});
}

engine::Task<HttpResponse> UwrHttpRequestFactory::Send(Outgoing out) {
  // Copied before out.url is moved into the request, since the exceptions thrown further down name
  // the URL.
  const std::string url = out.url;
  const bool keepsBody = out.method != "HEAD";
  std::shared_ptr<engine::WebRequest> request;
  // A coroutine cannot co_await inside a catch handler, so the exception is parked here and dealt
  // with after the block.
  std::exception_ptr startError;
  try {
    CheckTransportAllowed(url);
    request = std::make_shared<engine::WebRequest>(out.method, std::move(out.url));
    request->SetRequestHeader("User-Agent", Config::USER_AGENT);
    // A signed call's body (session included) is for the backend's host only.
    request->SetRedirectsStayOnHost(out.method == "POST");
    if (out.etag) request->SetRequestHeader("If-None-Match", *out.etag);
    if (out.method == "POST") SetEncodingHeader(*request, "Content-Type", RequestEncoding);
    if (keepsBody) SetEncodingHeader(*request, "Accept", ResponseEncoding);
    if (out.body) request->SetBody(std::move(*out.body));
    request->SendWebRequest();
  } catch (...) {
    startError = std::current_exception();
  }
  if (startError) {
    // Refused before anything was sent: the one-shot time-out stays for the next request.
    request.reset();
    NextFrame next;
    co_await next;
    throw NetworkException(url, engine::ExceptionText(startError, "unknown failure"));
  }
  // `this` is not used past this point: the factory may be gone while the request runs.
  const std::int64_t timeoutEnd = engine::Clock::UtcNowTicks() + GetNextTimeoutAndClearCustomValue().Ticks();
  {
    NextFrame next;
    co_await next;
  }
  while (!request->isDone()) {
    // Tested only while the request is unfinished: with an end of 1000, a request found done at
    // tick 1005 still returns its reply.
    if (engine::Clock::UtcNowTicks() >= timeoutEnd) {
      request->Abort();
      throw NetworkException(url, "Timeout");
    }
    NextFrame next;
    co_await next;
  }
  const long code = request->responseCode();
  // Without a status the code goes into the message: code 0 with error "reset" gives "(0) reset".
  if (code <= 0) throw NetworkException(url, "(" + std::to_string(code) + ") " + request->error());
  std::exception_ptr readError;
  HttpResponse response;
  try {
    response.StatusCode = static_cast<std::int32_t>(code);
    if (const std::string* etag = request->FindResponseHeader("etag")) response.Etag = StripWeak(*etag);
    // A HEAD reply leaves Data at its default.
    if (keepsBody) response.Data = request->downloadedText();
  } catch (...) {
    readError = std::current_exception();
  }
  if (readError) {
    NextFrame next;
    co_await next;
    throw InvalidResponseException(url, readError);
  }
  co_return response;
}

}  // namespace Tessaro
