#pragma once
// One target of a level file. In the document it takes the compact form of
// DataEncoder::PombleDataConverter ("pos", a packed "data" integer and an optional "animDef").
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector2.h"
#include "src/level/AnimationDefinition.h"
#include "src/model/PombleType.h"
#include "src/model/PowerUpType.h"

namespace Quorbit {

struct PombleData {
  engine::Vector2 position;  // level units; the level shifts y at load
  PombleType type = PombleType::Red;
  bool camo = false;
  bool regrow = false;
  bool fortified = false;
  bool shielded = false;
  PowerUpType containedPowerUp = PowerUpType::None;
  std::optional<AnimationDefinition> animationDefinition;

  PombleData Clone() const { return *this; }
};

void to_json(nlohmann::ordered_json& j, const PombleData& pomble);

}  // namespace Quorbit
