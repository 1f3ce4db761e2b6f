// The shot statistics of a measured level and the attempt count a difficulty gives them.
#include <gtest/gtest.h>

#include <set>

#include "src/tools/automation/LevelRunner.h"

namespace Quorbit::toolstest {
namespace {

TEST(LevelRunnerStatistics, FromTheRecordedWins) {
  struct Case {
    std::vector<std::int32_t> shots;
    std::int32_t runs;
    std::int32_t average, min, max, median, failures;
  };
  const Case cases[] = {
      {{6}, 1, 6, 6, 6, 0, 0},             // a single win: no median
      {{9, 5, 7}, 3, 7, 5, 9, 5, 0},       // three wins: the smallest of the sorted three
      {{5, 6, 7, 8}, 4, 6, 5, 8, 6, 0},    // 6.5 truncated; position n / 2 - 1
      {{4, 8}, 5, 6, 4, 8, 0, 3},          // two wins of five runs
      {{}, 50, 0, 0, 0, 0, 50},            // never won
  };
  for (const Case& c : cases) {
    const auto d = LevelRunner::Statistics(c.shots, c.runs);
    SCOPED_TRACE(::testing::PrintToString(c.shots));
    EXPECT_EQ(d.average, c.average);
    EXPECT_EQ(d.min, c.min);
    EXPECT_EQ(d.max, c.max);
    EXPECT_EQ(d.median, c.median);
    EXPECT_EQ(d.runs, c.runs);
    EXPECT_EQ(d.failures, c.failures);
  }
}

TEST(LevelRunnerStatistics, AttemptCountByDifficulty) {
  struct Case {
    std::vector<std::int32_t> shots;
    std::optional<std::string> difficulty;
    std::int32_t bonus;
    std::int32_t expected;
  };
  const Case cases[] = {
      {{4, 6, 8}, "easy", 0, 7},       {{4, 6, 8}, "medium", 0, 6},  {{4, 6, 8}, "hard", 0, 5},
      {{4, 6, 8}, "extreme", 0, 4},    {{4, 6, 8}, "medium", 2, 8},  {{2}, "easy", 0, 4},
      {{2}, "medium", 0, 3},           {{2}, "hard", 0, 3},          {{2}, "extreme", 0, 3},
      {{2}, "other", 0, 3},            {{5, 6, 7, 8}, "medium", 0, 6},  // 6.5 rounds to even
      {{5, 6, 7, 8, 9, 10}, "medium", 0, 8},                            // 7.5 rounds to even
      {{9}, "Medium", 2, 5},           // a capital letter counts as other: 3 plus the bonus
      {{9}, std::nullopt, 0, 3},       {{9, 3}, "hard", 0, 5},       // avg 6, mn 3: 6 - 3 / 2 (truncated)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.shots) + " " + c.difficulty.value_or("(none)"));
    EXPECT_EQ(LevelRunner::NewAttemptCount(c.shots, c.difficulty, c.bonus), c.expected);
  }
  EXPECT_THROW(LevelRunner::NewAttemptCount({}, "easy", 0), std::invalid_argument);
}

TEST(LevelRunnerStatistics, RunSeedsDependOnSeedLevelAndRun) {
  std::set<std::int32_t> seen;
  for (std::uint32_t s : {1u, 2u})
    for (std::int32_t level : {1, 2})
      for (std::int32_t run : {0, 1}) {
        seen.insert(LevelRunner::GlobalSeed(s, level, run));
        seen.insert(LevelRunner::LevelSeed(s, level, run));
      }
  EXPECT_EQ(seen.size(), 16u);
  EXPECT_EQ(LevelRunner::GlobalSeed(7, 3, 4), LevelRunner::GlobalSeed(7, 3, 4));
}

}  // namespace
}  // namespace Quorbit::toolstest
