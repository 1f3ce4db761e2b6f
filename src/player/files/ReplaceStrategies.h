#pragma once
// The strategies that keep one main file: Basic writes it, ReplaceOnDispose writes "<name>.temp"
// and renames it over the main file on closing, TempAndBackup does the same and keeps the
// replaced main file as "<name>.bak". All three read the main file only.
#include <filesystem>

#include "src/player/files/FileSaveStrategy.h"

namespace Tessaro::Players::Files {

class BasicStrategy final : public FileSaveStrategy {
 public:
  explicit BasicStrategy(std::filesystem::path path) : Path(std::move(path)) {}
  std::unique_ptr<ReadStreams> GetAllReadStreams() override;
  std::unique_ptr<SaveFileStream> GetWriteStream() override;
  std::filesystem::path MainPath() const override { return Path; }

  std::filesystem::path Path;
};

class ReplaceOnDisposeStrategy final : public FileSaveStrategy {
 public:
  using ReplaceOnDisposeFileStream = SaveFileStream;
  explicit ReplaceOnDisposeStrategy(std::filesystem::path path) : FilePath(std::move(path)) {}
  std::unique_ptr<ReadStreams> GetAllReadStreams() override;
  std::unique_ptr<SaveFileStream> GetWriteStream() override;
  std::filesystem::path MainPath() const override { return FilePath; }

  std::filesystem::path FilePath;
};

class TempAndBackupStrategy final : public FileSaveStrategy {
 public:
  using OverwriteOnDisposeFileStream = SaveFileStream;
  explicit TempAndBackupStrategy(std::filesystem::path path) : FilePath(std::move(path)) {}
  std::unique_ptr<ReadStreams> GetAllReadStreams() override;
  std::unique_ptr<SaveFileStream> GetWriteStream() override;
  std::filesystem::path MainPath() const override { return FilePath; }

  std::filesystem::path FilePath;
};

}  // namespace Tessaro::Players::Files
