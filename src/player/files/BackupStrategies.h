#pragma once
// The strategies that move the previous main file aside before writing a new one and read the
// copies back when the main file is damaged. RenameToBackup keeps "<name>.bak". TimedBackup moves
// the previous main file to "<name>.tmp" at every write and promotes ".tmp" to ".bak" only after
// BackupDelay without another write, so ".bak" survives a burst of bad saves. The corrupt marks
// are set while reading (a reader asking for the next candidate could not read the previous one)
// and cleared by the next write.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/async/Task.h"
#include "src/player/files/FileSaveStrategy.h"

namespace Tessaro::Players::Files {

class RenameToBackupStrategy final : public FileSaveStrategy {
 public:
  explicit RenameToBackupStrategy(std::filesystem::path path)
      : FilePath(std::move(path)), BackupPath(ChangeExtension(FilePath, ".bak")) {}

  std::unique_ptr<ReadStreams> GetAllReadStreams() override;
  std::unique_ptr<SaveFileStream> GetWriteStream() override;
  std::filesystem::path MainPath() const override { return FilePath; }

  std::filesystem::path FilePath;
  std::filesystem::path BackupPath;
  bool MainFileIsKnowToBeCorrupt = false;
};

class TimedBackupStrategy final : public FileSaveStrategy {
 public:
  static constexpr std::chrono::seconds BackupDelay{15};

  explicit TimedBackupStrategy(std::filesystem::path path);

  std::unique_ptr<ReadStreams> GetAllReadStreams() override;
  std::unique_ptr<SaveFileStream> GetWriteStream() override;
  std::filesystem::path MainPath() const override { return FilePath; }
  // Its backup is finished by a main-thread task that shares the strategy's state.
  bool WritesOffMainThread() const override { return false; }

  // Moves the main file to TempPath now, then, on the main thread's loop, to BackupPath once
  // BackupDelay has passed, unless a newer write started its own backup meanwhile. Fire and
  // forget: its failures go to the unobserved-error hook, never to the write.
  engine::Task<> CreateBackup();

  std::filesystem::path FilePath;
  std::filesystem::path TempPath;
  std::filesystem::path BackupPath;
  bool MainFileIsKnowToBeCorrupt = false;
  bool TempFileIsKnowToBeCorrupt = false;
  // Holds the token of the newest backup routine; only the routine whose token is there renames.
  // Shared with the routines, which may outlive the strategy.
  struct BackupTimer {
    std::shared_ptr<const int> token;
  };
  std::shared_ptr<BackupTimer> BackupTimerID = std::make_shared<BackupTimer>();
};

}  // namespace Tessaro::Players::Files
