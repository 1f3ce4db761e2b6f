#pragma once
// Where the game keeps files that survive updates, by the XDG rules. Application reports it as
// the persistent data folder; the stored preferences default to a file in it.
#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/quorbit when that is an absolute path (relative values are ignored, as the
// XDG rules require), else $HOME/.local/share/quorbit, else ./quorbit-data.
std::filesystem::path DefaultPersistentDataFolder();

}  // namespace engine
