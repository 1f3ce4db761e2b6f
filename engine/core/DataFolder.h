#pragma once
// Where the game keeps files that survive updates, by the XDG rules. Application reports it as
// the persistent data folder; the stored preferences default to a file in it. And where the
// game's content lies, found from the running program.
#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/quorbit when that is an absolute path (relative values are ignored, as the
// XDG rules require), else $HOME/.local/share/quorbit, else ./quorbit-data.
std::filesystem::path DefaultPersistentDataFolder();

// The content folder of a program at `executable`, never from the working folder: when
// installed as <prefix>/bin/<program>, <prefix>/share/quorbit/data; else the first "data" with a
// catalog.json in the program's folder or above it (the source folder over its build tree); else
// <program's folder>/data. Application's data path defaults to it ($QUORBIT_DATA or --data win).
std::filesystem::path DataFolderBesideExecutable(const std::filesystem::path& executable);

}  // namespace engine
