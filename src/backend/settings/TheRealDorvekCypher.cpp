#include "src/backend/settings/TheRealDorvekCypher.h"

#include <array>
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

// Adds (sign +1) or takes off (-1) the body's shift: the addend plus the position modulo the
// period, in byte arithmetic.
void Shift(std::uint8_t* body, std::size_t size, int sign) {
  const int addend = AddendSlot();
  const int period = PeriodSlot();
  int phase = 0;
  for (std::size_t i = 0; i < size; ++i) {
    body[i] = static_cast<std::uint8_t>(body[i] + sign * (addend + phase));
    if (++phase == period) phase = 0;
  }
}

// The CRC's step for one byte depends on that byte xor the low byte of the running value only,
// so it is tabulated once.
const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::int32_t start = 0; start < 256; ++start) {
      std::int32_t a = start;
      for (int k = 0; k < 8; ++k) {
        const std::int32_t mask = (a & 1) != 0 ? TheRealDorvekCypher::CRC_KEY_INT : 0;
        a = mask ^ (a >> 1);  // arithmetic shift: the sign bit is copied, unlike the published CRC-32
      }
      t[static_cast<std::size_t>(start)] = static_cast<std::uint32_t>(a);
    }
    return t;
  }();
  return table;
}

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is malformed (the reader then
// takes that one byte as U+FFFD): the engine decoder's rules, so that copying well-formed
// sequences as they are gives what decoding and encoding again would.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  char32_t unused = 0;
  return engine::utf8::SequenceAt(s, i, unused);
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string TheRealDorvekCypher::getHexCrc(std::span<const std::uint8_t> bytes) {
  const auto& table = CrcTable();
  std::uint32_t crc = 0;
  for (const std::uint8_t b : bytes) crc = table[(b ^ crc) & 0xFFu] ^ (crc >> 8);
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
  for (std::size_t i = 0; i < plaintext.size(); ++i) out[header.size() + i] = plaintext[i];
  Shift(out.data() + header.size(), plaintext.size(), +1);
  return out;
}

std::vector<std::uint8_t> TheRealDorvekCypher::Encrypt(std::string_view plaintext) { return Encrypt(AsBytes(plaintext)); }

std::string TheRealDorvekCypher::Decrypt(std::span<std::uint8_t> bytes, bool checkCrc) {
  if (bytes.size() > static_cast<std::size_t>(HEADER_LENGTH))
    Shift(bytes.data() + HEADER_LENGTH, bytes.size() - HEADER_LENGTH, -1);
  const std::string_view whole(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The header is the first 14 characters, not bytes: a damaged header may hold malformed
  // sequences, each of which reads as one U+FFFD.
  std::string header;
  std::string content;
  content.reserve(bytes.size());
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < whole.size()) {
    const bool inHeader = characters < static_cast<std::size_t>(HEADER_LENGTH);
    if (!inHeader) {
      // Runs of plain ASCII, all of a usual document, are copied at once.
      std::size_t end = i;
      while (end < whole.size() && static_cast<unsigned char>(whole[end]) < 0x80) ++end;
      if (end > i) {
        content.append(whole.substr(i, end - i));
        i = end;
        continue;
      }
    }
    std::string& out = inHeader ? header : content;
    const std::size_t n = SequenceLength(whole, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      i += 1;
    } else {
      out.append(whole.substr(i, n));
      i += n;
    }
    ++characters;
  }
  if (characters < static_cast<std::size_t>(HEADER_LENGTH))
    throw Quorbit::ArgumentOutOfRangeException("length", "the input is shorter than the 14-character header");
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
