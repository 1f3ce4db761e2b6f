#pragma once
// The components that bring sound data into scenes:
// - AudioDataScript holds the sound lists (the root view's object "Audio" carries one);
//   scene field "audioDataList": the address of an AudioDataList.
// - AudioPrefabScript holds one sound definition on a template; scene field "audioDefData": the
//   address of an AudioDefData. Nothing plays it by itself.
// - AnimationAudio plays sounds from animation events: "PlaySound" (the event's int argument is
//   the Sound::Fx number) and "PlaySoundNoInit" (its own source, with the player's effects volume
//   and mute, working without the effect slots); scene field "audioSource": a path to an object
//   carrying an AudioSource.
// An address that does not resolve fails the scene load, naming the member and the address.
#include <memory>
#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "src/presentation/AudioDefData.h"
#include "src/presentation/Sound.h"

namespace Quorbit {

class AudioDataList;

class AudioDataScript : public engine::Behaviour {
 public:
  std::shared_ptr<AudioDataList> audioDataList;

  void ReadFields(engine::FieldReader& in) override;
  void WriteFields(engine::FieldWriter& out) const override;

 private:
  std::string address_;
};

class AudioPrefabScript : public engine::Behaviour {
 public:
  std::shared_ptr<const AudioDefData> audioDefData;

  void ReadFields(engine::FieldReader& in) override;
  void WriteFields(engine::FieldWriter& out) const override;

 private:
  std::string address_;
};

class AnimationAudio : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  AnimationAudio();
  AnimationAudio(const AnimationAudio& other);

  engine::Ref<engine::AudioSource> audioSource;

  // The effect at the origin, volume 1, once, at once, a random clip, no limiter wait.
  void PlaySound(Sound::Fx soundId);
  // The component's own source with the effects mute and volume; nothing without a source.
  void PlaySoundNoInit();

  void ReadFields(engine::FieldReader& in) override;
  void WriteFields(engine::FieldWriter& out) const override;
  void RemapReferences(const engine::ObjectRemap& map) override;

 private:
  void OnPlaySoundEvent(const engine::AnimationEvent& e);
};

// Adds the three components to the scene-file registry and the sound data assets to the store's
// registry (idempotent).
void RegisterSoundComponents();

}  // namespace Quorbit
