/*
 * Keeps byte values under text keys behind one interface, either as one file per key or as Base64
 * text in the player preferences. The file store checks each key, joins it to a folder that
 * AbsolutePath creates on first need, and reports its read and write failures as
 * std::system_error. The preferences store keeps no state of its own.
 */
#include "src/backend/settings/KeyValueStorage.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/crypto/Base64.h"
#include "engine/io/FileStream.h"
#include "engine/io/IOExceptions.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Tessaro {

void CheckStorageKey(std::string_view key) {
  // The search for ".." covers the whole key, so a name such as "a..b" is refused too.
  if (key.empty() || key.find('/') != std::string_view::npos || key.find('\\') != std::string_view::npos ||
      key.find("..") != std::string_view::npos || key.find('\0') != std::string_view::npos)
    throw std::invalid_argument("key-value storage: a key must be a plain file name");
}

FileKeyValueStorage::FileKeyValueStorage(std::string subdirectory, std::string rootPath)
    : relativePath_("/kvs/" + subdirectory + "/"), rootDirectory_(std::move(rootPath)) {
  // Runs after the path text is built but throws before an object exists; no folder has been made
  // by then, since that waits for AbsolutePath.
  CheckStorageKey(subdirectory);
}

const std::string& FileKeyValueStorage::AbsolutePath() {
  if (absolutePath_.empty()) {
    std::string path = rootDirectory_ + relativePath_;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) throw std::system_error(ec, "key-value storage: cannot create " + path);
    // Stored only once the folder exists, so a failed attempt leaves it empty and the next call
    // tries again.
    absolutePath_ = std::move(path);
  }
  return absolutePath_;
}

std::optional<std::vector<std::uint8_t>> FileKeyValueStorage::Load(const std::string& key) {
  CheckStorageKey(key);
  const std::string path = AbsolutePath() + key;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  // Through the file stream: a named pipe or other special file in the key's place is refused at
  // once instead of blocking the start.
  try {
    engine::io::FileStream in(path);
    return in.ReadToEnd(std::numeric_limits<std::size_t>::max());
  } catch (const engine::io::IOException& e) {
    // A zero code would mean success in std::system_error, so EIO stands in when the exception
    // carries none.
    throw std::system_error(e.Error() ? e.Error() : EIO, std::generic_category(),
                            std::string("key-value storage: ") + e.what());
  }
}

void FileKeyValueStorage::Save(const std::string& key, std::span<const std::uint8_t> value) {
  CheckStorageKey(key);
  const std::string path = AbsolutePath() + key;
  std::string error;
  const std::string_view contents(reinterpret_cast<const char*>(value.data()), value.size());
  if (!engine::AtomicFile::Write(path, contents, engine::AtomicFile::Privacy::Secret, &error))
    throw std::system_error(std::make_error_code(std::errc::io_error), "key-value storage: cannot write " + path + ": " + error);
}

std::optional<std::vector<std::uint8_t>> PlayerPrefsKeyValueStorage::Load(const std::string& key) {
  // The default text marks an absent key. It has seven letters, while padded Base64 comes in
  // groups of four characters.
  const std::string text = engine::PlayerPrefs::GetString(key, "NOTHING");
  if (text == "NOTHING") return std::nullopt;
  return engine::crypto::Base64::Decode(text);
}

void PlayerPrefsKeyValueStorage::Save(const std::string& key, std::span<const std::uint8_t> value) {
  engine::PlayerPrefs::SetString(key, engine::crypto::Base64::Encode(value));
  engine::PlayerPrefs::Save();
}

}  // namespace Tessaro
