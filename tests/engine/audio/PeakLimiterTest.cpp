// The limiter over the finished mix: what is quiet enough passes untouched, a burst past full
// scale is held under the ceiling and the quiet mix after it comes back to full gain, and a
// sample that is not a number plays as silence.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/PeakLimiter.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

TEST(PeakLimiterTest, QuietPassesLoudIsHeldUnderTheCeilingAndTheGainComesBack) {
  PeakLimiter limiter(2, kRate);
  // Stereo: a quiet second, a loud half-second burst (sums of many clips), a quiet second.
  std::vector<float> mix;
  for (int i = 0; i < kRate; ++i) mix.insert(mix.end(), {0.5f * std::sin(i * 0.05f), -0.4f});
  const std::vector<float> quiet = mix;
  for (int i = 0; i < kRate / 2; ++i) mix.insert(mix.end(), {7.0f * std::sin(i * 0.05f), -3.0f});
  for (int i = 0; i < kRate; ++i) mix.insert(mix.end(), {0.5f * std::sin(i * 0.05f), -0.4f});
  limiter.Process(mix.data(), mix.size());
  for (std::size_t i = 0; i < quiet.size(); ++i) ASSERT_EQ(mix[i], quiet[i]) << "a quiet mix was changed at " << i;
  for (float s : mix) ASSERT_LE(std::fabs(s), PeakLimiter::kCeiling);
  // A second after the burst the quiet mix plays at (nearly) its own level again.
  EXPECT_GT(limiter.gain(), 0.99f);
  EXPECT_NEAR(mix[mix.size() - 1], -0.4f, 0.005f);
}

TEST(PeakLimiterTest, ASampleThatIsNotANumberPlaysAsSilence) {
  PeakLimiter limiter(1, kRate);
  std::vector<float> mix = {0.25f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 0.25f};
  limiter.Process(mix.data(), mix.size());
  EXPECT_EQ(mix, (std::vector<float>{0.25f, 0.0f, 0.0f, 0.0f, 0.25f}));
}

}  // namespace
}  // namespace engine
