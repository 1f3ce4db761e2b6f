#pragma once
// One periodic signal of a pomble's in-place movement (one axis of an AnimationDefinition).
#include <nlohmann/json_fwd.hpp>

#include "src/presentation/Waveforms.h"

namespace Quorbit {

struct PombleAnimationAxisData {
  float duration = 0.0f;      // seconds per period
  float amplitude = 0.0f;     // level units at signal value 1
  float phase = 0.0f;         // shift in periods
  bool reverse = false;       // run backwards and mirrored
  float signalOffset = 0.0f;  // added to the signal before scaling
  Waveform waveform = Waveform::Sine;

  // The displacement at `time` seconds. A duration of 0 (or one so small that the period count
  // overflows) gives no movement rather than infinite or NaN positions.
  float Evaluate(float time) const;
  PombleAnimationAxisData Clone() const { return *this; }
};

void to_json(nlohmann::ordered_json& j, const PombleAnimationAxisData& axis);

}  // namespace Quorbit
