/*
 * Converts between UTF-8 bytes and code points. SequenceAt does the strict check of one sequence,
 * and DecodeOne turns its failure into U+FFFD with a length of one byte. Decode and Boundaries
 * both step through DecodeOne, so they split a malformed string at the same places, and Boundaries
 * has one entry more than Decode.
 */
#include "engine/core/Utf8.h"

namespace engine {

namespace utf8 {

std::size_t SequenceAt(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  char32_t v = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    n = 2;
    v = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3;
    v = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4;
    v = b0 & 0x07;
  } else {
    return 0;
  }
  // A lead byte near the end may promise more bytes than the text has; testing here keeps s[i + k]
  // in range.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    v = (v << 6) | (b & 0x3F);
  }
  // Smallest value that needs n bytes, indexed by n. C0 80 decodes to 0, below 0x80, so it is
  // refused as overlong.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < kMin[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  cp = v;
  return n;
}

}  // namespace utf8

namespace {
// Length of the sequence starting at s[i] and its code point; 1 and U+FFFD when malformed.
std::size_t DecodeOne(std::string_view s, std::size_t i, char32_t& cp) {
  const std::size_t n = utf8::SequenceAt(s, i, cp);
  if (n != 0) return n;
  cp = 0xFFFD;
  return 1;
}
}  // namespace

namespace utf8 {

std::vector<char32_t> Decode(std::string_view s) {
  std::vector<char32_t> out;
  // A code point takes at least one byte, so this never has to grow.
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    i += DecodeOne(s, i, cp);
    out.push_back(cp);
  }
  return out;
}

std::string Encode(char32_t cp) {
  std::string out;
  // Values with no UTF-8 form are written as U+FFFD (EF BF BD).
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::vector<std::size_t> Boundaries(std::string_view s) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < s.size();) {
    out.push_back(i);
    char32_t cp = 0;
    i += DecodeOne(s, i, cp);
  }
  out.push_back(s.size());
  return out;
}

}  // namespace utf8

}  // namespace engine
