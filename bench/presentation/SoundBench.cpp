// Sound::Play in steady state (limiter off and on, a free slot and every slot busy) and the
// limiter's update over all 98 effect ids. Each benchmark reports allocs_per_call: global
// operator new calls per iteration once every id has played once. The mixer is a stand-in that
// keeps voice states in a fixed table, so what is counted is the service's own work and the
// audio sources', not a backend's bookkeeping.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "common/AllocationCounter.h"
#include "engine/async/MainThread.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioMixer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "src/presentation/Sound.h"
#include "src/presentation/sound/AudioData.h"
#include "src/presentation/sound/AudioLimiter.h"


namespace {

using namespace Quorbit;

// Measures what playing a sound costs in chosen states of the sound service, and what a limiter
// update costs by itself. Service installs the silent mixer below and a clip list, then
// initialises Sound. Each Play benchmark first brings the slots and the limiter into the state it
// wants, reads the allocation counter, and repeats one call pattern; Report turns the difference
// into a counter. The limiter is brought in by calling Sound::UpdateAudioLimiter before the
// measured part, which the LimiterOff benchmarks never do. The last benchmark needs no Service and
// drives an AudioLimiterManager directly.
class TableMixer final : public engine::IAudioMixer {
 public:
  engine::VoiceId Play(const std::shared_ptr<const engine::AudioClip>&, const engine::VoiceSettings&, double,
                       double) override {
    // Counting up before use makes the first id 1, so 0 is not handed out as a voice.
    const engine::VoiceId id = ++next_;
    // Ids wrap onto 4096 entries, so nothing grows however many sounds are played. Voice 4097
    // reuses the entry of voice 1, which works as long as voices that far apart need no separate
    // states.
    states_[id % states_.size()] = engine::VoiceState::Playing;
    return id;
  }
  void Stop(engine::VoiceId v) override { states_[v % states_.size()] = engine::VoiceState::None; }
  void StopAll() override { states_.fill(engine::VoiceState::None); }
  void SetPaused(engine::VoiceId, bool) override {}
  void SetVolume(engine::VoiceId, float) override {}
  void SetMute(engine::VoiceId, bool) override {}
  void SetPitch(engine::VoiceId, float) override {}
  void SetLoop(engine::VoiceId, bool) override {}
  void SetSpatial(engine::VoiceId, const engine::VoiceSettings&) override {}
  void SetTime(engine::VoiceId, double) override {}
  // Update does nothing, so a voice stays Playing until it is stopped; the busy-slot benchmarks
  // rely on sounds not ending by themselves.
  engine::VoiceState State(engine::VoiceId v) const override { return states_[v % states_.size()]; }
  double Time(engine::VoiceId) const override { return 0.0; }
  void SetMasterVolume(float) override {}
  void SetMasterPaused(bool) override {}
  void Update(float) override {}

 private:
  std::array<engine::VoiceState, 4096> states_{};
  engine::VoiceId next_ = 0;
};

// An initialised service whose list has a clip for every effect id.
struct Service {
  std::shared_ptr<AudioDataList> list = std::make_shared<AudioDataList>();
  Service() {
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    engine::PlayerPrefs::UseMemory();
    engine::Audio::SetMixer(std::make_shared<TableMixer>());
    Sound::ResetForTests();
    // Starts at 1, so id 0 gets no entry in the list.
    for (int id = 1; id < Sound::kFxCount; ++id) {
      auto data = std::make_shared<AudioData>();
      data->soundId = static_cast<Sound::Fx>(id);
      data->audioClips.push_back(engine::AudioClip::Create("clip", 8000, 1, 8000));
      list->soundData.push_back(data);
    }
    // The lambda captures this and hands out a raw pointer, so the Service must stay where it is
    // and outlive Sound's use of the list. The destructor resets Sound before the list member is
    // destroyed.
    Sound::SetSoundListSource([this] { return list.get(); });
    Sound::Init();
  }
  ~Service() {
    Sound::ResetForTests();
    engine::SceneManager::ResetForTests();
    engine::Audio::ResetForTests();
  }
};

// Call it after the loop, when the iteration count is final, with a reading taken just before the
// loop. The figure is per iteration, so stops and limiter updates in the loop count too: 300
// allocations in 100 iterations give 3.
void Report(benchmark::State& state, long long before) {
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(static_cast<long long>(BenchAllocations()) - before) / static_cast<double>(state.iterations()));
}

void BM_Play_LimiterOff_SlotFree(benchmark::State& state) {
  Service service;
  // This untimed play takes the first-use work for the id out of the count, and the stop gives its
  // slot back.
  const auto warm = Sound::Play(Sound::Fx::Pop, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 0);
  Sound::StopSound(warm);
  const long long before = static_cast<long long>(BenchAllocations());
  for (auto _ : state) {
    // The stop frees the slot again, so every play finds the first slot free.
    const auto id = Sound::Play(Sound::Fx::Pop, engine::Vector3(1, 2, 0), 1.0f, false, 0.0f, -1, 0);
    Sound::StopSound(id);
    benchmark::DoNotOptimize(id);
  }
  Report(state, before);
}
BENCHMARK(BM_Play_LimiterOff_SlotFree);

void BM_Play_LimiterOff_AllBusy(benchmark::State& state) {
  Service service;
  // Nothing stops these fifty sounds, so they still hold their slots when the timed plays begin.
  for (int i = 0; i < 50; ++i) Sound::Play(Sound::Fx::Pop, engine::Vector3::zero(), 1.0f, true, 0.0f, -1, 0);
  const long long before = static_cast<long long>(BenchAllocations());
  for (auto _ : state) {
    const auto id = Sound::Play(Sound::Fx::HitLead, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 0);
    benchmark::DoNotOptimize(id);
  }
  Report(state, before);
}
BENCHMARK(BM_Play_LimiterOff_AllBusy);

void BM_Play_LimiterOn_SlotFree(benchmark::State& state) {
  Service service;
  Sound::UpdateAudioLimiter();
  Sound::StopSound(Sound::Play(Sound::Fx::Pop, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 0));
  // Runs after the warming play so that the id may play again in the first timed iteration.
  Sound::UpdateAudioLimiter();
  const long long before = static_cast<long long>(BenchAllocations());
  for (auto _ : state) {
    // limitTimer 0: one update lets it play again.
    const auto id = Sound::Play(Sound::Fx::Pop, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 0);
    Sound::StopSound(id);
    Sound::UpdateAudioLimiter();
    benchmark::DoNotOptimize(id);
  }
  Report(state, before);
}
BENCHMARK(BM_Play_LimiterOn_SlotFree);

void BM_Play_LimiterOn_Refused(benchmark::State& state) {
  Service service;
  Sound::UpdateAudioLimiter();
  // The limit of 2 with no limiter update afterwards, here or in the loop, keeps the id blocked,
  // so the loop times only the refusal.
  Sound::Play(Sound::Fx::Pop, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 2);
  const long long before = static_cast<long long>(BenchAllocations());
  for (auto _ : state) {
    const auto id = Sound::Play(Sound::Fx::Pop, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 2);
    benchmark::DoNotOptimize(id);
  }
  Report(state, before);
}
BENCHMARK(BM_Play_LimiterOn_Refused);

void BM_Play_LimiterOn_AllBusy(benchmark::State& state) {
  Service service;
  for (int i = 0; i < 50; ++i) Sound::Play(Sound::Fx::Pop, engine::Vector3::zero(), 1.0f, true, 0.0f, -1, 0);
  Sound::UpdateAudioLimiter();
  Sound::Play(Sound::Fx::HitLead, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 0);
  Sound::UpdateAudioLimiter();
  const long long before = static_cast<long long>(BenchAllocations());
  for (auto _ : state) {
    const auto id = Sound::Play(Sound::Fx::HitLead, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 0);
    // Lets the id past the limiter again, so the next play gets as far as looking for a slot
    // instead of being refused early.
    Sound::UpdateAudioLimiter();
    benchmark::DoNotOptimize(id);
  }
  Report(state, before);
}
BENCHMARK(BM_Play_LimiterOn_AllBusy);

void BM_LimiterUpdate_98(benchmark::State& state) {
  AudioLimiterManager manager;
  // Mixes the limiters' starting values: id 9 gets 2, 2 and false, id 14 gets 0, 0 and true. They
  // are not reset between iterations, so each update continues from the state the last one left.
  for (int id = 0; id < Sound::kFxCount; ++id)
    manager.audioLimiters.emplace(static_cast<Sound::Fx>(id), AudioLimiter(static_cast<Sound::Fx>(id), id % 7, id % 7, id % 2 == 0));
  const long long before = static_cast<long long>(BenchAllocations());
  for (auto _ : state) {
    manager.Update();
    benchmark::ClobberMemory();
  }
  Report(state, before);
}
BENCHMARK(BM_LimiterUpdate_98);

}  // namespace
