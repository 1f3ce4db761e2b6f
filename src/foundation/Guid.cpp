/*
 * Converts a 128-bit identifier between its text, its 16-byte form and freshly drawn random
 * values. bytes_ stays in text order, so formatting, parsing and hashing walk it straight through,
 * and only the byte-array constructor and ToByteArray go through kLayout. Parse wraps TryParse and
 * turns its false into a FormatException.
 */
#include "src/foundation/Guid.h"

#include <random>

#include "src/foundation/Exceptions.h"

namespace Quorbit {

namespace {

// Text-order positions of the bytes of the 16-byte form.
constexpr int kLayout[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

Guid::Guid(std::span<const std::uint8_t> b) {
  if (b.size() != 16) throw ArgumentException("Byte array for Guid must be exactly 16 bytes long.", "b");
  // Input byte 0 lands at text position 3, so leading bytes 78 56 34 12 read as 12345678 in the
  // text. ToByteArray uses the same table in the other direction, so the two round-trip.
  for (int i = 0; i < 16; ++i) bytes_[kLayout[i]] = b[static_cast<std::size_t>(i)];
}

std::array<std::uint8_t, 16> Guid::ToByteArray() const {
  std::array<std::uint8_t, 16> out{};
  for (int i = 0; i < 16; ++i) out[static_cast<std::size_t>(i)] = bytes_[kLayout[i]];
  return out;
}

Guid Guid::NewGuid() {
  std::random_device device;
  Guid g;
  for (int i = 0; i < 16; i += 4) {
    // Each 32-bit draw fills four bytes, lowest first, so four draws fill the identifier.
    const std::uint32_t word = device();
    for (int k = 0; k < 4; ++k) g.bytes_[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
  }
  // Only the marker bits are replaced: a byte 6 of 0xAB becomes 0x4B and a byte 8 of 0xFF becomes
  // 0xBF, which leaves 122 random bits.
  g.bytes_[6] = static_cast<std::uint8_t>((g.bytes_[6] & 0x0F) | 0x40);  // version 4
  g.bytes_[8] = static_cast<std::uint8_t>((g.bytes_[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return g;
}

std::string Guid::ToString(std::string_view format) const {
  static constexpr char kHex[] = "0123456789abcdef";
  bool dashes = true;
  char open = 0, close = 0;
  if (format.empty() || format == "D" || format == "d") {
  } else if (format == "N" || format == "n") {
    dashes = false;
  } else if (format == "B" || format == "b") {
    open = '{';
    close = '}';
  } else if (format == "P" || format == "p") {
    open = '(';
    close = ')';
  } else {
    throw FormatException("Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\" or \"b\".");
  }
  std::string s;
  if (open != 0) s += open;
  for (int i = 0; i < 16; ++i) {
    if (dashes && (i == 4 || i == 6 || i == 8 || i == 10)) s += '-';
    s += kHex[bytes_[i] >> 4];
    s += kHex[bytes_[i] & 0xF];
  }
  if (close != 0) s += close;
  return s;
}

bool Guid::TryParse(std::string_view text, Guid& result) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // 38 characters are the 36 of the dashed form plus a matching pair around them. Wrapped text
  // without dashes has 34 and is refused below.
  if (text.size() == 38 && ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'))) {
    text = text.substr(1, 36);
  }
  // Length alone picks the form, and it also keeps every index in the loop within the text.
  const bool dashed = text.size() == 36;
  if (!dashed && text.size() != 32) return false;
  Guid g;
  std::size_t pos = 0;
  for (int i = 0; i < 16; ++i) {
    if (dashed && (i == 4 || i == 6 || i == 8 || i == 10)) {
      if (text[pos++] != '-') return false;
    }
    const int hi = HexValue(text[pos]);
    const int lo = HexValue(text[pos + 1]);
    if (hi < 0 || lo < 0) return false;
    g.bytes_[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    pos += 2;
  }
  // Written only on success, so a failed parse leaves the caller's value as it was.
  result = g;
  return true;
}

Guid Guid::Parse(std::string_view text) {
  Guid g;
  if (!TryParse(text, g)) {
    throw FormatException("Unrecognized Guid format: '" + std::string(text) +
                          "' (expected 32 hexadecimal digits, optionally as 8-4-4-4-12 with braces or parentheses).");
  }
  return g;
}

std::size_t Guid::Hash() const {
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
  for (std::uint8_t b : bytes_) {
    h ^= b;
    h *= 1099511628211ULL;
  }
  return static_cast<std::size_t>(h);
}

}  // namespace Quorbit
