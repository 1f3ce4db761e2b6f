#include "engine/core/DataFolder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultPersistentDataFolder() {
  namespace fs = std::filesystem;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "quorbit";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "quorbit";
  return fs::current_path() / "quorbit-data";
}

}  // namespace engine
