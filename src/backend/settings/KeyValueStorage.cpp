#include "src/backend/settings/KeyValueStorage.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/crypto/Base64.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Tessaro {

void CheckStorageKey(std::string_view key) {
  if (key.empty() || key.find('/') != std::string_view::npos || key.find('\\') != std::string_view::npos ||
      key.find("..") != std::string_view::npos || key.find('\0') != std::string_view::npos)
    throw std::invalid_argument("key-value storage: a key must be a plain file name");
}

FileKeyValueStorage::FileKeyValueStorage(std::string subdirectory, std::string rootPath)
    : relativePath_("/kvs/" + subdirectory + "/"), rootDirectory_(std::move(rootPath)) {
  CheckStorageKey(subdirectory);
}

const std::string& FileKeyValueStorage::AbsolutePath() {
  if (absolutePath_.empty()) {
    std::string path = rootDirectory_ + relativePath_;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) throw std::system_error(ec, "key-value storage: cannot create " + path);
    absolutePath_ = std::move(path);
  }
  return absolutePath_;
}

std::optional<std::vector<std::uint8_t>> FileKeyValueStorage::Load(const std::string& key) {
  CheckStorageKey(key);
  const std::string path = AbsolutePath() + key;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::system_error(errno, std::generic_category(), "key-value storage: cannot read " + path);
  // Read in blocks: a byte-wise stream iterator costs more than the rest of reading a stored
  // settings copy.
  std::vector<std::uint8_t> bytes;
  char block[16384];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    const auto count = static_cast<std::size_t>(in.gcount());
    const std::size_t had = bytes.size();
    bytes.resize(had + count);
    std::memcpy(bytes.data() + had, block, count);
    if (in.eof()) break;
  }
  if (in.bad()) throw std::system_error(errno, std::generic_category(), "key-value storage: cannot read " + path);
  return bytes;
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
  const std::string text = engine::PlayerPrefs::GetString(key, "NOTHING");
  if (text == "NOTHING") return std::nullopt;
  return engine::crypto::Base64::Decode(text);
}

void PlayerPrefsKeyValueStorage::Save(const std::string& key, std::span<const std::uint8_t> value) {
  engine::PlayerPrefs::SetString(key, engine::crypto::Base64::Encode(value));
  engine::PlayerPrefs::Save();
}

}  // namespace Tessaro
