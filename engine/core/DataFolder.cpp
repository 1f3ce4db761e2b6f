/*
 * Finds the persistent folder from the environment and the content folder by probing the disk for
 * catalog.json, upward from the program's location.
 */
#include "engine/core/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path DefaultPersistentDataFolder() {
  namespace fs = std::filesystem;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "quorbit";
  // An empty HOME counts as unset, so the result never becomes a path relative to the working
  // folder.
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "quorbit";
  return fs::current_path() / "quorbit-data";
}

std::filesystem::path DataFolderBesideExecutable(const std::filesystem::path& executable) {
  namespace fs = std::filesystem;
  const fs::path dir = executable.parent_path();
  std::error_code ec;
  // Installed: <prefix>/bin/quorbit with <prefix>/share/quorbit/data.
  const fs::path installed = (dir / ".." / "share" / "quorbit" / "data").lexically_normal();
  // With ec, a probe that fails counts as not found instead of throwing.
  if (fs::is_regular_file(installed / "catalog.json", ec)) return installed;
  // The build tree: the source folder's data above the build folder that holds the program.
  for (fs::path at = dir; !at.empty(); at = at.parent_path()) {
    if (fs::is_regular_file(at / "data" / "catalog.json", ec)) return at / "data";
    // The root is its own parent, so an absolute path would loop forever without this check.
    if (at == at.parent_path()) break;
  }
  return dir / "data";
}

}  // namespace engine
