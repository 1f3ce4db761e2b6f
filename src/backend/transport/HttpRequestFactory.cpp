/*
 * Holds the transport's common rules: content types, encodings, time-outs, the address check and
 * etag clean-up. Actual requests are left to subclasses through the virtual Get, Head and Post.
 */
#include "src/backend/transport/HttpRequestFactory.h"

#include <stdexcept>

#include "engine/net/Url.h"

namespace Tessaro {

std::string Config::USER_AGENT = std::string("TessaroSDK/") + Config::SDK_VERSION;

void Config::ResetForTests() { USER_AGENT = std::string("TessaroSDK/") + SDK_VERSION; }

std::string_view ContentTypeOf(ContentEncoding encoding) {
  switch (encoding) {
    case ContentEncoding::TEXT: return "text/plain";
    case ContentEncoding::JSON: return "application/json";
    default: return {};
  }
}

HttpRequestFactory& HttpRequestFactory::SetUp(ContentEncoding requestEncoding, ContentEncoding responseEncoding,
                                              bool responseCompression, Quorbit::TimeSpan timeout) {
  RequestEncoding = requestEncoding;
  ResponseEncoding = responseEncoding;
  ResponseCompression = responseCompression;
  if (timeout.Ticks() != 0) DefaultTimeout = timeout;
  return *this;
}

// The value must be read before the reset. With a default of 10 seconds and a custom 30, the first
// call returns 30 and the next 10.
Quorbit::TimeSpan HttpRequestFactory::GetNextTimeoutAndClearCustomValue() {
  const Quorbit::TimeSpan value = TimeoutForNextRequest();
  CustomTimeout.reset();
  return value;
}

void HttpRequestFactory::CheckTransportAllowed(std::string_view url) {
  // Decided on the host libcurl will connect to, not on the text before an "@" or a ":".
  const auto origin = engine::ParseUrlOrigin(url);
  // An address that does not parse is refused too, and the error text leaves the address out.
  if (!origin) throw std::invalid_argument("only https addresses are sent");
  if (origin->scheme == "https") return;
  if (engine::IsLoopbackHost(origin->host)) return;
  throw std::invalid_argument("plain http is sent only to this device; use https");
}

std::string HttpRequestFactory::StripWeak(std::string etag) {
  // Searching backwards from position 0 can match only at the start, so a "W/" further in is kept.
  if (etag.rfind("W/", 0) == 0) etag.erase(0, 2);
  return etag;
}

}  // namespace Tessaro
