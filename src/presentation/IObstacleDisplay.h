#pragma once
// The view of one obstacle: its material sprite, a fire overlay and the damage it has taken.
#include <cstdint>

#include "src/model/ObstacleType.h"
#include "src/presentation/IDisplay.h"

namespace Quorbit {

class IObstacleDisplay : public virtual IDisplay {
 public:
  virtual void SetFireActive(bool active) = 0;
  virtual void SetSprite(ObstacleType type) = 0;
  // The share of health lost, 0 to 100.
  virtual void SetDamageState(std::int32_t damagePercent) = 0;
};

}  // namespace Quorbit
