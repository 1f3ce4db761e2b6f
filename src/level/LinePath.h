#pragma once
// Moves an object along a line segment. An engine component kept for scenes built in the editor;
// the level simulation does not use it.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "src/level/PathTravelType.h"

namespace Quorbit {

class LinePath : public engine::Component {
 public:
  engine::Vector3 startPoint;
  engine::Vector3 endPoint;
  float startAmount = 0.0f;  // fraction of the way at time 0
  float currentTime = 0.0f;
  float speed = 0.0f;  // lengths per second
  PathTravelType travelType{};  // 0 until set: the path stays at its start

  void Init() { currentTime = 0.0f; }
  // Advances the time and answers the point reached.
  engine::Vector3 GetPathPosition(float deltaTime);

  // Scene files name the fields as above; travelType is its number.
  void ReadFields(engine::FieldReader& in) override;
  void WriteFields(engine::FieldWriter& out) const override;
};

// The settings of a line path, from older scenes.
struct LinePathData {
  engine::Vector3 startPoint;
  engine::Vector3 endPoint;
  float startAmount = 0.0f;
  float speed = 0.0f;
  PathTravelType type{};
};

}  // namespace Quorbit
