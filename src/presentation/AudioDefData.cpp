/*
 * Converts a sound definition from and to its JSON form; reading checks each member and falls back
 * to the struct's defaults, while writing puts out every member.
 */
#include "src/presentation/AudioDefData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "src/presentation/DataAssetJson.h"

namespace Quorbit {

// Fills a local copy and assigns it last, so a member that throws leaves the caller's data
// unchanged.
void from_json(const nlohmann::json& j, AudioDefData& data) {
  DataAssetJson::RequireType(j, AudioDefData::TYPE_NAME);
  AudioDefData out;
  const std::int32_t id = DataAssetJson::ReadInt(j, "soundId", static_cast<std::int32_t>(out.soundId));
  // Checked before the cast, as a number outside the enumeration would otherwise pass unnoticed.
  // EarthRumble is the highest id accepted, so this bound must move if an effect is added after
  // it.
  if (id < 0 || id > static_cast<std::int32_t>(Sound::Fx::EarthRumble)) {
    throw std::invalid_argument("AudioDefData: \"soundId\" " + std::to_string(id) + " is not a sound effect");
  }
  out.soundId = static_cast<Sound::Fx>(id);
  out.volume = DataAssetJson::ReadFloat(j, "volume", out.volume);
  out.looping = DataAssetJson::ReadBool(j, "looping", out.looping);
  out.delay = DataAssetJson::ReadFloat(j, "delay", out.delay);
  out.trackNumber = DataAssetJson::ReadInt(j, "trackNumber", out.trackNumber);
  out.limitTimer = DataAssetJson::ReadInt(j, "limitTimer", out.limitTimer);
  data = out;
}

void to_json(nlohmann::json& j, const AudioDefData& data) {
  j = nlohmann::json{{"$type", AudioDefData::TYPE_NAME},
                     {"soundId", static_cast<std::int32_t>(data.soundId)},
                     {"volume", data.volume},
                     {"looping", data.looping},
                     {"delay", data.delay},
                     {"trackNumber", data.trackNumber},
                     {"limitTimer", data.limitTimer}};
}

}  // namespace Quorbit
