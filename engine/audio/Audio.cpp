/*
 * Keeps one mixer, clip resolver, volume and pause flag for the process in a function-local
 * static. Volume and pause are stored here as well as sent to the mixer, so a replacement mixer
 * can be given the same settings. The first use of the mixer creates a silent one if none was
 * installed.
 */
#include "engine/audio/Audio.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentMixer.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
struct AudioState {
  std::shared_ptr<IAudioMixer> mixer;
  Audio::ClipResolver resolver;
  float volume = 1.0f;
  bool paused = false;
};

AudioState& S() {
  static AudioState s;
  return s;
}

void Adopt(std::shared_ptr<IAudioMixer> mixer) {
  auto& s = S();
  if (s.mixer) s.mixer->StopAll();
  s.mixer = mixer ? std::move(mixer) : std::make_shared<SilentMixer>();
  s.mixer->SetMasterVolume(s.volume);
  s.mixer->SetMasterPaused(s.paused);
}
}  // namespace

IAudioMixer& Audio::Mixer() { return *MixerPtr(); }

std::shared_ptr<IAudioMixer> Audio::MixerPtr() {
  auto& s = S();
  if (!s.mixer) Adopt(nullptr);
  return s.mixer;
}

void Audio::SetMixer(std::shared_ptr<IAudioMixer> mixer) { Adopt(std::move(mixer)); }

void Audio::Update(float unscaledDt) { Mixer().Update(unscaledDt); }

float Audio::listenerVolume() { return S().volume; }

void Audio::SetListenerVolume(float volume) {
  // Negated because NaN fails every comparison: a plain volume <= 0 test would let it through.
  if (!(volume > 0.0f)) volume = 0.0f;  // negative or NaN
  if (volume > 1.0f) volume = 1.0f;
  // Stored before Mixer() is called, since that call may create the mixer and read this value.
  S().volume = volume;
  Mixer().SetMasterVolume(volume);
}

bool Audio::listenerPaused() { return S().paused; }

void Audio::SetListenerPaused(bool paused) {
  S().paused = paused;
  Mixer().SetMasterPaused(paused);
}

void Audio::SetClipResolver(ClipResolver resolver) { S().resolver = std::move(resolver); }

std::shared_ptr<AudioClip> Audio::ResolveClip(std::string_view address) {
  auto& r = S().resolver;
  return r ? r(address) : nullptr;
}

void Audio::RegisterComponents() {
  ComponentRegistry::Register<AudioSource>("AudioSource");
  ComponentRegistry::Register<AudioListener>("AudioListener");
}

void Audio::ResetForTests() {
  auto& s = S();
  // These must be reset before Adopt, which copies volume and pause into the new mixer.
  s.volume = 1.0f;
  s.paused = false;
  s.resolver = nullptr;
  Adopt(nullptr);
}

}  // namespace engine
