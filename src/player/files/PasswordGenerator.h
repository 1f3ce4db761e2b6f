#pragma once
// Versioned passwords of encrypted save files. Each version is a function that builds its text
// when asked (nothing is stored); a file records the version it was written with, so files of
// every version stay readable while new saves use the latest. Password texts are never logged.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tessaro::Players::Files {

struct StringAndVersion {
  std::string Value;
  std::int32_t Version = 0;
};

// A content part names a password version this build does not have.
class UnknownPasswordVersionException : public std::runtime_error {
 public:
  explicit UnknownPasswordVersionException(std::int64_t version)
      : std::runtime_error("unknown password version " + std::to_string(version)), version_(version) {}
  std::int64_t Version() const { return version_; }

 private:
  std::int64_t version_;
};

class PasswordGenerator {
 public:
  using Version = std::function<std::string()>;

  // ArgumentNullException "versions can't be null" for a missing list (or a missing function in
  // it), ArgumentException "versions can't be zero length" for an empty one. LatestVersion starts
  // at the last index.
  explicit PasswordGenerator(std::optional<std::vector<Version>> versions);
  // One version (0) whose text is `onlyOneVersion`; files written with it carry no version field.
  explicit PasswordGenerator(std::string onlyOneVersion);
  virtual ~PasswordGenerator() = default;

  std::int32_t LatestVersion() const { return latestVersion_; }
  // ArgumentOutOfRangeException "version can't be less than zero" below 0; larger values are
  // accepted and capped when used.
  void SetLatestVersion(std::int32_t version);
  std::size_t Count() const { return versions_.size(); }

  StringAndVersion GetLatestPassword() const;
  // UnknownPasswordVersionException for a version outside the list.
  std::string GetPassword(std::int64_t version) const;

 private:
  std::vector<Version> versions_;
  std::int32_t latestVersion_ = 0;
};

}  // namespace Tessaro::Players::Files
