/*
 * Checks small value helpers: Version numbers and their text, bit and binary-text functions, and
 * string extensions that work on UTF-8. The groups share no state, so they can run in any order;
 * most pin what happens to odd input, such as unreadable parts, bit indexes out of range and
 * malformed bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "src/foundation/BinaryUtil.h"
#include "src/foundation/Exceptions.h"
#include "src/foundation/StringExtensions.h"
#include "src/foundation/Version.h"

namespace Quorbit {
namespace {

// The code is major * 10000 + minor * 100 + revision, so 1.2.3 is 10203. A version built from
// parts keeps them as given, even when a minor of 100 runs into the major's digits.
TEST(VersionTest, CodeAndPartsAgree) {
  struct Case {
    Version v;
    int code, major, minor, revision;
  };
  const Case cases[] = {
      {Version(10203), 10203, 1, 2, 3},
      {Version(1, 2, 3), 10203, 1, 2, 3},
      {Version(0, 100, 0), 10000, 0, 100, 0},  // overlaps the major's digits
      {Version(20500), 20500, 2, 5, 0},
      {Version(7), 7, 0, 0, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.v.VersionCode, c.code);
    EXPECT_EQ(c.v.Major, c.major);
    EXPECT_EQ(c.v.Minor, c.minor);
    EXPECT_EQ(c.v.Revision, c.revision);
  }
  // Comparison goes by the code, and both sides are 10000 here, so versions with different parts
  // can rank as equal.
  EXPECT_EQ(Version(0, 100, 0).CompareTo(Version(1, 0, 0)), 0);
  EXPECT_LT(Version(1, 2, 3).CompareTo(Version(1, 3, 0)), 0);
  EXPECT_GT(Version(2, 0, 0).CompareTo(Version(1, 99, 99)), 0);
}

// A part that does not read as an int becomes 0 without affecting the others. Surrounding spaces
// and a leading sign are accepted.
TEST(VersionTest, ReadsAndWritesText) {
  struct Case {
    const char* text;
    Version expected;
  };
  const Case cases[] = {
      {"2.5", Version(2, 5, 0)},
      {"1.2.3", Version(1, 2, 3)},
      {"1.2.3.4", Version(1, 2, 0)},  // the third part "3.4" is not a whole number
      {"x.7", Version(0, 7, 0)},
      {"", Version(0, 0, 0)},
      {" 3 . 4 ", Version(3, 4, 0)},
      {"1.99999999999", Version(1, 0, 0)},  // too large for an int
      {"-1.+2.3", Version(-1, 2, 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(Version::FromVersionString(c.text), c.expected) << c.text;

  EXPECT_EQ(Version(1, 2, 3).ToString(), "1.2.3");
  EXPECT_EQ(Version(1, 2, 3).ToString("_"), "1_2_3");
  EXPECT_EQ(Version(1, 2, 3).ToMajorMinorString("-"), "1-2");
  EXPECT_EQ(Version::GetMajorMinorVersionString("3.4.5"), "3.4");
  EXPECT_EQ(Version::GetMajorMinorVersionString("7"), "7.0");
  // This function keeps text that already has a dot, so "7." gains no minor, whereas "7" is given
  // ".0".
  EXPECT_EQ(Version::GetMajorMinorVersionString("7."), "7.");
}

// The pad is a minimum width. Zero and negative numbers contribute no digits, leaving just the
// padding, which is why 0 with no pad is empty. 1073741841 is 2^30 + 16 + 1.
TEST(BinaryUtilTest, BinaryText) {
  struct Case {
    int number, pad;
    const char* expected;
  };
  const Case cases[] = {
      {5, 8, "00000101"}, {0, 4, "0000"}, {-3, 4, "0000"}, {0, 0, ""},
      {255, 4, "11111111"},  // never cut
      {1073741841, 32, "01000000000000000000000000010001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BinaryUtil::IntToBinaryString(c.number, c.pad), c.expected);
    EXPECT_EQ(BinaryUtil::ToBinaryString(c.number, c.pad), c.expected);
  }
  EXPECT_THROW(BinaryUtil::IntToBinaryString(1, -1), ArgumentOutOfRangeException);
}

// SetBit changes nothing for index 31 or -1, so the sign bit cannot be set or cleared through it.
// Reading is wider: bit 31 can be read, and 32 and -32 both wrap to bit 0.
TEST(BinaryUtilTest, Bits) {
  EXPECT_EQ(BinaryUtil::SetBit(0, 30, true), 1073741824);
  EXPECT_EQ(BinaryUtil::SetBit(0, 31, true), 0);
  EXPECT_EQ(BinaryUtil::SetBit(-1, 31, false), -1);
  EXPECT_EQ(BinaryUtil::SetBit(7, 1, false), 5);
  EXPECT_EQ(BinaryUtil::SetBit(7, -1, false), 7);
  EXPECT_TRUE(BinaryUtil::Bit(1, 32));  // index taken modulo 32
  EXPECT_TRUE(BinaryUtil::GetBit(-2147483647 - 1, 31));
  EXPECT_FALSE(BinaryUtil::Bit(2, 0));
  EXPECT_TRUE(BinaryUtil::Bit(1, -32));
}

TEST(BinaryUtilTest, SelfTestLogs) {
  engine::ScopedLogCapture log;
  BinaryUtil::Test();
  // Fatal on a mismatch, because the lines below index three entries.
  ASSERT_EQ(log.entries().size(), 3u);
  EXPECT_EQ(log.entries()[0].message, "01000000000000000000000000010001");
  // The same number with bit 30 cleared, which leaves 16 + 1.
  EXPECT_EQ(log.entries()[1].message, "00000000000000000000000000010001");
  EXPECT_EQ(log.entries()[2].message, "True True False");
}

TEST(StringExtensionsTest, BeginsWith) {
  EXPECT_FALSE(StringExtensions::BeginsWith("abc", "bc"));
  EXPECT_TRUE(StringExtensions::BeginsWith("abc", ""));
  EXPECT_TRUE(StringExtensions::BeginsWith("abc", "ab"));
  EXPECT_FALSE(StringExtensions::BeginsWith("ab", "abc"));
}

// The first character is a whole UTF-8 sequence, so both bytes of a Cyrillic letter may change.
// "\xFF" and "a" are separate literals because a is a hex digit and would be read as part of the
// escape.
TEST(StringExtensionsTest, FirstCharToUpper) {
  EXPECT_EQ(StringExtensions::FirstCharToUpper("hello world"), "Hello world");
  EXPECT_EQ(StringExtensions::FirstCharToUpper("\xC3\xA9t\xC3\xA9"), "\xC3\x89t\xC3\xA9");  // été -> Été
  EXPECT_EQ(StringExtensions::FirstCharToUpper("\xD1\x8F"), "\xD0\xAF");                    // я -> Я
  EXPECT_EQ(StringExtensions::FirstCharToUpper("1a"), "1a");
  EXPECT_EQ(StringExtensions::FirstCharToUpper("\xFF" "a"), "\xFF" "a");  // malformed byte left alone
  try {
    StringExtensions::FirstCharToUpper("");
    // Reached only if nothing was thrown.
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.ParamName(), "input");
    EXPECT_NE(std::string(e.what()).find("input cannot be empty"), std::string::npos);
  }
  try {
    StringExtensions::FirstCharToUpper(static_cast<const char*>(nullptr));
    FAIL();
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "input");
  }
}

// Whitespace is matched by code point, not byte, so multi-byte spaces vanish whole while the bytes
// of é stay.
TEST(StringExtensionsTest, RemoveWhitespace) {
  EXPECT_EQ(StringExtensions::RemoveWhitespace(" a\tb\r\nc "), "abc");
  EXPECT_EQ(StringExtensions::RemoveWhitespace("x\xC2\xA0y\xE2\x80\x83z\xE3\x80\x80"), "xyz");  // nbsp, em space, ideographic
  EXPECT_EQ(StringExtensions::RemoveWhitespace("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(StringExtensions::RemoveWhitespace(""), "");
}

}  // namespace
}  // namespace Quorbit
