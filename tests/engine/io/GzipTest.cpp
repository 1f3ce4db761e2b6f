/*
 * Exercises gzip inflation with input the test compresses itself through zlib. Valid data must
 * come back as the original text, even when two gzip members sit back to back. Empty, foreign, cut
 * or altered input, and output above the caller's limit, must all end in ZlibException.
 */
#include "engine/io/Gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/io/IOExceptions.h"

namespace {

std::vector<std::uint8_t> Gzip(const std::string& text) {
  z_stream z{};
  // Adding 16 to MAX_WBITS makes zlib write a gzip header and CRC trailer in place of its own
  // wrapper.
  deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The 64 spare bytes leave room for header and trailer even when a tiny text does not shrink, so
  // one deflate call with Z_FINISH is enough.
  std::vector<std::uint8_t> out(text.size() + 64);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string Text(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

TEST(GzipTest, InflatesWholeAndConcatenatedMembers) {
  EXPECT_EQ(Text(engine::io::GzipInflate(Gzip("hello gzip"))), "hello gzip");
  const std::string big(100000, 'q');
  EXPECT_EQ(Text(engine::io::GzipInflate(Gzip(big))), big);
  auto two = Gzip("ab");
  const auto second = Gzip("cd");
  two.insert(two.end(), second.begin(), second.end());
  EXPECT_EQ(Text(engine::io::GzipInflate(two)), "abcd");
}

TEST(GzipTest, DamagedShortOrOversizedInputIsAZlibError) {
  const auto good = Gzip(std::string(5000, 'z'));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    std::size_t max;
  };
  std::vector<std::uint8_t> flipped = good;
  // A gzip member ends in four CRC bytes and four length bytes, so size - 6 is the third CRC byte.
  flipped[flipped.size() - 6] ^= 0xFF;  // the CRC
  const Case cases[] = {
      {"empty", {}, 1000},
      {"not gzip", {'n', 'o', 'p', 'e'}, 1000},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), 100000},
      {"bad checksum", flipped, 100000},
      {"too large", good, 4999},
  };
  for (const auto& c : cases) EXPECT_THROW(engine::io::GzipInflate(c.data, c.max), engine::io::ZlibException) << c.name;
}

}  // namespace
