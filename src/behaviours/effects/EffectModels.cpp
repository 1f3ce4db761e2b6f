// The asset form of the effect, sound and trail models. Effect and line templates are addresses
// (a scene level's factory loads them into the models, LoadoutAssetLoader::LoadTemplates); a sound
// definition is the address of an AudioDefData asset, read when the model is read, so a missing
// or malformed definition fails the projectile loadout that names it instead of playing silence.
#include <exception>
#include <stdexcept>

#include "engine/assets/JsonAssets.h"
#include "src/behaviours/ModelFields.h"
#include "src/behaviours/effects/EffectBehaviours.h"
#include "src/presentation/AudioDefData.h"

namespace Quorbit {

namespace {
constexpr std::int32_t DISPLAY_LAYERS = 5;

template <class M>
void RegisterSound(const char* name) {
  static const std::string key = "audioDefData";
  ModelFields<M>(name)
      .Custom(
          [](M& m, const nlohmann::json& j) {
            m.audioDefDataAddress = DataAssetJson::ReadString(j, key, "");
            m.audioDefData.reset();
            if (m.audioDefDataAddress.empty()) return;
            try {
              auto def = std::make_shared<AudioDefData>();
              engine::Assets::LoadJson(m.audioDefDataAddress).get_to(*def);
              m.audioDefData = std::move(def);
            } catch (const std::exception& e) {
              throw std::invalid_argument("\"" + key + "\": \"" + m.audioDefDataAddress + "\": " + e.what());
            }
          },
          [](const M& m, nlohmann::json& j) { j[key] = m.audioDefDataAddress; })
      .Register();
}
}  // namespace

void RegisterEffectModels() {
  using M1 = PlayEffectOnHitModel;
  ModelFields<M1>("PlayEffectOnHitModel")
      .Template("effectPrefab", &M1::effectPrefab, &M1::effectPrefabAddress)
      .Bool("useEntityPosition", &M1::useEntityPosition)
      .Bool("useParentRotation", &M1::useParentRotation)
      .Float("delay", &M1::delay)
      .String("ejectPoint", &M1::ejectPoint)
      .Register();
  using M2 = PlayEffectOnSpawnModel;
  ModelFields<M2>("PlayEffectOnSpawnModel")
      .Template("effectPrefab", &M2::effectPrefab, &M2::effectPrefabAddress)
      .Float("delay", &M2::delay)
      .String("ejectPoint", &M2::ejectPoint)
      .Register();
  using M3 = PlayEffectOnExpireModel;
  ModelFields<M3>("PlayEffectOnExpireModel")
      .Template("effectPrefab", &M3::effectPrefab, &M3::effectPrefabAddress)
      .String("ejectPoint", &M3::ejectPoint)
      .Register();
  using M4 = PlayEffectAfterSecondsModel;
  ModelFields<M4>("PlayEffectAfterSecondsModel")
      .Template("effectPrefab", &M4::effectPrefab, &M4::effectPrefabAddress)
      .Float("spawnInterval", &M4::spawnInterval)
      .Bool("repeat", &M4::repeat)
      .Float("delay", &M4::delay)
      .String("ejectPoint", &M4::ejectPoint)
      .Register();
  RegisterSound<PlaySoundOnHitModel>("PlaySoundOnHitModel");
  RegisterSound<PlaySoundOnSpawnModel>("PlaySoundOnSpawnModel");
  RegisterSound<PlaySoundOnExpireModel>("PlaySoundOnExpireModel");
  using M5 = LineTrailModel;
  ModelFields<M5>("LineTrailModel")
      .Template("trailPrefab", &M5::trailPrefab, &M5::trailPrefabAddress)
      .Enum("lineDisplayLayer", &M5::lineDisplayLayer, DISPLAY_LAYERS)
      .Register();
}

}  // namespace Quorbit
