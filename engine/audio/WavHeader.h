#pragma once
// The facts of a RIFF/WAVE stream that a clip needs (format, channels, rate, frame count),
// read from its chunk headers without touching the samples.
#include <cstdint>
#include <istream>
#include <string>

namespace engine {

struct WavHeader {
  static constexpr int kFormatPcm = 1;
  static constexpr int kFormatFloat = 3;

  int format = 0;  // kFormatPcm or kFormatFloat (extensible files report their sub-format)
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;
  // Whole frames present in the data chunk. A data chunk that claims more bytes than the
  // stream holds (a truncated or still-growing file) counts only what is there.
  std::int64_t frames = 0;

  // Reads from the stream's start; `streamSize` is its length in bytes. Throws
  // AudioClipLoadException "<label>: <reason>".
  static WavHeader Read(std::istream& in, std::uint64_t streamSize, const std::string& label);
};

}  // namespace engine
