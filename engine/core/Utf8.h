#pragma once
// UTF-8 code points for text layout, input fields and font measuring.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace utf8 {
// Code points of a UTF-8 string; each malformed byte reads as U+FFFD.
std::vector<char32_t> Decode(std::string_view s);
std::string Encode(char32_t cp);
// Byte offsets at which code points start, plus s.size() at the end.
std::vector<std::size_t> Boundaries(std::string_view s);
}  // namespace utf8

}  // namespace engine
