#include "src/backend/transport/HttpRequestFactory.h"

#include <stdexcept>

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

Quorbit::TimeSpan HttpRequestFactory::GetNextTimeoutAndClearCustomValue() {
  const Quorbit::TimeSpan value = TimeoutForNextRequest();
  CustomTimeout.reset();
  return value;
}

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Lower(s[i]) != prefix[i]) return false;
  return true;
}
}  // namespace

void HttpRequestFactory::CheckTransportAllowed(std::string_view url) {
  if (StartsWithNoCase(url, "https://")) return;
  if (StartsWithNoCase(url, "http://")) {
    std::string_view authority = url.substr(7);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host;
    if (!authority.empty() && authority.front() == '[') {
      const auto close = authority.find(']');
      host = close == std::string_view::npos ? authority : authority.substr(0, close + 1);
    } else {
      host = authority.substr(0, authority.find(':'));
    }
    std::string lower;
    for (char c : host) lower += Lower(c);
    if (lower == "127.0.0.1" || lower == "[::1]" || lower == "localhost") return;
    throw std::invalid_argument("plain http is sent only to this device; use https");
  }
  throw std::invalid_argument("only https addresses are sent");
}

std::string HttpRequestFactory::StripWeak(std::string etag) {
  if (etag.rfind("W/", 0) == 0) etag.erase(0, 2);
  return etag;
}

}  // namespace Tessaro
