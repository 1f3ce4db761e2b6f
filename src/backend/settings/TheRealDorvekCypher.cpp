#include "src/backend/settings/TheRealDorvekCypher.h"

#include <cstdio>

#include "engine/core/Utf8.h"
#include "src/foundation/Exceptions.h"

namespace Tessaro {

namespace {

int& AddendSlot() {
  static int addend = TheRealDorvekCypher::kDefaultAddend;
  return addend;
}
int& PeriodSlot() {
  static int period = TheRealDorvekCypher::kDefaultPeriod;
  return period;
}

std::uint8_t Offset(std::size_t i) {
  return static_cast<std::uint8_t>(AddendSlot() + static_cast<int>(i % static_cast<std::size_t>(PeriodSlot())));
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string TheRealDorvekCypher::getHexCrc(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0;
  for (const std::uint8_t b : bytes) {
    auto a = static_cast<std::int32_t>(b ^ (crc & 0xFFu));
    for (int k = 0; k < 8; ++k) {
      const std::int32_t mask = (a & 1) != 0 ? CRC_KEY_INT : 0;
      a = mask ^ (a >> 1);  // arithmetic shift: the sign bit is copied, unlike the published CRC-32
    }
    crc = static_cast<std::uint32_t>(a) ^ (crc >> 8);
  }
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(crc));
  return text;
}

std::vector<std::uint8_t> TheRealDorvekCypher::Encrypt(std::span<const std::uint8_t> plaintext) {
  // Sized up front and filled by index: g++ 12 at -O2 misreads a range insert into an empty
  // vector as an overflow.
  const std::string header = std::string(LABEL) + getHexCrc(plaintext);
  std::vector<std::uint8_t> out(header.size() + plaintext.size());
  for (std::size_t i = 0; i < header.size(); ++i) out[i] = static_cast<std::uint8_t>(header[i]);
  for (std::size_t i = 0; i < plaintext.size(); ++i)
    out[header.size() + i] = static_cast<std::uint8_t>(plaintext[i] + Offset(i));
  return out;
}

std::vector<std::uint8_t> TheRealDorvekCypher::Encrypt(std::string_view plaintext) { return Encrypt(AsBytes(plaintext)); }

std::string TheRealDorvekCypher::Decrypt(std::span<std::uint8_t> bytes, bool checkCrc) {
  for (std::size_t j = HEADER_LENGTH; j < bytes.size(); ++j)
    bytes[j] = static_cast<std::uint8_t>(bytes[j] - Offset(j - HEADER_LENGTH));
  const std::string_view whole(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Character positions, not byte positions: a damaged header may hold malformed sequences.
  const std::vector<char32_t> points = engine::utf8::Decode(whole);
  if (points.size() < static_cast<std::size_t>(HEADER_LENGTH))
    throw Quorbit::ArgumentOutOfRangeException("length", "the input is shorter than the 14-character header");
  std::string header;
  std::string content;
  content.reserve(bytes.size());
  for (std::size_t i = 0; i < points.size(); ++i) (i < static_cast<std::size_t>(HEADER_LENGTH) ? header : content) += engine::utf8::Encode(points[i]);
  if (checkCrc) check(header, content);
  return content;
}

std::string TheRealDorvekCypher::Decrypt(std::string_view encrypted, bool checkCrc) {
  std::vector<std::uint8_t> copy(encrypted.begin(), encrypted.end());
  return Decrypt(std::span<std::uint8_t>(copy), checkCrc);
}

bool TheRealDorvekCypher::CanDecrypt(std::span<const std::uint8_t> possiblyEncrypted) {
  if (possiblyEncrypted.size() < static_cast<std::size_t>(LABEL_LENGTH))
    throw Quorbit::ArgumentOutOfRangeException("length", "fewer than 6 bytes");
  return std::string_view(reinterpret_cast<const char*>(possiblyEncrypted.data()), LABEL_LENGTH) == LABEL;
}

bool TheRealDorvekCypher::CanDecrypt(std::string_view possiblyEncrypted) { return possiblyEncrypted.starts_with(LABEL); }

void TheRealDorvekCypher::check(std::string_view header, std::string_view content) {
  if (!header.starts_with(LABEL)) throw ApplicationException("invalid input - header is not \"ZTDATA\"");
  const std::string computed = getHexCrc(AsBytes(content));
  const std::string_view stored = header.size() > static_cast<std::size_t>(LABEL_LENGTH) ? header.substr(LABEL_LENGTH) : std::string_view{};
  if (computed != stored)
    throw ApplicationException("bad CRC - expected " + computed + ", claimed: " + std::string(stored));
}

void TheRealDorvekCypher::SetOffsets(int addend, int period) {
  if (addend < 0 || addend > 255) throw std::invalid_argument("scramblerAddend must lie in 0-255");
  if (period < 1 || period > 255) throw std::invalid_argument("scramblerPeriod must lie in 1-255");
  AddendSlot() = addend;
  PeriodSlot() = period;
}

int TheRealDorvekCypher::Addend() { return AddendSlot(); }
int TheRealDorvekCypher::Period() { return PeriodSlot(); }

void TheRealDorvekCypher::ResetForTests() {
  AddendSlot() = kDefaultAddend;
  PeriodSlot() = kDefaultPeriod;
}

}  // namespace Tessaro
