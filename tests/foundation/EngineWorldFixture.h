#pragma once
// A fixture for code on the scene graph: every test starts from an empty world (no scenes,
// routines, time, screen settings, pointer, draw calls, event systems) with the log captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace Quorbit::testing {

class EngineWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    clock = std::make_shared<engine::FakeClock>();
    engine::Clock::Set(clock);
    capture = std::make_unique<engine::ScopedLogCapture>();
    loop = std::make_unique<engine::FrameLoop>();
  }
  void TearDown() override {
    loop.reset();
    capture.reset();
    ResetWorld();
    engine::Clock::Set(nullptr);
  }

  static void ResetWorld() {
    engine::SceneManager::ResetForTests();
    engine::RoutineScheduler::Main().Clear();
    engine::MainThread::Reset();
    engine::Time::Reset();
    engine::Application::ResetForTests();
    engine::Input::ResetForTests();
    engine::Graphics::ClearDrawCalls();
    engine::EventSystem::ResetForTests();
    engine::LayerMask::ResetForTests();
  }

  // The messages logged as errors so far.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : capture->entries())
      if (e.type == engine::LogType::Error) out.push_back(e.message);
    return out;
  }
  void ClearLog() { capture->sink().entries.clear(); }

  std::shared_ptr<engine::FakeClock> clock;
  std::unique_ptr<engine::ScopedLogCapture> capture;
  // Frames of a given length: loop->RunFrame(dt).
  std::unique_ptr<engine::FrameLoop> loop;
};

}  // namespace Quorbit::testing
