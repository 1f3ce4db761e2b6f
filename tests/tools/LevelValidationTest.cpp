// Level validation: shares of pomble types, the shot limit and victory condition counts.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "src/level/Pomble.h"
#include "src/tools/generator/Document.h"
#include "src/tools/generator/LevelValidation.h"

namespace QuorbitTest {
namespace {

using namespace Quorbit;

// Positions step down from y 0 one unit at a time at x 0, so pombles of one call never share a
// position. A second call on the same document starts at y 0 again.
void AddPombles(Document& document, PombleType type, int count) {
  for (int i = 0; i < count; ++i) {
    PombleData data;
    data.type = type;
    data.position = {0, static_cast<float>(-i)};
    document.AddPomble(data, true, true);
  }
}

// Puts all types into a single threat level. A type's expected weight is its own weight times
// threatWeight, so the default of 1 leaves the listed numbers as they are.
LevelGenOptions Weights(std::vector<std::pair<PombleType, float>> types, float threatWeight = 1) {
  LevelGenOptions options;
  ThreatLevel level;
  for (auto [type, weight] : types) level.rederer.push_back({type, weight});
  options.threats.push_back(Threat(threatWeight, level));
  return options;
}

TEST(LevelValidationTest, ShotLimit) {
  // The totals below count one health point for each plain pomble, so the test stops here if a
  // default record has any other health.
  ASSERT_EQ(Pomble::GetPombleHealthWithModifiers(PombleData{}), 1);
  // Both rounds hold 5280 pombles and differ only in the shield of the last one. That puts the
  // limit exactly between the two totals: 5280 passes, 5281 fails.
  for (auto [shieldedLast, passes] : {std::pair{false, true}, std::pair{true, false}}) {
    Document document;
    AddPombles(document, PombleType::Red, 5279);
    PombleData last;
    last.shielded = shieldedLast;  // one more health point: 5281
    document.AddPomble(last, true, true);
    auto options = Weights({{PombleType::Red, 1}});
    const auto result = LevelValidation::AnalyseLevel(document, options);
    EXPECT_EQ(result.totalHPInLevel, shieldedLast ? 5281 : 5280);
    EXPECT_EQ(result.passedShotThresholds, passes);
  }
}

TEST(LevelValidationTest, FrequencySharesAndLayers) {
  Document document;
  AddPombles(document, PombleType::Blue, 10);
  // The weights add up to 4, so Red is expected at 3 / 4 and Blue at 1 / 4, while the document
  // holds Blue alone.
  auto options = Weights({{PombleType::Red, 3}, {PombleType::Blue, 1}});
  auto result = LevelValidation::ValidateLevel(document, options);
  auto* red = result.GetFrequencyData(PombleType::Red, false);
  auto* blue = result.GetFrequencyData(PombleType::Blue, false);
  ASSERT_TRUE(red && blue);
  EXPECT_FLOAT_EQ(red->expectedInstanceProportion, 0.75f);
  EXPECT_FLOAT_EQ(blue->expectedInstanceProportion, 0.25f);
  EXPECT_FALSE(blue->passed);  // share 1.0: ratio 4
  EXPECT_TRUE(red->passed);    // inner layers only: ratio 0
  // The layer total belongs to the whole level, not to the type: Red has no pomble here and still
  // reads 10.
  EXPECT_EQ(red->totalLayersInLevel, 10);
  EXPECT_EQ(blue->totalLayersInLevel, 10);
  // One failing type is enough to fail the level, although Red passed.
  EXPECT_FALSE(result.passedFrequencyThresholds);

  // A type in two threat levels keeps the product of its last listing (not the larger one, not
  // the sum) while the sum counts both: Blue 3 x 1 then 1 x 2, Red 1 x 2, so Blue 2/7, Red 2/7.
  auto split = Weights({{PombleType::Blue, 3}});
  ThreatLevel second;
  second.rederer.push_back({PombleType::Blue, 1});
  second.rederer.push_back({PombleType::Red, 1});
  split.threats.push_back(Threat(2, second));
  result = LevelValidation::ValidateLevel(document, split);
  // Looked up afresh, because red and blue were obtained from the result that has just been
  // replaced.
  EXPECT_FLOAT_EQ(result.GetFrequencyData(PombleType::Blue, false)->expectedWeight, 2.0f);
  EXPECT_FLOAT_EQ(result.GetFrequencyData(PombleType::Blue, false)->expectedInstanceProportion, 2.0f / 7.0f);
  EXPECT_FLOAT_EQ(result.GetFrequencyData(PombleType::Red, false)->expectedInstanceProportion, 2.0f / 7.0f);
  EXPECT_FALSE(result.GetFrequencyData(PombleType::Blue, false)->passed);  // share 1.0: ratio 3.5
  EXPECT_FALSE(result.passedFrequencyThresholds);
}

TEST(LevelValidationTest, ToleranceEdges) {
  // A second argument of 0 is refused even for Red, which accepts a third argument of 0 on the
  // next line.
  EXPECT_FALSE(LevelValidation::IsWithinTolerance(PombleType::Red, 0, 0.5f));
  EXPECT_TRUE(LevelValidation::IsWithinTolerance(PombleType::Red, 0.5f, 0));
  // The lower bound depends on the type: against 0.5, Doze refuses 0 but takes 0.05.
  EXPECT_FALSE(LevelValidation::IsWithinTolerance(PombleType::Doze, 0.5f, 0));
  EXPECT_TRUE(LevelValidation::IsWithinTolerance(PombleType::Doze, 0.5f, 0.05f));
  engine::ScopedLogCapture log;
  // A type without tolerance data is accepted, here even with 3 against 0.5, and the warning is
  // the only sign of it. The capture must therefore be open before this call.
  EXPECT_TRUE(LevelValidation::IsWithinTolerance(PombleType::Golden, 0.5f, 3));
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Warning, "No tolerance data for pomble type"));
}

// Each case derives its goal from a percentage of the reds: 50 % of 30 is 15, and 50 % of 10 is 5.
// The minimum of 20 holds for DegradeXSpecificLayers; the goals of 5 and 1 pass under the other
// conditions. 1 % of 10 would be 0.1, yet the goal is 1, not 0.
TEST(LevelValidationTest, VictoryConditionCounts) {
  struct Case {
    VictoryCondition condition;
    PombleType type;
    int percentage;
    int reds;
    int expectedCount;
    bool passes;
  } cases[] = {
      {VictoryCondition::DegradeXSpecificLayers, PombleType::Red, 50, 30, 15, false},  // goal below 20
      {VictoryCondition::DegradeXSpecificLayers, PombleType::Red, 100, 30, 30, true},
      {VictoryCondition::PopXRederer, PombleType::None, 0, 10, 1, true},     // 0 counts as 1 %
      {VictoryCondition::PopXRederer, PombleType::None, 150, 10, 10, true},  // 150 counts as 100 %
      {VictoryCondition::DegradeXLayers, PombleType::None, 50, 10, 5, true},
  };
  for (const auto& c : cases) {
    Document document;
    AddPombles(document, PombleType::Red, c.reds);
    auto options = Weights({{PombleType::Red, 1}});
    // The count goes in as 0, so a goal read from the result can only come from the validation.
    options.victoryConditions.Add(c.condition, c.type, 0, c.percentage);
    auto result = LevelValidation::ValidateLevel(document, options);
    EXPECT_EQ(result.victoryConditions.victoryCounts[0], c.expectedCount) << c.percentage;
    EXPECT_EQ(result.passedVictoryConditions, c.passes) << c.percentage;
    EXPECT_EQ(options.victoryConditions.victoryCounts[0], 0);  // only the copy is filled
    // A percentage outside 1 to 100 is pulled into range and leaves exactly one log entry.
    if (c.percentage == 0 || c.percentage == 150) {
      EXPECT_EQ(result.logs.size(), 1u);
    }
  }
}

TEST(LevelValidationTest, DefaultConditionAndShortLists) {
  Document document;
  AddPombles(document, PombleType::Red, 7);
  LevelGenOptions options = Weights({{PombleType::Red, 1}});
  // Without any victory condition the validation adds PopAllRederer, whose goal is the number of
  // pombles, here 7.
  auto result = LevelValidation::ValidateLevel(document, options);
  ASSERT_EQ(result.victoryConditions.conditions.size(), 1u);
  EXPECT_EQ(result.victoryConditions.conditions[0], VictoryCondition::PopAllRederer);
  EXPECT_EQ(result.victoryConditions.victoryCounts[0], 7);
  // Unlike the counts, the default condition is written into the caller's options, so a second
  // validation with them starts with that condition present.
  EXPECT_TRUE(options.victoryConditions.HasEntries());  // the options keep the default

  LevelGenOptions shortLists = Weights({{PombleType::Red, 1}});
  // The four lists belong together by index. The second condition has no count, type or
  // percentage, which fails the validation with a single log entry.
  shortLists.victoryConditions.conditions = {VictoryCondition::PopAllRederer, VictoryCondition::PopXRederer};
  shortLists.victoryConditions.victoryCounts = {0};
  shortLists.victoryConditions.victoryPombleTypes = {PombleType::None};
  shortLists.victoryConditions.victoryCountPercentages = {0};
  result = LevelValidation::ValidateLevel(document, shortLists);
  EXPECT_FALSE(result.passedVictoryConditions);
  EXPECT_EQ(result.logs.size(), 1u);
}

TEST(LevelValidationTest, NoneRecordsAreNotCounted) {
  Document document;
  engine::ScopedLogCapture log;
  AddPombles(document, PombleType::Red, 3);
  // These two records are in the document but not in the total: 3 counted against 5 held, which
  // raises the mismatch message.
  AddPombles(document, PombleType::None, 2);
  auto options = Weights({{PombleType::Red, 1}});
  auto result = LevelValidation::AnalyseLevel(document, options);
  EXPECT_EQ(result.totalRedererInLevel, 3);
  EXPECT_TRUE(log.sink().Contains("Mismatch between counted pombles and actual number of pombles..."));
}

}  // namespace
}  // namespace QuorbitTest
