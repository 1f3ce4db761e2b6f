// Clips made in code and read from WAV headers, including damaged and hostile files.
#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavHeader.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Builds a WAV byte stream chunk by chunk.
class Wav {
 public:
  // A negative declared size means the real size of the body. Any other value is written as given,
  // so a chunk can claim more bytes than it holds.
  Wav& Chunk(const char id[4], const std::string& body, std::int64_t declared = -1) {
    chunks_ += std::string(id, 4);
    U32(chunks_, static_cast<std::uint32_t>(declared < 0 ? static_cast<std::int64_t>(body.size()) : declared));
    chunks_ += body;
    // Chunks start at even offsets, and the padding byte isn't part of the declared size: a body
    // of 3 bytes declares 3 and takes up 4.
    if (body.size() % 2) chunks_ += '\0';
    return *this;
  }
  Wav& Fmt(int format, int channels, int rate, int bits, int blockAlign = -1) {
    std::string b;
    U16(b, format);
    U16(b, channels);
    U32(b, static_cast<std::uint32_t>(rate));
    // The block size is derived unless one is passed: 2 channels of 16 bits give 4. Passing it
    // explicitly lets a test break a single field, or avoid the integer division where 12 bits
    // would come out as 1 byte.
    const int align = blockAlign < 0 ? channels * bits / 8 : blockAlign;
    U32(b, static_cast<std::uint32_t>(rate * align));
    U16(b, align);
    U16(b, bits);
    return Chunk("fmt ", b);
  }
  Wav& Extensible(int subFormat, int channels, int rate, int bits) {
    std::string b;
    U16(b, 0xFFFE);
    U16(b, channels);
    U32(b, static_cast<std::uint32_t>(rate));
    U32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
    U16(b, channels * bits / 8);
    U16(b, bits);
    // This is the number of bytes that follow in the chunk: 2 for the bits, 4 for the mask, 2 for
    // the sub-format and 14 for the rest of the GUID.
    U16(b, 22);
    U16(b, bits);
    U32(b, 0);
    // The actual sample format sits in the first two bytes of the GUID. The reader is expected to
    // report this one and not the outer tag.
    U16(b, subFormat);
    b += std::string(14, '\x01');  // rest of the GUID
    return Chunk("fmt ", b);
  }
  Wav& Data(std::size_t bytes, std::int64_t declared = -1) { return Chunk("data", std::string(bytes, '\0'), declared); }
  std::string Bytes() const {
    std::string out = "RIFF";
    // The RIFF size covers everything after itself, hence 4 for the WAVE tag plus all the chunks.
    U32(out, static_cast<std::uint32_t>(4 + chunks_.size()));
    return out + "WAVE" + chunks_;
  }

 private:
  static void U16(std::string& s, int v) {
    // The low byte goes first, as WAV requires: 22050 is 0x5622 and is written as 22, then 56.
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  }
  static void U32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  std::string chunks_;
};

WavHeader Read(const std::string& bytes) {
  std::istringstream in(bytes);
  // The length is passed separately from the stream, which gives the reader a limit to hold
  // declared chunk sizes against. The name serves as the prefix of error messages.
  return WavHeader::Read(in, bytes.size(), "test.wav");
}

struct GoodCase {
  const char* name;
  std::string bytes;
  int format, channels, rate, bits;
  std::int64_t frames;
};

TEST(WavHeaderTest, ReadsFormatAndFrameCount) {
  // Frames are data bytes divided by the block size. Stereo at 8 bits gives 400 / 2 = 200, stereo
  // at 24 bits gives 600 / 6 = 100, and 10 bytes of 4-byte frames give 2 with the remainder
  // dropped. The truncated case has 100 real bytes, so 50 frames, whatever its header claims.
  const std::vector<GoodCase> cases = {
      {"mono16", Wav().Fmt(1, 1, 22050, 16).Data(22050 * 2).Bytes(), 1, 1, 22050, 16, 22050},
      {"stereo8", Wav().Fmt(1, 2, 8000, 8).Data(400).Bytes(), 1, 2, 8000, 8, 200},
      {"float32", Wav().Fmt(3, 2, 48000, 32).Data(48000 * 8 / 2).Bytes(), 3, 2, 48000, 32, 24000},
      {"extensible24", Wav().Extensible(1, 2, 44100, 24).Data(600).Bytes(), 1, 2, 44100, 24, 100},
      {"skipsOtherChunksAndOddPads",
       Wav().Chunk("LIST", "odd").Fmt(1, 1, 1000, 16).Chunk("fact", "1234").Data(10).Bytes(), 1, 1, 1000, 16, 5},
      {"partialLastFrameIgnored", Wav().Fmt(1, 2, 1000, 16).Data(10).Bytes(), 1, 2, 1000, 16, 2},
      // A streamed file declares the largest size; only what is there counts.
      {"truncatedData", Wav().Fmt(1, 1, 1000, 16).Data(100, 0xFFFFFFFF).Bytes(), 1, 1, 1000, 16, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WavHeader h = Read(c.bytes);
    EXPECT_EQ(h.format, c.format);
    EXPECT_EQ(h.channels, c.channels);
    EXPECT_EQ(h.sampleRate, c.rate);
    EXPECT_EQ(h.bitsPerSample, c.bits);
    EXPECT_EQ(h.frames, c.frames);
  }
}

TEST(WavHeaderTest, RefusesDamagedOrUnsupportedFiles) {
  struct BadCase {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // The builder cases spoil one thing at a time, so that the expected message names that fault.
  // Zero channels and 12 bits come with a block size of 2 for this reason. A chunk that claims to
  // run past the end is an error for the format chunk itself, while an unknown one leaves nothing
  // after it to find.
  const std::vector<BadCase> cases = {
      {"empty", "", "not a WAV file"},
      {"notRiff", "RIFX\x04\0\0\0WAVE", "not a WAV file"},
      {"notWave", "RIFF\x04\0\0\0AVI ", "not a WAV file"},
      {"noFormat", Wav().Data(10).Bytes(), "sample data before the format chunk"},
      {"formatOnly", Wav().Fmt(1, 1, 1000, 16).Bytes(), "no sample data"},
      {"noChunks", Wav().Bytes(), "no format chunk"},
      {"compressed", Wav().Fmt(2, 1, 1000, 4).Data(10).Bytes(), "unsupported WAV format 2"},
      {"zeroChannels", Wav().Fmt(1, 0, 1000, 16, 2).Data(10).Bytes(), "bad channel count 0"},
      {"zeroRate", Wav().Fmt(1, 1, 0, 16).Data(10).Bytes(), "bad sample rate 0"},
      {"oddBits", Wav().Fmt(1, 1, 1000, 12, 2).Data(10).Bytes(), "unsupported sample size 12"},
      {"blockAlignLies", Wav().Fmt(1, 2, 1000, 16, 0).Data(10).Bytes(), "bad block size"},
      {"shortFormat", Wav().Chunk("fmt ", "12345678").Data(10).Bytes(), "bad format chunk"},
      {"formatPastTheEnd", Wav().Chunk("fmt ", std::string(16, '\0'), 1000).Bytes(), "bad format chunk"},
      {"chunkPastTheEnd", Wav().Chunk("junk", "ab", 0x7FFFFFF0).Bytes(), "no format chunk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Catching by hand instead of using EXPECT_THROW allows the message to be checked. If nothing
    // is thrown, the explicit failure reports it.
    try {
      Read(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const AudioClipLoadException& e) {
      EXPECT_THAT(e.what(), HasSubstr(std::string("test.wav: ") + c.message));
    }
  }
}

TEST(AudioClipTest, LoadFromFileTakesNameLengthAndPathAndNamesMissingFiles) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "quorbit_audio_clip_test";
  std::filesystem::create_directories(dir);
  const auto path = dir / "Pop.wav";
  {
    std::ofstream out(path, std::ios::binary);
    // 2000 bytes in 4-byte frames make 500 samples per channel, which at 1000 Hz last 0.5 s. The
    // stream closes at the end of this block, so the file is complete before it is loaded.
    out << Wav().Fmt(1, 2, 1000, 16).Data(2000).Bytes();
  }
  auto clip = AudioClip::LoadFromFile(path);
  EXPECT_EQ(clip->name(), "Pop");
  EXPECT_EQ(clip->samples(), 500);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->sourcePath(), path);
  // Loading takes the clip's properties from the file without keeping decoded samples in the clip.
  EXPECT_FALSE(clip->HasSampleData());
  EXPECT_FALSE(clip->SetData(std::vector<float>(4, 1.0f), 0));  // file clips are read-only

  try {
    AudioClip::LoadFromFile(dir / "Missing.wav");
    ADD_FAILURE() << "loaded a missing file";
  } catch (const AudioClipLoadException& e) {
    EXPECT_THAT(e.what(), HasSubstr("Missing.wav"));
  }
  std::filesystem::remove_all(dir);
}

TEST(AudioClipTest, GeneratedClipsValidateAndCopyFrames) {
  EXPECT_THROW(AudioClip::Create("x", -1, 1, 1000), std::invalid_argument);
  EXPECT_THROW(AudioClip::Create("x", 10, 0, 1000), std::invalid_argument);
  EXPECT_THROW(AudioClip::Create("x", 10, 1, 0), std::invalid_argument);
  // Three values can't be split into whole frames of two channels.
  EXPECT_THROW(AudioClip::FromSamples("x", {1.0f, 2.0f, 3.0f}, 2, 1000), std::invalid_argument);

  auto clip = AudioClip::FromSamples("Tone", {1, 2, 3, 4, 5, 6}, 2, 1000);
  EXPECT_EQ(clip->samples(), 3);
  // The filler is neither a sample nor silence, so zeros found later must have been written by
  // GetData.
  std::vector<float> out(4, -1.0f);
  // The offset counts frames, not values: frame 2 of a stereo clip begins at value 4, which holds
  // 5 and 6.
  EXPECT_TRUE(clip->GetData(out, 2));  // last frame, then silence past the end
  EXPECT_THAT(out, ::testing::ElementsAre(5, 6, 0, 0));
  // The clip has 3 frames, so an offset of 4 lies beyond it and the call fails instead of giving
  // silence.
  EXPECT_FALSE(clip->GetData(out, 4));

  auto blank = AudioClip::Create("Blank", 3, 1, 1000);
  EXPECT_TRUE(blank->SetData(std::vector<float>{7, 8, 9, 10}, 1));  // the overhang is dropped
  // Writing from frame 1 leaves room for two values. 7 and 8 fit, 9 and 10 don't, and frame 0
  // keeps the zero it was created with.
  EXPECT_THAT(blank->sampleData(), ::testing::ElementsAre(0, 7, 8));
}

}  // namespace
}  // namespace engine
