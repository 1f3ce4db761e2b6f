/*
 * Checks that colours match when their red, green and blue channels round to the same whole
 * numbers after scaling, with one table feeding one parameterised test.
 */
#include "src/foundation/ColourUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace Quorbit {
namespace {

struct ColourCase {
  const char* name;
  engine::Color a;
  engine::Color b;
  // Factor applied to a channel before rounding: at 1000, 0.5001 and 0.5004 both become 500 and
  // match, while 0.501 and 0.502 become 501 and 502.
  float comparison;
  bool same;
};

class CompareColourTest : public testing::TestWithParam<ColourCase> {};

// Each pair is compared in both orders, so a result that depends on argument order fails too.
TEST_P(CompareColourTest, ComparesRoundedChannels) {
  const ColourCase& c = GetParam();
  EXPECT_EQ(ColourUtils::CompareColourToColour(c.a, c.b, c.comparison), c.same);
  EXPECT_EQ(ColourUtils::CompareColourToColour(c.b, c.a, c.comparison), c.same);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompareColourTest,
    testing::Values(
        ColourCase{"Equal", {0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}, 1000, true},
        ColourCase{"AlphaIgnored", {0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 0}, 1000, true},
        ColourCase{"WithinRounding", {0.5001f, 0, 0, 1}, {0.5004f, 0, 0, 1}, 1000, true},
        ColourCase{"RedDiffers", {0.501f, 0, 0, 1}, {0.502f, 0, 0, 1}, 1000, false},
        ColourCase{"BlueDiffers", {0, 0, 0.1f, 1}, {0, 0, 0.2f, 1}, 1000, false},
        // Halves go to the even neighbour: 2.5 rounds to 2 (meeting 2.0), not to 3 (meeting 3.0).
        ColourCase{"HalfMeetsEvenBelow", {0.25f, 0, 0, 1}, {0.2f, 0, 0, 1}, 10, true},
        ColourCase{"HalfMissesOddAbove", {0, 0.625f, 0, 1}, {0, 0.75f, 0, 1}, 4, false},
        ColourCase{"EightBitPaletteColour", engine::Color(engine::Color32(238, 26, 26, 255)),
                   {238.0f / 255.0f, 26.0f / 255.0f, 26.0f / 255.0f, 0.5f}, 1000, true}),
    [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quorbit
