// Score tiers, combos and hero points, the hero award, the score-target condition, the profile's
// counters from the pombles' hooks, and the score handler's copy in snapshots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelTestSupport.h"
#include "src/player/profile/PlayerProfileData.h"

namespace Quorbit::leveltest {
namespace {

// Checks the scoring rules both on a bare ScoreHandler and through a level. Damage builds up a
// combo, crossing tiers adds bonus score and hero points, and the handler reports tiers and
// celebrations through the events of the level it points to. The constructor subscribes to three
// of the level's events and keeps what they carry, so a test that counts events first clears
// whatever its own preparation raised.
class LevelScoringTest : public LevelFixture {
 protected:
  LevelScoringTest() {
    level.virezeRandomiser.Init(nullptr, &level.RNG(), {}, false);
    level.Celebrate.Add([this](const std::string& c) { celebrations.push_back(c); });
    // The bonus is cut to a whole number to keep the recorded text short.
    level.ShowScoreTier.Add([this](const std::string& c, float b) { tiers.push_back(c + ":" + std::to_string(int(b))); });
    level.UpdateHeroPoints.Add([this](float v) { heroPoints.push_back(v); });
  }
  std::vector<std::string> celebrations;
  std::vector<std::string> tiers;
  std::vector<float> heroPoints;
};

TEST_F(LevelScoringTest, TiersOfAShot) {
  struct Case {
    std::vector<std::int32_t> hits;
    float combo, score, hero;
    std::size_t tierEvents, celebrations;
  };
  // Each row gives the hits, then the expected combo, score, hero points and event counts. The
  // combo is the plain sum of the hits and the score adds the tier bonuses: 30 and 50 make a combo
  // of 80 and a score of 90, so the bonus is 10. The hit of 1000 passes several tiers at once and
  // earns 180. In these rows the first tier is shown without a celebration, which is why that
  // count is one lower.
  const std::vector<Case> cases{
      {{30}, 30, 30, 5, 1, 0},
      {{30, 50}, 80, 90, 20, 2, 1},
      {{1000}, 1000, 1180, 380, 5, 4},
      {{20, 5}, 25, 25, 20, 1, 0},  // lands on the boundary: the next tier is not touched
      {{0}, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A new handler and level for each row, so no combo or tier carries over.
    ScoreHandler handler;
    handler.StartLevel();
    Level owner(nullptr, levelDataShared, 1, false);
    // The handler raises its events through this pointer, so the counters below see nothing unless
    // it is set.
    handler.level = &owner;
    std::size_t tierEvents = 0, celebrates = 0;
    owner.ShowScoreTier.Add([&](const std::string&, float) { ++tierEvents; });
    owner.Celebrate.Add([&](const std::string&) { ++celebrates; });
    for (std::int32_t hit : c.hits) handler.IncreaseDamage(hit, "dart", false, true);
    EXPECT_FLOAT_EQ(handler.GetCurrentDamage(), c.combo);
    EXPECT_FLOAT_EQ(handler.GetScore(), c.score);
    EXPECT_FLOAT_EQ(handler.GetHeroScore(), c.hero);
    EXPECT_EQ(tierEvents, c.tierEvents);
    EXPECT_EQ(celebrates, c.celebrations);
  }
}

TEST_F(LevelScoringTest, HalfComboHalvesTheScoreButNotTheDamageBySource) {
  ScoreHandler handler;
  handler.IncreaseDamage(3, "regrow", true, true);
  handler.IncreaseDamage(4, "bomb", false, false);
  // The halved hit adds 1.5 and the full one 4, which makes 5.5.
  EXPECT_FLOAT_EQ(handler.GetScore(), 5.5f);
  // Only "regrow" is listed, with its full 3 and not the halved value. The last argument decides
  // whether a hit enters the table, and "bomb" passed false.
  EXPECT_EQ(handler.GetAllDamageFromValues(), "regrow");
  EXPECT_EQ(handler.GetAllDamageValues(), "3");
  handler.ResetDamage();
  EXPECT_FLOAT_EQ(handler.GetCurrentDamage(), 0.0f);
  EXPECT_EQ(handler.GetAllDamageFromValues(), "");
  // Resetting ends the combo and empties the table but leaves the score already earned.
  EXPECT_FLOAT_EQ(handler.GetScore(), 5.5f);
}

TEST_F(LevelScoringTest, CloneHasItsOwnDamageTable) {
  ScoreHandler handler;
  handler.IncreaseDamage(10, "a", false, true);
  ScoreHandler copy = handler.Clone();
  handler.IncreaseDamage(10, "b", false, true);
  // The copy was taken before the second hit, so a table shared between the two would show "b"
  // here as well.
  EXPECT_EQ(copy.GetAllDamageFromValues(), "a");
  EXPECT_EQ(handler.GetAllDamageFromValues(), "a|b");
}

TEST_F(LevelScoringTest, SnapshotRestoresTheScore) {
  level.IncreaseCombo(100, "a", false);
  const Level::Snapshot snapshot = Level::Snapshot::Create(level);
  level.IncreaseCombo(500, "b", false);
  Level::Snapshot::Restore(snapshot, level);
  // The combo of 100 scored 110 with its tier bonus. The 500 added after the snapshot is gone
  // without trace.
  EXPECT_FLOAT_EQ(level.scoreHandler.GetScore(), 110.0f);
  EXPECT_EQ(level.scoreHandler.GetAllDamageFromValues(), "a");
  level.IncreaseCombo(10, "c", false);  // still raises through this level
  // Restoring replaces the handler's contents, but it must still point to the live level or its
  // events would be raised elsewhere.
  EXPECT_EQ(level.scoreHandler.level, &level);
}

TEST_F(LevelScoringTest, HeroAwardNeedsPointsAboveTheRequirement) {
  // Exactly the requirement, which is not enough: the award needs more than 300.
  level.scoreHandler.heroScore = 300.0f;
  EXPECT_FALSE(level.CheckAndAwardHero());
  EXPECT_EQ(level.heroCount, 0);

  level.scoreHandler.heroScore = 340.0f;
  level.nextHero = VirezeType::DartVireze;  // stands in for the hero chosen at reveal
  const std::int32_t attempts = level.numberOfAttempts;
  heroPoints.clear();
  EXPECT_TRUE(level.CheckAndAwardHero());
  // The award takes the requirement off and keeps the rest, 340 - 300 = 40. The requirement then
  // rises to 800, and the event carries the new progress as a fraction, 40 / 800 = 0.05.
  EXPECT_FLOAT_EQ(level.scoreHandler.GetHeroScore(), 40.0f);
  EXPECT_FLOAT_EQ(level.heroScoreRequirement, 800.0f);
  EXPECT_EQ(level.numberOfAttempts, attempts + 1);
  EXPECT_EQ(level.heroCount, 1);
  ASSERT_EQ(heroPoints.size(), 1u);
  EXPECT_FLOAT_EQ(heroPoints[0], 0.05f);
  EXPECT_EQ(level.virezesToAddToLaunch, std::vector<VirezeType>{VirezeType::DartVireze});
}

TEST_F(LevelScoringTest, NothingScoresOnceTheLevelIsOver) {
  level.gameOver = GameOverType::WON;
  level.IncreaseCombo(100, "a", false);
  level.IncreaseScore(100, "a", false, "", true);
  EXPECT_FLOAT_EQ(level.scoreHandler.GetScore(), 0.0f);
}

TEST_F(LevelScoringTest, AScoreTargetIsMetWhenTheScoreReachesIt) {
  // The three lists and currentVictoryCounts are read by the same index. The second condition asks
  // for 0 pops and so is met from the start, which leaves the score to decide.
  levelData.victoryConditions = {VictoryCondition::BeatXScore, VictoryCondition::PopXRederer};
  levelData.victoryCounts = {100, 0};
  levelData.victoryPombleTypes = {PombleType::None, PombleType::None};
  level.currentVictoryCounts = {0, 0};
  level.attemptsMade = 0;
  // Attempts remain, so running out of shots cannot end the game before the score does.
  level.numberOfAttempts = 5;
  level.IncreaseCombo(80, "a", false);
  // The combo of 80 counts as 90 because the tier bonus is part of the score. The 10 added later
  // brings it to exactly 100, and reaching the target is enough.
  EXPECT_EQ(level.currentVictoryCounts[0], 90);
  level.CheckWinConditions();
  EXPECT_FALSE(level.IsGameOver());
  level.IncreaseScore(10, "level_movement", false, "", false);
  EXPECT_EQ(level.currentVictoryCounts[0], 100);
  level.CheckWinConditions();
  EXPECT_TRUE(level.HasWonGame());
}

TEST_F(LevelScoringTest, HooksReachTheProfile) {
  PlayerProfileData profile;
  // Takes the profile's address, so the profile is declared first and outlives this level.
  Level owned(&profile, levelDataShared, 10, false);
  owned.SetDisplayFactory(factory);
  owned.BrokeShield();
  owned.StripCamo();
  owned.BrokeFortify();
  owned.IncreasePopCount(PombleType::Red, "dart", true, true);
  auto pops = [&profile](const char* key) {
    // Looks the key up without inserting it, so a counter that was never raised reads as 0.
    const auto it = profile.totalPops.find(key);
    return it == profile.totalPops.end() ? 0 : it->second;
  };
  EXPECT_EQ(pops("Shielded"), 1);
  EXPECT_EQ(pops("Camo"), 2);  // the stripped camouflage and the camouflaged pop
  EXPECT_EQ(pops("Fortified"), 1);
  EXPECT_EQ(pops("Regrow"), 1);
  EXPECT_EQ(pops("dart"), 1);
}

}  // namespace
}  // namespace Quorbit::leveltest
