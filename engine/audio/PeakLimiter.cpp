#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int channels, int frequency)
    : channels_(std::max(1, channels)),
      // Back to within 1/e of full gain after the release time.
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, frequency))))) {}

void PeakLimiter::Process(float* samples, std::size_t count) {
  const auto frameSize = static_cast<std::size_t>(channels_);
  for (std::size_t at = 0; at + frameSize <= count; at += frameSize) {
    float peak = 0.0f;
    for (std::size_t c = 0; c < frameSize; ++c) {
      float& s = samples[at + c];
      if (!std::isfinite(s)) s = 0.0f;
      peak = std::max(peak, std::fabs(s));
    }
    const float needed = peak > kCeiling ? kCeiling / peak : 1.0f;
    // Down at once to what this frame needs; up again only gradually.
    gain_ = std::min(gain_ + (1.0f - gain_) * release_, needed);
    if (gain_ < 1.0f)  // clamped too: the product may round a hair past the ceiling
      for (std::size_t c = 0; c < frameSize; ++c)
        samples[at + c] = std::clamp(samples[at + c] * gain_, -kCeiling, kCeiling);
  }
  // A trailing partial frame (never sent by a device) is still kept in range.
  for (std::size_t at = count - count % frameSize; at < count; ++at) {
    float& s = samples[at];
    if (!std::isfinite(s)) s = 0.0f;
    s = std::clamp(s * gain_, -kCeiling, kCeiling);
  }
}

}  // namespace engine
