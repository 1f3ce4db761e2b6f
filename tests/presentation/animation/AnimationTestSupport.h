#pragma once
// Frame stepping for the animation components: a clean scene runtime, time set by hand.
#include <gtest/gtest.h>

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/time/Time.h"

namespace anim_test {

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneManager::ResetForTests();
    engine::Time::Reset();
    engine::Random::InitState(1234);
    log = std::make_shared<engine::CapturingLogSink>();
    previous = engine::Debug::SetSink(log);
  }
  void TearDown() override {
    engine::SceneManager::ResetForTests();
    engine::Debug::SetSink(previous);
    engine::Time::Reset();
  }
  // One frame of dt seconds at the given time scale (the real frame time is dt).
  static void Frame(float dt, float timeScale = 1.0f) {
    auto& s = engine::Time::Mutable();
    s.timeScale = timeScale;
    s.unscaledDeltaTime = dt;
    s.deltaTime = dt * timeScale;
    s.time += s.deltaTime;
    s.unscaledTime += dt;
    engine::SceneRuntime::RunPendingStarts();
    engine::SceneRuntime::RunUpdate();
    engine::RoutineScheduler::Main().ResumeFrame();
  }
  std::shared_ptr<engine::CapturingLogSink> log;
  std::shared_ptr<engine::ILogSink> previous;
};

}  // namespace anim_test
