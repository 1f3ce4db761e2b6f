/*
 * Maps version numbers to password functions by list index, calling one only when its text is
 * wanted. The constructor refuses an empty list, which the index arithmetic relies on.
 * GetLatestPassword caps a number that is too large, whereas GetPassword rejects it.
 */
#include "src/player/files/PasswordGenerator.h"

#include <algorithm>

#include "src/foundation/Exceptions.h"

namespace Tessaro::Players::Files {

PasswordGenerator::PasswordGenerator(std::optional<std::vector<Version>> versions) {
  if (!versions) throw Quorbit::ArgumentNullException("versions", "versions can't be null");
  if (versions->empty()) throw Quorbit::ArgumentException("versions can't be zero length", "versions");
  // An empty function would otherwise be accepted here and throw only later, when its password is
  // first asked for.
  if (std::any_of(versions->begin(), versions->end(), [](const Version& v) { return !v; })) {
    throw Quorbit::ArgumentNullException("versions", "versions can't be null");
  }
  versions_ = std::move(*versions);
  latestVersion_ = static_cast<std::int32_t>(versions_.size() - 1);
}

PasswordGenerator::PasswordGenerator(std::string onlyOneVersion)
    : PasswordGenerator(std::vector<Version>{[text = std::move(onlyOneVersion)] { return text; }}) {}

void PasswordGenerator::SetLatestVersion(std::int32_t version) {
  if (version < 0) throw Quorbit::ArgumentOutOfRangeException("version", "version can't be less than zero");
  latestVersion_ = version;
}

StringAndVersion PasswordGenerator::GetLatestPassword() const {
  // With three versions and a latest of 7, min(7, 2) gives index 2, and that 2 is returned too, so
  // the reported version matches the password used.
  const auto version = std::min<std::int64_t>(latestVersion_, static_cast<std::int64_t>(versions_.size()) - 1);
  return StringAndVersion{versions_[static_cast<std::size_t>(version)](), static_cast<std::int32_t>(version)};
}

std::string PasswordGenerator::GetPassword(std::int64_t version) const {
  if (version < 0 || version >= static_cast<std::int64_t>(versions_.size())) throw UnknownPasswordVersionException(version);
  return versions_[static_cast<std::size_t>(version)]();
}

}  // namespace Tessaro::Players::Files
