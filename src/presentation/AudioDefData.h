#pragma once
// One sound effect with its playing options, as a data asset. Obstacles and behaviour models
// refer to these by address; Sound::PlayFromAudioDef plays one.
//
// Asset form: { "$type": "AudioDefData", "soundId": <Sound::Fx number>, "volume": 1,
//               "looping": false, "delay": 0, "trackNumber": -1, "limitTimer": 0 }
// Members left out keep their defaults; a member of the wrong JSON type, an unknown sound id or a
// different "$type" is an error (std::invalid_argument naming the member).
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "src/presentation/Sound.h"

namespace Quorbit {

struct AudioDefData {
  static constexpr const char* TYPE_NAME = "AudioDefData";

  Sound::Fx soundId = Sound::Fx::None;
  float volume = 1.0f;
  bool looping = false;
  float delay = 0.0f;             // seconds
  std::int32_t trackNumber = -1;  // -1 picks a random clip
  std::int32_t limitTimer = 0;    // the limiter's replay wait
};

void from_json(const nlohmann::json& j, AudioDefData& data);
void to_json(nlohmann::json& j, const AudioDefData& data);

}  // namespace Quorbit
