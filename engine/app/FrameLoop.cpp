/*
 * Runs game frames by advancing the shared Time values first, then calling the scene, routine,
 * task and audio systems in a fixed order. The clock-driven and repeated forms all end in
 * RunFrame(float), which passes its capped, scaled length to RunFixedSteps; that carries the part
 * of a step left over to the next frame in accumulator_. A quit request is acted on only between
 * frames or at a frame's end, so the frame in which it is made still runs to its last stage.
 */
#include "engine/app/FrameLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/async/MainThread.h"
#include "engine/audio/Audio.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Accumulated float steps land a hair short of a whole step; this much short still counts.
constexpr double kStepTolerance = 1e-6;

// Whatever the hook throws is logged and goes no further, so the rest of the frame still runs.
void RunHook(const std::function<void()>& hook) {
  if (!hook) return;
  try {
    hook();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}
}  // namespace

FrameLoop::FrameLoop() : lastNanos_(Clock::MonotonicNanos()) {
  focusToken_ = Application::focusChanged().Subscribe([](bool focused) { SceneRuntime::SendApplicationFocus(focused); });
}

FrameLoop::~FrameLoop() = default;

void FrameLoop::RunFrame() {
  std::int64_t now = Clock::MonotonicNanos();
  std::int64_t elapsed = now - lastNanos_;
  lastNanos_ = now;
  float dt = elapsed > 0 ? static_cast<float>(static_cast<double>(elapsed) / 1e9) : 0.0f;
  RunFrame(dt);
}

void FrameLoop::RunFrame(float unscaledDt) {
  if (!(unscaledDt > 0.0f)) unscaledDt = 0.0f;  // negative or NaN
  auto& t = Time::Mutable();
  // The cap limits scaled time only. With the default cap and time scale 1, a 2 s frame adds 2 to
  // unscaledTime but about 0.333 to time.
  const float counted = std::min(unscaledDt, maximumDeltaTime_);
  const float scaledDt = counted * t.timeScale;
  t.frameCount += 1;
  t.unscaledDeltaTime = unscaledDt;
  t.unscaledTime += static_cast<double>(unscaledDt);
  t.deltaTime = scaledDt;
  t.time += static_cast<double>(scaledDt);

  RunHook(inputHook_);
  RunFixedSteps(scaledDt);
  SceneRuntime::RunPendingStarts();
  SceneRuntime::RunUpdate();
  RoutineScheduler::Main().ResumeFrame();
  MainThread::Pump();
  SceneRuntime::RunLateUpdate();
  // Sound plays on real time: a paused game (time scale 0) still lets its sounds finish.
  Audio::Update(unscaledDt);
  RunHook(drawHook_);
  RoutineScheduler::Main().ResumeEndOfFrame();
  SceneRuntime::ProcessDestroys();

  if (Application::isQuitting()) Quit();
}

void FrameLoop::RunFixedSteps(float scaledDt) {
  auto& t = Time::Mutable();
  const float step = t.fixedDeltaTime;
  if (!(step > 0.0f) || !(scaledDt > 0.0f)) return;
  accumulator_ += static_cast<double>(scaledDt);
  const double stepD = static_cast<double>(step);
  int steps = 0;
  while (accumulator_ + kStepTolerance >= stepD && steps < maxFixedSteps_) {
    // Behaviours enabled since the last pass start before their first FixedUpdate.
    SceneRuntime::RunPendingStarts();
    // During a fixed step deltaTime and time hold the step and the fixed clock; the frame's own
    // values are put back afterwards for Update.
    const float frameDelta = t.deltaTime;
    const double frameTime = t.time;
    t.fixedTime += stepD;
    t.deltaTime = step;
    t.time = t.fixedTime;
    t.inFixedStep = true;
    SceneRuntime::RunFixedUpdate();
    t.inFixedStep = false;
    t.deltaTime = frameDelta;
    t.time = frameTime;
    accumulator_ -= stepD;
    ++steps;
  }
  // The tolerance can let a step run a hair early, which leaves a tiny negative remainder.
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  // With a 0.02 s step and a cap of 8, 0.3333 s runs 8 steps and leaves 0.1733; only 0.0133 of
  // that is kept, so the backlog does not reach the next frame.
  if (steps == maxFixedSteps_ && accumulator_ >= stepD) accumulator_ = std::fmod(accumulator_, stepD);
}

int FrameLoop::RunFrames(int count, float unscaledDt) {
  int run = 0;
  while (run < count && !Application::isQuitting()) {
    RunFrame(unscaledDt);
    ++run;
  }
  return run;
}

int FrameLoop::RunFrames(int count, float unscaledDt, FakeClock& clock) {
  const float dt = unscaledDt > 0.0f ? unscaledDt : 0.0f;
  const auto stepNanos = static_cast<std::int64_t>(std::llround(static_cast<double>(dt) * 1e9));
  int run = 0;
  while (run < count && !Application::isQuitting()) {
    clock.AdvanceNanos(stepNanos);
    RunFrame(dt);
    ++run;
  }
  return run;
}

void FrameLoop::Quit() {
  if (quitSent_) return;
  quitSent_ = true;
  SceneRuntime::SendApplicationQuit();
}

void FrameLoop::SendApplicationPause(bool paused) { SceneRuntime::SendApplicationPause(paused); }

}  // namespace engine
