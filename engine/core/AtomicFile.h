#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go to a temporary
// file in the same folder as the target, which is flushed to disk and then renamed over the
// target. A crash at any point leaves either the old file or the new one.
//
// What the file looks like afterwards:
// - A file that is replaced keeps its permission bits.
// - A new file gets 0666 minus the umask, like any file the user creates, unless the caller says
//   it holds secrets (tokens, keys): then 0600 minus the umask, so no other user can read it
//   even for a moment.
// - When the path is a symbolic link (or a chain of them), the file it points at is replaced,
//   with the temporary file in that file's folder, and the link stays a link. A dangling link
//   gets its target created.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  enum class Privacy {
    Shared,  // anything the user may let others read: scenes, exports, settings
    Secret,  // readable by the owner only when created
  };

  // Writes `contents` to `path`, creating missing parent folders. On failure returns false,
  // leaves the previous file untouched, removes the temporary file and, when `error` is given,
  // describes the failure there.
  static bool Write(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr);
  static bool Write(const std::filesystem::path& path, std::string_view contents, Privacy privacy,
                    std::string* error = nullptr);

  // The streaming form, for contents produced piece by piece (save files). Every failure throws
  // std::system_error with the errno and a text naming the file and the step; after one, the
  // temporary file is gone and the target is as it was.
  struct Options {
    Privacy privacy = Privacy::Shared;
    // Empty: a fresh "<name>" + kTempMarker + "<pid>-<n>" beside the target. Otherwise this file,
    // locked by its writer until the write ends: a stale one left by a writer that died is
    // removed first, while one a live writer holds (another process) fails this write with
    // EBUSY instead of being deleted or written through.
    std::filesystem::path tempPath;
    // Empty: none. Otherwise the file being replaced is kept under this name, replacing an older
    // backup: hard-linked to a temporary name and renamed into place (copied where the file
    // system refuses links), before the new file is renamed over the target, so the target
    // never goes missing. Nothing happens to the backup when there is no file to replace.
    std::filesystem::path backupPath;
  };

  class Writer {
   public:
    // Creates missing parent folders and opens the temporary file.
    explicit Writer(const std::filesystem::path& path);
    Writer(const std::filesystem::path& path, Options options);
    // Abandons the write unless it was committed.
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Write(std::span<const std::uint8_t> data);
    void Write(std::string_view data);
    // Flushes to disk, closes (checking the result), keeps the backup when asked, renames over the
    // target and syncs the folder. A Writer is committed or abandoned once.
    void Commit();
    // Closes and deletes the temporary file; the target is untouched. Safe to call repeatedly.
    void Abandon();

    bool IsOpen() const;
    const std::filesystem::path& Path() const;
    const std::filesystem::path& TempPath() const;

   private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
  };

  // rename(2) as one step of the hook (Step::Rename, with `to`), then the folder is synced. The
  // strategies that move a previous file aside before writing use it. std::system_error on
  // failure; a missing source is reported as ENOENT.
  static void Rename(const std::filesystem::path& from, const std::filesystem::path& to);

  // Suffix shared by every temporary file, so a folder can be checked for leftovers.
  static constexpr std::string_view kTempMarker = ".tmp-";

  // The system steps of one write, in order. SetMode runs only when an existing file is
  // replaced (before the flush, so the mode is as durable as the bytes). A failed SyncFolder does
  // not fail the write: the new file is already in place and not every file system can sync a
  // folder.
  enum class Step { CreateTemp, Write, SetMode, SyncFile, Close, Rename, SyncFolder };
  // Test hook, called before each step with the path it acts on (the temporary file; the target
  // for Rename; the folder for SyncFolder). Returning an errno value makes that step fail as if
  // the system call had; 0 lets it run. Keeping a backup reports its link-and-rename as one more
  // Rename, with the backup's path, before the target's. nullptr removes the hook. It runs on the
  // writing thread and may block.
  using StepHook = std::function<int(Step step, const std::filesystem::path& path)>;
  static void SetStepHookForTests(StepHook hook);
};

}  // namespace engine
