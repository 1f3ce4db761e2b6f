#pragma once
// The scene side of IDisplay: a component on a view's root that caches what it last wrote, so
// the simulation can read positions back without touching the transform, and repeated writes
// of the same value cost nothing.
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "src/presentation/IDisplay.h"

namespace engine {
class Transform;
}

namespace Quorbit {

class Display : public engine::Behaviour, public virtual IDisplay {
 public:
  Display() = default;
  Display(const Display& other);

  bool Active() const override { return cachedActive_; }
  void SetActive(bool value) override;
  engine::Vector2 Position() const override { return cachedPos_; }
  void SetPosition(engine::Vector2 value) override;
  void SetScale(float value) override;
  float Scale() const { return cachedScale_; }
  engine::Quaternion Rotation() const override { return cachedRotation_; }
  void SetRotation(const engine::Quaternion& value) override;
  float Depth() const override { return cachedDepth_; }
  void SetDepth(float value) override;
  void Destroy() override;
  void SetTrigger(const std::string& name) override;

  engine::Transform* CachedTransform() const { return cachedTransform_; }

 protected:
  // Takes the cache from the transform; views that extend it call this first.
  void Awake() override;
  // Awake runs only in a scene; a view made on a detached template or read before it woke
  // still needs its cache, so every accessor path goes through here once.
  void EnsureCached();

 private:
  engine::Transform* cachedTransform_ = nullptr;
  bool cached_ = false;
  bool cachedActive_ = false;
  engine::Vector2 cachedPos_;
  float cachedScale_ = 1.0f;
  engine::Quaternion cachedRotation_ = engine::Quaternion::identity();
  float cachedDepth_ = 0.0f;
};

}  // namespace Quorbit
