#pragma once
// The process-wide audio state: the mixer every source plays through, the listener's volume and
// pause, and how scene files turn a clip address into a clip. Main thread only.
//
// The mixer's clock moves only in Update: the frame loop (or a test) calls
// Audio::Update(Time::unscaledDeltaTime()) once a frame.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/audio/IAudioMixer.h"

namespace engine {

class AudioClip;

class Audio {
 public:
  using ClipResolver = std::function<std::shared_ptr<AudioClip>(std::string_view address)>;

  // The current mixer: a SilentMixer until one is installed.
  static IAudioMixer& Mixer();
  static std::shared_ptr<IAudioMixer> MixerPtr();
  // Installs a mixer (nullptr: a new SilentMixer). Every voice of the previous one is stopped,
  // so sources read as stopped; the listener's volume and pause carry over.
  static void SetMixer(std::shared_ptr<IAudioMixer> mixer);

  // Moves every voice on by a frame of `unscaledDt` real seconds.
  static void Update(float unscaledDt);

  // The listener (AudioListener's statics forward here). Volume is clamped to [0, 1].
  static float listenerVolume();
  static void SetListenerVolume(float volume);
  static bool listenerPaused();
  static void SetListenerPaused(bool paused);

  // Scene files name clips by asset address; this turns one into a clip (nullptr when none).
  // Without a resolver, sources read from files keep only the address.
  static void SetClipResolver(ClipResolver resolver);
  static std::shared_ptr<AudioClip> ResolveClip(std::string_view address);

  // Adds "AudioSource" and "AudioListener" to the scene-file component registry (idempotent).
  static void RegisterComponents();

  // A fresh SilentMixer, listener at volume 1 and unpaused, no resolver.
  static void ResetForTests();
};

}  // namespace engine
