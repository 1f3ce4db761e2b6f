#pragma once
// The headless mixer: plays no sound but runs every voice's clock. Each Update moves a playing
// voice on by dt * pitch (after its start delay); a voice that reaches the end it runs towards
// ends, unless it loops, in which case it wraps. Nothing moves while the master is paused.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/IAudioMixer.h"

namespace engine {

class SilentMixer : public IAudioMixer {
 public:
  // What a voice is doing, for tests and the debug overlay.
  struct VoiceInfo {
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    double time = 0.0;
    double delay = 0.0;  // start delay still to wait
    bool paused = false;
  };

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings, double startTime,
               double delay) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMute(VoiceId voice, bool mute) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void SetSpatial(VoiceId voice, const VoiceSettings& settings) override;
  void SetTime(VoiceId voice, double seconds) override;
  VoiceState State(VoiceId voice) const override;
  double Time(VoiceId voice) const override;
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }
  void SetMasterPaused(bool paused) override { masterPaused_ = paused; }
  void Update(float unscaledDt) override;

  std::optional<VoiceInfo> Find(VoiceId voice) const;
  // Voices that exist (scheduled, playing or paused).
  std::size_t VoiceCount() const { return voices_.size(); }
  float masterVolume() const { return masterVolume_; }
  bool masterPaused() const { return masterPaused_; }

 private:
  VoiceInfo* Get(VoiceId voice);

  std::map<VoiceId, VoiceInfo> voices_;
  VoiceId next_ = 1;
  float masterVolume_ = 1.0f;
  bool masterPaused_ = false;
};

}  // namespace engine
