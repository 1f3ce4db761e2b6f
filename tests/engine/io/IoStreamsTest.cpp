/*
 * Exercises the stream classes end to end: zlib compression and inflation, little-endian binary
 * reading and writing, and file access on a real temporary folder. The helpers Deflate and Inflate
 * run a whole buffer through a stream over a MemoryStream, so most zlib tests compare plain byte
 * vectors. Failures are checked by exception type: ZlibException for bad or oversized compressed
 * data, EndOfStreamException for short reads, IOException for files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/io/BinaryReader.h"
#include "engine/io/FileStream.h"
#include "engine/io/IOExceptions.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/ZlibStream.h"

namespace engine::io {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Records the size of every write it receives, so a test sees how the compressor chunks output.
class ChunkRecorder final : public Stream {
 public:
  bool CanWrite() const override { return true; }
  void Write(std::span<const std::uint8_t> data) override {
    sizes.push_back(data.size());
    bytes.insert(bytes.end(), data.begin(), data.end());
  }
  // Counted rather than flagged, so a test can tell one close from two.
  void Close() override { ++closes; }
  std::vector<std::size_t> sizes;
  Bytes bytes;
  int closes = 0;
};

// A fixed seed gives the same letters on each run. Random letters compress only in part, so the
// output stays large enough to fill several 2048-byte chunks.
Bytes NoisyText(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes out(n);
  for (auto& b : out) b = static_cast<std::uint8_t>('a' + rng() % 26);
  return out;
}

Bytes Deflate(const Bytes& data, int level = 3) {
  MemoryStream out;
  DeflateStream z(out, level, 2048, false);
  z.Write(data);
  // Close has to come before Data is read: the compressor holds back output until the stream is
  // finished, and the end marker and checksum are written last.
  z.Close();
  return out.Data();
}

Bytes Inflate(const Bytes& data, std::size_t cap = 1 << 20) {
  MemoryStream in(data);
  InflateStream z(in, 2048, cap, false);
  // ReadToEnd gets no real limit of its own, so a size failure here can only come from the cap
  // given to InflateStream.
  return z.ReadToEnd(SIZE_MAX);
}

TEST(ZlibStream, LevelThreeHeaderAndRoundTripInBoundedChunks) {
  const Bytes text = NoisyText(50'000, 1);
  ChunkRecorder rec;
  {
    DeflateStream z(rec, 3, 2048, true);
    // Odd write sizes: the compressor must not care how the data arrives.
    for (std::size_t i = 0; i < text.size(); i += 777) {
      z.Write(std::span<const std::uint8_t>(text.data() + i, std::min<std::size_t>(777, text.size() - i)));
    }
    z.Close();
    z.Close();  // idempotent: no second end marker, no second close below
  }
  // An ASSERT, because the next two lines index the bytes.
  ASSERT_GE(rec.bytes.size(), 2u);
  // 0x78 means deflate with a 32 KB window. 0x5E carries the level class zlib uses for levels 2 to
  // 5, plus check bits that make 0x785E a multiple of 31.
  EXPECT_EQ(rec.bytes[0], 0x78);
  EXPECT_EQ(rec.bytes[1], 0x5E);
  EXPECT_EQ(rec.closes, 1);
  for (std::size_t s : rec.sizes) EXPECT_LE(s, 2048u);
  EXPECT_EQ(Inflate(rec.bytes), text);
}

// One compressor state lent to stream after stream (an abandoned one too) gives each the bytes a
// fresh compressor would.
TEST(ZlibStream, AReusedCompressorGivesEachStreamTheBytesOfAFreshOne) {
  Deflater compressor(3);
  {
    MemoryStream out;
    DeflateStream abandoned(out, compressor, 2048, false);
    // Never closed: the stream is destroyed with input still pending in the shared compressor.
    // None of it may leak into the streams made below.
    abandoned.Write(NoisyText(9'000, 7));
  }
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    const Bytes text = NoisyText(20'000 + 5'000 * seed, seed);
    MemoryStream out;
    DeflateStream z(out, compressor, 2048, false);
    z.Write(text);
    z.Close();
    // Deflate builds its own compressor at the default level 3, the same level as the shared one,
    // so the bytes must match exactly.
    EXPECT_EQ(out.Data(), Deflate(text)) << seed;
    EXPECT_EQ(Inflate(out.Data()), text);
  }
  MemoryStream out;
  DeflateStream first(out, compressor, 2048, false);
  // The stream named first is still alive and holds the compressor, so a second claim must fail in
  // the constructor.
  EXPECT_THROW(DeflateStream(out, compressor, 2048, false), ZlibException);  // one stream at a time
}

TEST(ZlibStream, EmptyInputStillMakesAValidStream) {
  // No input still yields header, end marker and checksum. That differs from zero bytes of
  // compressed data, which the next test expects to fail.
  const Bytes z = Deflate({});
  EXPECT_TRUE(Inflate(z).empty());
}

TEST(ZlibStream, DamagedInputIsAZlibError) {
  const Bytes good = Deflate(NoisyText(4000, 2));
  struct Case {
    const char* name;
    Bytes data;
  };
  Bytes flippedHeader = good;
  // 0x78 becomes 0x79, which changes the compression method and breaks the header's check bits.
  flippedHeader[0] ^= 0x01;
  Bytes flippedChecksum = good;
  // The last byte belongs to the four-byte Adler-32 trailer, so this damage shows only after the
  // whole body has been decoded.
  flippedChecksum.back() ^= 0x40;
  Bytes flippedBody = good;
  flippedBody[good.size() / 2] ^= 0xFF;
  const Case cases[] = {
      {"empty", {}},
      {"truncated to half", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"missing checksum", Bytes(good.begin(), good.end() - 4)},
      {"flipped header", flippedHeader},
      {"flipped checksum", flippedChecksum},
      {"flipped body", flippedBody},
      {"not zlib at all", Bytes(100, 0xAB)},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(Inflate(c.data), ZlibException) << c.name;
  }
}

TEST(ZlibStream, OutputCapStopsADecompressionBomb) {
  const Bytes zeros(1 << 20, 0);
  const Bytes bomb = Deflate(zeros, 9);
  ASSERT_LT(bomb.size(), 5000u);
  // The data would grow to 1,048,576 bytes, far past this cap. The next line sets the cap to
  // exactly that size, which must still be accepted.
  EXPECT_THROW(Inflate(bomb, 100'000), ZlibException);
  EXPECT_EQ(Inflate(bomb, zeros.size()).size(), zeros.size());
}

TEST(BinaryReader, LittleEndianAndEndOfStream) {
  MemoryStream s;
  BinaryWriter w(s);
  w.Write(std::int32_t{1});
  w.Write(std::int32_t{-2});
  w.Write(std::uint64_t{0x0102030405060708ULL});
  w.Write(std::int64_t{0x4000000000000000LL});
  // Lowest byte first: -2 is FE FF FF FF, and the 64-bit value comes out as 8 down to 1.
  const Bytes expected = {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0x40};
  EXPECT_EQ(s.Data(), expected);

  s.Seek(0);
  BinaryReader r(s);
  EXPECT_EQ(r.ReadInt32(), 1);
  EXPECT_EQ(r.ReadInt32(), -2);
  EXPECT_EQ(r.ReadUInt64(), 0x0102030405060708ULL);
  EXPECT_EQ(r.ReadInt64(), 0x4000000000000000LL);
  // The four reads used all 4 + 4 + 8 + 8 = 24 bytes, so even one more byte must throw.
  EXPECT_THROW(r.ReadByte(), EndOfStreamException);

  MemoryStream three(Bytes{1, 2, 3});
  BinaryReader r3(three);
  // Three bytes cannot fill an int32; the reader must throw rather than return a partly filled
  // value.
  EXPECT_THROW(r3.ReadInt32(), EndOfStreamException);
}

TEST(FileStream, ReadsFilesAndRefusesFolders) {
  // The process id in the name keeps test runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("io-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sub");
  { std::ofstream(dir / "f.bin", std::ios::binary) << "hello"; }
  FileStream f(dir / "f.bin");
  EXPECT_EQ(f.Length(), 5);
  EXPECT_EQ(f.ReadToEnd(100).size(), 5u);
  // The previous read left the position at the end. Seeking back to 1 leaves 4 of the 5 bytes.
  f.Seek(1);
  EXPECT_EQ(f.ReadToEnd(100).size(), 4u);
  EXPECT_THROW(f.Seek(-1), IOException);
  EXPECT_THROW(FileStream(dir / "sub"), IOException);
  EXPECT_THROW(FileStream(dir / "missing"), IOException);
  f.Close();
  EXPECT_THROW(f.ReadToEnd(100), IOException);
  MemoryStream big(Bytes(10, 1));
  // Ten bytes against a limit of nine: the limit raises an error, it does not cut the result
  // short.
  EXPECT_THROW(big.ReadToEnd(9), IOException);
  std::filesystem::remove_all(dir);
}

// A named pipe where a data file should be: refused at once with a clear error (opening it for
// reading would wait for a writer that never comes).
TEST(FileStream, RefusesANamedPipeWithoutWaitingForAWriter) {
  const auto dir = std::filesystem::temp_directory_path() / ("io-fifo-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto fifo = dir / "Profile.Save";
  // An ASSERT, since without the pipe the constructor would fail for a missing file and the test
  // would prove nothing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  try {
    FileStream f(fifo);
    ADD_FAILURE() << "a named pipe was opened as a file";
  } catch (const IOException& e) {
    // The text is checked as well as the type, because a missing file also raises IOException.
    EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::io
