#pragma once
// A flickering bolt between two transforms, drawn every frame into a line renderer: it bows
// sideways more and more during each arc period and snaps back, with a sine ripple and a jitter
// that are re-drawn every switch period and fade out towards both ends.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class FieldReader;
class LineRenderer;
class ObjectRemap;
class Transform;
}  // namespace engine

namespace Quorbit {

class LightningEffect : public engine::Behaviour {
 public:
  engine::Ref<engine::LineRenderer> lineRenderer;
  engine::Ref<engine::Transform> startPos;
  engine::Ref<engine::Transform> endPos;
  int pointsInLine = 20;
  float arcResetTime = 0.5f;
  float arcResetTimeRandom = 0.03f;
  float arcStrengh = 0.5f;
  float sinWaveLength = 6.2831855f;
  float sinWaveStrength = 0.3f;
  float sinSwitchTime = 0.25f;
  float sinSwitchTimeRandom = 0.02f;
  float randomnessStrength = 0.15f;
  float edgeDampningPerc = 0.4f;

  // One frame of the bolt; Update calls it with the frame time.
  void Step(float deltaTime);
  const std::vector<engine::Vector3>& points() const { return linePoss_; }

  void ReadFields(engine::FieldReader& in) override;
  void RemapReferences(const engine::ObjectRemap& map) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Allocate();

  std::vector<engine::Vector3> linePoss_;
  std::vector<engine::Vector2> randomness_;
  float arcTimer_ = 0.0f;
  float sinOffset_ = 0.0f;
  float sinOffsetTimer_ = 0.0f;
};

}  // namespace Quorbit
