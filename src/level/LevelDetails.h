#pragma once
// The level settings of a scene built in the editor, with the meanings of the level file's
// members of the same names. The simulation reads the level file, never this component.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "src/model/VirezeType.h"

namespace Quorbit {

class LevelDetails : public engine::Component {
 public:
  bool timedLevel = false;
  std::int32_t numberOfAttempts = 0;
  float redereRcale = 0.0f;
  std::vector<VirezeType> allowedVirezes;

  // Scene files name the fields as above; allowedVirezes is a list of the kinds' numbers.
  void ReadFields(engine::FieldReader& in) override;
  void WriteFields(engine::FieldWriter& out) const override;
};

// Registers LevelDetails, CirclePath and LinePath for scene files; the app calls it at start-up
// beside the engine's own registrations.
void RegisterLevelComponents();

}  // namespace Quorbit
