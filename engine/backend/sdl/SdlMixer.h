#pragma once
// Sound through SDL2_mixer. The voice bookkeeping (start delays, playback time, ends, loops) is
// the silent mixer's, so game code sees the same timing with or without a sound card; each
// voice that starts playing also gets a mixer channel. Clips with sample data are converted to
// the device format once and cached; clips from files are loaded by SDL2_mixer. Pitch changes
// the voice's clock but not what is heard (SDL2_mixer has no resampling per channel). The
// finished mix is limited below full scale (PeakLimiter).
#include <map>
#include <memory>
#include <set>

#include "engine/audio/PeakLimiter.h"
#include "engine/audio/SilentMixer.h"

struct Mix_Chunk;

namespace engine {

class SdlMixer final : public SilentMixer {
 public:
  // Opens the audio device; nullptr (with a warning) when there is none.
  static std::shared_ptr<SdlMixer> Open();
  ~SdlMixer() override;

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings, double startTime,
               double delay) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMute(VoiceId voice, bool mute) override;
  void SetMasterVolume(float volume) override;
  void SetMasterPaused(bool paused) override;
  void Update(float unscaledDt) override;

  // Converted clips held (for tests): a clip nobody holds any more is dropped at the next Update.
  std::size_t cachedChunks() const { return chunks_.size(); }

 private:
  SdlMixer() = default;
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  void Start(VoiceId voice);
  void ApplyVolume(VoiceId voice);
  // SDL2_mixer's post-mix callback, on the device's thread: the limiter over the finished mix.
  static void LimitMix(void* limiter, unsigned char* stream, int bytes);

  int frequency_ = 44100;
  int channels_ = 2;
  unsigned short format_ = 0;
  std::map<const AudioClip*, std::pair<std::weak_ptr<const AudioClip>, Mix_Chunk*>> chunks_;
  std::map<VoiceId, int> channelOf_;
  std::set<VoiceId> waiting_;
  std::unique_ptr<PeakLimiter> limiter_;
};

}  // namespace engine
