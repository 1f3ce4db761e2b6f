/*
 * Names, lists, deletes, copies and writes the numbered level files, and holds a writer that can
 * spread the writing over threads. File name and id convert both ways, and the folder operations
 * touch only files whose names convert back to an id. The writer passes levels through a bounded
 * queue to its workers, with one mutex guarding the queue, the busy count and the results; without
 * workers it writes during the submitting call. Errors carry their submission number, so they can
 * be reported in that order whichever thread finishes first.
 */
#include "src/tools/generator/LevelFiles.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "src/foundation/DebugLog.h"
#include "src/level/DataEncoder.h"

namespace Quorbit {

namespace fs = std::filesystem;

// Pads to eight digits, so 42 becomes 00000042. Only ids from 0 to 99999999 survive the way back
// through LevelIdOf: a minus sign or a ninth digit is refused there.
std::string LevelFiles::FileName(std::int32_t levelId) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08d", levelId);
  return std::string(Prefix) + digits + ".json";
}

std::optional<std::int32_t> LevelFiles::LevelIdOf(const std::string& fileName) {
  const std::string prefix = Prefix;
  // Eight digits plus the five characters of ".json". Checking the length first keeps the offsets
  // below in range, and eight digits cannot overflow the 32-bit id.
  if (fileName.size() != prefix.size() + 8 + 5) return std::nullopt;
  if (fileName.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  if (fileName.compare(prefix.size() + 8, 5, ".json") != 0) return std::nullopt;
  std::int32_t id = 0;
  for (std::size_t i = prefix.size(); i < prefix.size() + 8; ++i) {
    const char c = fileName[i];
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + (c - '0');
  }
  return id;
}

// A missing or unreadable folder gives an empty list, not an exception. Subfolders are not
// entered, and the result is sorted by id because the directory order is unspecified.
std::vector<std::pair<std::int32_t, fs::path>> LevelFiles::List(const fs::path& folder) {
  std::vector<std::pair<std::int32_t, fs::path>> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const auto id = LevelIdOf(it->path().filename().string());
    if (id) files.emplace_back(*id, it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::int32_t LevelFiles::DeleteOldProcgenLevels(const fs::path& folder) {
  std::int32_t deleted = 0;
  // The list is complete before the first removal, so the folder is not changed while it is being
  // walked.
  for (const auto& [id, path] : List(folder)) {
    std::error_code ec;
    // A file that has vanished since the listing makes remove return false without an error; it is
    // neither counted nor logged.
    if (fs::remove(path, ec)) ++deleted;
    else if (ec) DebugLog::LogError("Can't Delete file: " + path.string() + ", " + ec.message());
  }
  return deleted;
}

bool LevelFiles::DeleteSpecificProcgenLevel(const fs::path& folder, std::int32_t levelNo) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  const fs::path path = folder / FileName(levelNo);
  // A level that has no file is an ordinary false here, without the log line DeleteFileIfExists
  // would write.
  if (!fs::is_regular_file(path, ec)) return false;
  return DeleteFileIfExists(path);
}

bool LevelFiles::DeleteFileIfExists(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    DebugLog::Log("Can't Delete file: " + path.string() + ", does not exist.");
    return false;
  }
  if (!fs::remove(path, ec)) {
    DebugLog::LogError("Can't Delete file: " + path.string() + ", " + ec.message());
    return false;
  }
  return true;
}

bool LevelFiles::CopyFileIfExists(const fs::path& source, const fs::path& dest) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    DebugLog::Log("Can't Copying file: " + source.string() + ", does not exist.");
    return false;
  }
  // The whole source is read before the destination is touched, so a failed read leaves the
  // destination as it was.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    DebugLog::LogError("Can't Copying file: " + source.string() + ", it could not be read.");
    return false;
  }
  std::string error;
  if (!engine::AtomicFile::Write(dest, bytes, &error)) {
    DebugLog::LogError("Can't Copying file: " + source.string() + " to " + dest.string() + ", " + error);
    return false;
  }
  return true;
}

// Returns the number of files copied. Game levels without a generated counterpart stay as they
// are.
std::int32_t LevelFiles::ReplaceInGameLevels(const fs::path& generatedFolder, const fs::path& ingameFolder,
                                             const std::vector<std::int32_t>& lockedLevels) {
  std::int32_t copied = 0;
  for (const auto& [id, path] : List(generatedFolder)) {
    // The hand-made levels are never replaced, even by a stray generated file.
    if (std::find(lockedLevels.begin(), lockedLevels.end(), id) != lockedLevels.end()) {
      DebugLog::LogWarning("Level " + std::to_string(id) + " is locked; " + path.string() + " is not copied");
      continue;
    }
    // The copy is renamed over the game's file, so the game's file is never missing midway.
    if (CopyFileIfExists(path, ingameFolder / path.filename())) ++copied;
  }
  DebugLog::Log("Done");
  return copied;
}

// An encoding failure is turned into the error text before the path is touched. The error pointer
// may be null.
bool LevelFiles::Write(const fs::path& path, const LevelData& level, std::string* error) {
  std::string text;
  try {
    text = DataEncoder::Encode(level);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  return engine::AtomicFile::Write(path, text, error);
}

// ---- LevelFileWriter ----

LevelFileWriter::LevelFileWriter(std::int32_t jobs) {
  if (jobs <= 1) return;
  // Four waiting levels per worker: 3 jobs allow 12 in the queue.
  capacity_ = static_cast<std::size_t>(jobs) * 4;
  for (std::int32_t i = 0; i < jobs; ++i) threads_.emplace_back([this] { Work(); });
}

LevelFileWriter::~LevelFileWriter() {
  {
    // The flag is set under the mutex so that a worker between testing its condition and falling
    // asleep cannot miss the wake-up. Workers leave only once the queue is empty, so levels
    // already submitted are still written before the joins return.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (auto& t : threads_) t.join();
}

void LevelFileWriter::Submit(fs::path path, LevelData level) {
  const std::size_t order = submitted_++;
  if (threads_.empty()) {
    std::string error;
    if (LevelFiles::Write(path, level, &error)) ++written_;
    else errors_.emplace_back(order, path.string() + ": " + error);
    return;
  }
  std::unique_lock lock(mutex_);
  // A full queue blocks the caller until a worker takes a job, which bounds how many levels wait
  // in memory.
  space_.wait(lock, [this] { return queue_.size() < capacity_; });
  queue_.push_back(Job{order, std::move(path), std::move(level)});
  lock.unlock();
  ready_.notify_one();
}

void LevelFileWriter::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      // Raised under the same lock as the removal from the queue. Otherwise Finish could see an
      // empty queue and no busy worker while this job was still unwritten.
      ++busy_;
    }
    space_.notify_one();
    std::string error;
    // Encoding and writing run without the lock, so the workers do not hold each other up.
    const bool ok = LevelFiles::Write(job.path, job.level, &error);
    {
      std::lock_guard lock(mutex_);
      if (ok) ++written_;
      else errors_.emplace_back(job.order, job.path.string() + ": " + error);
      --busy_;
    }
    idle_.notify_all();
  }
}

// Waits for the work submitted so far but does not stop the workers. The errors are copied and
// stay stored, so a later call returns them again; sorting the pairs puts them in submission
// order.
std::vector<std::string> LevelFileWriter::Finish() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
  auto errors = errors_;
  lock.unlock();
  std::sort(errors.begin(), errors.end());
  std::vector<std::string> texts;
  for (auto& [order, text] : errors) texts.push_back(std::move(text));
  return texts;
}

// Does not wait for pending work. If job 5 has failed and job 2 fails later, the answer changes
// from 5 to 2.
std::optional<std::string> LevelFileWriter::FirstError() {
  std::lock_guard lock(mutex_);
  if (errors_.empty()) return std::nullopt;
  return std::min_element(errors_.begin(), errors_.end())->second;
}

// While workers are running this is only the count so far; it is final after Finish if nothing
// more is submitted.
std::int32_t LevelFileWriter::Written() {
  std::lock_guard lock(mutex_);
  return written_;
}

}  // namespace Quorbit
