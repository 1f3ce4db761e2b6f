#pragma once
// One canister of the canister popup: the widgets it drives and the state it last showed.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"

namespace engine {
class Animator;
class Image;
class Material;
class Text;
}  // namespace engine

namespace Quorbit {

// The state a canister last showed, so that each animator trigger fires only on a change.
enum class ContainerState : std::int32_t { NONE = 0, IDLE = 1, GENERATING = 2, COLLECTABLE = 3, LOCKED = 4 };

const char* ContainerStateName(ContainerState state);

struct PombletoniumContainer {
  engine::Ref<engine::Animator> pombletoniumAnimator;  // "Container"
  engine::Ref<engine::Text> pombletoniumCount;         // "PombletoniumCount"
  engine::Ref<engine::Image> pombletoniumFillAmount;   // "FillColour"
  engine::Ref<engine::Text> pombletoniumTimer;         // "Timer"
  engine::Ref<engine::Text> pombletoniumSkipCost;      // "Cost"
  // The fill image's own copy of its material: "Fill" and "WaveAmplitude" per canister.
  std::shared_ptr<engine::Material> fillMaterial;
  // What the texts last showed, so that a frame that changes nothing builds no text (-1: none).
  std::int32_t shownFill = -1;
  std::int64_t shownTimerSeconds = -1;
  std::int32_t shownCost = -1;
};

}  // namespace Quorbit
