#pragma once
// What the player index and every local player file share: the data file's name, where the
// player folders live, the JSON settings and password generator of the data files, the save
// strategy and whether unreadable files are passed over.
#include <memory>
#include <string>

#include "src/foundation/JsonSettings.h"
#include "src/player/files/PasswordGenerator.h"
#include "src/player/files/SaveStrategy.h"

namespace Tessaro::Players {

struct PlayerOptions {
  std::string PlayerDataFileName = "Profile.Save";
  Quorbit::JsonSettings JsonSettingsForPlayerDataAndFileStorage =
      Quorbit::JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage;
  std::shared_ptr<const Files::PasswordGenerator> PasswordGeneratorForPlayerSaves;
  // The folder holding "vantu"; the game gives the engine's persistent data folder.
  std::string PlayerDataRootPath;
  Files::SaveStrategy PlayerDataSaveStrategy = Files::SaveStrategy::ReplaceOnDispose;
  bool IgnoreUnreadableFiles = false;
};

}  // namespace Tessaro::Players
