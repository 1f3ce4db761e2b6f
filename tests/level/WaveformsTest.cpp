/*
 * Checks single points of the periodic waveforms against values worked out by hand. Each table row
 * pairs a function with a position and its expected value, and one parameterised test runs them
 * all. Some rows go through Waveforms::Get and others call a shape directly, so both the selection
 * and the formulas are covered.
 */
#include "src/presentation/Waveforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Quorbit {
namespace {

struct WaveCase {
  const char* name;
  float (*function)(float);
  float position;
  float expected;
};

// The table holds plain one-argument functions, so these wrappers fix the waveform passed to Get.
float SineOf(float p) { return Waveforms::Get(p, Waveform::Sine); }
float SquareOf(float p) { return Waveforms::Get(p, Waveform::Square); }
float TriangleOf(float p) { return Waveforms::Get(p, Waveform::Triangle); }
float SawtoothOf(float p) { return Waveforms::Get(p, Waveform::Sawtooth); }
float UnnamedOf(float p) { return Waveforms::Get(p, static_cast<Waveform>(7)); }

class WaveformsTest : public testing::TestWithParam<WaveCase> {};

TEST_P(WaveformsTest, Value) {
  const WaveCase& c = GetParam();
  EXPECT_NEAR(c.function(c.position), c.expected, 1e-6f);
}

// Sawtooth rises as twice the position and drops to -1 at one half: 0.25 gives 0.5. At -0.75 the
// drop is not reached, leaving -1.5. Triangle starts at four times the position, so -0.5 gives -2.
// Row names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Points, WaveformsTest,
    testing::Values(WaveCase{"SineQuarter", SineOf, 0.25f, 1.0f},
                    WaveCase{"SineStart", SineOf, 0.0f, 0.0f},
                    WaveCase{"SquareStart", SquareOf, 0.0f, 1.0f},
                    WaveCase{"SquareQuarter", SquareOf, 0.25f, 1.0f},
                    WaveCase{"SquareHalf", SquareOf, 0.5f, -1.0f},
                    WaveCase{"TriangleStart", TriangleOf, 0.0f, 0.0f},
                    WaveCase{"TriangleQuarter", TriangleOf, 0.25f, 1.0f},
                    WaveCase{"TriangleThreeQuarters", TriangleOf, 0.75f, -1.0f},
                    WaveCase{"SawtoothStart", SawtoothOf, 0.0f, 0.0f},
                    WaveCase{"SawtoothQuarter", SawtoothOf, 0.25f, 0.5f},
                    WaveCase{"SawtoothHalf", SawtoothOf, 0.5f, -1.0f},
                    WaveCase{"SawtoothReverseQuarter", Waveforms::SawtoothReverse, 0.25f, -0.5f},
                    WaveCase{"UnnamedFallsBackToSine", UnnamedOf, 0.25f, 1.0f},
                    // The remainder keeps the position's sign, so negative positions leave the
                    // usual shape.
                    WaveCase{"TriangleNegativeHalf", Waveforms::Triangle, -0.5f, -2.0f},
                    WaveCase{"SquareNegative", Waveforms::Square, -0.25f, 1.0f},
                    WaveCase{"SawtoothNegative", Waveforms::Sawtooth, -0.75f, -1.5f}),
    [](const testing::TestParamInfo<WaveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quorbit
