#include "src/foundation/NetworkUtilities.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "engine/crypto/CryptographicException.h"
#include "engine/crypto/Digest.h"
#include "src/foundation/ArrayUtilities.h"
#include "src/foundation/StringFormat.h"

namespace Quorbit {

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

std::string AsciiLower(std::string_view text) {
  std::string r(text);
  for (char& c : r) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return r;
}

}  // namespace

std::string NetworkUtilities::MakeVantuUserAgentName(std::string_view gameName, engine::RuntimePlatform platform,
                                                     std::string_view appVersion) {
  return Format("{0}-{1}-{2}", gameName, AsciiLower(engine::RuntimePlatformName(platform)), appVersion);
}

std::string NetworkUtilities::Signature(std::string_view salt, std::string_view body) {
  const auto bytes = Bytes(body);
  return Signature(salt, std::span<const std::uint8_t>(bytes));
}

std::string NetworkUtilities::Signature(std::string_view salt, std::span<const std::uint8_t> body) {
  auto joined = Bytes(salt);
  ArrayUtilities::Concat(joined, std::vector<std::uint8_t>(body.begin(), body.end()));
  return md5(joined);
}

std::string NetworkUtilities::md5(std::span<const std::uint8_t> buffer) {
  std::array<std::uint8_t, 16> digest{};
  try {
    digest = engine::crypto::Md5(buffer);
  } catch (const engine::crypto::CryptographicException&) {
    throw std::runtime_error("MD5 digest is not available");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (const std::uint8_t b : digest) {
    text += kHex[b >> 4];
    text += kHex[b & 0x0F];
  }
  return text;
}

}  // namespace Quorbit
