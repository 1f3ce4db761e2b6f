#include "src/presentation/sound/MusicFader.h"

#include <algorithm>

#include "engine/async/Delay.h"
#include "engine/time/Time.h"

namespace Quorbit {

namespace {

engine::Task<> Queue(const MusicFader* fader, std::weak_ptr<const int> life, Sound::Music track) {
  while (!life.expired() && fader->IsFading()) {
    auto frame = engine::Yield();  // named first: see Task.h
    co_await frame;
  }
  if (life.expired()) co_return;
  Sound::PlayMusic(track, true);
}

}  // namespace

engine::Task<> MusicFader::FadeLoop(MusicFader* self, std::weak_ptr<const int> life) {
  while (true) {
    if (life.expired()) co_return;
    if (self->currentTime >= self->fadeDuration) break;
    self->currentTime += engine::Time::deltaTime();
    const float t = self->fadeDuration > 0.0f ? std::clamp(self->currentTime / self->fadeDuration, 0.0f, 1.0f) : 1.0f;
    if (engine::AudioSource* source = self->musicSource.Get())
      source->SetVolume(self->startVolume + (0.0f - self->startVolume) * t);
    auto frame = engine::Yield();  // named first: see Task.h
    co_await frame;
  }
  // Cleared before the stop would matter to nobody; cleared after it, a queued track finds the
  // source quiet and starts.
  Sound::StopMusic();
  if (life.expired()) co_return;
  self->isFading_ = false;
  self->currentTime = 0.0f;
}

void MusicFader::FadeMusic() {
  engine::AudioSource* source = musicSource.Get();
  if (!source || isFading_) return;
  startVolume = source->volume();
  isFading_ = true;
  FadeLoop(this, alive_).Forget();
}

void MusicFader::QueueNextTrack(Sound::Music track) { Queue(this, alive_, track).Forget(); }

}  // namespace Quorbit
