#include "src/presentation/Sound.h"

#include <algorithm>
#include <utility>

#include "src/presentation/AudioDefData.h"

namespace Quorbit {

namespace {
Sound::Recorder& CurrentRecorder() {
  static Sound::Recorder recorder;
  return recorder;
}
}  // namespace

std::uint32_t Sound::Play(Fx id, engine::Vector3 position, float volume, bool looping, float delay,
                          std::int32_t trackNumber, std::int32_t limitTimer) {
  if (const auto& recorder = CurrentRecorder()) {
    recorder(PlayCall{id, position, volume, looping, delay, trackNumber, limitTimer});
  }
  return 0;
}

void Sound::PlayFromAudioDef(const AudioDefData* definition, engine::Vector3 position) {
  if (definition == nullptr) return;
  Play(definition->soundId, position, definition->volume, definition->looping, definition->delay,
       definition->trackNumber, definition->limitTimer);
}

void Sound::PlayImmuneSound(DamageType damageType) {
  switch (damageType) {
    case DamageType::SHARP:
      Play(Fx::HitLead, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 2);
      break;
    case DamageType::MAGIC:
      Play(Fx::HitPurple, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 2);
      break;
    default:
      break;
  }
}

void Sound::SetRecorder(Recorder recorder) { CurrentRecorder() = std::move(recorder); }

ScopedSoundRecorder::ScopedSoundRecorder() {
  Sound::SetRecorder([this](const Sound::PlayCall& call) { calls_.push_back(call); });
}

ScopedSoundRecorder::~ScopedSoundRecorder() { Sound::SetRecorder(nullptr); }

std::size_t ScopedSoundRecorder::Count(Sound::Fx id) const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [id](const Sound::PlayCall& c) { return c.id == id; }));
}

}  // namespace Quorbit
