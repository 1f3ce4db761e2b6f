#pragma once
// Addresses read the way libcurl reads them (its own URL parser), so a decision made on a host
// (loopback or not, the same host or another) is about the host libcurl will connect to, whatever
// user name, port or odd spelling the address carries.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct UrlOrigin {
  std::string scheme;  // lower case
  std::string host;    // lower case; an IPv6 address in brackets ("[::1]")
  long port = 0;       // the scheme's default when none is written
  bool hasUserInfo = false;  // a user name or password before an "@"
};

// Nothing for text libcurl does not read as an absolute http or https address with a host.
std::optional<UrlOrigin> ParseUrlOrigin(std::string_view url);
// The absolute address a reference (a redirect's Location) names from `base`; nothing when
// either does not parse.
std::optional<std::string> ResolveUrl(std::string_view base, std::string_view reference);
// 127.0.0.1, ::1 or localhost.
bool IsLoopbackHost(std::string_view host);
// https to any host, or plain http to a loopback host.
bool IsSecureOrLoopbackUrl(std::string_view url);

}  // namespace engine
