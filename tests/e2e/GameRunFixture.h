#pragma once
// The game as its executable starts it, for the end-to-end runs: headless with the software
// renderer at 540x960, the shipped data, a fresh persistent folder per test, a fake clock at a
// fixed date, a fixed random seed and the log captured. The test loads the main scene itself.
//
// With QUORBIT_E2E_WINDOW=1 in the environment the same run opens a real SDL window and the sound
// device instead (scripts/windowed-road.sh does so under Xvfb): the simulated clock still drives
// the game, each frame is held to its 1/60 s of real time so the sound plays as a player hears it,
// and the window's events are pumped before the test's scripted input.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "apps/quorbit/GameStart.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "tests/GameStatics.h"

namespace e2e_test {

inline constexpr float kFrame = 1.0f / 60.0f;
// 2026-01-05T12:00:00Z, a fixed date for every run.
inline constexpr std::int64_t kStartTicks = engine::kUnixEpochTicks + 1'767'614'400LL * engine::kTicksPerSecond;

class GameRunTest : public ::testing::Test {
 public:
  static bool Windowed() {
    const char* v = std::getenv("QUORBIT_E2E_WINDOW");
    return v && *v && std::string_view(v) != "0";
  }

 protected:
  // `folder` names the test's persistent folder under the temporary folder (a random suffix
  // keeps parallel runs apart).
  void StartGame(const std::string& folder) {
    // A game started earlier in this process leaves nothing behind.
    game_statics::ResetGameStatics();
    engine::MainThread::Bind();
    engine::PlayerPrefs::UseMemory();
    clock_ = std::make_shared<engine::FakeClock>(kStartTicks);
    engine::Clock::Set(clock_);
    engine::Random::InitState(1234);
    persistent_ = std::filesystem::temp_directory_path() / (folder + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(persistent_);
    engine::Application::SetDataPath(std::string(QUORBIT_SOURCE_DIR) + "/data");
    engine::Application::SetPersistentDataPath(persistent_.string());
    log_ = std::make_shared<engine::CapturingLogSink>();
    previous_ = engine::Debug::SetSink(log_);
    quorbit_app::RegisterGame();
    engine::SdlBackendOptions options;
    windowed_ = Windowed();
    options.headless = !windowed_;
    options.audio = windowed_;
    options.width = 540;
    options.height = 960;
    // Headless, only the frames a run looks at (screenshots, pixel checks) are rasterised.
    options.drawWhenRead = true;
    backend_ = std::make_unique<engine::SdlBackend>(options);
    backend_->Attach(loop_);
    if (windowed_) {
      loop_.SetDrawHook([this] {
        backend_->RenderFrame();
        HoldFrameToRealTime();
      });
    }
  }
  // Only `script` feeds the game's input (in a window, after the window's own events).
  void UseScript(engine::ScriptedInput& script) {
    if (!windowed_) {
      loop_.SetInputHook(script.Hook());
      return;
    }
    loop_.SetInputHook([this, hook = script.Hook()] {
      backend_->PumpEvents();
      hook();
    });
  }
  void TearDown() override {
    loop_.Quit();
    engine::Debug::SetSink(previous_);
    std::error_code ec;
    std::filesystem::remove_all(persistent_, ec);
    game_statics::ResetGameStatics();
  }

  std::shared_ptr<engine::FakeClock> clock_;
  bool windowed_ = false;
  std::filesystem::path persistent_;
  std::shared_ptr<engine::CapturingLogSink> log_;
  std::shared_ptr<engine::ILogSink> previous_;
  std::unique_ptr<engine::SdlBackend> backend_;
  engine::FrameLoop loop_;

 private:
  void HoldFrameToRealTime() {
    using steady = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(16667);
    const auto now = steady::now();
    // A long stall is not made up by frames in a rush.
    if (nextFrame_ == steady::time_point{} || nextFrame_ + frame * 6 < now) nextFrame_ = now;
    nextFrame_ += frame;
    if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
  }
  std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace e2e_test
