#pragma once
// Fades the music source out over one second of game time (scaled: a paused game holds the fade),
// then stops the music; and queues a track to start, looping, once a running fade has ended.
// Both return at once and run on later frames. Main thread only.
#include <memory>

#include "engine/async/Task.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "src/presentation/Sound.h"

namespace Quorbit {

class MusicFader {
 public:
  explicit MusicFader(engine::AudioSource* source) : musicSource(source) {}
  MusicFader(const MusicFader&) = delete;
  MusicFader& operator=(const MusicFader&) = delete;

  bool IsFading() const { return isFading_; }

  // Nothing without a source. A fade that is already running carries on (a second one would
  // only make it faster).
  void FadeMusic();
  // Waits until no fade runs, then Sound::PlayMusic(track, true).
  void QueueNextTrack(Sound::Music track);

  engine::Ref<engine::AudioSource> musicSource;
  float fadeDuration = 1.0f;
  float currentTime = 0.0f;
  float startVolume = 0.0f;

 private:
  static engine::Task<> FadeLoop(MusicFader* self, std::weak_ptr<const int> life);

  bool isFading_ = false;
  // The running fades and queued tracks hold this weakly: nothing touches a fader that is gone.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
