#pragma once
// Turns its object about the z axis at a steady rate in scaled time.
#include "engine/scene/Behaviour.h"

namespace engine {

class Rotator : public Behaviour {
 public:
  float degreesPerSecond() const { return degreesPerSecond_; }
  void SetDegreesPerSecond(float v) { degreesPerSecond_ = v; }

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 protected:
  void Update() override;

 private:
  float degreesPerSecond_ = 90.0f;
};

}  // namespace engine
