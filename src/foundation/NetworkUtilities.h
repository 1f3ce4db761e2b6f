#pragma once
// Small network helpers: HTTP status tests, the backend user-agent name and the salted MD5
// signature the analytics upload puts on each payload. The salt is the caller's setting; it is
// never stored or logged here.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/app/Application.h"

namespace Quorbit {

class NetworkUtilities {
 public:
  static constexpr std::string_view kHeader_UserAgent = "user-agent";
  static constexpr std::string_view kHeader_ContentType = "Content-Type";
  static constexpr std::string_view kContentTypeJson = "application/json";

  // 200 to 299 inclusive.
  static bool IsHTTPSuccess(std::int64_t code) { return code >= 200 && code <= 299; }
  static bool IsHTTPFailure(std::int64_t code) { return !IsHTTPSuccess(code); }

  // "<game>-<platform name in lower case>-<version>", e.g. "puzzle-android-1.2.3".
  static std::string MakeVantuUserAgentName(std::string_view gameName, engine::RuntimePlatform platform,
                                            std::string_view appVersion);

  // md5 of the UTF-8 salt followed by the body.
  static std::string Signature(std::string_view salt, std::string_view body);
  static std::string Signature(std::string_view salt, std::span<const std::uint8_t> body);

  // The MD5 digest as 32 lower-case hex digits. Throws std::runtime_error when the crypto
  // library offers no MD5 (a FIPS-only configuration).
  static std::string md5(std::span<const std::uint8_t> buffer);
};

}  // namespace Quorbit
