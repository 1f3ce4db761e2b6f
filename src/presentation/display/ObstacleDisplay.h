#pragma once
// The scene view of an obstacle: its material sprite on the child "Image", a burning overlay on
// the child "FireEffect" and the damage taken shown by the animator on its own object.
#include "engine/core/Object.h"
#include "src/presentation/IObstacleDisplay.h"
#include "src/presentation/display/Display.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace Quorbit {

class ObstacleDisplay : public Display, public IObstacleDisplay {
 public:
  ObstacleDisplay() = default;
  ObstacleDisplay(const ObstacleDisplay& other) : IDisplay(), Display(other), IObstacleDisplay() {}

  void SetFireActive(bool active) override;
  void SetSprite(ObstacleType type) override;
  // Written to the animator's integer "Damage"; nothing without an animator.
  void SetDamageState(std::int32_t damagePercent) override;

  engine::SpriteRenderer* image() const { return image_.Get(); }
  engine::SpriteRenderer* fireImage() const { return fireImage_.Get(); }

 protected:
  void Awake() override;

 private:
  // The parts are found once; a view used before it woke (a detached copy) looks them up then.
  void FindParts();

  bool found_ = false;
  engine::Ref<engine::SpriteRenderer> image_;
  engine::Ref<engine::SpriteRenderer> fireImage_;
  engine::Ref<engine::Animator> damageAnimator_;
};

}  // namespace Quorbit
