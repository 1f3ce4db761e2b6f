#pragma once
// A pomble's in-place movement pattern: a fixed offset plus an optional periodic signal per axis.
// The pomble's drawn and colliding position is its home position plus Evaluate(animation time).
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector2.h"
#include "src/level/PombleAnimationAxisData.h"

namespace Quorbit {

struct AnimationDefinition {
  engine::Vector2 offset;
  std::optional<PombleAnimationAxisData> xAnimation;
  std::optional<PombleAnimationAxisData> yAnimation;
  float speed = 10.0f;  // 10 plays at the recorded rate, 20 twice as fast

  engine::Vector2 Evaluate(float time) const;
  AnimationDefinition Clone() const { return *this; }
};

void to_json(nlohmann::ordered_json& j, const AnimationDefinition& definition);

}  // namespace Quorbit
