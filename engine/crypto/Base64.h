#pragma once
// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks). Decoding is strict: the text
// must be exactly what Encode would produce for some bytes, so no white space, no missing or
// extra padding, no stray characters and no non-zero bits after the last byte.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

class Base64FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  // Base64FormatException for anything Encode would not produce.
  static std::vector<std::uint8_t> Decode(std::string_view text);
  static std::optional<std::vector<std::uint8_t>> TryDecode(std::string_view text);
};

}  // namespace engine::crypto
