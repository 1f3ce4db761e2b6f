/*
 * Evaluates one periodic movement signal and converts its settings to and from JSON, where writer
 * and reader must keep the same six keys.
 */
#include "src/level/PombleAnimationAxisData.h"

#include <cmath>

#include "src/level/DataEncoderJson.h"

namespace Quorbit {

float PombleAnimationAxisData::Evaluate(float time) const {
  if (duration == 0.0f) return 0.0f;
  const float periods = 1.0f / duration * time;
  // Catches a tiny duration whose inverse overflows, including infinity times a time of 0, which
  // is NaN.
  if (!std::isfinite(periods)) return 0.0f;
  if (!reverse) return (Waveforms::Get(periods + phase, waveform) + signalOffset) * amplitude;
  // The offset is mirrored too: signal 0, offset 0.5 and amplitude 10 give -5 here and 5 forwards.
  return -((Waveforms::Get(periods - phase, waveform) + signalOffset) * amplitude);
}

void to_json(nlohmann::ordered_json& j, const PombleAnimationAxisData& axis) {
  j = nlohmann::ordered_json::object();
  j["duration"] = JsonFloat(axis.duration);
  j["amplitude"] = JsonFloat(axis.amplitude);
  j["phase"] = JsonFloat(axis.phase);
  j["reverse"] = axis.reverse;
  j["signalOffset"] = JsonFloat(axis.signalOffset);
  j["waveform"] = axis.waveform;
}

void ReadJson(const nlohmann::json& value, const JsonPath& path, PombleAnimationAxisData& out) {
  const nlohmann::json& object = RequireJsonObject(value, path);
  // Filled separately, so out changes only once every member has been read.
  PombleAnimationAxisData axis;
  ReadJsonMember(object, path, "duration", axis.duration);
  ReadJsonMember(object, path, "amplitude", axis.amplitude);
  ReadJsonMember(object, path, "phase", axis.phase);
  ReadJsonMember(object, path, "reverse", axis.reverse);
  ReadJsonMember(object, path, "signalOffset", axis.signalOffset);
  ReadJsonMember(object, path, "waveform", axis.waveform);
  out = axis;
}

}  // namespace Quorbit
