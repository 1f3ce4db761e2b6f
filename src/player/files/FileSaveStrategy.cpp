/*
 * Buffers the bytes of a save, passes them to the atomic writer, and supplies the file handling
 * the strategies share. OpenWrite clears old temporaries and returns a SaveFileStream, which the
 * caller fills and must Close, since nothing else commits it. disposed_ marks the stream as
 * finished, whether by commit, failed write or Delete. System errors from the writer are rethrown
 * as IOException with their error code.
 */
#include "src/player/files/FileSaveStrategy.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "engine/io/IOExceptions.h"
#include "src/player/files/BackupStrategies.h"
#include "src/player/files/ReplaceStrategies.h"
#include "src/player/files/RevisionStrategy.h"

namespace Tessaro::Players::Files {

namespace fs = std::filesystem;

namespace {
// Whole chunks reach the disk; a save is a handful of writes rather than one per field.
constexpr std::size_t kWriteChunk = 4096;
}  // namespace

SaveFileStream::SaveFileStream(fs::path finalPath, engine::AtomicFile::Options options)
    : finalPath_(std::move(finalPath)), writer_(finalPath_, std::move(options)) {
  // Asked of the writer because the options may leave the temporary name empty.
  tempPath_ = writer_.TempPath();
  buffer_.reserve(kWriteChunk);
}

SaveFileStream::~SaveFileStream() {
  if (!disposed_) writer_.Abandon();
}

void SaveFileStream::Write(std::span<const std::uint8_t> data) {
  if (disposed_) throw engine::io::IOException("Cannot write to a closed save stream.");
  while (!data.empty()) {
    // At least 1, since a full buffer is flushed at once below, so each pass makes progress. 5000
    // bytes into an empty buffer become one chunk of 4096 and 904 bytes kept for later.
    const std::size_t room = kWriteChunk - buffer_.size();
    const std::size_t n = std::min(room, data.size());
    buffer_.insert(buffer_.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
    data = data.subspan(n);
    if (buffer_.size() == kWriteChunk) Flush();
  }
}

void SaveFileStream::Flush() {
  if (disposed_ || buffer_.empty()) return;
  try {
    writer_.Write(std::span<const std::uint8_t>(buffer_));
  } catch (const std::system_error& e) {
    // Set before the throw so that a later Close returns early and cannot commit a file with a
    // chunk missing.
    disposed_ = true;
    throw engine::io::IOException(e.what(), e.code().value());
  }
  buffer_.clear();
}

void SaveFileStream::Close() {
  if (disposed_) return;
  // Has to come before disposed_ is set: Flush does nothing on a disposed stream, and the last
  // partial chunk would be lost. Setting the flag before Commit means a failed commit is not tried
  // again.
  Flush();
  disposed_ = true;
  try {
    writer_.Commit();
  } catch (const std::system_error& e) {
    throw engine::io::IOException(e.what(), e.code().value());
  }
}

void SaveFileStream::Delete() {
  disposed_ = true;
  writer_.Abandon();
}

std::unique_ptr<engine::io::FileStream> PathReadStreams::Next() {
  while (next_ < paths_.size()) {
    auto stream = FileSaveStrategy::OpenReadIfExists(paths_[next_++]);
    if (stream) return stream;
  }
  return nullptr;
}

std::unique_ptr<FileSaveStrategy> FileSaveStrategy::Choose(const fs::path& path, std::int32_t type) {
  switch (type) {
    case 1: return std::make_unique<ReplaceOnDisposeStrategy>(path);
    case 2: return std::make_unique<TempAndBackupStrategy>(path);
    case 3: return std::make_unique<RevisionStrategy>(path);
    case 4: return std::make_unique<RenameToBackupStrategy>(path);
    case 5: return std::make_unique<TimedBackupStrategy>(path);
    default: return std::make_unique<BasicStrategy>(path);
  }
}

fs::path FileSaveStrategy::ChangeExtension(const fs::path& path, const std::string& extension) {
  // Searching the file name alone keeps a dot in a folder name from counting. Only the last dot
  // splits, so a.b.Save with .bak becomes a.b.bak.
  const std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  return path.parent_path() / (stem + extension);
}

std::unique_ptr<SaveFileStream> FileSaveStrategy::OpenWrite(const fs::path& target, fs::path tempPath, fs::path backupPath) {
  // Done before the new writer exists, because its own temporary file could match the same pattern
  // and be deleted.
  RemoveLeftoverTemps(target);
  engine::AtomicFile::Options options;
  options.privacy = engine::AtomicFile::Privacy::Secret;
  options.tempPath = std::move(tempPath);
  options.backupPath = std::move(backupPath);
  try {
    return std::make_unique<SaveFileStream>(target, std::move(options));
  } catch (const std::system_error& e) {
    throw engine::io::IOException(e.what(), e.code().value());
  }
}

bool FileSaveStrategy::Exists(const fs::path& path) {
  struct stat st {};
  // Any stat failure counts as missing, not just an absent file, and a folder at the path counts
  // as existing.
  return ::stat(path.c_str(), &st) == 0;
}

std::unique_ptr<engine::io::FileStream> FileSaveStrategy::OpenReadIfExists(const fs::path& path) {
  if (!Exists(path)) return nullptr;
  return std::make_unique<engine::io::FileStream>(path);
}

void FileSaveStrategy::RemoveLeftoverTemps(const fs::path& mainPath) {
  // A bare file name has an empty parent path, which cannot be listed, so the current folder
  // stands in.
  const fs::path folder = mainPath.parent_path().empty() ? fs::path(".") : mainPath.parent_path();
  const std::string name = mainPath.filename().string();
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return;  // no folder yet: nothing left over
  for (const auto& entry : it) {
    const std::string entryName = entry.path().filename().string();
    if (entryName.rfind(stem, 0) != 0) continue;
    // The stem must end at a dot or at the end of the name. For Profile.Save, names starting with
    // "Profile." go on to the marker test, while those starting with "Profile2" are left alone.
    if (entryName.size() > stem.size() && entryName[stem.size()] != '.') continue;
    if (entryName.find(engine::AtomicFile::kTempMarker) == std::string::npos) continue;
    std::error_code removeError;
    fs::remove(entry.path(), removeError);  // best effort: a leftover is harmless, only untidy
  }
}

void FileSaveStrategy::RenameIfExists(const fs::path& from, const fs::path& to) {
  try {
    engine::AtomicFile::Rename(from, to);
  } catch (const std::system_error& e) {
    // ENOENT can also mean that the target's folder is missing. The source then still exists and
    // the error is thrown; only an absent source is ignored. Looking after the attempt avoids
    // relying on an earlier check that may no longer hold.
    if (e.code().value() == ENOENT && !Exists(from)) return;
    throw engine::io::IOException(e.what(), e.code().value());
  }
}

}  // namespace Tessaro::Players::Files
