#pragma once
// The view of one pomble: its sprite, the status overlays and the carried powerup's badge.
#include <cstdint>

#include "src/model/PombleType.h"
#include "src/model/PowerUpType.h"
#include "src/presentation/IDisplay.h"

namespace Quorbit {

class IDisplayFactory;

class IPombleDisplay : public virtual IDisplay {
 public:
  virtual bool IsDoze() const = 0;
  // The pomble's collision radius in level units; kept for the editor drawing only.
  virtual float Radius() const = 0;
  virtual void SetRadius(float value) = 0;
  virtual void SetPowerUpActive(bool active) = 0;
  virtual void SetPowerUpIcon(PowerUpType type) = 0;
  virtual void SetMiniPowerUpActive(bool active) = 0;
  virtual void SetMiniPowerUpIcon(PowerUpType type) = 0;
  virtual void SetDamageBuffActive(bool active) = 0;
  virtual void SetHexActive(bool active) = 0;
  virtual void SetFireActive(bool active) = 0;
  virtual void SetStunActive(bool active) = 0;
  virtual void SetShieldActive(bool active) = 0;
  // With immediate the look changes at once, otherwise it blends over the following frames.
  virtual void SetCamoActive(bool active, bool immediate) = 0;
  virtual void SetIceActive(bool active, bool immediate) = 0;
  virtual void SetIceV2Active(bool active) = 0;
  virtual void SetGlueActive(bool active, bool isV2, bool regrow) = 0;
  // The sprite of that type, damage stage and attributes, and the shield overlay exactly when
  // shielded.
  virtual void SetSprite(IDisplayFactory* factory, PombleType type, bool regrow, bool fortified, bool camo,
                         bool shielded, std::int32_t damageStage) = 0;
};

}  // namespace Quorbit
