#pragma once
#include <cstdint>

namespace Tessaro::Players::Files {

// Which files a save file is written to and read back from (FileSaveStrategy.h).
enum class SaveStrategy : std::int32_t {
  Basic = 0,
  ReplaceOnDispose = 1,
  TempAndBackup = 2,
  Revisions = 3,
  RenameToBackup = 4,
  TimedBackup = 5,
};

}  // namespace Tessaro::Players::Files
