#pragma once
// The passwords of the player's save files: three versions, each derived from one frozen number,
// the save key id (DEFAULT_SAVE_KEY_ID unless configured). The derivations are fixed for good:
// changing one makes every file written with it unreadable. docs/save-files.md lists them with
// test vectors. The encryption deters casual tampering; the key id ships with the game, so it
// gives no confidentiality.
#include <cstdint>
#include <string>

#include "src/player/files/PasswordGenerator.h"

namespace Tessaro::Players::Files {

class PlayerSavePasswordGenerator : public PasswordGenerator {
 public:
  static constexpr std::int32_t DEFAULT_SAVE_KEY_ID = 7777;

  explicit PlayerSavePasswordGenerator(std::int32_t appID = DEFAULT_SAVE_KEY_ID);

  // Version 0 and 1: "MM/dd/yyyy HH:mm:ss" texts; version 2: 1 to 11 decimal characters.
  static std::string Version0(std::int32_t appID);
  static std::string Version1(std::int32_t appID);
  static std::string Version2(std::int32_t appID);
};

}  // namespace Tessaro::Players::Files
