#pragma once
// Portraits of the characters the player fires and the powerup icons, loaded once at start-up and
// kept for the process's life; screens ask for them by type. Main thread only.
//
// A sprite that fails to load is logged once and left out (its GetSprite gives null); the other
// loads of the same Init still finish.
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "src/model/PowerUpType.h"
#include "src/model/VirezeType.h"

namespace engine {
class Sprite;
}

namespace Quorbit {

class VirezeSpriteLoader {
 public:
  static engine::Task<> Init();
  static engine::Task<> AddSprite(VirezeType type);
  static std::shared_ptr<engine::Sprite> GetSprite(VirezeType type);
  // None for NONE and values outside the list.
  static std::optional<std::string> GetSpriteName(VirezeType type);
  static std::string GetSpritePath(VirezeType type);
  static void ResetForTests();
};

class PowerupSpriteLoader {
 public:
  static engine::Task<> Init();
  // The small icon, then (for a full powerup) the large one.
  static engine::Task<> AddSprite(PowerUpType type);
  // Mini powerups have no large icon of their own.
  static std::shared_ptr<engine::Sprite> GetSprite(PowerUpType type, bool large);
  static std::optional<std::string> GetSpriteName(PowerUpType type);
  // None for a type without an icon.
  static std::optional<std::string> GetPowerupSpriteKey(PowerUpType type, bool large);
  static void ResetForTests();
};

}  // namespace Quorbit
