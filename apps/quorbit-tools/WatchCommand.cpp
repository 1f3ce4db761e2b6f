/*
 * Shows the automaton playing levels frame by frame, in a window or headless on a simulated clock.
 * RunWatch builds a small scene with a camera and a host behaviour, starts the runner and turns
 * the frame loop until the host reports the end, the application quits or the frame limit is
 * reached. In its update the host advances the runner by the frame's time and then has the level
 * drawn. The host and the automaton share one work clock, which the host starts and stops around
 * the runner's work. Errors raised while playing are kept in the host and reported after the loop.
 */
#include "WatchCommand.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "src/tools/automation/Automaton.h"
#include "src/tools/automation/LevelRunner.h"

namespace QuorbitTools {

namespace {

using Quorbit::LevelRunner;

constexpr std::int32_t kFrameRate = 60;

// The automaton's 30-second limit bounds the work a level costs. Played in real time, most of a
// level's wall-clock time goes by between frames (a level of eight shots lasts half a minute),
// so the automaton's clock runs only while the runner works.
class WorkClock final : public engine::IClock {
 public:
  std::int64_t UtcNowTicks() override { return system_.UtcNowTicks(); }
  std::int64_t LocalOffsetTicks() override { return system_.LocalOffsetTicks(); }
  // Finished stretches plus the one still open. Started at 100 and stopped at 130 it reads 30;
  // started again at 500 it reads 40 at 510, so the pause from 130 to 500 is left out.
  std::int64_t MonotonicNanos() override { return worked_ + (running_ ? system_.MonotonicNanos() - since_ : 0); }
  void Start() {
    since_ = system_.MonotonicNanos();
    running_ = true;
  }
  void Stop() {
    // Has to come before running_ is cleared, since the open stretch is added only while the flag
    // is set; the other way round it would be lost.
    worked_ = MonotonicNanos();
    running_ = false;
  }

 private:
  engine::SystemClock system_;
  std::int64_t worked_ = 0;
  std::int64_t since_ = 0;
  bool running_ = false;
};

// The runner's place in the scene: every frame it plays the frame's time and has the level drawn.
class LevelRunnerHost final : public engine::Behaviour {
 public:
  LevelRunner* runner = nullptr;
  std::shared_ptr<WorkClock> clock;
  bool finished = false;
  std::string error;

 protected:
  // Does nothing without a runner or once finished. An exception is stored and not passed on, so
  // the loop in RunWatch ends in order and can still save a screenshot.
  void Update() override {
    if (!runner || finished) return;
    clock->Start();
    try {
      finished = !runner->UpdateRealTime(engine::Time::deltaTime());
    } catch (const std::exception& e) {
      error = e.what();
      finished = true;
    }
    // Reached after an exception as well, because the handler above does not return. The drawing
    // below lies outside the measured stretch.
    clock->Stop();
    if (!error.empty()) return;
    // A negative number means there is no level to announce. shown_ holds the last one announced,
    // so the line appears once per change and not on each frame.
    if (const std::int32_t level = runner->RealTimeLevel(); level >= 0 && level != shown_) {
      std::cout << "playing level " << level << "\n" << std::flush;
      shown_ = level;
    }
    runner->DebugRender();
  }

 private:
  std::int32_t shown_ = -1;
};

// The level area, 1200 x 1600 units centred on the origin, fills the screen's height.
LevelRunnerHost* BuildScene(LevelRunner& runner, std::shared_ptr<WorkClock> clock) {
  engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("LevelRunner"));
  engine::GameObject* cameraObject = engine::GameObject::Create("LevelRunnerCamera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // Half of the 1600 units of height. At the default 600 x 800 pixels the width shown is 1600 *
  // 600 / 800 = 1200 units, the whole level area.
  camera->SetOrthographicSize(800.0f);
  camera->SetBackgroundColor({0.08f, 0.13f, 0.24f, 1.0f});
  auto* host = engine::GameObject::Create("LevelRunner")->AddComponent<LevelRunnerHost>();
  host->runner = &runner;
  host->clock = std::move(clock);
  return host;
}

// A win is recognised by the shot history having grown since the last level. With two entries
// before and a third of 7 now, the result is "won in 7 shots"; no new entry means a loss. The
// timeout is tested first and so takes precedence.
std::string Outcome(const Quorbit::Automaton& automaton, std::size_t winsBefore) {
  if (automaton.TimedOut()) return "timed out";
  if (automaton.shotHistory.size() > winsBefore) return "won in " + std::to_string(automaton.shotHistory.back()) + " shots";
  return "lost";
}

}  // namespace

int RunWatch(const WatchOptions& o, LevelRunner& runner, Quorbit::Automaton& automaton) {
  engine::MainThread::Bind();
  engine::Time::SetTargetFrameRate(kFrameRate);
  const float frameSeconds = 1.0f / static_cast<float>(kFrameRate);
  // Stays null in a window and is used just in the headless branches.
  std::shared_ptr<engine::FakeClock> clock;
  if (o.headless) {
    clock = std::make_shared<engine::FakeClock>(engine::SystemClock().UtcNowTicks());
    engine::Clock::Set(clock);
  }
  engine::SdlBackendOptions bo;
  bo.headless = o.headless;
  bo.width = o.width;
  bo.height = o.height;
  bo.forceSoftware = o.software;
  bo.audio = false;
  engine::SdlBackend backend(bo);
  if (!o.headless) std::cout << "Renderer: " << backend.rendererName() << "\n";
  engine::FrameLoop loop;
  backend.Attach(loop);

  runner.visualiseCalculateShot = o.visualise;
  std::size_t winsBefore = 0;
  runner.onRealTimeLevel = [&](std::int32_t levelIdx) {
    std::cout << "level " << levelIdx << " " << Outcome(automaton, winsBefore) << "\n" << std::flush;
    // Moves the baseline on after the level is reported; otherwise one win would make later losses
    // look like wins.
    winsBefore = automaton.shotHistory.size();
  };
  auto workClock = std::make_shared<WorkClock>();
  // The clock and the scene's host are in place before the runner is started below.
  automaton.SetClock(workClock);
  LevelRunnerHost* host = BuildScene(runner, workClock);
  try {
    if (o.all) runner.RunAll(false);
    else runner.StartRealTime({o.level});
  } catch (const std::exception& e) {
    std::cerr << "quorbit-tools: " << e.what() << "\n";
    return 1;
  }

  int run = 0;
  using steady = std::chrono::steady_clock;
  const auto frame = std::chrono::microseconds(1000000 / kFrameRate);
  auto next = steady::now();
  while (!host->finished && !engine::Application::isQuitting()) {
    // The frame count defaults to 0, so it limits the loop only when it was given; otherwise the
    // levels play to their end.
    if (o.framesGiven && run >= o.frames) break;
    if (o.headless) {
      loop.RunFrames(1, frameSeconds, *clock);
    } else {
      loop.RunFrame();
      // Without vsync (software renderer) this keeps the loop at the engine's frame rate.
      next += frame;
      const auto now = steady::now();
      if (next > now) std::this_thread::sleep_until(next);
      else next = now;
    }
    ++run;
  }
  loop.Quit();
  // With no frame run there is nothing to capture yet, so one is drawn for the screenshot.
  if (run == 0) backend.RenderFrame();
  int rc = 0;
  // An error during play sets the exit code but does not return, so the screenshot and the frame
  // count still follow.
  if (!host->error.empty()) {
    std::cerr << "quorbit-tools: " << host->error << "\n";
    rc = 1;
  }
  if (!o.screenshot.empty()) {
    if (!backend.SaveScreenshot(o.screenshot)) return 1;
    std::cout << "Saved " << o.screenshot << " (" << backend.width() << "x" << backend.height() << ", "
              << backend.rendererName() << ")\n";
  }
  std::cout << "Ran " << run << " frame" << (run == 1 ? "" : "s") << "\n";
  return rc;
}

}  // namespace QuorbitTools
