/*
 * Computes MD5 and HMAC-SHA1 digests and returns them as lower-case hex text. The text overloads
 * view their characters as bytes and forward to the byte overloads, which finish in ToHexString.
 */
#include "src/backend/transport/HashUtilities.h"

#include "engine/crypto/Digest.h"

namespace Tessaro {

namespace {
// A view without a copy, so the text must outlive the span.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
}  // namespace

std::vector<std::uint8_t> HashUtilities::GetBytes(std::string_view text) {
  const auto bytes = AsBytes(text);
  return {bytes.begin(), bytes.end()};
}

std::string HashUtilities::ToHexString(std::span<const std::uint8_t> bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.resize(bytes.size() * 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // High half first: 0xA7 gives entries 10 and 7, "a7". A 16-byte MD5 digest therefore becomes
    // 32 characters.
    out[2 * i] = kHex[bytes[i] >> 4];
    out[2 * i + 1] = kHex[bytes[i] & 15];
  }
  return out;
}

std::string HashUtilities::HexHash(
    const std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>& algorithm,
    std::span<const std::uint8_t> bytes) {
  const std::vector<std::uint8_t> digest = algorithm(bytes);
  return ToHexString(digest);
}

std::string HashUtilities::HexMD5(std::span<const std::uint8_t> bytes) { return ToHexString(engine::crypto::Md5(bytes)); }

// AsBytes yields a span, which selects the byte overload, so this does not call itself.
std::string HashUtilities::HexMD5(std::string_view text) { return HexMD5(AsBytes(text)); }

std::string HashUtilities::HexHmacSha1(std::span<const std::uint8_t> key, std::span<const std::uint8_t> input) {
  return ToHexString(engine::crypto::HmacSha1(key, input));
}

std::string HashUtilities::HexHmacSha1(std::string_view key, std::string_view input) {
  return HexHmacSha1(AsBytes(key), AsBytes(input));
}

}  // namespace Tessaro
