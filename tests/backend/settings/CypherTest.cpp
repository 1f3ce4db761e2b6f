// The settings scrambler: checksum vectors, the scrambled form byte by byte, round trips and
// the damage it reports.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "src/backend/settings/TheRealDorvekCypher.h"

namespace Tessaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the characters as raw bytes; the string_view stops at the literal's end, so no
// terminating zero gets into a checksum or a comparison.
Bytes Of(std::string_view s) { return Bytes(s.begin(), s.end()); }

class CypherTest : public ::testing::Test {
 protected:
  // The offsets are static state shared by the whole process. OffsetsAreConfigurableWithinOneByte
  // leaves them at 0 and 1, and without this reset the tests that expect 42 and 9 would read wrong
  // bytes.
  void TearDown() override { TheRealDorvekCypher::ResetForTests(); }
};

TEST_F(CypherTest, ChecksumVectorsDifferFromThePublishedCrc) {
  const struct {
    const char* text;
    // Eight lower-case hex digits, with leading zeros kept: "a" gives 04b551ce, not 4b551ce, which
    // holds the header at a fixed length.
    const char* crc;
  } cases[] = {{"", "00000000"}, {"a", "04b551ce"}, {"abc", "14ada6d0"}, {"123456789", "ee37352d"}, {"{}", "ecadadbc"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TheRealDorvekCypher::getHexCrc(Of(c.text)), c.crc) << c.text;
  }
  // 352441c2 is the standard CRC-32 of "abc". Putting a library CRC in place of this variant would
  // make stored documents fail their check.
  EXPECT_NE(TheRealDorvekCypher::getHexCrc(Of("abc")), "352441c2");
}

TEST_F(CypherTest, ScrambledFormByteByByte) {
  // The layout is a 6-byte tag, 8 checksum digits, then the body. The digits are the checksum of
  // the plain text, "ecadadbc" for "{}" as in the vectors above. Body byte i gets 42 + i % 9
  // added: '{' is 0x7b + 42 = 0xa5 and '}' is 0x7d + 43 = 0xa8.
  EXPECT_EQ(TheRealDorvekCypher::Encrypt(std::string_view("{}")),
            (Bytes{0x5a, 0x54, 0x44, 0x41, 0x54, 0x41, 0x65, 0x63, 0x61, 0x64, 0x61, 0x64, 0x62, 0x63, 0xa5, 0xa8}));
  const Bytes out = TheRealDorvekCypher::Encrypt(std::string_view("0123456789ab"));
  // 6 + 8 + 12 bytes; scrambling keeps the body's length.
  ASSERT_EQ(out.size(), 26u);
  EXPECT_EQ(std::string(out.begin(), out.begin() + 6), "ZTDATA");
  EXPECT_EQ(std::string(out.begin() + 6, out.begin() + 14), "e7330bb7");
  // The offset wraps after nine positions: '9' gets 42 + 0 again.
  EXPECT_EQ(Bytes(out.begin() + 14, out.end()), (Bytes{0x5a, 0x5c, 0x5e, 0x60, 0x62, 0x64, 0x66, 0x68, 0x6a, 0x63, 0x8c, 0x8e}));
  // Bytes near 255 wrap modulo 256.
  EXPECT_EQ(TheRealDorvekCypher::Encrypt(Bytes{0xff})[14], 0x29);
  // An empty text still gets the full header, so 14 bytes is the shortest valid form.
  EXPECT_EQ(TheRealDorvekCypher::Encrypt(std::string_view("")), Of("ZTDATA00000000"));
}

TEST_F(CypherTest, RoundTripsAnyText) {
  for (const std::string& text : {std::string(), std::string("{\"settings\":{}}"), std::string("caf\xc3\xa9 \xe2\x82\xac"),
                                 std::string(1000, 'x')}) {
    Bytes scrambled = TheRealDorvekCypher::Encrypt(std::string_view(text));
    // CanDecrypt takes a const span and has to run first, because Decrypt overwrites the buffer.
    EXPECT_TRUE(TheRealDorvekCypher::CanDecrypt(std::span<const std::uint8_t>(scrambled)));
    EXPECT_EQ(TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(scrambled), true), text);
  }
}

TEST_F(CypherTest, DecryptAltersItsArgument) {
  Bytes scrambled = TheRealDorvekCypher::Encrypt(std::string_view("hello"));
  EXPECT_EQ(TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(scrambled), true), "hello");
  // The first call has already changed the buffer, so the second reads other bytes. The check is
  // off so that a checksum mismatch can't throw before the texts are compared.
  EXPECT_NE(TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(scrambled), false), "hello");
}

TEST_F(CypherTest, DamageIsReportedOnlyWhenChecked) {
  const Bytes good = TheRealDorvekCypher::Encrypt(std::string_view("{\"a\":1}"));
  Bytes body = good;
  // The body starts at 14, so this is its third byte, the 'a'. It is stored as 0x61 + 44 = 0x8d;
  // the flipped bit makes it 0x8c, which reads back as 0x60, a backquote.
  body[16] ^= 0x01;
  Bytes copy = body;
  try {
    TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(copy), true);
    FAIL() << "no error";
  } catch (const ApplicationException& e) {
    // rfind with position 0 matches at the start only, so this is a prefix test. The computed
    // checksum that follows the prefix is left open.
    EXPECT_EQ(std::string(e.what()).rfind("bad CRC - expected ", 0), 0u) << e.what();
    // The claimed value is the one in the header, bytes 6 to 13, which the damage did not touch.
    EXPECT_NE(std::string(e.what()).find(", claimed: " + std::string(good.begin() + 6, good.begin() + 14)), std::string::npos);
  }
  // Decrypt may have altered the last copy, so the unchecked read starts from the damaged bytes
  // again.
  copy = body;
  EXPECT_NO_THROW(TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(copy), false));

  Bytes tag = good;
  // Here the checksum and body stay intact, so the tag alone causes the error.
  tag[0] = 'Y';
  copy = tag;
  try {
    TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(copy), true);
    FAIL() << "no error";
  } catch (const ApplicationException& e) {
    EXPECT_STREQ(e.what(), "invalid input - header is not \"ZTDATA\"");
  }
  EXPECT_FALSE(TheRealDorvekCypher::CanDecrypt(std::span<const std::uint8_t>(tag)));
}

TEST_F(CypherTest, ShortInputIsAnArgumentError) {
  // One byte short of the 14-byte header. The length is checked even when the checksum is not.
  Bytes thirteen = Of("ZTDATA0000000");
  EXPECT_THROW(TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(thirteen), false), std::invalid_argument);
  EXPECT_THROW(TheRealDorvekCypher::CanDecrypt(std::span<const std::uint8_t>(Of("ZTDAT"))), std::invalid_argument);
  // The string_view overload answers false for text shorter than the tag, where the byte span
  // overload above throws.
  EXPECT_FALSE(TheRealDorvekCypher::CanDecrypt(std::string_view("ZTD")));
}

TEST_F(CypherTest, MalformedBytesReadAsReplacementCharacters) {
  // A header of 14 characters where one is a lone continuation byte: the text is read by
  // characters, so the body after it is still found.
  Bytes scrambled = TheRealDorvekCypher::Encrypt(std::string_view("ok"));
  // This replaces the last checksum digit, so the call below has to run with the check off.
  scrambled[13] = 0x80;
  const std::string body = TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(scrambled), false);
  EXPECT_EQ(body, "ok");
  Bytes bad = TheRealDorvekCypher::Encrypt(Bytes{0xff});
  // 0xff is stored as 0x29 and restored to 0xff, which is not valid UTF-8. It comes back as
  // U+FFFD, three bytes long, so the result can be longer than the stored body.
  EXPECT_EQ(TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(bad), false), "\xef\xbf\xbd");
}

// The reader copies well-formed sequences as they are; it must give exactly what decoding the
// bytes and encoding them again gives, for malformed, overlong, surrogate and truncated ones too.
TEST_F(CypherTest, BodyReadsAsDecodingAndEncodingAgain) {
  // A fixed start value gives the same bodies in each run, so a failing round number can be
  // replayed.
  std::uint32_t x = 7;
  const std::uint8_t pool[] = {'a', '{', 0x80, 0xBF, 0xC0, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xED, 0xA0, 0xF0, 0x9F, 0x98, 0x80, 0xF4, 0x90, 0xF8, 0xFF};
  for (int round = 0; round < 300; ++round) {
    // Lengths run from 0 to 39 and repeat, which covers the empty body and sequences cut off at
    // the end.
    Bytes body(static_cast<std::size_t>(round % 40));
    for (auto& b : body) {
      // The unsigned arithmetic wraps at 32 bits by design. The index is taken from the top byte
      // because the low bits of such a generator repeat after short periods.
      x = x * 1664525u + 1013904223u;
      b = pool[(x >> 24) % sizeof pool];
    }
    std::string expected;
    for (const char32_t c : engine::utf8::Decode(std::string_view(reinterpret_cast<const char*>(body.data()), body.size())))
      expected += engine::utf8::Encode(c);
    Bytes scrambled = TheRealDorvekCypher::Encrypt(body);
    EXPECT_EQ(TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(scrambled), false), expected) << round;
  }
}

TEST_F(CypherTest, OffsetsAreConfigurableWithinOneByte) {
  EXPECT_THROW(TheRealDorvekCypher::SetOffsets(256, 9), std::invalid_argument);
  EXPECT_THROW(TheRealDorvekCypher::SetOffsets(42, 0), std::invalid_argument);
  EXPECT_THROW(TheRealDorvekCypher::SetOffsets(-1, 9), std::invalid_argument);
  // The three refused calls left the addend as it was.
  EXPECT_EQ(TheRealDorvekCypher::Addend(), 42);
  TheRealDorvekCypher::SetOffsets(0, 1);
  // With addend 0 and wrap 1 the offset is 0 + i % 1 = 0, so the body is stored unchanged after
  // the header.
  EXPECT_EQ(TheRealDorvekCypher::Encrypt(std::string_view("A"))[14], 'A');
}

TEST_F(CypherTest, AliasesForward) {
  // change scrambles and Change restores: the two names differ only in the case of the first
  // letter, so a slip there picks the opposite operation.
  Bytes b = TextureMaterial::change(std::string_view("x"));
  EXPECT_TRUE(TextureMaterial::MayChange(std::span<const std::uint8_t>(b)));
  EXPECT_EQ(TextureMaterial::Change(std::span<std::uint8_t>(b), true), "x");
}

}  // namespace
}  // namespace Tessaro
