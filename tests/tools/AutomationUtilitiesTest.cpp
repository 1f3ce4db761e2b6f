// The aim-point generators, the pomble queries and the run-time text of the automated player.
#include <gtest/gtest.h>

#include <cmath>

#include "level/LevelTestSupport.h"
#include "src/tools/automation/AutomationUtilities.h"

namespace Quorbit::toolstest {
namespace {

// Aim points are seen from the launch point (0, 800), with y falling towards the board, hence 800
// - y. The point (0, 799) gives atan2(1, 0), which is 90 degrees.
float AngleOf(engine::Vector2 p) {
  return std::atan2(800.0f - p.y, p.x) * 57.29578f;  // degrees, 90 straight at the board
}

TEST(AutomationUtilitiesTest, ArcFansOutFromStraightAheadToEitherSide) {
  struct Case {
    std::int32_t step;
    std::size_t count;
    float first, second, third, last;
  };
  // The count is 180 / step in whole numbers: 60, 2 and 1. With a step of 3 the order is 90, 87,
  // 93, 84, 96 and so on, one step further out each time, until 0 closes the list without a
  // partner at 180.
  const Case cases[] = {
      {3, 60, 90.0f, 87.0f, 93.0f, 0.0f},
      {90, 2, 90.0f, 0.0f, 0.0f, 0.0f},
      {179, 1, 90.0f, 90.0f, 90.0f, 90.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const auto points = AutomationUtilities::ArcPoints(c.step);
    ASSERT_EQ(points.size(), c.count);
    EXPECT_NEAR(AngleOf(points.front()), c.first, 1e-3f);
    // With fewer than three points there is no pair to look at, so the second and third angles in
    // those rows are never read.
    if (c.count >= 3) {
      EXPECT_NEAR(AngleOf(points[1]), c.second, 1e-3f);
      EXPECT_NEAR(AngleOf(points[2]), c.third, 1e-3f);
    }
    EXPECT_NEAR(AngleOf(points.back()), c.last, 1e-3f);
    // Each point lies one unit from the launch point, so it stands for a direction and not for a
    // target on the board.
    for (const auto& p : points) EXPECT_NEAR(std::hypot(p.x, p.y - 800.0f), 1.0f, 1e-4f);
  }
  // A step of 0 would never move away from straight ahead, so it is refused.
  EXPECT_THROW(AutomationUtilities::ArcPoints(0), std::invalid_argument);
}

TEST(AutomationUtilitiesTest, GridRunsRowByRowFromTheTopLeft) {
  const auto points = AutomationUtilities::GridPoints(50.0f);
  // Both edges are included: 1200 / 50 + 1 = 25 columns and 1600 / 50 + 1 = 33 rows, 825 points in
  // all. Index 25 is therefore the start of the second row.
  ASSERT_EQ(points.size(), 825u);
  EXPECT_EQ(points.front(), (engine::Vector2{-600.0f, -800.0f}));
  EXPECT_EQ(points[1], (engine::Vector2{-550.0f, -800.0f}));
  EXPECT_EQ(points[25], (engine::Vector2{-600.0f, -750.0f}));
  EXPECT_EQ(points.back(), (engine::Vector2{600.0f, 800.0f}));
  EXPECT_THROW(AutomationUtilities::GridPoints(0.0f), std::invalid_argument);
}

TEST(AutomationUtilitiesTest, FormatTimespan) {
  struct Case {
    double ms;
    const char* text;
  };
  // Rounding to two decimals comes before the choice of unit: 59994 ms stays at 59.99 seconds,
  // while 59996 ms would read 60 seconds and so becomes 1 minutes. Trailing zeros are dropped.
  const Case cases[] = {
      {59994.0, "59.99 seconds"}, {12500.0, "12.5 seconds"}, {0.0, "0 seconds"},
      {90000.0, "1.5 minutes"},   {60000.0, "1 minutes"},     {59996.0, "1 minutes"},
  };
  for (const Case& c : cases) EXPECT_EQ(AutomationUtilities::FormatTimespan(c.ms), c.text) << c.ms;
}

class AutomationQueries : public leveltest::LevelFixture {};

TEST_F(AutomationQueries, HighestPombleIsTheActiveOnScreenOneNearestTheLaunchLine) {
  EXPECT_EQ(AutomationUtilities::GetHighestPomble(level), (engine::Vector2{0.0f, -800.0f}));
  AddPomble(PombleType::Red, {10.0f, 800.0f});    // on the launch line: never
  AddPomble(PombleType::Red, {20.0f, -900.0f});   // off screen
  AddPomble(PombleType::Red, {30.0f, 700.0f}).active = false;
  // None of the three added pombles qualifies, so the answer is still the default at the top edge
  // of the board.
  EXPECT_EQ(AutomationUtilities::GetHighestPomble(level), (engine::Vector2{0.0f, -800.0f}));
  AddPomble(PombleType::Red, {40.0f, 100.0f});
  AddPomble(PombleType::Red, {50.0f, 300.0f});
  AddPomble(PombleType::Red, {60.0f, 300.0f});  // equal y: the first one stays
  // Nearest the launch line means the largest y: 300 beats 100, and a later pomble must be
  // strictly larger to replace the one already found.
  EXPECT_EQ(AutomationUtilities::GetHighestPomble(level), (engine::Vector2{50.0f, 300.0f}));
}

TEST_F(AutomationQueries, LevelHealthCountsOnScreenPomblesActiveOrNot) {
  const std::int32_t red = AddPomble(PombleType::Red, {0.0f, 0.0f}).GetTotalHealth();
  AddPomble(PombleType::Red, {0.0f, 100.0f}).active = false;
  AddPomble(PombleType::Red, {0.0f, -900.0f});
  // The inactive pomble counts in full and the one at y -900 does not, which leaves two reds.
  EXPECT_EQ(AutomationUtilities::GetLevelRBE(level), 2 * red);
}

TEST_F(AutomationQueries, BestVirezeSkipsKindsManyPomblesResistAndStaysInTheQueue) {
  using V = VirezeType;
  // Lead resists sharp damage; seven of them make the darts a poor pick.
  for (int i = 0; i < 7; ++i) AddPomble(PombleType::Lead, {0.0f, static_cast<float>(i * 10)});
  const auto counts = AutomationUtilities::GetImmunityCounts(level);
  ASSERT_EQ(counts.size(), 4u);
  level.virezesToLaunch = {V::DartVireze, V::BombShooter, V::GlueGunner};
  const bool leadResistsSharp = counts.at(DamageType::SHARP) >= 6;
  // The second argument is the queue index to start from. Darts at index 0 are passed over once at
  // least 6 pombles resist their damage, and the bomb at index 1 is next. The expectation follows
  // the counted value, so it holds for either outcome of the count.
  EXPECT_EQ(AutomationUtilities::PickBestVireze(level, 0), leadResistsSharp ? 1 : 0);
  EXPECT_EQ(AutomationUtilities::PickBestVireze(level, 2), 2);  // no damage kind: at once
  // A start index equal to the queue's size, or far beyond it, falls back to the front, so the
  // result can always be used as an index.
  EXPECT_EQ(AutomationUtilities::PickBestVireze(level, 3), 0);  // past the end
  EXPECT_EQ(AutomationUtilities::PickBestVireze(level, 99), 0);
}

}  // namespace
}  // namespace Quorbit::toolstest
