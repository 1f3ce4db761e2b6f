// Building a level from its record (Init), the start of play (Reveal) and the events around it.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/Assets.h"
#include "level/LevelTestSupport.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/TimeUtil.h"
#include "src/level/DataEncoder.h"
#include "src/level/LevelStateType.h"
#include "src/level/ObstacleData.h"
#include "src/level/ObstacleDefinitionCache.h"
#include "src/level/ObstacleDefinitions.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {
namespace {

using V = VirezeType;

// Builds levels from a small in-memory record and follows them from Init to the moment play
// begins. Make constructs the level and runs Init, which places the entities, picks the allowed
// shooters and reports the start; Reveal then fills the shooter queues, takes a life and enters
// the first state. The record and profile are shared with the level, so a test changes them before
// Make and subscribes to events between Make and Reveal. Caches, settings and analytics are static
// and are reset around each test. The last two tests use a bare level without Init and look only
// at its events.
PombleData PombleAt(float x, float y, PombleType type = PombleType::Red) {
  PombleData p;
  p.type = type;
  p.position = {x, y};
  return p;
}

// The definition is left unset, so Init has to find one and write it into the record.
PositionableObstacleData ObstacleAt(float x, float y, ObstacleType type = ObstacleType::Brick) {
  PositionableObstacleData o;
  o.type = type;
  o.position = {x, y};
  return o;
}

// A headless level over a record the test fills in, with a profile and recording analytics.
class LevelStart : public ::testing::Test {
 protected:
  LevelStart() {
    record->numberOfAttempts = 5;
    record->redereRcale = 1.0f;
    record->rederer = {PombleAt(0, 100), PombleAt(50, -200, PombleType::Doze)};
    record->obstacles = {ObstacleAt(10, 50)};
    // With the tutorials marked as seen, none of them changes the placement or opening; a test
    // that needs one pending replaces the profile.
    profile.SetTutorialAsSeen(TutorialType::All);
  }
  // The static state is cleared before each test as well as after it, so a game counter or cached
  // definition left by other code cannot leak in. Analytics is reset before it is switched on and
  // given its sink, so the reset cannot undo that.
  void SetUp() override {
    ObstacleDefinitionCache::Clear();
    // No definitions on disk: an obstacle whose definition is not cached takes the default.
    engine::Assets::SetCatalog(std::make_shared<engine::AssetCatalog>());
    Level::ResetStaticsForTests();
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
    AnalyticsManager::enabled = true;
    AnalyticsManager::SetSink(analytics);
  }
  void TearDown() override {
    ObstacleDefinitionCache::Clear();
    engine::Assets::SetCatalog(nullptr);
    Level::ResetStaticsForTests();
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
  }

  // Init returns a task, but here it has to finish within the call, since nothing would resume it
  // later. The level comes back as an owning pointer because some tests destroy it halfway
  // through.
  std::unique_ptr<Level> Make(std::int32_t levelIndex, bool debug = false) {
    auto level = std::make_unique<Level>(&profile, record, levelIndex, debug);
    engine::Task<> init = level->Init("progression_level_x", nullptr, true);
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    return level;
  }

  std::shared_ptr<LevelData> record = std::make_shared<LevelData>();
  PlayerProfileData profile;
  std::shared_ptr<RecordingAnalyticsSink> analytics = std::make_shared<RecordingAnalyticsSink>();
};

TEST_F(LevelStart, InitBuildsTheBoardInRecordOrderWithTheTopRecordAt400) {
  auto level = Make(10);
  ASSERT_EQ(level->rederer.size(), 2u);
  ASSERT_EQ(level->obstacles.size(), 1u);
  // maxY 100 gives offset 300: placed at 400 and 100; the intro displacement is 900 - 100.
  const Pomble& top = *level->rederer[0];
  EXPECT_EQ(top.ID(), 0);
  EXPECT_EQ(level->rederer[1]->ID(), 1);
  EXPECT_EQ(level->obstacles[0]->ID(), 2);
  EXPECT_FLOAT_EQ(top.introAmount, 800.0f);
  // The home position already includes the intro displacement: the top pomble is stored at 400 +
  // 800 = 1200, so the displacement is taken off to get its place on the board.
  EXPECT_FLOAT_EQ(top.GetHomePosition().y - top.introAmount, 400.0f);
  EXPECT_FLOAT_EQ(level->rederer[1]->GetHomePosition().y - 800.0f, 100.0f);
  EXPECT_FLOAT_EQ(level->obstacles[0]->localPosition.y, 50.0f + 300.0f + 800.0f);
  EXPECT_EQ(level->idGen, 3);
  EXPECT_TRUE(level->containingRederer.contains("Doze"));
  EXPECT_TRUE(level->containingRederer.contains("Obstacle"));
  EXPECT_TRUE(profile.seenDedorezizizaEntries.contains("Brick"));
  EXPECT_EQ(level->GetTotalPombleCount(), 2);
  // The count starts from the reset in SetUp, so this is the first game and the first-game flag
  // has just been cleared.
  EXPECT_EQ(Level::GetGameIndex(), 1);
  EXPECT_FALSE(Level::firstGameOfSession);
}

TEST_F(LevelStart, DangerCloseAloneShiftsThePomblesButNotTheObstacles) {
  struct Case {
    TutorialType seen;
    float placedTop;
  };
  const Case cases[] = {
      {TutorialType::All, 400.0f},
      {TutorialType::Intro | TutorialType::Pombletonium, 650.0f},  // only DangerClose pending
      {TutorialType::Pombletonium, 400.0f},                        // Intro still pending too
      {TutorialType::None, 400.0f},
  };
  for (const Case& c : cases) {
    profile = PlayerProfileData();
    profile.SetTutorialAsSeen(c.seen);
    auto level = Make(10);
    const Pomble& top = *level->rederer[0];
    EXPECT_FLOAT_EQ(top.GetHomePosition().y - top.introAmount, c.placedTop) << static_cast<int>(c.seen);
    const float start = top.introAmount;
    // In the shifted case the top pomble sits 250 higher, at 650, and the displacement shrinks by
    // as much: 900 - (650 - 300) = 550. Its home stays 650 + 550 = 1200, but the obstacle gets
    // only the shorter displacement and lands at 50 + 300 + 550 = 900 instead of 1150.
    EXPECT_FLOAT_EQ(start, 900.0f - (c.placedTop - 300.0f));
    EXPECT_FLOAT_EQ(level->obstacles[0]->localPosition.y, 50.0f + 300.0f + start);
  }
}

TEST_F(LevelStart, LockedObstacleSkipsTheIntroDisplacement) {
  auto definition = std::make_shared<ObstacleData>();
  definition->lockedInPlace = true;
  // A definition set in the record is used directly. The obstacle still gets the offset, 50 + 300
  // = 350, but not the 800 of the intro.
  record->obstacles[0].data = definition;
  auto level = Make(10);
  EXPECT_FLOAT_EQ(level->obstacles[0]->localPosition.y, 350.0f);
}

TEST_F(LevelStart, ObstaclesWithoutADefinitionGetTheirMaterialsOrTheDefault) {
  auto brick = std::make_shared<ObstacleData>();
  brick->health = 5;
  ObstacleDefinitionCache::Store(ObstacleType::Brick, brick);
  record->obstacles.push_back(ObstacleAt(20, 0, ObstacleType::Metal));  // not loadable here
  auto level = Make(10);
  ASSERT_EQ(level->obstacles.size(), 2u);
  // Init stores the shared definition in the record itself, so the pointer is the cached one and
  // not a copy. The metal obstacle finds neither a cache entry nor an asset and gets the default.
  EXPECT_EQ(record->obstacles[0].data, brick);
  EXPECT_EQ(level->obstacles[0]->health, 5);
  EXPECT_EQ(record->obstacles[1].data, ObstacleDefinitions::Default());
  EXPECT_EQ(level->obstacles[1]->health, ObstacleDefinitions::Default()->health);
}

TEST_F(LevelStart, NoVictoryConditionsMeanPopAll) {
  auto level = Make(10);
  // Conditions, pomble types and counts are parallel lists, so the fallback adds one entry to each
  // of them.
  EXPECT_EQ(level->GetVictoryTypes(), std::vector<VictoryCondition>{VictoryCondition::PopAllRederer});
  EXPECT_EQ(level->GetVictoryPombleTypes(), std::vector<PombleType>{PombleType::None});
  EXPECT_EQ(level->GetCurrentVictoryCounts(), std::vector<std::int32_t>{0});
}

TEST_F(LevelStart, AttemptsRules) {
  auto sku = std::make_shared<Sku>();
  // The pairs are level index and remote count. Levels 5 and 6 carry counts that cannot be used,
  // and level 9 has none.
  sku->levelShotData.shotCounts = {{4, 7}, {5, 0}, {6, -2}};
  SkuSettings::SetInstance(sku);
  struct Case {
    std::int32_t file;
    std::int32_t levelIndex;
    bool debug;
    bool headless;
    std::int32_t expected;
  };
  // A headless level never looks at the remote count: it takes the debug number in debug mode and
  // otherwise the file's value. Other levels take a remote count of at least 1 and fall back to
  // the file. Whatever comes from the file is raised to at least 1, so {0, 6} ends at 1 and not at
  // 0 or -2.
  const Case cases[] = {
      {0, 4, false, true, 1},        {3, 4, false, true, 3},  // headless keeps the file's value
      {3, 4, false, false, 7},       {3, 4, true, false, 7},  // the remote count wins, debug too
      {3, 4, true, true, 9999999},   {3, 9, false, false, 3},  // no remote count for the level
      {3, 5, false, false, 3},       {0, 6, false, false, 1},  // a remote count below 1 is ignored
  };
  for (const Case& c : cases)
    EXPECT_EQ(Level::AttemptsFor(c.file, c.levelIndex, c.debug, c.headless), c.expected)
        << c.file << " " << c.levelIndex << " " << c.debug << " " << c.headless;

  record->numberOfAttempts = 0;
  // Level 4 has a remote count of 7, yet the result is 1, because Make builds a headless level.
  EXPECT_EQ(Make(4)->numberOfAttempts, 1);
}

// The file's first hero requirement replaces the usual 300 for the first hero only; a value
// the meter cannot be divided by falls back to 300; the file keeps the field only when set.
TEST_F(LevelStart, TheFirstHeroRequirementComesFromTheFileWhenItIsUsable) {
  const struct {
    std::optional<float> file;
    float expected;
  } cases[] = {{std::nullopt, 300.0f},
               {12.0f, 12.0f},
               {0.0f, 300.0f},
               {-5.0f, 300.0f},
               {std::numeric_limits<float>::quiet_NaN(), 300.0f},
               {std::numeric_limits<float>::infinity(), 300.0f}};
  // NaN and infinity need their own check: NaN is neither above nor below zero, so a test for
  // values of zero or less would let it pass, and no score can ever reach infinity.
  for (const auto& c : cases) {
    record->firstHeroRequirement = c.file;
    auto level = Make(1);
    EXPECT_FLOAT_EQ(level->heroScoreRequirement, c.expected) << (c.file ? *c.file : -1.0f);
  }

  record->firstHeroRequirement = 12.0f;
  auto level = Make(1);
  level->virezeRandomiser.Init(nullptr, &level->RNG(), {}, false);
  // Reveal, which picks the next hero, is not run here, so the hero is set by hand along with the
  // randomiser above.
  level->nextHero = VirezeType::DartVireze;
  level->scoreHandler.heroScore = 13.0f;
  ASSERT_TRUE(level->CheckAndAwardHero());
  // The award takes only the requirement off the meter, 13 - 12 = 1, so points beyond it count
  // towards the next hero.
  EXPECT_FLOAT_EQ(level->scoreHandler.GetHeroScore(), 1.0f);
  EXPECT_FLOAT_EQ(level->heroScoreRequirement, 800.0f) << "later heroes need the usual points";

  LevelData plain;
  // An unset value leaves no key in the text at all, so files without the setting stay as they
  // were, and reading one that has it gives back the same number.
  EXPECT_EQ(DataEncoder::Encode(plain).find("firstHeroRequirement"), std::string::npos);
  plain.firstHeroRequirement = 12.5f;
  const auto read = DataEncoder::Decode<LevelData>(DataEncoder::Encode(plain));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->firstHeroRequirement, std::optional<float>(12.5f));
}

TEST_F(LevelStart, InitReportsTheStart) {
  record->metaData = LevelMetaData{};
  auto level = Make(10);
  const auto starts = analytics->Named("StartGame");
  ASSERT_EQ(starts.size(), 1u);
  // Empty metadata is reported as the word null and not as an empty string. The pomble count
  // leaves out the obstacle, and the lives are those before Reveal takes one.
  EXPECT_EQ(starts[0].Get("difficulty"), "null");
  EXPECT_EQ(starts[0].Get("from"), "main menu");
  EXPECT_EQ(starts[0].Get("rederer_left"), "2");
  EXPECT_EQ(starts[0].Get("current_lives"), "5");
}

TEST_F(LevelStart, AllowedShootersComeFromTheProfileWithTheirUpgrades) {
  auto level = Make(10);
  EXPECT_EQ(level->virezeRandomiser.allowedVirezes,
            (std::vector<V>{V::DartVireze, V::MegaDartVireze, V::BombShooter, V::MegaBombShooter, V::Arbelo}));
  // A list in the record replaces the profile's list and is taken as it stands: IceVireze does not
  // bring its mega along, while the profile's plain shooters do.
  record->allowedVirezes = {V::IceVireze};
  EXPECT_EQ(Make(10)->virezeRandomiser.allowedVirezes, std::vector<V>{V::IceVireze});
}

TEST_F(LevelStart, RevealOpenings) {
  struct Case {
    std::int32_t levelIndex;
    std::int32_t attempts;
    std::vector<V> launch;
    std::vector<V> upcoming;  // empty: not checked
    std::size_t upcomingCount;
  };
  // The attempts limit both queues together. Launch takes up to 3 and the rest go to upcoming: 5
  // gives 3 + 2, 4 gives 3 + 1, and 2 cuts the fixed opening short and leaves nothing upcoming.
  const Case cases[] = {
      {1, 5, {V::DartVireze, V::DartVireze, V::DartVireze}, {V::BombShooter, V::BombShooter}, 2},
      {2, 5, {V::BoomerangVireze, V::BombShooter, V::DartVireze}, {}, 2},
      {3, 5, {V::DodezIdodid, V::BoomerangVireze, V::BombShooter}, {}, 2},
      {1, 2, {V::DartVireze, V::DartVireze}, {}, 0},
      {3, 4, {V::DodezIdodid, V::BoomerangVireze, V::BombShooter}, {}, 1},
  };
  for (const Case& c : cases) {
    record->numberOfAttempts = c.attempts;
    auto level = Make(c.levelIndex);
    level->Reveal();
    EXPECT_EQ(level->virezesToLaunch, c.launch) << c.levelIndex;
    EXPECT_EQ(level->upcomingVirezes.size(), c.upcomingCount) << c.levelIndex;
    if (!c.upcoming.empty()) {
      EXPECT_EQ(level->upcomingVirezes, c.upcoming);
    }
    EXPECT_EQ(level->onFireIndicies, (std::array<std::int32_t, 3>{-1, -1, -1}));
  }
}

TEST_F(LevelStart, OtherLevelsOpenWithTheProfilesNewestPlainUnlock) {
  // The opening follows the player's progress and not the level being played: level 12 is started
  // here with a profile that stands at 9.
  profile.levelIndex = 9;  // IceVireze unlocked at 8
  auto level = Make(12);
  level->Reveal();
  ASSERT_EQ(level->virezesToLaunch.size(), 3u);
  EXPECT_EQ(level->virezesToLaunch[0], V::IceVireze);
  for (V type : level->virezesToLaunch) EXPECT_FALSE(VirezeTypeProperties::IsHero(type));
}

TEST_F(LevelStart, StreakBonusesAndTheLevel7Opening) {
  struct Case {
    std::int32_t levelIndex;
    std::int32_t attempts;
    std::int32_t streak;
    // One mark for each of the first three launch positions: -1 for no bonus, 0 for a DodezIdodid,
    // 1 for a shooter turned into its mega.
    std::array<std::int32_t, 3> marks;
    std::vector<std::pair<std::size_t, V>> entries;
  };
  // Level 9's newest unlock (IceVireze) is plain, so the bonuses start at position 1; level 20's
  // is none, so at position 0.
  const Case cases[] = {
      {9, 5, 1, {-1, -1, -1}, {}},
      {9, 5, 2, {-1, 0, -1}, {{1, V::DodezIdodid}}},
      {9, 5, 3, {-1, 1, 0}, {{2, V::DodezIdodid}}},
      {20, 5, 2, {0, -1, -1}, {{0, V::DodezIdodid}}},
      {20, 5, 4, {1, 0, -1}, {{1, V::DodezIdodid}}},
      {7, 5, 0, {-1, -1, -1}, {{0, V::DartVireze}, {1, V::DartVireze}}},
      {7, 5, 3, {-1, -1, 0}, {{0, V::DartVireze}, {1, V::DartVireze}, {2, V::DodezIdodid}}},
      // Short queues: positions the queue does not have are skipped with their marks.
      {9, 2, 3, {-1, 1, -1}, {}},
      {9, 1, 3, {-1, -1, -1}, {}},
      {7, 2, 3, {-1, -1, -1}, {{0, V::DartVireze}, {1, V::DartVireze}}},
      {1, 1, 3, {1, -1, -1}, {{0, V::MegaDartVireze}}},
  };
  for (const Case& c : cases) {
    record->numberOfAttempts = c.attempts;
    // Reveal changes the lives and streaks, so each case needs a fresh profile or it would start
    // from the results of the one before.
    profile = PlayerProfileData();
    profile.SetTutorialAsSeen(TutorialType::All);
    profile.levelIndex = c.levelIndex;
    profile.winStreak = c.streak;
    auto level = Make(c.levelIndex);
    level->Reveal();
    const std::string label = std::to_string(c.levelIndex) + "/" + std::to_string(c.attempts) + "/" +
                              std::to_string(c.streak);
    EXPECT_EQ(level->onFireIndicies, c.marks) << label;
    EXPECT_LE(level->virezesToLaunch.size(), static_cast<std::size_t>(c.attempts)) << label;
    for (const auto& [position, type] : c.entries) {
      ASSERT_LT(position, level->virezesToLaunch.size()) << label;
      EXPECT_EQ(level->virezesToLaunch[position], type) << label << " @" << position;
    }
    // The mega bonus upgrades whichever shooter stands at that position, so only the kind is
    // checked. The queue can be shorter than the three marks, hence the second bound.
    for (std::size_t i = 0; i < 3 && i < level->virezesToLaunch.size(); ++i) {
      if (c.marks[i] == 1) {
        EXPECT_TRUE(VirezeTypeProperties::IsMega(level->virezesToLaunch[i])) << label;
      }
    }
    // The level keeps the streak it started with, although Reveal has already set the one in the
    // profile to zero.
    EXPECT_EQ(level->GetCurrentWinStreak(), c.streak);
  }
}

TEST_F(LevelStart, RevealSpendsOneLifeSavesAndEntersTheIntro) {
  profile.winStreak = 3;
  profile.loseStreak = 1;
  auto level = Make(10);
  std::vector<std::string> order;
  float height = 0.0f;
  auto heightToken = level->SetLevelHeight.Subscribe([&](float h) {
    order.push_back("height");
    height = h;
  });
  auto saveToken = level->SavePlayerData.Subscribe([&](PlayerProfileData* saved) {
    order.push_back("save");
    EXPECT_EQ(saved, &profile);
    EXPECT_EQ(saved->lives, 4);  // the life is taken before the save
  });
  std::vector<LevelStateType> entered;
  auto enterToken = level->EnterState.Subscribe([&](LevelStateType t) {
    order.push_back("enter");
    entered.push_back(t);
  });
  level->Reveal();
  EXPECT_EQ(order, (std::vector<std::string>{"height", "save", "enter"}));
  // The height is -800 minus the lowest y in the record: the Doze pomble at -200 gives -600.
  EXPECT_FLOAT_EQ(height, -800.0f - -200.0f);
  EXPECT_EQ(entered, std::vector<LevelStateType>{LevelStateType::MoveRedererIntro});
  EXPECT_EQ(profile.lives, 4);
  // The game is booked as lost as soon as it begins: the win streak falls from 3 to 0 and the lose
  // streak rises from 1 to 2. Code that handles a win has to rely on the streak kept by the level.
  EXPECT_EQ(profile.winStreak, 0);
  EXPECT_EQ(profile.loseStreak, 2);
  EXPECT_EQ(analytics->Named("SpentLife").size(), 1u);
  EXPECT_EQ(analytics->Named("SpentLife")[0].Get("reason"), "begin level");
  EXPECT_EQ(level->previousFired, V::NONE);
  EXPECT_EQ(level->gameOver, GameOverType::NONE);
  EXPECT_TRUE(VirezeTypeProperties::IsHero(level->nextHero));
}

TEST_F(LevelStart, LevelHeightNeverStartsAbove800) {
  record->rederer = {PombleAt(0, 300)};
  record->obstacles = {ObstacleAt(0, 20)};
  auto level = Make(10);
  float height = 0.0f;
  auto token = level->SetLevelHeight.Subscribe([&](float h) { height = h; });
  level->Reveal();
  // The lowest entry is the obstacle at 20, which would give -820. A lowest point above zero
  // counts as zero, so the result stops at -800.
  EXPECT_FLOAT_EQ(height, -800.0f);
}

TEST_F(LevelStart, NoLifeNoCharge) {
  profile.lives = 0;
  // The regeneration clock is set to now, so no life can come back during the test and be spent by
  // Reveal.
  profile.lastLifeRegen = TimeUtil::OnlineTime().Ticks();
  auto level = Make(10);
  level->Reveal();
  EXPECT_EQ(profile.lives, 0);
  EXPECT_TRUE(analytics->Named("SpentLife").empty());
}

TEST_F(LevelStart, DebugModeOffersEveryKindAndSpendsNoLife) {
  auto level = Make(10, true);
  EXPECT_EQ(level->numberOfAttempts, 9999999);
  profile.winStreak = 3;
  level->Reveal();
  ASSERT_EQ(level->virezesToLaunch.size(), 26u);
  // The queue holds the kinds in the order of their enum values, so position and value agree; the
  // usual three entries and the number of attempts do not shape it.
  for (std::size_t i = 0; i < 26; ++i) EXPECT_EQ(static_cast<std::size_t>(level->virezesToLaunch[i]), i);
  EXPECT_TRUE(level->upcomingVirezes.empty());
  EXPECT_EQ(level->onFireIndicies, (std::array<std::int32_t, 3>{-1, -1, -1}));
  EXPECT_EQ(profile.lives, 5);
}

TEST_F(LevelStart, HandlerThatDropsTheLevelWhileSavingEndsTheReveal) {
  auto level = Make(10);
  int entered = 0;
  auto enter = level->EnterState.Subscribe([&](LevelStateType) { ++entered; });
  auto save = level->SavePlayerData.Subscribe([&](PlayerProfileData*) {
    // The handler destroys the level while Reveal is still running. The events die with it, so
    // this token is detached first and the other one after the call; neither may reach back into
    // an event that is gone.
    enter.Detach();
    level.reset();
  });
  Level* raw = level.get();
  // The call goes through a bare pointer because the handler empties the owning one. Once the save
  // event returns, Reveal has to notice that its level is gone and leave without touching a member
  // or entering a state.
  raw->Reveal();
  EXPECT_EQ(level, nullptr);
  EXPECT_EQ(entered, 0);
  save.Detach();
}

TEST_F(LevelStart, PomblePatternsOutliveTheCallersRecord) {
  AnimationDefinition pattern;
  pattern.offset = {3.0f, 4.0f};
  record->rederer[0].animationDefinition = pattern;
  std::weak_ptr<LevelData> weak = record;
  auto level = Make(10);
  record.reset();
  ASSERT_FALSE(weak.expired());
  // The pomble's pointer to its pattern shares ownership of the whole record, so holding this one
  // pattern is enough to keep the record alive, even after the level is destroyed. The record goes
  // when the pointer is reset.
  std::shared_ptr<const AnimationDefinition> kept = level->rederer[0]->animationDefinition;
  ASSERT_NE(kept, nullptr);
  level.reset();
  EXPECT_FALSE(weak.expired());  // the pattern still holds the record
  EXPECT_EQ(kept->Evaluate(1.0f), (engine::Vector2{3.0f, 4.0f}));
  kept.reset();
  EXPECT_TRUE(weak.expired());
}

TEST(LevelEvents, StateEventsAlwaysHaveTheirHandlerAndOthersStartEmpty) {
  Level level(nullptr, std::make_shared<LevelData>(), 1, false);
  // The constructor itself attaches one handler to each state event, so the count is 1 before a
  // test subscribes. The calls below also show that an event without subscribers, such as
  // SetScore, can be raised, and that the state handlers cope with a level that has no profile and
  // was not initialised.
  EXPECT_EQ(level.EnterState.Count(), 1u);
  EXPECT_EQ(level.ExitState.Count(), 1u);
  EXPECT_TRUE(level.SetScore.Empty());
  level.OnStateEntered(LevelStateType::None);
  level.OnStateExited(LevelStateType::WaitForShot);
  level.OnSetScore(1.0f);
  level.OnUpdateAttemptCount();
}

TEST(LevelEvents, EjectCallbackCarriesTheSubscribersAnswer) {
  Level level(nullptr, std::make_shared<LevelData>(), 1, false);
  auto token = level.GetVirezeEject.Subscribe(
      [](const std::string& name, const std::function<void(engine::Vector3)>& answer) {
        // The answer comes back through a callback, and a subscriber that does not know the name
        // simply leaves it uncalled.
        if (name == "Hand") answer({1.0f, 2.0f, 3.0f});
      });
  engine::Vector3 got;
  level.OnGetVirezeEject("Hand", [&](engine::Vector3 p) { got = p; });
  EXPECT_EQ(got, (engine::Vector3{1.0f, 2.0f, 3.0f}));
  token.Dispose();
  got = {};
  // With the subscription gone nobody calls back, so the position keeps its starting value. A
  // caller therefore has to set a sensible default before it asks.
  level.OnGetVirezeEject("Hand", [&](engine::Vector3 p) { got = p; });
  EXPECT_EQ(got, (engine::Vector3{}));
}

}  // namespace
}  // namespace Quorbit
