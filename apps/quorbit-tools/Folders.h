#pragma once
// The tools' default folders: the game's data folder as the game finds it (beside the program,
// never the working folder) and the authoring project beside that data folder.
#include <filesystem>
#include <string>

#include "engine/app/Application.h"

namespace QuorbitTools {

inline std::string DefaultDataFolder() { return engine::Application::dataPath(); }

inline std::string DefaultAuthoringFolder() {
  return (std::filesystem::path(engine::Application::dataPath()).parent_path() / "authoring").string();
}

}  // namespace QuorbitTools
