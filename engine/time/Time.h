#pragma once
// Frame time as the game reads it. The frame loop writes these values; tests may set them.
#include <cstdint>

namespace engine {

// Written by the frame loop.
struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  std::int32_t frameCount = 0;
  std::int32_t targetFrameRate = -1;
  bool inFixedStep = false;
};

class Time {
 public:
  static float deltaTime() { return s.deltaTime; }
  static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
  static float fixedDeltaTime() { return s.fixedDeltaTime; }
  static void SetFixedDeltaTime(float v) { s.fixedDeltaTime = v; }
  static float timeScale() { return s.timeScale; }
  // Kept within [0, kMaxTimeScale]; NaN stops time (0) rather than poisoning every clock after it.
  static constexpr float kMaxTimeScale = 100.0f;
  static void SetTimeScale(float v) { s.timeScale = !(v > 0.0f) ? 0.0f : (v > kMaxTimeScale ? kMaxTimeScale : v); }
  // Scaled game time in seconds since start.
  static float time() { return static_cast<float>(s.time); }
  static double timeAsDouble() { return s.time; }
  static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
  static float fixedTime() { return static_cast<float>(s.fixedTime); }
  // Real time since start-up, from the clock.
  static float realtimeSinceStartup();
  static std::int32_t frameCount() { return s.frameCount; }
  static std::int32_t targetFrameRate() { return s.targetFrameRate; }
  static void SetTargetFrameRate(std::int32_t v) { s.targetFrameRate = v; }
  // True while fixed steps run, so deltaTime reads the fixed step there.
  static bool inFixedTimeStep() { return s.inFixedStep; }

  using State = TimeState;
  static State& Mutable() { return s; }
  static void Reset() { s = State{}; }

 private:
  static inline TimeState s{};
};

}  // namespace engine
