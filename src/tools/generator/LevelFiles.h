#pragma once
// The generator's level files: their names, the commands that clear the output folder and copy
// generated files over the game's, and a writer that encodes and writes level files on worker
// threads while the generation goes on serially.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "src/level/LevelData.h"

namespace Quorbit {

class LevelFiles {
 public:
  static constexpr const char* Prefix = "progression_level_";

  // "progression_level_" + the id padded to eight digits + ".json".
  static std::string FileName(std::int32_t levelId);
  // The level id of an exact "progression_level_[0-9]{8}.json" name; nothing for any other name
  // (".bak" copies, unpadded names, other files). Only such names are ever deleted or copied.
  static std::optional<std::int32_t> LevelIdOf(const std::string& fileName);
  // The level files of a folder by id (none when the folder is missing).
  static std::vector<std::pair<std::int32_t, std::filesystem::path>> List(const std::filesystem::path& folder);

  // Deletes every level file of the folder; the count deleted.
  static std::int32_t DeleteOldProcgenLevels(const std::filesystem::path& folder);
  // Deletes the file of that one level; false when there was none.
  static bool DeleteSpecificProcgenLevel(const std::filesystem::path& folder, std::int32_t levelNo);
  // Every generated level file replaces the game's file of the same name; game files without a
  // generated counterpart and the locked levels stay as they are. Logs "Done"; the count copied.
  static std::int32_t ReplaceInGameLevels(const std::filesystem::path& generatedFolder,
                                          const std::filesystem::path& ingameFolder,
                                          const std::vector<std::int32_t>& lockedLevels);
  static bool DeleteFileIfExists(const std::filesystem::path& path);
  // The copy goes through a temporary file renamed over the destination.
  static bool CopyFileIfExists(const std::filesystem::path& source, const std::filesystem::path& dest);

  // Encodes a level record and writes it atomically; false (with `error`) on failure.
  static bool Write(const std::filesystem::path& path, const LevelData& level, std::string* error);
};

// Level files encoded and written by worker threads. Submit blocks while the queue is full,
// so memory stays bounded however fast the generation is. The bytes of each file depend only
// on its record, so any number of workers gives the files one worker gives.
class LevelFileWriter {
 public:
  // jobs <= 1: no thread, Submit writes at once.
  explicit LevelFileWriter(std::int32_t jobs);
  ~LevelFileWriter();
  LevelFileWriter(const LevelFileWriter&) = delete;
  LevelFileWriter& operator=(const LevelFileWriter&) = delete;

  void Submit(std::filesystem::path path, LevelData level);
  // Waits for every submitted file. The failures, in submission order ("path: reason").
  std::vector<std::string> Finish();
  // The first failure so far, if any (a run stops at it).
  std::optional<std::string> FirstError();
  std::int32_t Written();

 private:
  struct Job {
    std::size_t order = 0;
    std::filesystem::path path;
    LevelData level;
  };
  void Work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable space_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  std::size_t capacity_ = 0;
  std::size_t submitted_ = 0;
  std::size_t busy_ = 0;
  std::int32_t written_ = 0;
  bool stopping_ = false;
  std::vector<std::pair<std::size_t, std::string>> errors_;
  std::vector<std::thread> threads_;
};

}  // namespace Quorbit
