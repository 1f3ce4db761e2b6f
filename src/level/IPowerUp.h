#pragma once
// One running powerup. The handler builds it (setting its tuning and asset fields), calls Init
// and Activate, then Process and UpdateDisplay once per simulation step until it has called
// PowerUpHandler::ExpirePowerUp on itself from Expire. The handler owns it throughout.
#include <cstdint>

#include "engine/math/Vector2.h"

namespace Quorbit {

class PowerUpHandler;

class IPowerUp {
 public:
  virtual ~IPowerUp() = default;
  // Remembers the handler and the running index (the number its source names end in).
  virtual void Init(PowerUpHandler* handler, std::int32_t index) = 0;
  // The opening move at the point where the powerup was released, in level units.
  virtual void Activate(engine::Vector2 position) = 0;
  virtual void Process(float deltaTime) = 0;
  // Moves views after the step; nothing for a powerup without a view of its own.
  virtual void UpdateDisplay() = 0;
  virtual void Expire() = 0;
};

}  // namespace Quorbit
