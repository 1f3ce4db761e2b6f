#pragma once
// Opens save files. The candidates the strategy offers (main file, then its copies) are tried in
// order and the first that reads back completely wins. A damaged candidate (decryption, zlib or
// end-of-data errors, a damaged header) is copied to "<its name>.corrupt" where the disk allows
// (replacing an older copy, so no later save destroys its bytes; a copy that cannot be made is
// logged and the load goes on), reported with one "unityreadfile" event and skipped. When none
// could be read the caller chooses: a CorruptedException, or one "ignorefailedread" event and a
// new empty file (its StartedOverDamaged() then says so). A candidate that reads back whole but holds what
// this build cannot take (JSON that does not fit T, an unknown password version: a save from a
// newer build) ends the load with that error, as do file-system errors; nothing is sent and
// nothing is set aside, so the caller can refuse to write over it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "src/foundation/Exceptions.h"
#include "src/foundation/JsonSettings.h"
#include "src/player/files/File.h"
#include "src/player/files/FileReader.h"
#include "src/player/files/PasswordGenerator.h"
#include "src/player/files/SaveStrategy.h"

namespace Tessaro::Players::Files {

class FileStorage {
 public:
  class CorruptedException : public std::runtime_error {
   public:
    CorruptedException() : std::runtime_error("Save file is corrupted.") {}
  };

  // Plain files.
  template <class T>
  static File<T> Load(const std::filesystem::path& path, const std::optional<Quorbit::JsonSettings>& jsonSettings,
                      SaveStrategy saveStrategy, bool ignoreIfNotReadable) {
    return LoadWith<T>(path, nullptr, jsonSettings, saveStrategy, ignoreIfNotReadable);
  }

  // Encrypted files; ArgumentNullException "passwordGenerator can't be null" before any file is
  // touched.
  template <class T>
  static File<T> Load(const std::filesystem::path& path, std::shared_ptr<const PasswordGenerator> passwordGenerator,
                      const std::optional<Quorbit::JsonSettings>& jsonSettings, SaveStrategy saveStrategy,
                      bool ignoreIfNotReadable) {
    if (!passwordGenerator) throw Quorbit::ArgumentNullException("passwordGenerator", "passwordGenerator can't be null");
    return LoadWith<T>(path, std::move(passwordGenerator), jsonSettings, saveStrategy, ignoreIfNotReadable);
  }

  // Encrypted under one fixed password (a one-version generator: no version field);
  // ArgumentNullException "password can't be null" before any file is touched.
  template <class T>
  static File<T> Load(const std::filesystem::path& path, const std::optional<std::string>& password,
                      const std::optional<Quorbit::JsonSettings>& jsonSettings, SaveStrategy saveStrategy,
                      bool ignoreIfNotReadable) {
    if (!password) throw Quorbit::ArgumentNullException("password", "password can't be null");
    return LoadWith<T>(path, std::make_shared<const PasswordGenerator>(*password), jsonSettings, saveStrategy,
                       ignoreIfNotReadable);
  }

  // Creates the folder holding `path` (owner-only folders) when it does not exist.
  static void InitialiseDirectory(const std::filesystem::path& path);

 private:
  struct Loaded {
    std::shared_ptr<FileSaveStrategy> strategy;
    std::optional<FileHeader> header;  // none: a new file
    std::string name;
    Quorbit::JsonSettings settings;
    bool startedOverDamaged = false;  // damaged candidates only: a new file in their place
  };
  // The shared body; readContent reads the content from the reader positioned after the header.
  static Loaded LoadShared(const std::filesystem::path& path, const std::shared_ptr<const PasswordGenerator>& passwordGenerator,
                           const std::optional<Quorbit::JsonSettings>& jsonSettings, SaveStrategy saveStrategy,
                           bool ignoreIfNotReadable, const std::function<void(FileReader&, const Quorbit::JsonSettings&)>& readContent);

  template <class T>
  static File<T> LoadWith(const std::filesystem::path& path, std::shared_ptr<const PasswordGenerator> passwordGenerator,
                          const std::optional<Quorbit::JsonSettings>& jsonSettings, SaveStrategy saveStrategy,
                          bool ignoreIfNotReadable) {
    std::optional<T> content;
    Loaded loaded = LoadShared(path, passwordGenerator, jsonSettings, saveStrategy, ignoreIfNotReadable,
                               [&](FileReader& reader, const Quorbit::JsonSettings& settings) {
                                 content = ContentFromJson<T>(reader.ReadFileContentText(), settings);
                               });
    if (!loaded.header) content.reset();
    File<T> file(std::move(content), std::move(loaded.name), std::move(passwordGenerator), loaded.settings,
                 std::move(loaded.strategy), loaded.header.value_or(FileHeader{}));
    file.SetStartedOverDamaged(loaded.startedOverDamaged);
    return file;
  }
};

}  // namespace Tessaro::Players::Files
