#pragma once
// What audio sources talk to: a backend that plays clips on voices. The SDL backend mixes them
// to the sound card; headless runs use a SilentMixer, which plays nothing but keeps every
// voice's playback position, so game code sees sounds start, run and end on time.
//
// A voice is one playing clip. Ids are never reused, and an id the mixer no longer knows (the
// clip ended, it was stopped, the mixer was replaced) reads as VoiceState::None. Main thread
// only.
#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;

using VoiceId = std::uint64_t;  // 0 is no voice

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

enum class VoiceState {
  None,       // unknown, ended or stopped
  Scheduled,  // waiting out its start delay
  Playing,
  Paused,
};

struct VoiceSettings {
  float volume = 1.0f;  // 0..1: the source's volume (times a one-shot's scale)
  float pitch = 1.0f;   // playback rate; negative plays backwards
  bool loop = false;
  bool mute = false;
  // 0 plays flat (2D); 1 places the voice at `position` with the distance settings.
  float spatialBlend = 0.0f;
  float dopplerLevel = 1.0f;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  Vector3 position;
};

class IAudioMixer {
 public:
  virtual ~IAudioMixer() = default;

  // Starts `clip` at `startTime` seconds into it once `delay` seconds have passed. Returns 0
  // when it cannot play (no clip, no free channel).
  virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                       double startTime, double delay) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void StopAll() = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetMute(VoiceId voice, bool mute) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  // Position and distance settings (everything of VoiceSettings from spatialBlend on).
  virtual void SetSpatial(VoiceId voice, const VoiceSettings& settings) = 0;
  // Moves the playback position (seconds into the clip).
  virtual void SetTime(VoiceId voice, double seconds) = 0;

  virtual VoiceState State(VoiceId voice) const = 0;
  // Seconds into the clip; 0 for an unknown voice.
  virtual double Time(VoiceId voice) const = 0;

  // The listener: a factor on every voice, and a pause of everything.
  virtual void SetMasterVolume(float volume) = 0;
  virtual void SetMasterPaused(bool paused) = 0;

  // Once a frame with the frame's real (unscaled) length: sound does not follow time scale.
  virtual void Update(float unscaledDt) = 0;
};

}  // namespace engine
