#pragma once
// A SilentMixer that also writes down every call a source makes, as short lines such as
// "Play Pop volume=0.5 pitch=1 loop=0 mute=0 start=0 delay=0 -> 1" or "SetVolume 1 0.25",
// so tests can check what would have reached the speakers. Update is not recorded.
#include <string>
#include <vector>

#include "engine/audio/SilentMixer.h"

namespace engine {

class RecordingMixer final : public SilentMixer {
 public:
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
  void SetMasterVolume(float volume) override;
  void SetMasterPaused(bool paused) override;

  const std::vector<std::string>& calls() const { return calls_; }
  // The calls so far, forgetting them.
  std::vector<std::string> Take();

 private:
  std::vector<std::string> calls_;
};

}  // namespace engine
