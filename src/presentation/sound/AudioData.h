#pragma once
// Which clips the sound service plays for each effect and track, as data assets.
//
// AudioData:     { "$type": "AudioData", "soundId": <Sound::Fx number>, "musicId": <Sound::Music
//                  number>, "audioClips": ["<clip address>", ...] }
// AudioDataList: { "$type": "AudioDataList", "soundData": ["<AudioData address>", ...],
//                  "musicData": ["<AudioData address>", ...], "inGameMusicIds": [<Music number>, ...] }
//
// A sound-list entry describes the effect soundId, a music-list entry the track musicId; several
// clips give the random choice. Members left out keep their defaults. An id outside its
// enumeration, a member of the wrong type, or an address that does not resolve fails the load,
// naming the member and the address.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/assets/AssetReader.h"
#include "src/presentation/Sound.h"

namespace engine {
class AudioClip;
}

namespace Quorbit {

class AudioData : public engine::ScriptableObject {
 public:
  static constexpr const char* TYPE_NAME = "AudioData";

  Sound::Fx soundId = Sound::Fx::None;
  Sound::Music musicId = Sound::Music::None;
  std::vector<std::shared_ptr<engine::AudioClip>> audioClips;

  static std::shared_ptr<AudioData> FromJson(const nlohmann::json& j);
};

class AudioDataList : public engine::ScriptableObject {
 public:
  static constexpr const char* TYPE_NAME = "AudioDataList";

  std::vector<std::shared_ptr<AudioData>> soundData;
  std::vector<std::shared_ptr<AudioData>> musicData;
  std::vector<Sound::Music> inGameMusicIds;  // the playlist, in playing order

  static std::shared_ptr<AudioDataList> FromJson(const nlohmann::json& j);
};

// Adds AudioData and AudioDataList to the store's data-asset registry (idempotent).
void RegisterAudioDataAssets();

}  // namespace Quorbit
