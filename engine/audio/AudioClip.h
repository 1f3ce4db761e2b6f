#pragma once
// Sound data as the engine knows it: a name, a length, a channel count and a sample rate, and
// either the samples themselves (clips made in code) or the file they come from, which the
// playing backend decodes. Headless runs need only the length, so reading a file reads only
// its header. Clips are shared assets: hold them by std::shared_ptr.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetReader.h"
#include "engine/core/Object.h"

namespace engine {

// A sound file that is missing, unreadable or not in a format the engine can read.
class AudioClipLoadException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AudioClip final : public Object {
 public:
  // Longest clip accepted, in sample frames: the count must fit an int.
  static constexpr std::int64_t kMaxSamples = 0x7FFFFFFF;

  // `lengthSamples` frames of silence (nothing is allocated until SetData). Throws
  // std::invalid_argument for lengthSamples < 0, channels < 1 or frequency < 1.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
  // A clip holding interleaved samples; their count must be a multiple of `channels`.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                int frequency);
  // Reads the header of a RIFF/WAVE file (PCM 8/16/24/32-bit or 32/64-bit float, plain or
  // extensible). The clip is named after the file without its extension. Throws
  // AudioClipLoadException naming the path.
  static std::shared_ptr<AudioClip> LoadFromFile(const std::filesystem::path& path);

  // Seconds: samples / frequency.
  float length() const;
  double lengthAsDouble() const;
  // Sample frames per channel.
  int samples() const { return samples_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }

  // True for clips made from samples or filled with SetData; file clips carry only their path.
  bool HasSampleData() const { return !data_.empty(); }
  const std::vector<float>& sampleData() const { return data_; }
  // The file a loaded clip came from; empty for clips made in code.
  const std::filesystem::path& sourcePath() const { return path_; }

  // Copies interleaved samples starting at frame `offsetSamples` into `out` (silence where the
  // clip has none). False when the offset lies outside the clip.
  bool GetData(std::span<float> out, int offsetSamples) const;
  // Writes interleaved samples from frame `offsetSamples`; what runs past the end is dropped.
  // False for file clips and offsets outside the clip.
  bool SetData(std::span<const float> in, int offsetSamples);

 private:
  AudioClip(std::string name, int samples, int channels, int frequency);

  int samples_ = 0;
  int channels_ = 1;
  int frequency_ = 44100;
  std::vector<float> data_;
  std::filesystem::path path_;
};

template <>
struct AssetReader<AudioClip> {
  static constexpr const char* kKind = "AudioClip";
  static bool Accepts(AssetType t) { return t == AssetType::AudioClip; }
  static std::shared_ptr<Object> Read(const AssetSource& source);
};

}  // namespace engine
