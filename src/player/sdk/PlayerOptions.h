#pragma once
// What the player index, the factory and every player share: the data file's name, the periods
// of the play-session check and the scheduled sync, where the player folders live, the JSON
// settings and password generator of the data files, the save strategy and whether unreadable
// files are passed over. The player service fills it from its configuration.
#include <cstdint>
#include <memory>
#include <string>

#include "src/foundation/JsonSettings.h"
#include "src/player/files/PasswordGenerator.h"
#include "src/player/files/SaveStrategy.h"

namespace Tessaro::Players {

struct PlayerOptions {
  std::string PlayerDataFileName = "Profile.Save";
  // The service always replaces these two with its configuration's (30 and 600).
  std::int32_t AutoCheckPlaySessionPeriodSeconds = 10;
  std::int32_t AutoSyncPeriodSeconds = 30;
  Quorbit::JsonSettings JsonSettingsForPlayerDataAndFileStorage =
      Quorbit::JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage;
  std::shared_ptr<const Files::PasswordGenerator> PasswordGeneratorForPlayerSaves;
  // The folder holding "vantu"; the game gives the engine's persistent data folder.
  std::string PlayerDataRootPath;
  Files::SaveStrategy PlayerDataSaveStrategy = Files::SaveStrategy::ReplaceOnDispose;
  bool IgnoreUnreadableFiles = false;
};

}  // namespace Tessaro::Players
