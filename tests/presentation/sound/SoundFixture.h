#pragma once
// A fresh sound service over a memory preference store and a silent mixer, with a sound list
// the test fills (one-second clips made in code) and a clean scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/async/MainThread.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "src/presentation/Sound.h"
#include "src/presentation/sound/AudioData.h"
#include "src/presentation/sound/AudioLimiter.h"
#include "src/presentation/sound/AudioObject.h"

namespace sound_test {

using Quorbit::Sound;
using Fx = Quorbit::Sound::Fx;

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    engine::Application::ResetForTests();
    engine::Audio::ResetForTests();
    engine::Random::InitState(7);
    prefs = engine::PlayerPrefs::UseMemory();
    Sound::ResetForTests();
    list = std::make_shared<Quorbit::AudioDataList>();
    Sound::SetSoundListSource([this] { return list.get(); });
  }
  void TearDown() override {
    Sound::ResetForTests();
    engine::SceneManager::ResetForTests();
    engine::Audio::ResetForTests();
    engine::MainThread::Reset();
  }

  // An entry for the effect with `clips` one-second clips named "<effect><n>".
  std::shared_ptr<Quorbit::AudioData> AddEffect(Fx id, int clips = 1) {
    auto data = std::make_shared<Quorbit::AudioData>();
    data->soundId = id;
    for (int i = 0; i < clips; ++i)
      data->audioClips.push_back(
          engine::AudioClip::Create(std::string(Sound::FxName(id)) + std::to_string(i), 8000, 1, 8000));
    list->soundData.push_back(data);
    return data;
  }

  static std::uint32_t PlayAt(Fx id, engine::Vector3 position = engine::Vector3::zero(), float volume = 1.0f,
                              int limitTimer = 0, int track = -1) {
    return Sound::Play(id, position, volume, false, 0.0f, track, limitTimer);
  }

  static int PlayingSlots() {
    int n = 0;
    for (const auto& slot : Sound::soundFXObjects())
      if (slot.audioSource && slot.audioSource->isPlaying()) ++n;
    return n;
  }

  // The slot that started the audio id, or nullptr.
  static const Quorbit::AudioObject* SlotOf(std::uint32_t id) {
    for (const auto& slot : Sound::soundFXObjects())
      if (slot.audioID == id) return &slot;
    return nullptr;
  }

  std::shared_ptr<engine::MemoryPreferences> prefs;
  std::shared_ptr<Quorbit::AudioDataList> list;
  engine::ScopedLogCapture log;
};

}  // namespace sound_test
