// Counted goals: the goal-string grammar, each class's counting rule against every play action,
// the seeded daily-goal offer, completion, and goals kept in the profile across its JSON form.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/JsonSettings.h"
#include "src/foundation/SeededRandom.h"
#include "src/foundation/Exceptions.h"
#include "src/player/goals/GoalEvents.h"
#include "src/player/goals/GoalFactory.h"
#include "tests/player/ProfileTestSupport.h"

namespace Quorbit {
namespace {

class GoalsTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    RegisterGoalTypes();
  }
};

TEST_F(GoalsTest, GoalStringsNameTheirClassAndArgument) {
  struct Case {
    const char* goal;
    const std::type_info* cls;  // null: no goal
    const char* type;
    PombleType pomble;
    VirezeType vireze;
    PowerUpType powerup;
  };
  const Case cases[] = {
      {"BeatLevels", &typeid(PassLevelEvent), "BeatLevels", PombleType::None, VirezeType::NONE, PowerUpType::None},
      {"PopSpecificRederer:Red:evt7", &typeid(PopSpecificPombleEvent), "PopSpecificRederer", PombleType::Red,
       VirezeType::NONE, PowerUpType::None},
      {"PopRedererGeneral:evt7", &typeid(PopRedererEvent), "PopRedererGeneral", PombleType::None, VirezeType::NONE,
       PowerUpType::None},
      {"PopRedererGeneral:evt8", &typeid(PopRedererEvent), "PopRedererGeneral", PombleType::None, VirezeType::NONE,
       PowerUpType::None},
      {"UseSpecificVireze:DartVireze", &typeid(FireSpecificVirezeEvent), "UseSpecificVireze", PombleType::None,
       VirezeType::DartVireze, PowerUpType::None},
      {"ActivateSpecificPowerup:Maelstrom", &typeid(ActivateSpecificPowerupEvent), "ActivateSpecificPowerup",
       PombleType::None, VirezeType::NONE, PowerUpType::Maelstrom},
      {"PopCamoRederer", &typeid(PopCamoRedererEvent), "PopCamoRederer", PombleType::None, VirezeType::NONE,
       PowerUpType::None},
      {"PopRegenRederer", &typeid(PopRegenRedererEvent), "PopRegenRederer", PombleType::None, VirezeType::NONE,
       PowerUpType::None},
      {"ActivatePowerup", &typeid(ActivatePowerupEvent), "ActivatePowerup", PombleType::None, VirezeType::NONE,
       PowerUpType::None},
      {"MergeVirezes", &typeid(MergeVirezesEvent), "MergeVirezes", PombleType::None, VirezeType::NONE,
       PowerUpType::None},
      {"HighPointShot", &typeid(HighPointShotEvent), "HighPointShot", PombleType::None, VirezeType::NONE,
       PowerUpType::None},
      {"CollectPombletonium", &typeid(CollectPombletoniumEvent), "CollectPombletonium", PombleType::None,
       VirezeType::NONE, PowerUpType::None},
      {"popRedererGeneral", nullptr, "", PombleType::None, VirezeType::NONE, PowerUpType::None},
      {"Unknown", nullptr, "", PombleType::None, VirezeType::NONE, PowerUpType::None},
      {"", nullptr, "", PombleType::None, VirezeType::NONE, PowerUpType::None},
      {"Unknown:Red", nullptr, "", PombleType::None, VirezeType::NONE, PowerUpType::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goal);
    const EventRewards reward{{RewardData{"VirezeMoney", 5}}};
    const auto goal = GetGoal(c.goal, 20, reward, 7);
    if (!c.cls) {
      EXPECT_FALSE(goal);
      continue;
    }
    ASSERT_TRUE(goal);
    EXPECT_EQ(typeid(*goal), *c.cls);
    EXPECT_EQ(goal->goalId, c.goal);
    EXPECT_EQ(goal->type, c.type);
    EXPECT_EQ(goal->pombleType, c.pomble);
    EXPECT_EQ(goal->virezeType, c.vireze);
    EXPECT_EQ(goal->powerupType, c.powerup);
    EXPECT_EQ(goal->count, 20);
    EXPECT_EQ(goal->currentCount, 0);
    EXPECT_EQ(goal->seed, 7);
    EXPECT_EQ(goal->reward, reward);
  }
}

TEST_F(GoalsTest, BadArgumentsFailNamingTheGoalString) {
  for (const char* goal : {"UseSpecificVireze", "UseSpecificVireze:dartvireze", "UseSpecificVireze:",
                           "ActivateSpecificPowerup:5", "PopSpecificRederer:15", "PopSpecificRederer:red",
                           "ActivateSpecificPowerup"}) {
    SCOPED_TRACE(goal);
    try {
      GetGoal(goal, 10, std::nullopt, -1);
      ADD_FAILURE() << "no error";
    } catch (const ArgumentException& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + goal + "\""), std::string::npos) << e.what();
    }
  }
}

// One play action, as the profile's forwarders report it.
struct Action {
  const char* name;
  std::function<void(AchievableEvent&)> apply;
};

const std::vector<Action>& Actions() {
  static const std::vector<Action> actions = {
      {"degraded Red", [](AchievableEvent& g) { g.DegradedPomble(PombleType::Red, false, false); }},
      {"degraded Blue", [](AchievableEvent& g) { g.DegradedPomble(PombleType::Blue, false, false); }},
      {"degraded Red camo", [](AchievableEvent& g) { g.DegradedPomble(PombleType::Red, true, false); }},
      {"degraded Vuvi regen", [](AchievableEvent& g) { g.DegradedPomble(PombleType::Vuvi, false, true); }},
      {"destroyed", [](AchievableEvent& g) { g.DestroyedPomble(false, false); }},
      {"destroyed camo", [](AchievableEvent& g) { g.DestroyedPomble(true, false); }},
      {"destroyed regen", [](AchievableEvent& g) { g.DestroyedPomble(false, true); }},
      {"strip camo", [](AchievableEvent& g) { g.StripCamo(); }},
      {"powerup Radar", [](AchievableEvent& g) { g.UsedPowerup(PowerUpType::Radar); }},
      {"powerup TackBlast", [](AchievableEvent& g) { g.UsedPowerup(PowerUpType::TackBlast); }},
      {"win", [](AchievableEvent& g) { g.WinLevel(); }},
      {"fire DartVireze", [](AchievableEvent& g) { g.FireVireze(VirezeType::DartVireze); }},
      {"fire MegaDartVireze", [](AchievableEvent& g) { g.FireVireze(VirezeType::MegaDartVireze); }},
      {"fire Nuvessa", [](AchievableEvent& g) { g.FireVireze(VirezeType::Nuvessa); }},
      {"fire NONE", [](AchievableEvent& g) { g.FireVireze(VirezeType::NONE); }},
      {"merge", [](AchievableEvent& g) { g.MergedVireze(); }},
      {"100-point shot", [](AchievableEvent& g) { g.Got100PointShot(); }},
      {"pour 250", [](AchievableEvent& g) { g.ObtainedPombletonium(250); }},
  };
  return actions;
}

TEST_F(GoalsTest, EachClassCountsOnlyItsActions) {
  struct Case {
    const char* goal;
    std::vector<int> counts;  // per action of Actions(), in order
  };
  //                                         dR dB dRc dVr  x xc xr  s  Ra Tb  w  D  MD  N NONE m 100 pour
  const Case cases[] = {
      {"PopRedererGeneral", {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"PopCamoRederer", {0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"PopRegenRederer", {0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"PopSpecificRederer:Red", {1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"PopSpecificRederer:Blue", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"UseSpecificVireze:DartVireze", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0}},
      {"UseSpecificVireze:Nuvessa", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"UseSpecificVireze:MegaDartVireze", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {"ActivatePowerup", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"ActivateSpecificPowerup:TackBlast", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"ActivateSpecificPowerup:Radar", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"BeatLevels", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"MergeVirezes", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
      {"HighPointShot", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"CollectPombletonium", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 250}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.counts.size(), Actions().size());
    int total = 0;
    for (std::size_t i = 0; i < Actions().size(); ++i) {
      SCOPED_TRACE(std::string(c.goal) + " / " + Actions()[i].name);
      auto goal = GetGoal(c.goal, 3, std::nullopt, 0);
      ASSERT_TRUE(goal);
      Actions()[i].apply(*goal);
      EXPECT_EQ(goal->currentCount, c.counts[i]);
      total += c.counts[i];
    }
    // Counting goes on past the target: every action, three times over, on one goal.
    SCOPED_TRACE(c.goal);
    auto goal = GetGoal(c.goal, 1, std::nullopt, 0);
    for (int round = 0; round < 3; ++round)
      for (const Action& a : Actions()) a.apply(*goal);
    EXPECT_EQ(goal->currentCount, 3 * total);
  }
}

class BuildGoalTest : public GoalsTest {
 protected:
  void SetUp() override {
    GoalsTest::SetUp();
    sku = InstallSku();
  }
  static GoalRewards Entry(std::vector<RandomRewardData> rewards, std::int32_t weighting) {
    return GoalRewards{std::move(rewards), weighting};
  }
  std::shared_ptr<Sku> sku;
};

TEST_F(BuildGoalTest, TheRewardTypeChoosesTheTable) {
  auto& tables = sku->rewards.goalRewards;
  tables.shortRewards = {Entry({{"S", 1, 1}}, 1)};
  tables.mediumRewards = {Entry({{"M", 1, 1}}, 1)};
  tables.longRewards = {Entry({{"L", 1, 1}}, 1)};
  const std::pair<const char*, const char*> cases[] = {{"Short", "S"}, {"Medium", "M"}, {"short", "L"}, {"", "L"},
                                                       {"Long", "L"}};
  for (const auto& [rewardType, table] : cases) {
    SCOPED_TRACE(rewardType);
    const auto goal = BuildGoal(Goal{"BeatLevels", 4, rewardType, 1}, 3);
    ASSERT_TRUE(goal && goal->reward);
    ASSERT_EQ(goal->reward->rewards.size(), 1u);
    EXPECT_EQ(goal->reward->rewards[0].rewardType, table);
    EXPECT_EQ(goal->count, 4);  // the template's count, unchanged
    EXPECT_EQ(goal->seed, 3);
  }
}

TEST_F(BuildGoalTest, AmountsAboveNineComeInStepsOfFive) {
  sku->rewards.goalRewards.shortRewards = {Entry({{"VirezeMoney", 10, 30}}, 1)};
  std::set<std::int32_t> seen;
  for (std::int32_t seed = 0; seed < 1000; ++seed) seen.insert(BuildGoal(Goal{"BeatLevels", 1, "Short", 1}, seed)->reward->rewards[0].rewardAmount);
  // Only steps of 5 within the range. (From seeds this small the first draw is seed * 16807,
  // which leaves 0, 7 or 14 modulo the span of 21: the offers reach 10, 15 and 25 only.)
  const std::set<std::int32_t> steps{10, 15, 20, 25, 30};
  for (std::int32_t amount : seen) EXPECT_TRUE(steps.contains(amount)) << amount;
  EXPECT_GE(seen.size(), 3u);

  // Range 1..9 is drawn unrounded.
  sku->rewards.goalRewards.shortRewards = {Entry({{"Lives", 1, 9}}, 1)};
  seen.clear();
  for (std::int32_t seed = 1; seed < 300; ++seed) seen.insert(BuildGoal(Goal{"BeatLevels", 1, "Short", 1}, seed)->reward->rewards[0].rewardAmount);
  EXPECT_EQ(seen, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(BuildGoalTest, SmallDrawsOfARangeAboveNineRoundToZeroOrFive) {
  // With max 10, a drawn 1 or 2 becomes 0, 3 becomes 5, 8 becomes 10. Which seed draws what
  // comes from the generator itself, so the seeds are found by drawing.
  sku->rewards.goalRewards.shortRewards = {Entry({{"VirezeMoney", 1, 10}}, 1)};
  const std::pair<std::int32_t, std::int32_t> expected[] = {{1, 0}, {2, 0}, {3, 5}, {8, 10}};
  for (const auto& [drawn, amount] : expected) {
    SCOPED_TRACE(drawn);
    std::int32_t seed = 1;
    for (; seed < 10000; ++seed)
      if (SeededRandom(seed).Range(1, 11) == drawn) break;
    ASSERT_LT(seed, 10000);
    EXPECT_EQ(BuildGoal(Goal{"BeatLevels", 1, "Short", 1}, seed)->reward->rewards[0].rewardAmount, amount);
  }
}

TEST_F(BuildGoalTest, AFixedSeedGivesTheReferenceDraw) {
  // Expected values from tests/foundation/reference_generators.py (Multiplicative): the group's
  // selector is range_int(0, 10) over weights 5, 3, 1 (ranges 0-5, 5-8, 8-9, first match wins);
  // the amounts come from a second generator of the same seed.
  sku->rewards.goalRewards.mediumRewards = {Entry({{"VirezeMoney", 10, 100}, {"Lives", 1, 3}}, 5),
                                            Entry({{"PowerUp:Radar", 10, 100}, {"Lives", 1, 3}}, 3),
                                            Entry({{"Rederertones", 10, 100}, {"Lives", 1, 3}}, 1)};
  const Goal goal{"PopSpecificRederer:Red", 40, "Medium", 1};
  struct Case {
    std::int32_t seed;
    EventRewards rewards;
  };
  const Case cases[] = {
      {12345, {{RewardData{"VirezeMoney", 60}, RewardData{"Lives", 1}}}},   // selector 5: the boundary, first entry
      {777, {{RewardData{"Rederertones", 95}, RewardData{"Lives", 1}}}},    // selector 9: the last entry; 94 -> 95
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    const auto first = BuildGoal(goal, c.seed);
    const auto second = BuildGoal(goal, c.seed);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->reward, c.rewards);
    EXPECT_EQ(second->reward, first->reward);
    EXPECT_EQ(typeid(*first), typeid(PopSpecificPombleEvent));
    EXPECT_EQ(first->pombleType, PombleType::Red);
    EXPECT_EQ(first->goalId, "PopSpecificRederer:Red");
  }
}

TEST_F(BuildGoalTest, AnEmptyTableGivesTheGoalWithoutRewardsAndAWarning) {
  const auto goal = BuildGoal(Goal{"MergeVirezes", 5, "Short", 1}, 9);
  ASSERT_TRUE(goal && goal->reward);
  EXPECT_TRUE(goal->reward->rewards.empty());
  EXPECT_EQ(typeid(*goal), typeid(MergeVirezesEvent));
  EXPECT_TRUE(logs->Contains(engine::LogType::Warning, "MergeVirezes"));

  // Without settings at all the tables read as empty.
  SkuSettings::ResetForTests();
  const auto offline = BuildGoal(Goal{"MergeVirezes", 5, "Long", 1}, 9);
  ASSERT_TRUE(offline && offline->reward);
  EXPECT_TRUE(offline->reward->rewards.empty());

  EXPECT_FALSE(BuildGoal(Goal{"Nothing", 5, "Long", 1}, 9));
  EXPECT_THROW(BuildGoal(Goal{"UseSpecificVireze", 5, "Long", 1}, 9), ArgumentException);
}

TEST_F(GoalsTest, CompletionIsAnUnclampedFraction) {
  auto goal = GetGoal("BeatLevels", 20, std::nullopt, 0);
  goal->currentCount = 7;
  EXPECT_FLOAT_EQ(goal->GetCompletionPercent(), 0.35f);
  goal->currentCount = 25;
  EXPECT_FLOAT_EQ(goal->GetCompletionPercent(), 1.25f);
  goal->count = 0;
  EXPECT_FALSE(std::isfinite(goal->GetCompletionPercent()));
}

TEST_F(GoalsTest, ProfileGoalsCountSurviveTheJsonFormAndGoOnCounting) {
  // Player files write and read type names.
  JsonSettings::Scope scope{JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage};
  PlayerProfileData p;
  p.dailyGoals[0] = GetGoal("PopSpecificRederer:Red", 10, EventRewards{{RewardData{"VirezeMoney", 5}}}, 3);
  p.dailyGoals[1] = GetGoal("UseSpecificVireze:DartVireze", 10, EventRewards{}, 4);
  p.dailyGoals[2] = GetGoal("CollectPombletonium", 1000, EventRewards{}, 5);
  p.currentTeamGoal = GetGoal("PopRedererGeneral:evt7", -1, std::nullopt, -1);

  auto feed = [](PlayerProfileData& data) {
    data.DegradedPomble(PombleType::Red, false, false);
    data.DestroyedPomble(false, false);
    data.FireVireze(VirezeType::MegaDartVireze);
    data.ObtainedPombletonium(250);
  };
  feed(p);
  const std::vector<int> once = {2, 2, 250, 2};
  auto counts = [](const PlayerProfileData& data) {
    return std::vector<int>{data.dailyGoals[0]->currentCount, data.dailyGoals[1]->currentCount,
                            data.dailyGoals[2]->currentCount, data.currentTeamGoal->currentCount};
  };
  EXPECT_EQ(counts(p), once);

  const auto j = p.ToJson();
  EXPECT_EQ(j["dailyGoals"][0]["$type"], "PopSpecificPombleEvent");
  EXPECT_EQ(j["dailyGoals"][1]["$type"], "FireSpecificVirezeEvent");
  EXPECT_EQ(j["dailyGoals"][2]["$type"], "CollectPombletoniumEvent");
  EXPECT_EQ(j["currentTeamGoal"]["$type"], "PopRedererEvent");

  PlayerProfileData read = PlayerProfileData::FromJson(j);
  EXPECT_EQ(typeid(*read.dailyGoals[0]), typeid(PopSpecificPombleEvent));
  EXPECT_EQ(typeid(*read.currentTeamGoal), typeid(PopRedererEvent));
  EXPECT_EQ(read.dailyGoals[0]->pombleType, PombleType::Red);
  EXPECT_EQ(read.dailyGoals[0]->reward, p.dailyGoals[0]->reward);
  EXPECT_EQ(counts(read), once);
  feed(read);
  EXPECT_EQ(counts(read), (std::vector<int>{4, 4, 500, 4}));

  // A copied profile keeps the classes too.
  PlayerProfileData copy = read;
  feed(copy);
  EXPECT_EQ(counts(copy), (std::vector<int>{6, 6, 750, 6}));
  EXPECT_EQ(counts(read), (std::vector<int>{4, 4, 500, 4}));
}

}  // namespace
}  // namespace Quorbit
