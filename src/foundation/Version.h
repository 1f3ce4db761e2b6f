#pragma once
// The application version as one comparable number: Major * 10000 + Minor * 100 + Revision,
// so 1.2.3 is 10203. The parts are not range-checked; a minor of 100 or more overlaps the
// major's digits in the code.
#include <cstdint>
#include <string>
#include <string_view>

namespace Quorbit {

struct Version {
  std::int32_t VersionCode = 0;
  std::int32_t Major = 0;
  std::int32_t Minor = 0;
  std::int32_t Revision = 0;

  Version() = default;
  explicit Version(std::int32_t versionCode);
  Version(std::int32_t major, std::int32_t minor, std::int32_t revision);

  std::string ToString() const { return ToString("."); }
  std::string ToString(std::string_view separator) const;
  std::string ToMajorMinorString(std::string_view separator) const;
  // Compares the codes only: 0.100.0 and 1.0.0 compare equal.
  int CompareTo(const Version& other) const;

  // "a.b.c": a part that is not a whole number counts as 0; the third part keeps any
  // further dots (so 1.2.3.4 gives 1.2.0); missing parts are 0.
  static Version FromVersionString(std::string_view str);
  // "a.b" from the first two dot-separated parts, the second "0" when missing.
  static std::string GetMajorMinorVersionString(std::string_view version);

  bool operator==(const Version&) const = default;
};

}  // namespace Quorbit
