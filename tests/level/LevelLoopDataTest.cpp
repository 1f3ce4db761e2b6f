/*
 * Checks how a level number is turned into other things: a repeated level once the cap is passed,
 * a shot count, and a zero-padded name. The loop settings and the shot counts are also read and
 * written through DataEncoder, which covers absent fields, unknown fields and malformed keys.
 * Folding is driven by a table, with one test run per LoopCase.
 */
#include "src/model/LevelLoopData.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <nlohmann/json.hpp>

#include "src/level/DataEncoder.h"
#include "src/level/LevelData.h"
#include "src/model/LevelShotData.h"

namespace Quorbit {
namespace {

struct LoopCase {
  LevelLoopData loop;
  int index;
  int expected;
};

class LoopedLevelIndexTest : public testing::TestWithParam<LoopCase> {};

TEST_P(LoopedLevelIndexTest, FoldsIndicesBeyondTheCap) {
  const LoopCase& c = GetParam();
  EXPECT_EQ(c.loop.LoopedLevelIndex(c.index), c.expected);
}

constexpr LevelLoopData kDefaults{};

// With the defaults, an index above 5000 wraps into the 4000 levels from 1001 to 5000: 5001 gives
// 1001, 9000 gives 5000 and 9001 gives 1001 again. The loop's start is thus never an answer here,
// while its end is.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoopedLevelIndexTest,
    testing::Values(LoopCase{kDefaults, 1, 1}, LoopCase{kDefaults, 4999, 4999},
                    LoopCase{kDefaults, 5000, 5000}, LoopCase{kDefaults, 5001, 1001},
                    LoopCase{kDefaults, 9000, 5000}, LoopCase{kDefaults, 9001, 1001},
                    LoopCase{kDefaults, INT_MAX, 1000 + (INT_MAX - 5000) % 4000},
                    // A cap below the loop's end still lands inside the loop, not on a negative
                    // level.
                    LoopCase{{3000, 1000, 5000}, 3001, 3001},
                    // A loop of no levels answers its end instead of dividing by zero.
                    LoopCase{{10, 20, 20}, 11, 20}, LoopCase{{10, 30, 20}, 11, 20}));

// Absent fields keep their defaults, and the unknown "$type" is ignored on reading and gone after
// writing.
TEST(LevelLoopDataTest, ReadsRemoteSettingsWithDefaults) {
  const auto loop = DataEncoder::Decode<LevelLoopData>(R"({"levelCap":10,"$type":"X"})");
  ASSERT_TRUE(loop.has_value());
  EXPECT_EQ(loop->levelCap, 10);
  EXPECT_EQ(loop->levelLoopStart, 1000);
  EXPECT_EQ(loop->levelLoopEnd, 5000);
  EXPECT_EQ(DataEncoder::Encode(*loop), R"({"levelCap":10,"levelLoopStart":1000,"levelLoopEnd":5000})");
  EXPECT_EQ(nlohmann::json::parse(R"({"levelLoopEnd":7})").get<LevelLoopData>().levelLoopEnd, 7);
}

TEST(LevelShotDataTest, MapsDecimalLevelIndicesToShots) {
  const auto shots = DataEncoder::Decode<LevelShotData>(R"({"shotCounts":{"12":7,"-3":2,"100":30}})");
  ASSERT_TRUE(shots.has_value());
  EXPECT_EQ(shots->GetShotCount(12), 7);
  EXPECT_EQ(shots->GetShotCount(-3), 2);
  EXPECT_EQ(shots->GetShotCount(13), std::nullopt);
  // Keys are written in numeric order; as text, "100" would come before "12".
  EXPECT_EQ(DataEncoder::Encode(*shots), R"({"shotCounts":{"-3":2,"12":7,"100":30}})");
  EXPECT_TRUE(DataEncoder::Decode<LevelShotData>("{}")->shotCounts.empty());
}

// Covers trailing characters, a leading space, an empty key, a number too big for a 32-bit int, a
// count given as text, and a list in place of the object. All of them surface as the JSON
// library's exception type, so a caller can catch that one.
TEST(LevelShotDataTest, RejectsKeysThatAreNotLevelIndices) {
  for (const char* text : {R"({"shotCounts":{"1x":1}})", R"({"shotCounts":{" 1":1}})",
                           R"({"shotCounts":{"":1}})", R"({"shotCounts":{"99999999999":1}})",
                           R"({"shotCounts":{"1":"2"}})", R"({"shotCounts":[1]})"}) {
    EXPECT_THROW(DataEncoder::Decode<LevelShotData>(text), nlohmann::json::exception) << text;
  }
}

// Eight digits is a minimum, so a nine-digit index is not cut. The minus sign is not counted in
// the width: -1 becomes a minus and 00000001. INT_MIN has to work too, although its magnitude,
// 2147483648, does not fit in an int and cannot be had by negating one.
TEST(LevelNamingTest, EightDigitIndexUnderTheLevelsFolder) {
  EXPECT_EQ(LevelData::GetLevelName(37), "progression_level_00000037");
  EXPECT_EQ(LevelData::GetLevelAddress(37), "Data/LevelData/Levels/progression_level_00000037");
  EXPECT_EQ(LevelData::GetLevelFileName(37), "progression_level_00000037.json");
  EXPECT_EQ(LevelData::GetLevelName(0), "progression_level_00000000");
  EXPECT_EQ(LevelData::GetLevelName(123456789), "progression_level_123456789");
  EXPECT_EQ(LevelData::GetLevelName(-1), "progression_level_-00000001");
  EXPECT_EQ(LevelData::GetLevelName(INT_MIN), "progression_level_-2147483648");
}

}  // namespace
}  // namespace Quorbit
