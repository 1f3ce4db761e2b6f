#pragma once
// Keeps a mix of interleaved float samples within plus or minus a ceiling below full scale. Clips
// are summed as they are (a bomb's blast over a chain of pops adds up past 1.0); the limiter
// turns the whole mix down at once by what its loudest sample needs and lets it come back up
// smoothly, so loud moments duck instead of clipping and no sample ever passes the ceiling.
// A sample that is not a number plays as silence. One instance per output stream; not thread-safe
// (the device's mixing thread is its only user).
#include <cstddef>

namespace engine {

class PeakLimiter {
 public:
  static constexpr float kCeiling = 0.98f;
  static constexpr float kReleaseSeconds = 0.2f;

  PeakLimiter(int channels, int frequency);

  // Limits `count` samples (frames times channels) in place.
  void Process(float* samples, std::size_t count);
  // The gain the last frame was played at (1: untouched).
  float gain() const { return gain_; }

 private:
  int channels_;
  float release_;  // per frame: how much of the way back to 1 the gain recovers
  float gain_ = 1.0f;
};

}  // namespace engine
