#pragma once
// Small text helpers. Comparisons are ordinal; upper-casing and white space follow Unicode
// for the scripts the game ships (Latin, Greek, Cyrillic) on UTF-8 text.
#include <string>
#include <string_view>

namespace Quorbit {

class StringExtensions {
 public:
  // True when the first occurrence of search in s is at position 0 (an empty search: true).
  static bool BeginsWith(std::string_view s, std::string_view search) { return s.find(search) == 0; }

  // The first character upper-cased, the rest unchanged. ArgumentException ("input") for an
  // empty text.
  static std::string FirstCharToUpper(std::string_view input);
  // As above; ArgumentNullException ("input") for a missing text.
  static std::string FirstCharToUpper(const char* input);

  // The text without any white space character (spaces, tabs, line breaks and the other
  // Unicode white space).
  static std::string RemoveWhitespace(std::string_view input);
};

}  // namespace Quorbit
