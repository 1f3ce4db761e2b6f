#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go to a temporary
// file in the same folder, which is flushed to disk and then renamed over the target. A crash at
// any point leaves either the old file or the new one.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // Writes `contents` to `path`, creating missing parent folders. On failure returns false,
  // leaves the previous file untouched, removes the temporary file and, when `error` is given,
  // describes the failure there.
  static bool Write(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr);

  // Suffix shared by every temporary file, so a folder can be checked for leftovers.
  static constexpr std::string_view kTempMarker = ".tmp-";
};

}  // namespace engine
