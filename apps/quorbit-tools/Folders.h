#pragma once
// The tools' default folders: the game's data folder as the game finds it (beside the program,
// never the working folder) and the authoring project beside that data folder.
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/core/DataFolder.h"

namespace QuorbitTools {

inline std::string DefaultDataFolder() { return engine::Application::dataPath(); }

// The authoring project beside the data folder; where that folder has none (a copy of the data
// folder made elsewhere), the one beside the program's own data folder. Falling back to nothing
// would leave the automaton on its built-in settings and the runner without its level lists, so
// the same levels would play differently depending only on where the data folder was copied.
inline std::string DefaultAuthoringFolder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path beside = fs::path(engine::Application::dataPath()).parent_path() / "authoring";
  if (fs::is_directory(beside, ec)) return beside.string();
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return beside.string();
  const fs::path own = engine::DataFolderBesideExecutable(self).parent_path() / "authoring";
  return fs::is_directory(own, ec) ? own.string() : beside.string();
}

}  // namespace QuorbitTools
