/*
 * Connects sound data and animation events to scene objects. The two data scripts read an address
 * from the scene, load what it refers to and write the same address back, while AnimationAudio
 * turns named animation events into sound calls. RegisterSoundComponents has to run before a scene
 * using these components is read, as it makes their type names and the sound data assets known.
 */
#include "src/presentation/sound/AudioComponents.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Assets.h"
#include "engine/assets/JsonAssets.h"
#include "engine/audio/Audio.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/ObjectRemap.h"
#include "src/presentation/sound/AudioData.h"

namespace Quorbit {

void AudioDataScript::ReadFields(engine::FieldReader& in) {
  std::string address;
  if (!in.Read("audioDataList", address)) return;
  // The address is kept even if loading fails below, because WriteFields writes it rather than the
  // loaded list. The old list is dropped first, so neither a failure nor an empty address leaves
  // the previous data in place.
  address_ = address;
  audioDataList = nullptr;
  if (address.empty()) return;
  try {
    audioDataList = engine::AssetStore::LoadNow<AudioDataList>(address);
  } catch (const std::exception& e) {
    in.FailMember("audioDataList", "\"" + address + "\": " + e.what());
  }
}

void AudioDataScript::WriteFields(engine::FieldWriter& out) const { out.Write("audioDataList", address_); }

void AudioPrefabScript::ReadFields(engine::FieldReader& in) {
  std::string address;
  if (!in.Read("audioDefData", address)) return;
  address_ = address;
  audioDefData = nullptr;
  if (address.empty()) return;
  try {
    // Unlike the sound lists, the definition is parsed from JSON for this component alone, then
    // held as const so that users of the script cannot alter it.
    auto def = std::make_shared<AudioDefData>(engine::Assets::LoadJson(address).get<AudioDefData>());
    audioDefData = std::move(def);
  } catch (const std::exception& e) {
    in.FailMember("audioDefData", "\"" + address + "\": " + e.what());
  }
}

void AudioPrefabScript::WriteFields(engine::FieldWriter& out) const { out.Write("audioDefData", address_); }

AnimationAudio::AnimationAudio() {
  // These strings must match the function names in the animation events. PlaySound goes through a
  // wrapper because its effect number has to be taken from the event.
  RegisterAnimationEvent("PlaySound", &AnimationAudio::OnPlaySoundEvent);
  RegisterAnimationEvent("PlaySoundNoInit", &AnimationAudio::PlaySoundNoInit);
}

// No events are registered here, so a copy's handlers come from the AnimationEventReceiver base.
// The source reference still points to the original's source until RemapReferences redirects it.
AnimationAudio::AnimationAudio(const AnimationAudio& other)
    : engine::Behaviour(other), engine::AnimationEventReceiver(other), audioSource(other.audioSource) {}

void AnimationAudio::PlaySound(Sound::Fx soundId) {
  Sound::Play(soundId, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 0);
}

void AnimationAudio::PlaySoundNoInit() {
  engine::AudioSource* source = audioSource.Get();
  if (!source) return;
  // Mute and volume are read afresh for each play and set before it starts, so the sound begins at
  // the player's current settings.
  source->SetMute(Sound::SoundMuted());
  source->SetVolume(Sound::SoundVolume());
  source->Play();
}

void AnimationAudio::OnPlaySoundEvent(const engine::AnimationEvent& e) {
  // An event argument outside the enumeration names no effect.
  if (e.intParameter < 0 || e.intParameter >= Sound::kFxCount) return;
  PlaySound(static_cast<Sound::Fx>(e.intParameter));
}

void AnimationAudio::ReadFields(engine::FieldReader& in) { in.ReadComponent("audioSource", audioSource); }

void AnimationAudio::WriteFields(engine::FieldWriter& out) const { out.WriteComponent("audioSource", audioSource); }

// Lets the map replace the reference carried over by the copy constructor.
void AnimationAudio::RemapReferences(const engine::ObjectRemap& map) { map.Remap(audioSource); }

void RegisterSoundComponents() {
  engine::Audio::RegisterComponents();
  engine::ComponentRegistry::Register<AudioDataScript>("AudioDataScript");
  engine::ComponentRegistry::Register<AudioPrefabScript>("AudioPrefabScript");
  engine::ComponentRegistry::Register<AnimationAudio>("AnimationAudio");
  RegisterAudioDataAssets();
}

}  // namespace Quorbit
