#pragma once
// A fresh scene world and audio state per test, with a recording mixer installed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/async/MainThread.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/time/Time.h"

namespace engine::testing {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    mixer = std::make_shared<RecordingMixer>();
    Audio::SetMixer(mixer);
    mixer->Take();
  }
  void TearDown() override { Reset(); }

  static void Reset() {
    SceneManager::ResetForTests();
    RoutineScheduler::Main().Clear();
    MainThread::Reset();
    Time::Reset();
    Audio::ResetForTests();
  }

  // A clip of `seconds` at 1000 Hz (exact in binary for the lengths used here).
  static std::shared_ptr<AudioClip> Clip(float seconds, const char* name = "Beep") {
    return AudioClip::Create(name, static_cast<int>(seconds * 1000.0f), 1, 1000);
  }

  AudioSource* Source(std::shared_ptr<AudioClip> clip, const char* name = "Speaker") {
    GameObject* go = GameObject::Create(name);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    return s;
  }

  std::shared_ptr<RecordingMixer> mixer;
};

}  // namespace engine::testing
