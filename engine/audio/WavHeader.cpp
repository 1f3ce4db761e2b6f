/*
 * Walks the stream chunk by chunk, keeping a byte position beside it so that claimed sizes can be
 * checked against what is left. The format chunk fills and validates the header fields; the data
 * chunk turns its byte count into frames and ends the walk. The format chunk has to come first,
 * because its block size is the divisor. Failures leave through one throwing helper.
 */
#include "engine/audio/WavHeader.h"

#include <array>
#include <cstring>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr int kFormatExtensible = 0xFFFE;
// Chunks before "data" are skipped; a file with more than this is not worth reading.
constexpr int kMaxChunks = 64;
constexpr int kMaxChannels = 32;
constexpr int kMaxSampleRate = 768000;

// Built low byte first, so the host's byte order does not matter. The casts keep a top byte of
// 0x80 or more from being shifted into a signed int's sign bit.
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

[[noreturn]] void Fail(const std::string& label, const std::string& reason) {
  throw AudioClipLoadException(label + ": " + reason);
}

bool ReadExact(std::istream& in, unsigned char* out, std::size_t n) {
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
  return static_cast<std::size_t>(in.gcount()) == n;
}

bool BitsFit(int format, int bits) {
  if (format == WavHeader::kFormatPcm) return bits == 8 || bits == 16 || bits == 24 || bits == 32;
  return bits == 32 || bits == 64;
}

}  // namespace

WavHeader WavHeader::Read(std::istream& in, std::uint64_t streamSize, const std::string& label) {
  std::array<unsigned char, 12> riff{};
  if (streamSize < riff.size() || !ReadExact(in, riff.data(), riff.size()) ||
      std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
    Fail(label, "not a WAV file");
  }

  WavHeader h;
  bool haveFormat = false;
  std::uint64_t pos = riff.size();
  for (int chunk = 0; chunk < kMaxChunks; ++chunk) {
    std::array<unsigned char, 8> head{};
    if (pos + head.size() > streamSize || !ReadExact(in, head.data(), head.size())) break;
    pos += head.size();
    // Kept in 64 bits: a claimed 0xFFFFFFFF plus its pad byte is 4294967296 here, where 32 bits
    // would wrap to 0 and pass the bounds test below.
    const std::uint64_t size = U32(head.data() + 4);
    const std::uint64_t left = streamSize - pos;

    if (std::memcmp(head.data(), "fmt ", 4) == 0) {
      if (size < 16 || size > left) Fail(label, "bad format chunk");
      std::array<unsigned char, 40> fmt{};
      const std::size_t take = size < fmt.size() ? static_cast<std::size_t>(size) : fmt.size();
      if (!ReadExact(in, fmt.data(), take)) Fail(label, "bad format chunk");
      int format = U16(fmt.data());
      if (format == kFormatExtensible) {
        // The sub-format GUID starts with the plain format code.
        if (take < 26) Fail(label, "bad format chunk");
        format = U16(fmt.data() + 24);
      }
      h.format = format;
      h.channels = U16(fmt.data() + 2);
      const std::uint32_t rate = U32(fmt.data() + 4);
      h.blockAlign = U16(fmt.data() + 12);
      h.bitsPerSample = U16(fmt.data() + 14);
      if (format != kFormatPcm && format != kFormatFloat)
        Fail(label, "unsupported WAV format " + std::to_string(format));
      if (h.channels < 1 || h.channels > kMaxChannels) Fail(label, "bad channel count " + std::to_string(h.channels));
      if (rate < 1 || rate > static_cast<std::uint32_t>(kMaxSampleRate))
        Fail(label, "bad sample rate " + std::to_string(rate));
      h.sampleRate = static_cast<int>(rate);
      if (!BitsFit(format, h.bitsPerSample)) Fail(label, "unsupported sample size " + std::to_string(h.bitsPerSample));
      // Two channels of 16 bits must give 4. As channels and bits have passed their checks, a
      // match also means the block size is at least 1, so the frame division cannot divide by
      // zero.
      if (h.blockAlign != h.channels * h.bitsPerSample / 8) Fail(label, "bad block size");
      haveFormat = true;
      // Chunks are padded to an even length. A size of 41 gives take 40, so 1 unread byte and 1
      // pad byte are skipped while pos advances by 42.
      const std::uint64_t skip = size - take + (size & 1);
      in.seekg(static_cast<std::streamoff>(skip), std::ios::cur);
      pos += size + (size & 1);
      continue;
    }

    if (std::memcmp(head.data(), "data", 4) == 0) {
      if (!haveFormat) Fail(label, "sample data before the format chunk");
      // A claim of 1000 bytes with 402 left and a block size of 4 gives 100 frames; the 2 spare
      // bytes are not counted.
      const std::uint64_t bytes = size < left ? size : left;
      h.frames = static_cast<std::int64_t>(bytes / static_cast<std::uint64_t>(h.blockAlign));
      if (h.frames > AudioClip::kMaxSamples) Fail(label, "too long");
      return h;
    }

    // Any other chunk (list, fact, cue, ...) is skipped, with its pad byte.
    const std::uint64_t skip = size + (size & 1);
    if (skip > left) break;
    in.seekg(static_cast<std::streamoff>(skip), std::ios::cur);
    if (!in) break;
    pos += skip;
  }
  Fail(label, haveFormat ? "no sample data" : "no format chunk");
}

}  // namespace engine
