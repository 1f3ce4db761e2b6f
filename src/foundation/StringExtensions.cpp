/*
 * Upper-cases the first character of a UTF-8 text and strips white space from one. Both work on
 * code points from a shared decoder, which gives a marker value for malformed bytes so that these
 * are copied through untouched.
 */
#include "src/foundation/StringExtensions.h"

#include <cstdint>

#include "engine/core/Utf8.h"
#include "src/foundation/Exceptions.h"

namespace Quorbit {

namespace {

// Decodes one UTF-8 sequence at text[pos]; a malformed byte is taken as itself, one byte
// long, so bad input passes through unchanged.
char32_t Decode(std::string_view text, std::size_t pos, std::size_t& length) {
  // The caller must pass a pos inside the text. length starts at 1 so that each failure return
  // still moves a scanning loop forward.
  const auto b0 = static_cast<unsigned char>(text[pos]);
  length = 1;
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) return b0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    // This marker lies above every Unicode code point, so it cannot be confused with a decoded
    // character.
    return 0xFFFFFFFF;
  }
  if (pos + extra >= text.size()) return 0xFFFFFFFF;
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + i]);
    if ((b & 0xC0) != 0x80) return 0xFFFFFFFF;
    // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) | 0x29 =
    // 0xE9.
    cp = (cp << 6) | (b & 0x3F);
  }
  length = static_cast<std::size_t>(extra) + 1;
  return cp;
}

char32_t ToUpper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  // 0xF7 is the division sign, which has no upper case.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;  // Latin-1
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {  // Latin Extended-A: mostly even upper, odd lower
    if (c == 0x131) return U'I';     // dotless i
    // In these two ranges the parity is reversed, with upper case odd: 0x13A becomes 0x139.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
    if (c == 0x138 || c == 0x149 || c == 0x17F) return c;
    return (c % 2 == 1) ? c - 1 : c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // Greek
  // Subtracting 0x20 would give 0x3A2, which is unassigned, so final sigma shares the capital of
  // the ordinary one.
  if (c == 0x3C2) return 0x3A3;                                  // final sigma
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;                 // Cyrillic
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

std::string StringExtensions::FirstCharToUpper(std::string_view input) {
  if (input.empty()) throw ArgumentException("input cannot be empty", "input");
  std::size_t length = 0;
  const char32_t first = Decode(input, 0, length);
  if (first == 0xFFFFFFFF) return std::string(input);
  const char32_t upper = ToUpper(first);
  // An unchanged first character keeps its own bytes, whatever form they took.
  if (upper == first) return std::string(input);
  // The rest starts after the decoded length, since the capital may take fewer bytes: dotless i
  // has two, "I" has one.
  return engine::utf8::Encode(upper) + std::string(input.substr(length));
}

std::string StringExtensions::FirstCharToUpper(const char* input) {
  // Checked before the view is built, because making a string_view from a null pointer is
  // undefined.
  if (input == nullptr) throw ArgumentNullException("input");
  return FirstCharToUpper(std::string_view(input));
}

std::string StringExtensions::RemoveWhitespace(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  std::size_t pos = 0;
  while (pos < input.size()) {
    std::size_t length = 0;
    const char32_t c = Decode(input, pos, length);
    // A stray byte 0x85 or 0xA0 decodes to the marker, so it is kept and not taken for the white
    // space characters with those numbers.
    if (c == 0xFFFFFFFF || !IsWhiteSpace(c)) out.append(input.substr(pos, length));
    pos += length;
  }
  return out;
}

}  // namespace Quorbit
