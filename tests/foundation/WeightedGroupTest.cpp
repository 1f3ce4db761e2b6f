/*
 * Checks how weighted picks turn a number into an item. The integer group is given explicit
 * selectors first, then its seeded draws are compared with a twin generator, so a wrong draw can
 * be told from a wrong lookup. The float group adds consumption: a picked item can leave the bag,
 * which reshapes the ranges of the rest until a reset refills it. The chance executor runs an
 * action instead of returning a value, with its draw taken from a lambda or a generator. Tests
 * that read the log open a capture before the call that logs.
 */
#include "src/foundation/WeightedGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "src/foundation/Random.h"
#include "src/foundation/WeightedChanceExecutor.h"
#include "src/foundation/WeightedGroupFloat.h"

namespace Quorbit {
namespace {

// Winners of every selector in [0, totalWeight]: the inclusive selector gives the first item
// one extra chance.
std::map<std::string, int> WinnersOfEverySelector(const WeightedGroup<std::string>& g) {
  std::map<std::string, int> wins;
  // The bound is inclusive, so weights 5, 3 and 1 give ten selectors, 0 to 9, and the wins add up
  // to 10 rather than 9.
  for (int s = 0; s <= g.TotalWeight(); ++s) wins[g.Get(s)]++;
  return wins;
}

TEST(WeightedGroupTest, InclusiveSelectorFavoursTheFirstItem) {
  engine::ScopedLogCapture log;  // the leading 0 weight logs once
  struct Case {
    std::vector<std::pair<std::string, int>> items;
    std::map<std::string, int> wins;
  };
  const Case cases[] = {
      {{{"a", 5}, {"b", 3}, {"c", 1}}, {{"a", 6}, {"b", 3}, {"c", 1}}},
      {{{"zero", 0}, {"three", 3}}, {{"zero", 1}, {"three", 3}}},
      {{{"a", 2}, {"none", 0}, {"b", 2}}, {{"a", 3}, {"b", 2}}},  // a later 0 never wins
  };
  for (const auto& c : cases) {
    WeightedGroup<std::string> g;
    for (const auto& [name, w] : c.items) g.Add(name, w);
    EXPECT_EQ(WinnersOfEverySelector(g), c.wins);
  }
}

TEST(WeightedGroupTest, SelectorIsClampedAndFallsBackToTheLastItem) {
  WeightedGroup<std::string> g;
  g.Add("a", 2);
  g.Add("b", 2);
  EXPECT_EQ(g.Get(-10), "a");
  EXPECT_EQ(g.Get(99), "b");
}

TEST(WeightedGroupTest, GetRandomDrawsTheSelectorFromTheGroupsGenerator) {
  WeightedGroup<std::string> g;
  g.Add("a", 5);
  g.Add("b", 3);
  g.Add("c", 1);
  g.SetSeed(222);
  // The twin shares the seed and takes one draw per round. If GetRandom drew more than once, the
  // two sequences would drift apart. The bound 10 is the total weight 9 plus one.
  SeededRandom twin(222);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(g.GetRandom(), g.Get(twin.Range(0, 10))) << i;

  g.SetSeed(222);
  std::vector<std::string> set = g.GetRandomSet(5);
  g.SetSeed(222);
  // The list starts with an entry of its own to show that this overload appends: five picks make
  // six entries, and the comparison skips the first.
  std::vector<std::string> list{"x"};
  g.GetRandomSet(5, list);
  ASSERT_EQ(list.size(), 6u);
  EXPECT_TRUE(std::equal(set.begin(), set.end(), list.begin() + 1));
}

TEST(WeightedGroupTest, SameSeedRepeatsThePicks) {
  // A fresh group per call keeps generator state from carrying over, so the seed is the one thing
  // that differs between runs.
  auto picks = [](int seed) {
    WeightedGroup<int> g;
    for (int i = 1; i <= 6; ++i) g.Add(i, i);
    g.SetSeed(seed);
    return g.GetRandomSet(30);
  };
  EXPECT_EQ(picks(31), picks(31));
  EXPECT_NE(picks(31), picks(32));
}

TEST(WeightedGroupTest, ZeroTotalWeightLogsAndStillAnswers) {
  // The error is expected as soon as Add returns, before anything is picked, so the capture must
  // already be open.
  engine::ScopedLogCapture log;
  WeightedGroup<std::string> g;
  g.Add("only", 0);
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "WeightedGroupDeterministic Error - total weight was zero"));
  EXPECT_EQ(g.GetRandom(), "only");
}

TEST(WeightedGroupTest, EmptyGroupAnswersTheEmptyValueWithoutDrawing) {
  WeightedGroup<std::string> g;
  g.SetSeed(9);
  // Add followed by Clear leaves no items but a stale weight of 1, so the empty answer has to
  // depend on the item count and not on the weight.
  g.Add("a", 1);
  g.Clear();
  EXPECT_EQ(g.Count(), 0);
  EXPECT_EQ(g.TotalWeight(), 1);  // kept until the next Add
  EXPECT_EQ(g.GetRandom(), "");
  EXPECT_EQ(g.Rnd().UseCount(), 0);
}

TEST(WeightedGroupTest, SelfTestLogsOneLinePerItem) {
  engine::ScopedLogCapture log;
  WeightedGroup<std::string>::Test();
  ASSERT_EQ(log.entries().size(), 4u);
  EXPECT_EQ(log.entries()[0].message, "Test Weighted Group Deterministic");
  int total = 0;
  for (int i = 1; i < 4; ++i) {
    // Extraction splits at spaces: a word, the weight, then the count. The three counts together
    // must equal the 1000 picks made.
    std::istringstream line(log.entries()[i].message);
    std::string w, n;
    int count = 0;
    line >> w >> n >> count;
    total += count;
  }
  EXPECT_EQ(total, 1000);
  EXPECT_EQ(log.entries()[1].message.rfind("Weight 5 ", 0), 0u);
}

TEST(WeightedGroupFloatTest, ConsumingDrawsEmptyTheBag) {
  WeightedGroupFloat<std::string> g;
  g.SetSeed(5u);
  g.Add("a", 1.0f);
  g.Add("b", 1.0f);
  g.Add("c", 2.0f);
  std::set<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    seen.insert(g.GetRandom(true));
    // Consuming marks an item without removing it: Count stays 3 while the unconsumed total goes
    // 2, 1, 0.
    EXPECT_EQ(g.Count(), 3);
    EXPECT_EQ(g.TotalUnconsumed(), 2 - i);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
  EXPECT_EQ(g.GetRandom(true), "");
  EXPECT_EQ(g.GetRandom(), "");

  g.ResetConsumed();
  EXPECT_EQ(g.TotalUnconsumed(), 3);
  EXPECT_FLOAT_EQ(g.TotalWeight(), 4.0f);
}

TEST(WeightedGroupFloatTest, RangesAreFractionsOfTheUnconsumedWeight) {
  WeightedGroupFloat<int> g;
  g.Add(1, 1.0f);
  g.Add(2, 3.0f);
  // Weights 1 and 3 put the boundary at 1/4 = 0.25.
  EXPECT_EQ(g.Get(0.25f, false), 1);  // shared boundary: the first wins
  EXPECT_EQ(g.Get(0.26f, false), 2);
  EXPECT_EQ(g.Get(-3.0f, true), 1);   // clamped to 0, consumed
  EXPECT_EQ(g.Get(0.0f, false), 2);   // now covers [0, 1]
  EXPECT_EQ(g.Items()[0].rangeHigh, 0.25f);  // consumed items keep their old range
}

TEST(WeightedGroupFloatTest, SelectorOneAboveTheLastRangeTakesTheLastItemEvenIfConsumed) {
  // In floats 1/4.3 + 3/4.3 + 0.3/4.3 ends one step short of 1.
  WeightedGroupFloat<std::string> g;
  g.Add("a", 1.0f);
  g.Add("b", 3.0f);
  g.Add("c", 0.3f);
  g.Add("d", 2.0f);
  // Consuming d takes 2 from the total of 6.3, so a, b and c are spread again over 4.3 while d
  // stays last in the list.
  EXPECT_EQ(g.Get(0.99f, true), "d");
  // Without this gap below 1 the next check would never reach the fallback.
  ASSERT_LT(g.Items()[2].rangeHigh, 1.0f);
  EXPECT_EQ(g.Get(1.0f, false), "d");
}

TEST(WeightedGroupFloatTest, ZeroWeightLogsOnlyWhileItemsRemain) {
  engine::ScopedLogCapture log;
  WeightedGroupFloat<std::string> g;
  g.Add("w", 0.0f);
  EXPECT_EQ(log.sink().Count(engine::LogType::Error), 1u);
  g.Get(0.0f, true);  // the last item consumed: silence
  EXPECT_EQ(log.sink().Count(engine::LogType::Error), 1u);
}

TEST(WeightedGroupFloatTest, CloneContinuesTheSameSequenceWithAFullBag) {
  WeightedGroupFloat<int> g;
  for (int i = 0; i < 6; ++i) g.Add(i, 1.0f + i);
  g.SetSeed(77u);
  g.GetRandom(true);
  g.GetRandom(true);
  WeightedGroupFloat<int> clone = g.Clone();
  EXPECT_EQ(clone.TotalUnconsumed(), 6);
  EXPECT_EQ(clone.Rnd().CurrentSeed(), g.Rnd().CurrentSeed());
  // The clone starts with six unconsumed items, so the original must be refilled before the two
  // can match. Ten of the twenty draws consume, so the comparison also runs past the point where
  // both bags are empty.
  g.ResetConsumed();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(clone.GetRandom(i % 2 == 0), g.GetRandom(i % 2 == 0)) << i;
}

TEST(WeightedGroupFloatTest, CustomGeneratorIsUsedInsteadOfTheGroups) {
  WeightedGroupFloat<int> g;
  g.Add(1, 1.0f);
  g.Add(2, 1.0f);
  SeededRandom custom(8);
  const std::int64_t ownBefore = g.Rnd().CurrentSeed();
  g.GetRandom(&custom, false);
  EXPECT_EQ(custom.UseCount(), 1);
  EXPECT_EQ(g.Rnd().CurrentSeed(), ownBefore);
}

TEST(WeightedGroupFloatTest, ConsumeSelfTestRunsOutAfterEightPicks) {
  engine::ScopedLogCapture log;
  WeightedGroupFloat<std::string>::TestConsumeBehaviour();
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].message, "Test Consume Behaviour");
  std::vector<std::string> lines;
  std::istringstream text(log.entries()[1].message);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  // Three headers plus 8, 8 and 10 picks make 29 lines; the last two picks of the third run find
  // the bag empty.
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[0], "Test 1 - Test Consume Behaviour");
  EXPECT_EQ(lines[9], "Test 2 - Test Consume Behaviour again after reset");
  EXPECT_EQ(lines[18], "Test 3 - Test Consume Behaviour when asking too many times....");
  EXPECT_EQ(std::set<std::string>(lines.begin() + 1, lines.begin() + 9).size(), 8u);
  EXPECT_EQ(lines[27], "null");
  EXPECT_EQ(lines[28], "null");
}

TEST(WeightedChanceExecutorTest, FirstParameterBringingTheRestToZeroRuns) {
  struct Case {
    std::vector<double> ratios;
    double u;
    int expected;  // -1: nothing runs
  };
  // The draw is scaled by the sum of the ratios, then each ratio is subtracted in turn. For {1, 2,
  // 1} and 0.5, t starts at 2, drops to 1, then to -1, so index 1 runs.
  const Case cases[] = {
      {{1, 1}, 0.5, 0},   // t reaches exactly 0
      {{1, 1}, 0.75, 1},
      {{0, 1}, 0.0, 0},   // u of 0 runs the first even with ratio 0
      {{1, 2, 1}, 0.5, 1},
      {{}, 0.5, -1},
      {{1, 1}, 1.0 + 1e-12, -1},  // rounding above the sum: nothing
  };
  for (const auto& c : cases) {
    int ran = -1;
    std::vector<WeightedChanceParam> params;
    for (std::size_t i = 0; i < c.ratios.size(); ++i) {
      // The index is captured by value because the action runs after this loop has ended.
      params.emplace_back(c.ratios[i], [&ran, i] { ran = static_cast<int>(i); });
    }
    WeightedChanceExecutor::Execute([&] { return c.u; }, params);
    EXPECT_EQ(ran, c.expected) << "u " << c.u;
  }
}

TEST(WeightedChanceExecutorTest, ChosenParameterWithoutActionStops) {
  int ran = 0;
  // The scaled draw 0.2 falls to -0.8 at the first parameter. Its missing action ends the call;
  // the second is not tried in its place.
  WeightedChanceExecutor::Execute([] { return 0.1; }, {{1.0, nullptr}, {1.0, [&] { ran++; }}});
  EXPECT_EQ(ran, 0);
}

TEST(WeightedChanceExecutorTest, LevelGeneratorSuppliesTheDraw) {
  Random rng(3), twin(3);
  const double u = twin.NextDouble();
  int ran = -1;
  WeightedChanceExecutor::Execute(rng, {{1.0, [&] { ran = 0; }}, {1.0, [&] { ran = 1; }}});
  EXPECT_EQ(ran, u * 2.0 - 1.0 <= 0.0 ? 0 : 1);
  // Equal next values show that Execute took exactly one NextDouble from the generator.
  EXPECT_EQ(rng.Next(), twin.Next());
}

}  // namespace
}  // namespace Quorbit
