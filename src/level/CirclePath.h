#pragma once
// Moves an object around a circle. An engine component kept for scenes built in the editor;
// the level simulation does not use it.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "src/level/PathTravelType.h"

namespace Quorbit {

class CirclePath : public engine::Component {
 public:
  engine::Vector3 centerPoint;
  float radius = 0.0f;
  float startAmount = 0.0f;  // fraction of the circle at time 0
  float currentTime = 0.0f;
  bool counterClockwise = false;  // negates the angle
  float speed = 0.0f;             // circles per second
  PathTravelType travelType{};  // 0 until set: the path stays at its start

  void Init() { currentTime = 0.0f; }
  // Advances the time and answers the point reached (z is 0).
  engine::Vector3 GetPathPosition(float deltaTime);

  // Scene files name the fields as above; travelType is its number.
  void ReadFields(engine::FieldReader& in) override;
  void WriteFields(engine::FieldWriter& out) const override;
};

// The settings of a circle path, from older scenes.
struct CirclePathData {
  engine::Vector3 centerPoint;
  float radius = 0.0f;
  float startAmount = 0.0f;
  bool counterClockwise = false;
  float speed = 0.0f;
  PathTravelType type{};
};

}  // namespace Quorbit
