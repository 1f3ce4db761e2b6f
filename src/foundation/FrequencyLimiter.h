#pragma once
// A cool-down gate on game time: ready once more than durationSeconds have passed since the
// last trigger (measured from game time 0 before any trigger).
namespace Quorbit {

class FrequencyLimiter {
 public:
  explicit FrequencyLimiter(float durationSeconds_) : durationSeconds(durationSeconds_) {}
  void SetDuration(float durationSeconds_) { durationSeconds = durationSeconds_; }
  void Trigger();
  bool IsReady() const;

  float durationSeconds;
  float lastTriggerTime = 0.0f;
};

}  // namespace Quorbit
