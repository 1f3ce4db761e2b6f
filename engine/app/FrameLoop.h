#pragma once
// One frame of the game, in this order:
//   time advance -> input hook -> fixed steps (accumulator on scaled time; none at time scale 0)
//   -> pending Starts -> Update -> routines waiting for the next frame -> main-thread task pump
//   -> LateUpdate -> draw hook -> end-of-frame routines -> deferred destroys.
// Time comes from the installed clock (RunFrame()) or from the caller (RunFrame(dt)), so tests
// and headless runs drive it with a FakeClock or fixed steps. Main thread only.
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/time/Clock.h"

namespace engine {

class FrameLoop {
 public:
  // Fixed steps per frame are capped so a slow frame cannot make the next one slower still;
  // the time they would have covered is dropped.
  static constexpr int kDefaultMaxFixedSteps = 8;
  // Longest frame counted into scaled time (a frame after the device slept, say).
  static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

  FrameLoop();
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // A frame as long as the clock says since the previous one (or since construction).
  void RunFrame();
  // A frame of `unscaledDt` seconds (negative counts as 0).
  void RunFrame(float unscaledDt);
  // Runs `count` frames of `unscaledDt` each, stopping early once the application quits.
  // Returns the frames run.
  int RunFrames(int count, float unscaledDt);
  // The same on a fake clock, moved on by each frame's length before it runs, so real-time
  // waits (Delay, CancelAfter, realtime routines) keep pace with the simulated frames of a
  // headless run however fast it goes.
  int RunFrames(int count, float unscaledDt, FakeClock& clock);

  // Sends OnApplicationQuit to every behaviour, once. A frame that ends with
  // Application::isQuitting() calls it.
  void Quit();
  bool quitSent() const { return quitSent_; }
  // OnApplicationPause to every active behaviour (the backend reports the app going to the
  // background). Focus changes arrive through Application::SetFocused.
  void SendApplicationPause(bool paused);

  // Backend hooks, run at their place in the frame; empty by default.
  void SetInputHook(std::function<void()> hook) { inputHook_ = std::move(hook); }
  void SetDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }

  int maxFixedStepsPerFrame() const { return maxFixedSteps_; }
  void SetMaxFixedStepsPerFrame(int n) { maxFixedSteps_ = n < 1 ? 1 : n; }
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float v) { maximumDeltaTime_ = v > 0.0f ? v : kDefaultMaximumDeltaTime; }
  // Scaled time not yet covered by fixed steps.
  double fixedAccumulator() const { return accumulator_; }

 private:
  void RunFixedSteps(float scaledDt);

  std::function<void()> inputHook_;
  std::function<void()> drawHook_;
  EventToken focusToken_;
  std::int64_t lastNanos_ = 0;
  double accumulator_ = 0.0;
  int maxFixedSteps_ = kDefaultMaxFixedSteps;
  float maximumDeltaTime_ = kDefaultMaximumDeltaTime;
  bool quitSent_ = false;
};

}  // namespace engine
