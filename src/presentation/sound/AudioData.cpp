/*
 * Turns JSON into the sound data assets and checks it on the way. Each FromJson first requires the
 * matching type name, then reads ids and references through the shared helpers, which throw on bad
 * input, so a caller gets a complete object or an exception. Loading a list also loads the
 * AudioData entries it names, and through them their clips, which is why both types must be
 * registered before a list is loaded.
 */
#include "src/presentation/sound/AudioData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/DataAssets.h"
#include "engine/audio/AudioClip.h"
#include "src/presentation/DataAssetJson.h"

namespace Quorbit {

namespace {

[[noreturn]] void Bad(std::string_view what) { throw std::invalid_argument(std::string(what)); }

// A missing member reads as 0. The check makes the callers' casts to an enumeration valid: with a
// count of 5, ids 0 to 4 pass while -1 and 5 throw.
std::int32_t ReadId(const nlohmann::json& j, const char* key, std::int32_t count) {
  const std::int32_t id = DataAssetJson::ReadInt(j, key, 0);
  if (id < 0 || id >= count) Bad("\"" + std::string(key) + "\" " + std::to_string(id) + " is out of range");
  return id;
}

// The member as an array (absent or null: none); anything else is a type error naming it.
const nlohmann::json* ArrayMember(const nlohmann::json& j, const char* key) {
  // The result points into j, so it may be used only while j is alive. Null means there is nothing
  // to read, which is not an error.
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return nullptr;
  if (!it->is_array()) Bad("\"" + std::string(key) + "\" must be an array");
  return &*it;
}

// Each element is an address; an empty one refers to nothing and is skipped.
template <typename T>
std::vector<std::shared_ptr<T>> ReadReferences(const nlohmann::json& j, const char* key) {
  std::vector<std::shared_ptr<T>> out;
  const nlohmann::json* items = ArrayMember(j, key);
  if (!items) return out;
  for (std::size_t i = 0; i < items->size(); ++i) {
    const auto& item = (*items)[i];
    // Positions in messages are those of the JSON array, not of the result. For ["a", "", null,
    // "b"] the result holds two entries, yet a failure on "b" is reported at [3].
    const std::string where = "\"" + std::string(key) + "\"[" + std::to_string(i) + "]";
    if (item.is_null()) continue;
    if (!item.is_string()) Bad(where + " must be an address");
    const std::string address = item.get<std::string>();
    if (address.empty()) continue;
    try {
      out.push_back(engine::AssetStore::LoadNow<T>(address));
    } catch (const std::exception& e) {
      // The cause is rethrown with member, index and address in front, so a failing clip can be
      // traced through the entry that names it.
      Bad(where + " \"" + address + "\": " + e.what());
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<AudioData> AudioData::FromJson(const nlohmann::json& j) {
  DataAssetJson::RequireType(j, TYPE_NAME);
  auto data = std::make_shared<AudioData>();
  // Both ids are checked whichever kind of entry this is, so a music entry with a bad soundId
  // fails too.
  data->soundId = static_cast<Sound::Fx>(ReadId(j, "soundId", Sound::kFxCount));
  data->musicId = static_cast<Sound::Music>(ReadId(j, "musicId", Sound::kMusicCount));
  data->audioClips = ReadReferences<engine::AudioClip>(j, "audioClips");
  return data;
}

std::shared_ptr<AudioDataList> AudioDataList::FromJson(const nlohmann::json& j) {
  DataAssetJson::RequireType(j, TYPE_NAME);
  auto list = std::make_shared<AudioDataList>();
  list->soundData = ReadReferences<AudioData>(j, "soundData");
  list->musicData = ReadReferences<AudioData>(j, "musicData");
  if (const nlohmann::json* ids = ArrayMember(j, "inGameMusicIds")) {
    for (std::size_t i = 0; i < ids->size(); ++i) {
      const auto& v = (*ids)[i];
      const std::string where = "\"inGameMusicIds\"[" + std::to_string(i) + "]";
      // Entries are strict here: null is an error, not skipped as in the reference arrays, and 3.0
      // is refused because it is stored as a float.
      if (!v.is_number_integer()) Bad(where + " must be an integer");
      // Read as 64 bits so that the range check sees the real value; narrowed to 32 bits first,
      // 4294967296 would turn into 0 and pass.
      const auto id = v.get<std::int64_t>();
      if (id < 0 || id >= Sound::kMusicCount) Bad(where + " " + std::to_string(id) + " is out of range");
      // Order and repeats are kept, so a track listed twice appears twice in the playlist.
      list->inGameMusicIds.push_back(static_cast<Sound::Music>(id));
    }
  }
  return list;
}

void RegisterAudioDataAssets() {
  // Each type is tested separately, so a repeated call, or one made when just one of them is
  // registered, adds only what is absent.
  if (!engine::DataAssetRegistry::IsRegistered(AudioData::TYPE_NAME))
    engine::DataAssetRegistry::Register<AudioData>(AudioData::TYPE_NAME,
                                                   [](const nlohmann::json& j) { return AudioData::FromJson(j); });
  if (!engine::DataAssetRegistry::IsRegistered(AudioDataList::TYPE_NAME))
    engine::DataAssetRegistry::Register<AudioDataList>(
        AudioDataList::TYPE_NAME, [](const nlohmann::json& j) { return AudioDataList::FromJson(j); });
}

}  // namespace Quorbit
