/*
 * Checks how a profile is written as JSON and read back: defaults, a byte-exact round trip,
 * upgrades of older versions, repair of odd arrays and errors that name the bad member. Many tests
 * take the JSON of a new profile, replace some members and look at what reading makes of it.
 * Members are compared by position as well as by value, which is why the JSON type used here keeps
 * insertion order. Type names are switched on for the whole fixture through a settings scope, and
 * one test nests a second scope to switch them off.
 */
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "src/foundation/JsonSettings.h"
#include "src/player/profile/RandomNameGenerator.h"
#include "tests/player/ProfileTestSupport.h"

namespace Quorbit {
namespace {

using Json = nlohmann::ordered_json;

// Binary mode keeps line endings untranslated, which the byte comparison depends on. A fixture
// that cannot be opened yields an empty string rather than an error, so the caller has to check
// for that first.
std::string ReadFixture() {
  std::ifstream in(std::string(QUORBIT_SOURCE_DIR) + "/tests/fixtures/profiles/full-v19.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The scope is a member, so the settings it selects hold from before the test body until after it.
class ProfileJsonTest : public ProfileTest {
 protected:
  // Player files write and read type names.
  JsonSettings::Scope scope{JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage};

  // A new profile's JSON with some members replaced (a stored record of that form).
  static Json StoredWith(const Json& changes) {
    // Replacement works on top-level members only: a map or array given in `changes` takes the
    // place of the whole stored one, so its other entries are missing from the record. A key the
    // profile does not know is appended.
    Json stored = PlayerProfileData().ToJson();
    for (auto it = changes.begin(); it != changes.end(); ++it) stored[it.key()] = it.value();
    return stored;
  }
};

TEST_F(ProfileJsonTest, NewProfileHoldsTheDefaults) {
  const PlayerProfileData p;
  EXPECT_EQ(p.levelIndex, 1);
  EXPECT_EQ(p.lives, 5);
  EXPECT_EQ(p.virezeMoney, 50);
  EXPECT_EQ(p.version, 19);
  EXPECT_EQ(p.adWatchPrizeCount, -1);
  EXPECT_EQ(p.lastSeenLoginPrompt, 9999);
  EXPECT_EQ(p.claimedGoalsIndex, 1);
  EXPECT_EQ(p.claimedTeamGoalMilestoneReward, -1);
  EXPECT_EQ(p.startDate, kNow);  // the fake device clock
  EXPECT_EQ(Items(p.unlockedScenes), std::vector<std::string>{"VirezeTownHall"});
  EXPECT_EQ(Items(p.seenDedorezizizaEntries), std::vector<std::string>{"Layers"});
  // A new profile holds the rewards in plain order; shuffling happens when a profile is read.
  EXPECT_EQ(p.dailyRewards, (std::array<std::int32_t, 9>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(p.dailyGoalTime, (std::array<std::int64_t, 3>{-1, -1, -1}));
  EXPECT_FALSE(p.dailyGoals[0] || p.dailyGoals[1] || p.dailyGoals[2] || p.currentTeamGoal);
  EXPECT_FALSE(p.seenCrossPromoCode.has_value());
  for (const auto& [theme, scenes] : ThemeList::completeList()) {
    for (const std::string& scene : scenes) {
      SCOPED_TRACE(scene);
      EXPECT_EQ(p.savedMainProps.at(scene), (std::vector<ThemeScenePropSaveData>{{"StartingObject", 0}}));
      EXPECT_TRUE(p.savedLargeProps.at(scene).empty());
      EXPECT_TRUE(p.savedSmallProps.at(scene).empty());
      EXPECT_EQ(p.purchasedProps.at(scene), std::vector<std::string>{"StartingObject"});
      EXPECT_EQ(p.collectedTiers.at(scene), 0);
    }
  }
  EXPECT_EQ(p.collectedTiers.size(), 8u);
  // "<number word> <phonetic word>"
  const auto blank = p.displayName.find(' ');
  // Must stop the test here: without a blank, `blank + 1` would wrap to 0 and the whole name would
  // be taken for the phonetic word.
  ASSERT_NE(blank, std::string::npos);
  const std::string number = p.displayName.substr(0, blank);
  const std::string phonetic = p.displayName.substr(blank + 1);
  EXPECT_NE(std::find(std::begin(RandomNameGenerator::numberWords), std::end(RandomNameGenerator::numberWords), number),
            std::end(RandomNameGenerator::numberWords));
  EXPECT_NE(std::find(std::begin(RandomNameGenerator::phoneticWords),
                      std::end(RandomNameGenerator::phoneticWords), phonetic),
            std::end(RandomNameGenerator::phoneticWords));
  // The words stand in alphabet order counted from zero, so 23 is X and 9 is J. These two entries
  // also pin the spelling.
  EXPECT_EQ(RandomNameGenerator::phoneticWords[23], "X-ray");
  EXPECT_EQ(RandomNameGenerator::phoneticWords[9], "Juliett");
}

TEST_F(ProfileJsonTest, FullFixtureReadsAndWritesBackByteIdentical) {
  const std::string text = ReadFixture();
  ASSERT_FALSE(text.empty());
  const PlayerProfileData p = PlayerProfileData::FromJsonText(text);
  // Comparing the text covers what single checks would miss, such as member order, number format
  // and nulls.
  EXPECT_EQ(p.ToJsonText(), text);
  // Spot checks that the members landed where they belong.
  ASSERT_TRUE(p.dailyGoals[1]);
  // The slot is declared with a base class, so only the cast shows that the stored type name
  // brought back the right derived class.
  EXPECT_NE(dynamic_cast<TestCountingGoal*>(p.dailyGoals[1].get()), nullptr);
  EXPECT_EQ(p.dailyGoals[1]->currentCount, 10);
  ASSERT_TRUE(p.currentTeamGoal);
  EXPECT_FALSE(p.currentTeamGoal->reward.has_value());
  ASSERT_TRUE(p.currentTeamEvent.has_value());
  EXPECT_EQ(p.currentTeamEvent->eventId, "evt7");
  // The list itself is optional and so is each id in it; a null id must stay an empty entry and
  // not become an empty string.
  EXPECT_FALSE((*p.currentTeamEvent->teamIDs)[2].has_value());
  EXPECT_EQ(p.SeenTutorials(), TutorialType::All | TutorialType::DedorezizizaIntro);
  EXPECT_EQ(p.timeStamp.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(p.PombletoniumAdWatchCount(), 2);
  EXPECT_EQ(p.dailyRewards, (std::array<std::int32_t, 9>{3, 0, 8, 1, 5, 2, 7, 4, 6}));
}

TEST_F(ProfileJsonTest, NewProfileSurvivesWriteAndRead) {
  PlayerProfileData p;
  // With the jackpot at 0 and no ball opened, reading would shuffle the rewards and the second
  // text would differ from the first.
  p.currentJackpot = 1;  // keeps the daily rewards as they are
  const std::string first = p.ToJsonText();
  EXPECT_EQ(PlayerProfileData::FromJsonText(first).ToJsonText(), first);
  const Json j = Json::parse(first);
  // Counts every written member, including the three computed ones that reading ignores, so adding
  // a member to the profile changes this number.
  EXPECT_EQ(j.size(), 77u);
  EXPECT_EQ(j.begin().key(), "timeStamp");
  // A date that was never set has no zone suffix and always seven fraction digits.
  EXPECT_EQ(j["timeStamp"], "0001-01-01T00:00:00.0000000");
  // Empty optionals and empty goal slots are written as null, not left out.
  EXPECT_TRUE(j["seenCrossPromoCode"].is_null());
  EXPECT_TRUE(j["currentTeamEvent"].is_null());
  EXPECT_TRUE(j["dailyGoals"][0].is_null());
}

TEST_F(ProfileJsonTest, WritingNeedsNoSettings) {
  PlayerProfileData p;
  p.levelIndex = 5001;
  const Json j = p.ToJson();
  // No Sku is installed here, so computed members have to work without one.
  EXPECT_EQ(j["LoopedLevelIndex"], 1001);  // the loop's defaults
  EXPECT_EQ(j["hasBonusAdInventory"], false);
  EXPECT_EQ(j["CanisterCount"], 1);
  const std::vector<std::string> computed{"LoopedLevelIndex", "hasBonusAdInventory", "CanisterCount"};
  std::vector<std::string> last;
  for (auto it = j.begin(); it != j.end(); ++it) last.push_back(it.key());
  // The computed members close the document, after all the stored ones, in this order.
  EXPECT_EQ(std::vector<std::string>(last.end() - 3, last.end()), computed);
}

TEST_F(ProfileJsonTest, ReadingOverlaysTheDefaults) {
  // The stored list holds only 5, yet the default towers 0, 2 and 10 remain and 5 is appended:
  // reading adds to the collection a new profile starts with.
  const PlayerProfileData towers = PlayerProfileData::FromJson(StoredWith({{"unlockedTowers", {5}}}));
  std::vector<int> ids;
  for (VirezeType t : towers.unlockedTowers) ids.push_back(static_cast<int>(t));
  EXPECT_EQ(ids, (std::vector<int>{0, 2, 10, 5}));

  // Enum keys in a map are the number written as text, so "3" is SpikeBallStorm; a key written as
  // the enum's name is refused.
  const PlayerProfileData powerups =
      PlayerProfileData::FromJson(StoredWith({{"powerUpsCount", {{"3", 2}}}}));
  ASSERT_EQ(powerups.powerUpsCount.size(), 1u);
  EXPECT_EQ(powerups.GetPowerupCount(PowerUpType::SpikeBallStorm), 2);

  Json noName = StoredWith({});
  // A record without a name keeps the one generated when the profile was constructed.
  noName.erase("displayName");
  EXPECT_FALSE(PlayerProfileData::FromJson(noName).displayName.empty());

  // A scene missing from a stored map keeps its starting entries; a stored scene replaces its own
  // entry in place; a new key is appended.
  const PlayerProfileData tiers = PlayerProfileData::FromJson(
      StoredWith({{"collectedTiers", {{"ParkPath", 3}, {"FutureScene", 1}}}, {"version", 19}}));
  // ParkPath stays in its second place with the new value 3, and FutureScene, which no default
  // knows, goes to the end.
  std::vector<std::string> keys;
  for (const auto& [k, v] : tiers.collectedTiers) keys.push_back(k);
  EXPECT_EQ(keys.front(), "VirezeTownHall");
  EXPECT_EQ(keys[1], "ParkPath");
  EXPECT_EQ(keys.back(), "FutureScene");
  EXPECT_EQ(tiers.collectedTiers.at("ParkPath"), 3);

  // Unknown and computed members are ignored.
  const PlayerProfileData extra =
      PlayerProfileData::FromJson(StoredWith({{"somethingNew", 4}, {"CanisterCount", 3}, {"LoopedLevelIndex", 9}}));
  // The stored 3 has no effect, because the count is worked out from the profile and a new one has
  // one canister.
  EXPECT_EQ(extra.CanisterCount(), 1);
}

TEST_F(ProfileJsonTest, OlderVersionsAreUpgraded) {
  // A stored record with every upgraded member set away from its default.
  const Json stored = StoredWith({{"pombletoniumCanisters", {100, 200, 0, 0, 0}},
                                  {"canisterStartTime", {5, 6, -1, -1, -1}},
                                  {"skippedVirezeTypesCount", {{"1", 4}}},
                                  {"seenDedorezizizaEntries", {"Red"}},
                                  {"claimedDedorezizizaEntries", {"Red"}},
                                  {"backgroundIndex", 3},
                                  {"unlockedScenes", {"ParkPath"}},
                                  {"totalPops", {{"Red", 9}}},
                                  {"dailyGoals", {{{"count", 5}}, nullptr, nullptr}},
                                  {"dailyGoalTime", {7, 7, 7}},
                                  {"claimedGoalsIndex", 10},
                                  {"currentJackpot", 4},
                                  {"dailyRewards", {8, 7, 6, 5, 4, 3, 2, 1, 0}},
                                  {"dailyRewardsOpened", {true, false, false, false, false, false, false, false, false}}});
  struct Row {
    int version;
    bool canistersReset, skippedReset, entriesReset, backgroundReset, scenesReset, popsReset, goalsReset,
        jackpotReset, goalsIndexReset;
  };
  // Each member has a version below which it is reset: canisters below 10, skipped types 11,
  // entries 12, background 13, scenes 14, pops 15, goals 16, jackpot 17 and the goals index 18.
  // The steps add up, so a record of version 14 loses its pops, goals, jackpot and goals index but
  // keeps the rest.
  const Row rows[] = {
      {9, true, true, true, true, true, true, true, true, true},
      {10, false, true, true, true, true, true, true, true, true},
      {11, false, false, true, true, true, true, true, true, true},
      {12, false, false, false, true, true, true, true, true, true},
      {13, false, false, false, false, true, true, true, true, true},
      {14, false, false, false, false, false, true, true, true, true},
      {15, false, false, false, false, false, false, true, true, true},
      {16, false, false, false, false, false, false, false, true, true},
      {17, false, false, false, false, false, false, false, false, true},
      {18, false, false, false, false, false, false, false, false, false},
      {19, false, false, false, false, false, false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.version);
    // A fresh copy for each row, so that only the version differs between them.
    Json record = stored;
    record["version"] = row.version;
    const PlayerProfileData p = PlayerProfileData::FromJson(record);
    EXPECT_EQ(p.version, 19);
    // The stored values 200 and 5 differ from the reset values 0 and -1, so this tells a kept
    // record from a reset one.
    EXPECT_EQ(p.pombletoniumCanisters[1] == 0 && p.canisterStartTime[0] == -1, row.canistersReset);
    EXPECT_EQ(p.skippedVirezeTypesCount.empty(), row.skippedReset);
    // Kept entries follow the default "Layers", while a reset removes even that one and leaves the
    // list empty.
    const std::vector<std::string> entries =
        row.entriesReset ? std::vector<std::string>{} : std::vector<std::string>{"Layers", "Red"};
    EXPECT_EQ(Items(p.seenDedorezizizaEntries), entries);
    EXPECT_EQ(p.claimedDedorezizizaEntries.empty(), row.entriesReset);
    EXPECT_EQ(p.backgroundIndex, row.backgroundReset ? 0 : 3);
    // Unlike the entries, the scenes are reset to the starting scene, so the player always has
    // one.
    const std::vector<std::string> scenes = row.scenesReset
                                                ? std::vector<std::string>{"VirezeTownHall"}
                                                : std::vector<std::string>{"VirezeTownHall", "ParkPath"};
    EXPECT_EQ(Items(p.unlockedScenes), scenes);
    EXPECT_EQ(p.totalPops.empty(), row.popsReset);
    // The stored slot holds a goal and the time 7; a reset empties the slot and puts its time back
    // to -1 as well.
    EXPECT_EQ(!p.dailyGoals[0] && p.dailyGoalTime[0] == -1, row.goalsReset);
    EXPECT_EQ(p.currentJackpot, row.jackpotReset ? 0 : 4);
    // Reshuffled cycles are closed; a kept cycle keeps its opened ball.
    EXPECT_EQ(p.dailyRewardsOpened[0], !row.jackpotReset);
    EXPECT_EQ(p.claimedGoalsIndex, row.goalsIndexReset ? 1 : 10);
  }
}

TEST_F(ProfileJsonTest, CurrentVersionReshufflesOnlyAnUnopenedFirstCycle) {
  const std::array<std::int32_t, 9> stored{8, 7, 6, 5, 4, 3, 2, 1, 0};
  struct Row {
    int jackpot;
    bool opened;
    bool reshuffled;
  };
  // A jackpot above 0 or an opened ball means the cycle has begun, and its order must then stay as
  // stored. Only the row with jackpot 0 and nothing opened may be shuffled.
  for (const Row row : {Row{1, false, false}, Row{0, false, true}, Row{0, true, false}}) {
    SCOPED_TRACE(testing::Message() << row.jackpot << (row.opened ? " opened" : " closed"));
    const PlayerProfileData p = PlayerProfileData::FromJson(
        StoredWith({{"currentJackpot", row.jackpot},
                    {"dailyRewards", stored},
                    {"dailyRewardsOpened", {false, row.opened, false, false, false, false, false, false, false}}}));
    EXPECT_EQ(p.currentJackpot, row.jackpot);
    EXPECT_EQ(p.dailyRewardsOpened[1], row.opened);
    std::array<std::int32_t, 9> sorted = p.dailyRewards;
    std::sort(sorted.begin(), sorted.end());
    // A shuffled order cannot be predicted, so the sorted copy only shows that each of 0 to 8 is
    // still there once.
    EXPECT_EQ(sorted, (std::array<std::int32_t, 9>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // The shuffled row is not required to differ, since a shuffle may happen to return the stored
    // order.
    if (!row.reshuffled) {
      EXPECT_EQ(p.dailyRewards, stored);
    }
  }
  // Rewards that are no permutation (a duplicate) are repaired even in an opened cycle.
  const PlayerProfileData broken = PlayerProfileData::FromJson(
      StoredWith({{"currentJackpot", 2}, {"dailyRewards", {0, 0, 2, 3, 4, 5, 6, 7, 99}}}));
  // Here 0 appears twice, 99 is out of range, and 1 and 8 are missing. The repair must bring back
  // the full set 0 to 8 and leave the jackpot at 2.
  std::array<std::int32_t, 9> sorted = broken.dailyRewards;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::array<std::int32_t, 9>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(broken.currentJackpot, 2);
}

TEST_F(ProfileJsonTest, BadInputFailsNamingTheMember) {
  struct Row {
    const char* name;
    Json changes;
    const char* member;
  };
  // The last column is the path expected in the message: dots lead into members and brackets give
  // the position, so "dailyGoals[1].count" is the count of the second goal. 3000000000 is a valid
  // JSON number but exceeds the 32-bit maximum of 2147483647, and must be refused rather than
  // wrapped.
  const Row rows[] = {
      {"wrong kind", {{"levelIndex", "ten"}}, "levelIndex"},
      {"out of range", {{"lives", 3000000000LL}}, "lives"},
      {"goal count", {{"dailyGoals", {nullptr, {{"count", "x"}}, nullptr}}}, "dailyGoals[1].count"},
      {"enum key", {{"powerUpsCount", {{"Radar", 2}}}}, "powerUpsCount.Radar"},
      {"set element", {{"unlockedScenes", {1}}}, "unlockedScenes[0]"},
      {"date", {{"timeStamp", "yesterday"}}, "timeStamp"},
      {"map value", {{"rewardTimers", {{"ParkPath", 5}}}}, "rewardTimers.ParkPath"},
      {"team", {{"currentTeamEvent", {{"teamScores", {1, "2"}}}}}, "currentTeamEvent.teamScores[1]"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      PlayerProfileData::FromJson(StoredWith(row.changes));
      // Records the failure without leaving the loop, so the remaining rows still run.
      ADD_FAILURE() << "read succeeded";
    } catch (const nlohmann::json::exception& e) {
      EXPECT_NE(std::string(e.what()).find(row.member), std::string::npos) << e.what();
    }
  }
  // Text that does not parse and valid JSON whose root is not an object end in the same exception
  // family, so callers need one handler.
  EXPECT_THROW(PlayerProfileData::FromJsonText("not json"), nlohmann::json::exception);
  EXPECT_THROW(PlayerProfileData::FromJsonText("[1]"), nlohmann::json::exception);

  // from_json replaces a profile only when the read succeeds.
  PlayerProfileData inUse;
  inUse.levelIndex = 77;
  EXPECT_THROW(from_json(StoredWith({{"lives", "x"}}), inUse), nlohmann::json::exception);
  // The record carried a valid levelIndex of 1 beside the bad lives; the kept 77 shows that
  // nothing was copied over before the failure.
  EXPECT_EQ(inUse.levelIndex, 77);
}

TEST_F(ProfileJsonTest, FixedArraysOfAnotherLengthAreCutOrPadded) {
  const PlayerProfileData p = PlayerProfileData::FromJson(StoredWith({{"pombletoniumCanisters", {1, 2, 3, 4, 5, 6, 7}},
                                                                      {"canisterStartTime", {9}},
                                                                      {"dailyGoals", Json::array()}}));
  // The first five of the seven stored values are kept and the other two dropped, with a warning
  // that names the member.
  EXPECT_EQ(p.pombletoniumCanisters, (std::array<std::int32_t, 5>{1, 2, 3, 4, 5}));
  // Positions the record does not supply keep their default, which is -1 here and not 0.
  EXPECT_EQ(p.canisterStartTime, (std::array<std::int64_t, 5>{9, -1, -1, -1, -1}));
  EXPECT_FALSE(p.dailyGoals[0]);
  EXPECT_TRUE(logs->Contains(engine::LogType::Warning, "pombletoniumCanisters"));
}

TEST_F(ProfileJsonTest, GoalClassesTravelByTheirRegisteredName) {
  PlayerProfileData p;
  p.dailyGoals[0] = std::make_unique<TestCountingGoal>();
  // This is the class the slots are declared with, so reading can create it without being told a
  // name.
  p.dailyGoals[2] = std::make_unique<AchievableEvent>();
  const Json j = p.ToJson();
  EXPECT_EQ(j["dailyGoals"][0]["$type"], "TestCountingGoal");
  EXPECT_FALSE(j["dailyGoals"][2].contains("$type"));  // the declared class carries no name

  Json unknown = j;
  // A name that matches no registered class creates nothing; the slot is left empty, a warning
  // names the class, and the other goals are still read.
  unknown["dailyGoals"][0]["$type"] = "System.Diagnostics.Process";
  const PlayerProfileData read = PlayerProfileData::FromJson(unknown);
  EXPECT_FALSE(read.dailyGoals[0]);  // an unknown class is an empty slot, not an error
  EXPECT_TRUE(read.dailyGoals[2]);
  EXPECT_TRUE(logs->Contains(engine::LogType::Warning, "System.Diagnostics.Process"));

  // Without type names (settings documents) neither side uses them.
  JsonSettings::Scope plain(JsonSettings::DefaultJsonSettingsForSkuSettings);
  EXPECT_FALSE(p.ToJson()["dailyGoals"][0].contains("$type"));
  // The JSON still carries the type name, but under the nested scope it is ignored and the goal is
  // built as the declared class.
  const PlayerProfileData base = PlayerProfileData::FromJson(j);
  // typeid compares the exact class; a dynamic_cast to the base would also accept the derived goal
  // and prove nothing.
  EXPECT_EQ(typeid(*base.dailyGoals[0]), typeid(AchievableEvent));
}

TEST_F(ProfileJsonTest, NonFiniteGoalProgressIsWrittenAsZero) {
  PlayerProfileData p;
  AchievableEvent goal;  // count 0: the fraction is NaN
  // JSON has no form for NaN or infinity, so both must be replaced on writing; the finite 0.5 next
  // to them passes unchanged.
  p.previousGoalProgress = {goal.GetCompletionPercent(), 1.0f / 0.0f, 0.5f};
  const std::string text = p.ToJsonText();
  EXPECT_NE(text.find("\"previousGoalProgress\":[0,0,0.5]"), std::string::npos);
  // 0.5 is exact in binary, so comparing floats for equality is sound here.
  EXPECT_EQ(PlayerProfileData::FromJsonText(text).previousGoalProgress[2], 0.5f);
}

// The slots own their goals through unique pointers, so copying a profile has to clone each goal.
// Winning a level on the copy advances its goal to 1 while the original stays at 0, and the clone
// keeps its derived class.
TEST_F(ProfileJsonTest, ProfilesCopyTheirGoals) {
  PlayerProfileData p;
  p.dailyGoals[0] = std::make_unique<TestCountingGoal>();
  PlayerProfileData copy = p;
  copy.WinLevel();
  EXPECT_EQ(copy.dailyGoals[0]->currentCount, 1);
  EXPECT_EQ(p.dailyGoals[0]->currentCount, 0);
  EXPECT_NE(dynamic_cast<TestCountingGoal*>(copy.dailyGoals[0].get()), nullptr);
}

}  // namespace
}  // namespace Quorbit
