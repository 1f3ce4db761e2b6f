#pragma once
// The powerup classes by type. The powerup handler lives below the behaviours that implement the
// powerups, so the game fills this table at start-up (RegisterPowerUps in src/behaviours) and the
// handler builds through it. A type without an entry builds nothing. Static, main thread only.
#include <functional>
#include <memory>

#include "src/level/IPowerUp.h"
#include "src/model/PowerUpType.h"

namespace Quorbit {

class PowerUp;

class PowerUpRegistry {
 public:
  // A new powerup of the type's class with its fixed tuning and the asset's fields set; Init and
  // Activate are the handler's.
  using Factory = std::function<std::unique_ptr<IPowerUp>(const PowerUp& asset)>;

  // Replaces an earlier entry for the type.
  static void Register(PowerUpType type, Factory factory);
  // None when the type has no entry.
  static const Factory* Find(PowerUpType type);
  static void ResetForTests();
};

}  // namespace Quorbit
