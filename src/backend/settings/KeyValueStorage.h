#pragma once
// Small stores of byte values under text keys on this device: files in a folder under a root
// (the settings download cache keeps its scrambled copies in "www-cache") or the stored
// preferences. Keys become file names, so a key that could leave the folder (empty, "/", "\",
// "..", NUL) is refused with std::invalid_argument before anything is touched.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tessaro {

class LocalKeyValueStorage {
 public:
  virtual ~LocalKeyValueStorage() = default;
  // None when nothing is stored under the key.
  virtual std::optional<std::vector<std::uint8_t>> Load(const std::string& key) = 0;
  // Replaces what was stored; failures reach the caller.
  virtual void Save(const std::string& key, std::span<const std::uint8_t> value) = 0;
};

class FileKeyValueStorage : public LocalKeyValueStorage {
 public:
  FileKeyValueStorage(std::string subdirectory, std::string rootPath);
  std::optional<std::vector<std::uint8_t>> Load(const std::string& key) override;
  // Written whole through a temporary file, readable by the owner only (stored copies may hold
  // whatever the service sends). Throws std::system_error naming the file on failure.
  void Save(const std::string& key, std::span<const std::uint8_t> value) override;

  // rootDirectory + relativePath, made (and created) on first use.
  const std::string& AbsolutePath();
  const std::string& RelativePath() const { return relativePath_; }

 private:
  std::string absolutePath_;
  std::string relativePath_;
  std::string rootDirectory_;
};

class PlayerPrefsKeyValueStorage : public LocalKeyValueStorage {
 public:
  std::optional<std::vector<std::uint8_t>> Load(const std::string& key) override;
  // Stores the base64 text and saves the preferences at once.
  void Save(const std::string& key, std::span<const std::uint8_t> value) override;
};

// Throws std::invalid_argument for a key that is empty or holds "/", "\", ".." or NUL.
void CheckStorageKey(std::string_view key);

}  // namespace Tessaro
