/*
 * Pins how Guid turns text into bytes and back, which text it accepts, and how it makes and orders
 * values. Text enters through Parse or TryParse and leaves through ToString, so several checks are
 * round trips over fixed strings.
 */
#include "src/foundation/Guid.h"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>
#include <vector>

#include "src/foundation/Exceptions.h"

namespace Quorbit {
namespace {

TEST(GuidTest, ByteLayoutSwapsTheFirstThreeGroups) {
  const Guid g = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
  // The first group 00112233 is stored as 33 22 11 00 and the next two groups are reversed
  // likewise, while the last eight bytes keep the text order.
  const std::array<std::uint8_t, 16> expected = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                                 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
  EXPECT_EQ(g.ToByteArray(), expected);
  EXPECT_EQ(Guid(expected), g);
  EXPECT_EQ(Guid(expected).ToString(), "00112233-4455-6677-8899-aabbccddeeff");
}

TEST(GuidTest, TextForms) {
  const Guid g = Guid::Parse("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
  EXPECT_EQ(g.ToString(), "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
  EXPECT_EQ(g.ToString("N"), "0a1b2c3d4e5f60718293a4b5c6d7e8f9");
  EXPECT_EQ(g.ToString("B"), "{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}");
  EXPECT_EQ(g.ToString("P"), "(0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9)");
  for (const char* form : {"0a1b2c3d4e5f60718293a4b5c6d7e8f9", " (0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9) "}) {
    EXPECT_EQ(Guid::Parse(form), g) << form;
  }
  EXPECT_EQ(Guid::Empty.ToString(), "00000000-0000-0000-0000-000000000000");
  EXPECT_THROW(g.ToString("X"), FormatException);
}

TEST(GuidTest, RejectsMalformedText) {
  // In order: empty, one digit short, an underscore for a hyphen, a non-hex letter, mismatched
  // brackets, two digits too many.
  for (const char* bad : {"", "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f", "0a1b2c3d-4e5f-6071-8293_a4b5c6d7e8f9",
                          "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8fg", "{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9)",
                          "0a1b2c3d4e5f60718293a4b5c6d7e8f9aa"}) {
    // Starting from a real value shows up a failed TryParse that clears its output.
    Guid out = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
    const Guid before = out;
    EXPECT_FALSE(Guid::TryParse(bad, out)) << bad;
    EXPECT_EQ(out, before);
    EXPECT_THROW(Guid::Parse(bad), FormatException) << bad;
  }
  const std::vector<std::uint8_t> fifteen(15);
  // Caught by hand because the parameter name is checked as well as the type.
  try {
    Guid{fifteen};
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.ParamName(), "b");
  }
}

TEST(GuidTest, NewGuidsAreRandomVersionFour) {
  std::unordered_set<Guid> seen;
  for (int i = 0; i < 200; ++i) {
    const Guid g = Guid::NewGuid();
    const std::string text = g.ToString();
    // Index 14 is the first digit of the third group, the version. Index 19 opens the fourth
    // group, where 8, 9, a or b marks the variant.
    EXPECT_EQ(text[14], '4') << text;
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(GuidTest, OrderFollowsTheText) {
  const Guid a = Guid::Parse("00000000-0000-0000-0000-0000000000ff");
  const Guid b = Guid::Parse("00000001-0000-0000-0000-000000000000");
  EXPECT_LT(a, b);
  EXPECT_LT(Guid::Empty, a);
}

}  // namespace
}  // namespace Quorbit
