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
#include <filesystem>
#include <functional>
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

  // Suffix shared by every temporary file, so a folder can be checked for leftovers.
  static constexpr std::string_view kTempMarker = ".tmp-";

  // The system steps of one write, in order. SetMode runs only when an existing file is
  // replaced (before the flush, so the mode is as durable as the bytes). A failed SyncFolder does
  // not fail the write: the new file is already in place and not every file system can sync a
  // folder.
  enum class Step { CreateTemp, Write, SetMode, SyncFile, Close, Rename, SyncFolder };
  // Test hook, called before each step with the path it acts on (the temporary file; the target
  // for Rename; the folder for SyncFolder). Returning an errno value makes that step fail as if
  // the system call had; 0 lets it run. nullptr removes the hook. It runs on the writing thread
  // and may block.
  using StepHook = std::function<int(Step step, const std::filesystem::path& path)>;
  static void SetStepHookForTests(StepHook hook);
};

}  // namespace engine
