/*
 * Builds clips from bare dimensions, from samples in memory or from a WAV file, with each route
 * here passing through Create's checks. Lengths and offsets count frames, while data_ holds one
 * float per channel per frame. A clip from Create or LoadFromFile starts with data_ empty;
 * FromSamples fills it, and SetData allocates it on first use.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/audio/WavHeader.h"

namespace engine {

AudioClip::AudioClip(std::string name, int samples, int channels, int frequency)
    : Object(std::move(name)), samples_(samples), channels_(channels), frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
  if (lengthSamples < 0) throw std::invalid_argument("AudioClip length must not be negative");
  if (channels < 1) throw std::invalid_argument("AudioClip needs at least one channel");
  if (frequency < 1) throw std::invalid_argument("AudioClip frequency must be positive");
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), lengthSamples, channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int frequency) {
  // Create checks this too, but the modulo below would divide by zero before Create ran.
  if (channels < 1) throw std::invalid_argument("AudioClip needs at least one channel");
  if (interleaved.size() % static_cast<std::size_t>(channels) != 0)
    throw std::invalid_argument("AudioClip samples must fill whole frames");
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  // Compared while still a size_t, because the cast to int below could change a larger count.
  if (frames > static_cast<std::size_t>(kMaxSamples)) throw std::invalid_argument("AudioClip is too long");
  auto clip = Create(std::move(name), static_cast<int>(frames), channels, frequency);
  clip->data_ = std::move(interleaved);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& path) {
  const std::string label = path.string();
  // With an error code, file_size does not throw its own filesystem error, so failure surfaces as
  // AudioClipLoadException.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw AudioClipLoadException("Cannot read audio file " + label + ": " + ec.message());
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AudioClipLoadException("Cannot read audio file " + label);
  const WavHeader h = WavHeader::Read(in, size, label);
  auto clip = Create(path.stem().string(), static_cast<int>(h.frames), h.channels, h.sampleRate);
  // A non-empty path_ also makes SetData refuse this clip.
  clip->path_ = path;
  return clip;
}

double AudioClip::lengthAsDouble() const { return static_cast<double>(samples_) / static_cast<double>(frequency_); }

float AudioClip::length() const { return static_cast<float>(lengthAsDouble()); }

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
  if (offsetSamples < 0 || offsetSamples > samples_) return false;
  const std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
  const std::size_t have = data_.size() > start ? data_.size() - start : 0;
  const std::size_t n = std::min(out.size(), have);
  std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(start), n, out.begin());
  // Two channels, 100 stored frames and offset 90 leave 20 floats; a 32-float span gets those,
  // then 12 zeros.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), 0.0f);
  return true;
}

bool AudioClip::SetData(std::span<const float> in, int offsetSamples) {
  if (!path_.empty() || offsetSamples < 0 || offsetSamples > samples_) return false;
  const std::size_t total = static_cast<std::size_t>(samples_) * static_cast<std::size_t>(channels_);
  // Frames not yet written read as silence.
  if (data_.size() != total) data_.resize(total, 0.0f);
  const std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
  // Input past the end is cut off. The offset check above keeps start within total, so the
  // subtraction cannot wrap; an offset equal to samples_ writes nothing and still returns true.
  const std::size_t n = std::min(in.size(), total - start);
  std::copy_n(in.begin(), n, data_.begin() + static_cast<std::ptrdiff_t>(start));
  return true;
}

std::shared_ptr<Object> AssetReader<AudioClip>::Read(const AssetSource& source) {
  return AudioClip::LoadFromFile(source.file);
}

}  // namespace engine
