/*
 * Converts versions between a single number, three parts and dotted text. Text is parsed leniently
 * into parts, the parts are folded into the code, and ordering looks at the code alone. Parsing
 * does not throw on malformed numbers; they become 0.
 */
#include "src/foundation/Version.h"

#include <charconv>
#include <vector>

#include "engine/core/Numeric.h"

namespace Quorbit {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A whole number with optional surrounding white space and sign; false on anything else,
// including values outside the int range.
bool TryParseInt(std::string_view text, std::int32_t& value) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // from_chars accepts a minus but not a plus, so the plus is removed here; "+-5" must then be
  // refused explicitly.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Checking the end refuses partly numeric text such as "3b".
  return ec == std::errc() && end == text.data() + text.size();
}

std::int32_t Code(std::int32_t major, std::int32_t minor, std::int32_t revision) {
  // Wraps like the 32-bit arithmetic it mirrors rather than overflowing.
  return engine::WrapAdd(engine::WrapAdd(engine::WrapMul(major, 10000), engine::WrapMul(minor, 100)), revision);
}

}  // namespace

// Splits by decimal position: 10203 gives 1, 203 / 100 = 2 and 3. Division truncates toward zero,
// so a negative code gives parts that are negative or zero.
Version::Version(std::int32_t versionCode)
    : VersionCode(versionCode),
      Major(versionCode / 10000),
      Minor((versionCode % 10000) / 100),
      Revision(versionCode % 100) {}

// Keeps the parts as given, so (0, 100, 0) has code 10000 but still prints as 0.100.0.
Version::Version(std::int32_t major, std::int32_t minor, std::int32_t revision)
    : VersionCode(Code(major, minor, revision)), Major(major), Minor(minor), Revision(revision) {}

std::string Version::ToString(std::string_view separator) const {
  std::string s = std::to_string(Major);
  s += separator;
  s += std::to_string(Minor);
  s += separator;
  s += std::to_string(Revision);
  return s;
}

std::string Version::ToMajorMinorString(std::string_view separator) const {
  std::string s = std::to_string(Major);
  s += separator;
  s += std::to_string(Minor);
  return s;
}

int Version::CompareTo(const Version& other) const {
  // Comparing instead of subtracting avoids overflow for codes far apart.
  if (VersionCode < other.VersionCode) return -1;
  return VersionCode > other.VersionCode ? 1 : 0;
}

Version Version::FromVersionString(std::string_view str) {
  std::int32_t parts[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const std::size_t dot = i < 2 ? str.find('.') : std::string_view::npos;
    const std::string_view part = str.substr(0, dot);
    std::int32_t v = 0;
    // A separate v is needed because a refused "3b" may already have stored 3 in it; the part
    // stays 0.
    if (TryParseInt(part, v)) parts[i] = v;
    if (dot == std::string_view::npos) break;
    str.remove_prefix(dot + 1);
  }
  return Version(parts[0], parts[1], parts[2]);
}

std::string Version::GetMajorMinorVersionString(std::string_view version) {
  // Works on the text without parsing numbers, so "1.x.3" gives "1.x" and "5" gives "5.0".
  const std::size_t dot = version.find('.');
  std::string result(version.substr(0, dot));
  result += '.';
  if (dot == std::string_view::npos) {
    result += '0';
  } else {
    std::string_view rest = version.substr(dot + 1);
    result += rest.substr(0, rest.find('.'));
  }
  return result;
}

}  // namespace Quorbit
