#pragma once
// A save strategy decides which files a save writes, which it renames or deletes around the
// write, and in which order candidate files are offered when the file is read back.
//
// Every write goes through the engine's atomic writer: the bytes land in a temporary file that
// takes its final name only after it was flushed, synced and closed without error, so a save that
// fails or is killed leaves the previous file (or its backup copy) intact. ReplaceOnDispose and
// TempAndBackup name that temporary file "<name>.temp"; the others use the engine's own
// temporary names, and a save first removes the ones a killed save left behind.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/io/FileStream.h"
#include "engine/io/Stream.h"
#include "src/player/files/SaveStrategy.h"

namespace Tessaro::Players::Files {

// The stream one save writes. Close puts the file in place (once; later calls do nothing);
// destroying it without Close, or Delete(), abandons the write and removes the temporary file.
class SaveFileStream : public engine::io::Stream {
 public:
  SaveFileStream(std::filesystem::path finalPath, engine::AtomicFile::Options options);
  ~SaveFileStream() override;

  const std::filesystem::path& FinalPath() const { return finalPath_; }
  const std::filesystem::path& TempPath() const { return tempPath_; }
  bool Disposed() const { return disposed_; }

  bool CanWrite() const override { return !disposed_; }
  void Write(std::span<const std::uint8_t> data) override;
  using engine::io::Stream::Write;
  void Flush() override;
  void Close() override;
  void Delete();

 private:
  std::filesystem::path finalPath_;
  std::filesystem::path tempPath_;
  engine::AtomicFile::Writer writer_;
  std::vector<std::uint8_t> buffer_;
  bool disposed_ = false;
};

// The candidates of one read, produced one at a time: the next is opened only when asked for,
// and asking for it means the previous one could not be read.
class ReadStreams {
 public:
  virtual ~ReadStreams() = default;
  // nullptr when there are no more.
  virtual std::unique_ptr<engine::io::FileStream> Next() = 0;
};

class FileSaveStrategy {
 public:
  virtual ~FileSaveStrategy() = default;

  virtual std::unique_ptr<ReadStreams> GetAllReadStreams() = 0;
  // With the strategy's renames and deletions done first. File-system errors throw.
  virtual std::unique_ptr<SaveFileStream> GetWriteStream() = 0;

  virtual std::filesystem::path MainPath() const = 0;
  // Whether its writes may run on the save thread (the strategy keeps no state that main-thread
  // work reads).
  virtual bool WritesOffMainThread() const { return true; }

  // 1 to 5 pick those strategies; any other value gives BasicStrategy.
  static std::unique_ptr<FileSaveStrategy> Choose(const std::filesystem::path& path, std::int32_t type);
  static std::unique_ptr<FileSaveStrategy> Choose(const std::filesystem::path& path, SaveStrategy type) {
    return Choose(path, static_cast<std::int32_t>(type));
  }

  // The extension of the file name (its last "." and what follows) replaced by `extension`, or
  // `extension` appended when the name has none: Profile.Save -> Profile.temp, identity ->
  // identity.temp.
  static std::filesystem::path ChangeExtension(const std::filesystem::path& path, const std::string& extension);

 public:  // helpers the strategies share
  // A write stream to `target` (owner-only file) through the atomic writer.
  static std::unique_ptr<SaveFileStream> OpenWrite(const std::filesystem::path& target,
                                                   std::filesystem::path tempPath = {},
                                                   std::filesystem::path backupPath = {});
  // A read stream when `path` exists (a folder in its place is an error), else nullptr.
  static std::unique_ptr<engine::io::FileStream> OpenReadIfExists(const std::filesystem::path& path);
  static bool Exists(const std::filesystem::path& path);
  // Removes the atomic writer's temporary files that a killed save of this file left in its
  // folder (names beginning with the file's stem and holding the writer's temp marker).
  static void RemoveLeftoverTemps(const std::filesystem::path& mainPath);
  // Renames through the atomic writer; a missing source does nothing.
  static void RenameIfExists(const std::filesystem::path& from, const std::filesystem::path& to);
};

// Candidates from a fixed list of paths, each offered when it exists.
class PathReadStreams final : public ReadStreams {
 public:
  explicit PathReadStreams(std::vector<std::filesystem::path> paths) : paths_(std::move(paths)) {}
  std::unique_ptr<engine::io::FileStream> Next() override;

 private:
  std::vector<std::filesystem::path> paths_;
  std::size_t next_ = 0;
};

}  // namespace Tessaro::Players::Files
