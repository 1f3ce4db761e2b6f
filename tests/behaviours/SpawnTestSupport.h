/*
 * Records how spawned projectiles were fired and provides a simple projectile view. FireCatcher
 * remembers its projectile at Init, and its Fire appends a FiredShot to the one list behind
 * FiredShots. Tests trigger a spawner, then read that list; they have to clear it between cases,
 * since nothing here empties it. MarkerDisplay answers eject marker lookups and keeps the
 * animation triggers it receives.
 */
#pragma once
// What the spawning and effect tests share: a behaviour that notes how each spawned projectile
// was fired, and a projectile view with named eject markers.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "src/level/BehaviourModel.h"
#include "src/level/Entity.h"
#include "src/level/MBBehaviour.h"
#include "src/presentation/IProjectileDisplay.h"

namespace Quorbit::behaviourtest {

// The vectors are copies taken at Fire, while target and parent are borrowed pointers, good only
// as long as their owners live.
struct FiredShot {
  engine::Vector2 position;
  engine::Vector2 direction;
  engine::Vector2 targetPos;
  LevelEntity* target = nullptr;
  std::int32_t index = 0;
  Entity* parent = nullptr;
};

// An inline function's static is one object for the whole program, so shots left over from one
// test would show up in the next.
inline std::vector<FiredShot>& FiredShots() {
  static std::vector<FiredShot> shots;
  return shots;
}

class FireCatcher : public MBBehaviour {
 public:
  // Init has to run before Fire, which reads position, index and parent through this pointer.
  void Init(Level*, Entity* projectile, const IBehaviourModel*) override { entity_ = projectile; }
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override {
    FiredShots().push_back({entity_->Position(), direction, targetPos, targetPomble, entity_->Index(), entity_->Parent()});
  }

 private:
  Entity* entity_ = nullptr;
};
class FireCatcherModel : public BehaviourModel<FireCatcher> {};

// Markers by name; any other name answers the view's own position, as the scene view does.
class MarkerDisplay final : public IProjectileDisplay {
 public:
  std::map<std::string, engine::Vector2> markers;
  std::vector<std::string> triggers;

  bool Active() const override { return true; }
  void SetActive(bool) override {}
  engine::Vector2 Position() const override { return position_; }
  void SetPosition(engine::Vector2 value) override { position_ = value; }
  void SetScale(float) override {}
  engine::Quaternion Rotation() const override { return {}; }
  void SetRotation(const engine::Quaternion&) override {}
  float Depth() const override { return 0.0f; }
  void SetDepth(float) override {}
  void Destroy() override {}
  void SetTrigger(const std::string&) override {}
  void Init(const ObjectTemplate&, float, const ObjectTemplate&, const std::string&) override {}
  void TriggerAnimation(const std::string& name) override { triggers.push_back(name); }
  void SetDirection(engine::Vector2) override {}
  engine::Vector2 GetEjectMarker(const std::string& key) const override {
    const auto it = markers.find(key);
    return it == markers.end() ? position_ : it->second;
  }

 private:
  engine::Vector2 position_;
};

}  // namespace Quorbit::behaviourtest
