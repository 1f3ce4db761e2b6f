#pragma once
// Adapts the canvas scaler on its object to the screen's shape when started: the reference
// resolution from `reference`, and matching width for 16:9 or taller and for shapes between 4:3
// and 14:9, height otherwise. Scene field: "reference" ([x, y] or [x, y, z]).
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Quorbit {

class CanvasRatioMatch : public engine::Behaviour {
 public:
  // The match value for a screen ratio (height / width).
  static float MatchFor(float ratio);
  void Apply(float ratio);

  engine::Vector3 reference{1215.0f, 2160.0f, 0.0f};

  void ReadFields(engine::FieldReader& in) override;

 protected:
  void Start() override;
};

// Adds the shell's components to the scene-file registry (idempotent).
void RegisterShellComponents();

}  // namespace Quorbit
