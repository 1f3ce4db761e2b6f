#pragma once
// A demonstration of the collision grid: a thousand dots bounce inside the screen and a capsule
// that follows the pointer paints the dots it touches.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "src/foundation/ICollidable.h"
#include "src/foundation/SpatialPartitionGrid.h"

namespace Quorbit {

class GridTest : public engine::Behaviour {
 public:
  static constexpr float TestCount = 1000.0f;
  static constexpr float TestRadius = 50.0f;
  static constexpr float TestSpeed = 1000.0f;
  static inline const engine::Color MouseColour{0.0f, 1.0f, 0.0f, 0.3f};
  static inline const engine::Color NoCollisionColor{1.0f, 1.0f, 1.0f, 0.3f};
  static inline const engine::Color CollisionColor{1.0f, 0.0f, 0.0f, 0.3f};

  class Dot : public ICollidable {
   public:
    float Radius() const override { return radius; }
    engine::Vector2 Position() const override { return position; }
    bool CanCollide() const override { return true; }
    std::int32_t CollisionId() const override { return collisionId; }

    float radius = TestRadius;
    engine::Vector2 position;
    engine::Vector2 velocity;
    engine::Color Colour = NoCollisionColor;
    std::int32_t collisionId = 0;
  };

  // The set-up of Start for a screen of w x h pixels; `seed` for the dots' generator.
  void Setup(int w, int h, std::int32_t seed);
  // One frame: dots move and bounce, the capsule at the pointer (in pixels) paints its hits.
  void Step(float dt, engine::Vector2 pointerPixels);
  void Draw() const;
  // The capsule's ends of the last step.
  engine::Vector2 capsuleA, capsuleB;

  engine::Rect screenRect;
  std::unique_ptr<SpatialPartitionGrid<Dot>> grid;
  std::vector<std::unique_ptr<Dot>> dots;
  float mouseRotation = 0.0f;
  float mouseRadius = 50.0f;

 protected:
  void Start() override;
  void Update() override;
};

void RegisterDebugComponents();

}  // namespace Quorbit
