#pragma once
// Hex digests shared by the backend client: the request signature (MD5), the reply check
// (HMAC-SHA1), login identifier hashes and content checks.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tessaro {

class HashUtilities {
 public:
  // UTF-8 bytes, no byte-order mark (the text already is UTF-8).
  static std::vector<std::uint8_t> GetBytes(std::string_view text);
  // Two lower-case hex digits per byte, in order.
  static std::string ToHexString(std::span<const std::uint8_t> bytes);
  // Runs the digest and hex-encodes it; a failure of the digest reaches the caller unchanged.
  static std::string HexHash(const std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>& algorithm,
                             std::span<const std::uint8_t> bytes);
  static std::string HexMD5(std::span<const std::uint8_t> bytes);
  static std::string HexMD5(std::string_view text);
  static std::string HexHmacSha1(std::span<const std::uint8_t> key, std::span<const std::uint8_t> input);
  static std::string HexHmacSha1(std::string_view key, std::string_view input);
};

}  // namespace Tessaro
