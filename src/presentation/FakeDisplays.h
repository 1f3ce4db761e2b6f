/*
 * FakeDisplay holds the state and the log for all views, and the four final classes each join it
 * to one display interface. A setter passes its arguments to Record, which adds them to the log if
 * there is one; getters leave no note. Views share nothing unless they are given the same log.
 */
#pragma once
// The headless views. They draw nothing and keep only what the simulation reads back (visibility,
// position, rotation, depth, radius), so a headless run plays like a drawn one. A view made by a
// recording factory also notes every call in its log.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "src/presentation/DisplayCallLog.h"
#include "src/presentation/IObstacleDisplay.h"
#include "src/presentation/IPombleDisplay.h"
#include "src/presentation/IPowerupDisplay.h"
#include "src/presentation/IProjectileDisplay.h"

namespace Quorbit {

// The inheritance is virtual here and in the display interfaces, so a concrete view has a single
// IDisplay and these overrides serve it. With plain inheritance the interface's own copy would
// stay abstract and no view could be created.
class FakeDisplay : public virtual IDisplay {
 public:
  // Leaves the log null, so Record does nothing.
  FakeDisplay() = default;
  explicit FakeDisplay(std::shared_ptr<DisplayCallLog> log) : log_(std::move(log)) {}

  bool Active() const override { return active_; }
  void SetActive(bool value) override;
  engine::Vector2 Position() const override { return position_; }
  void SetPosition(engine::Vector2 value) override;
  // Nothing stores the scale; it is only noted.
  void SetScale(float value) override;
  engine::Quaternion Rotation() const override { return rotation_; }
  void SetRotation(const engine::Quaternion& value) override;
  float Depth() const override { return depth_; }
  void SetDepth(float value) override;
  void Destroy() override;
  void SetTrigger(const std::string& name) override;

  // Null unless the view records.
  const std::shared_ptr<DisplayCallLog>& Log() const { return log_; }

 protected:
  // Arguments are joined into text only when there is a log, so a view without one pays just for
  // the null test.
  template <class... A>
  void Record(const char* name, const A&... args) {
    if (log_) log_->Add(name, DisplayCallLog::Join(args...));
  }

 private:
  std::shared_ptr<DisplayCallLog> log_;
  // A new view reads as inactive until SetActive(true).
  bool active_ = false;
  engine::Vector2 position_;
  // Not the identity, whose w is 1; read back like this until the first SetRotation.
  engine::Quaternion rotation_;  // all four components 0
  float depth_ = 0.0f;
};

// The interface has no getter for fire, sprite or damage, so none of them is stored; the log is
// the only trace.
class FakeObstacleDisplay final : public FakeDisplay, public IObstacleDisplay {
 public:
  using FakeDisplay::FakeDisplay;
  void SetFireActive(bool active) override { Record("SetFireActive", active); }
  void SetSprite(ObstacleType type) override { Record("SetSprite", type); }
  void SetDamageState(std::int32_t damagePercent) override { Record("SetDamageState", damagePercent); }
};

class FakeProjectileDisplay final : public FakeDisplay, public IProjectileDisplay {
 public:
  using FakeDisplay::FakeDisplay;
  void Init(const ObjectTemplate& asset, float radius, const ObjectTemplate& weapon,
            const std::string& weaponParentName) override;
  void TriggerAnimation(const std::string& name) override { Record("TriggerAnimation", name); }
  void SetDirection(engine::Vector2 direction) override { Record("SetDirection", direction); }
  // Every marker lies at the view itself.
  engine::Vector2 GetEjectMarker(const std::string&) const override { return Position(); }
};

// Adds nothing of its own: it makes the shared base usable where an IPowerupDisplay is asked for.
class FakePowerupDisplay final : public FakeDisplay, public IPowerupDisplay {
 public:
  using FakeDisplay::FakeDisplay;
};

// Of everything set here only the radius can be read back, so only it is stored. The overlays are
// independent notes: SetSprite with shielded true causes no SetShieldActive entry.
class FakePombleDisplay final : public FakeDisplay, public IPombleDisplay {
 public:
  using FakeDisplay::FakeDisplay;

  // False also for views made by CreateDozeDisplay: headless, a doze has an ordinary view.
  bool IsDoze() const override { return false; }
  float Radius() const override { return radius_; }
  void SetRadius(float value) override;
  void SetPowerUpActive(bool active) override { Record("SetPowerUpActive", active); }
  void SetPowerUpIcon(PowerUpType type) override { Record("SetPowerUpIcon", type); }
  void SetMiniPowerUpActive(bool active) override { Record("SetMiniPowerUpActive", active); }
  void SetMiniPowerUpIcon(PowerUpType type) override { Record("SetMiniPowerUpIcon", type); }
  void SetDamageBuffActive(bool active) override { Record("SetDamageBuffActive", active); }
  void SetHexActive(bool active) override { Record("SetHexActive", active); }
  void SetFireActive(bool active) override { Record("SetFireActive", active); }
  void SetStunActive(bool active) override { Record("SetStunActive", active); }
  void SetShieldActive(bool active) override { Record("SetShieldActive", active); }
  // Nothing blends in a headless view, so immediate changes only what is noted.
  void SetCamoActive(bool active, bool immediate) override { Record("SetCamoActive", active, immediate); }
  void SetIceActive(bool active, bool immediate) override { Record("SetIceActive", active, immediate); }
  void SetIceV2Active(bool active) override { Record("SetIceV2Active", active); }
  void SetGlueActive(bool active, bool isV2, bool regrow) override { Record("SetGlueActive", active, isV2, regrow); }
  void SetSprite(IDisplayFactory* factory, PombleType type, bool regrow, bool fortified, bool camo, bool shielded,
                 std::int32_t damageStage) override;

 private:
  // Stays 0 until SetRadius is called.
  float radius_ = 0.0f;
};

}  // namespace Quorbit
