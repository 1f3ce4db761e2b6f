#pragma once
// UTF-8 code points for text layout, input fields and font measuring.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace utf8 {
// Length of the well-formed sequence at s[i] (i < s.size()) with its code point in cp, or 0 when
// it is malformed (overlong, surrogate, beyond U+10FFFF, cut short) and cp is left alone.
std::size_t SequenceAt(std::string_view s, std::size_t i, char32_t& cp);
// Code points of a UTF-8 string; each malformed byte reads as U+FFFD.
std::vector<char32_t> Decode(std::string_view s);
std::string Encode(char32_t cp);
// Byte offsets at which code points start, plus s.size() at the end.
std::vector<std::size_t> Boundaries(std::string_view s);
}  // namespace utf8

}  // namespace engine
