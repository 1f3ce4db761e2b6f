#pragma once
// What the simulation holds of a scene view: a non-owning handle over the view component. Once
// the view's object is gone (its level root destroyed, a doze view released), calls do nothing
// and the getters give the last value seen, so a late call from the simulation cannot reach freed
// memory. Pooled pomble views are handed out again as the same handle.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "src/presentation/IObstacleDisplay.h"
#include "src/presentation/IPombleDisplay.h"
#include "src/presentation/IPowerupDisplay.h"
#include "src/presentation/IProjectileDisplay.h"

namespace Quorbit {

class ViewHandle : public virtual IDisplay {
 public:
  // `view` is the view's component; it must implement IDisplay.
  explicit ViewHandle(engine::Component* view);

  bool Alive() const { return static_cast<bool>(ref_); }
  engine::Component* Component() const { return ref_.Get(); }

  bool Active() const override;
  void SetActive(bool value) override;
  engine::Vector2 Position() const override;
  void SetPosition(engine::Vector2 value) override;
  void SetScale(float value) override;
  engine::Quaternion Rotation() const override;
  void SetRotation(const engine::Quaternion& value) override;
  float Depth() const override;
  void SetDepth(float value) override;
  void Destroy() override;
  void SetTrigger(const std::string& name) override;

 protected:
  template <typename T>
  T* Target() const {
    return ref_ ? dynamic_cast<T*>(ref_.Get()) : nullptr;
  }

 private:
  engine::Ref<engine::Component> ref_;
  mutable bool active_ = false;
  mutable engine::Vector2 position_;
  mutable engine::Quaternion rotation_;
  mutable float depth_ = 0.0f;
};

class ObstacleViewHandle final : public ViewHandle, public IObstacleDisplay {
 public:
  using ViewHandle::ViewHandle;
  void SetFireActive(bool active) override;
  void SetSprite(ObstacleType type) override;
  void SetDamageState(std::int32_t damagePercent) override;
};

class PowerupViewHandle final : public ViewHandle, public IPowerupDisplay {
 public:
  using ViewHandle::ViewHandle;
};

class ProjectileViewHandle final : public ViewHandle, public IProjectileDisplay {
 public:
  using ViewHandle::ViewHandle;
  void Init(const ObjectTemplate& asset, float radius, const ObjectTemplate& weapon,
            const std::string& weaponParentName) override;
  void TriggerAnimation(const std::string& name) override;
  void SetDirection(engine::Vector2 direction) override;
  engine::Vector2 GetEjectMarker(const std::string& key) const override;
};

class PombleViewHandle final : public ViewHandle, public IPombleDisplay {
 public:
  explicit PombleViewHandle(engine::Component* view);
  bool IsDoze() const override { return doze_; }
  float Radius() const override;
  void SetRadius(float value) override;
  void SetPowerUpActive(bool active) override;
  void SetPowerUpIcon(PowerUpType type) override;
  void SetMiniPowerUpActive(bool active) override;
  void SetMiniPowerUpIcon(PowerUpType type) override;
  void SetDamageBuffActive(bool active) override;
  void SetHexActive(bool active) override;
  void SetFireActive(bool active) override;
  void SetStunActive(bool active) override;
  void SetShieldActive(bool active) override;
  void SetCamoActive(bool active, bool immediate) override;
  void SetIceActive(bool active, bool immediate) override;
  void SetIceV2Active(bool active) override;
  void SetGlueActive(bool active, bool isV2, bool regrow) override;
  void SetSprite(IDisplayFactory* factory, PombleType type, bool regrow, bool fortified, bool camo, bool shielded,
                 std::int32_t damageStage) override;

 private:
  bool doze_ = false;
  mutable float radius_ = 0.0f;
};

}  // namespace Quorbit
