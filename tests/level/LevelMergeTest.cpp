// Merging two equal plain shooters of the launch queue (the window of shots left, the unlock, the
// pair offered and the pair merged) and shuffling the queues.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "level/LevelTestSupport.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit::leveltest {
namespace {

using V = VirezeType;
using S = LevelStateType;

class LevelMergeTest : public LevelFixture {
 protected:
  LevelMergeTest() {
    AnalyticsManager::ResetForTests();
    for (VirezeType type : VirezeTypeProperties::Types()) {
      auto l = std::make_shared<VirezeLoadout>();
      l->numberOfShots = 1;
      l->arcCount = 1;
      l->shotSpeed = 100.0f;
      LoadoutData::SetLoadout(type, l);
    }
    level.virezeRandomiser.Init(nullptr, &level.RNG(), {}, false);
    level.playerData = &profile;
    profile.levelIndex = 7;
  }
  ~LevelMergeTest() override {
    LoadoutData::ResetForTests();
    AnalyticsManager::ResetForTests();
  }

  void Queue(std::vector<V> launch, std::int32_t attemptsLeft) {
    level.virezesToLaunch = std::move(launch);
    level.attemptsMade = 2;
    level.numberOfAttempts = 2 + attemptsLeft;
  }

  PlayerProfileData profile;
};

TEST_F(LevelMergeTest, PairsOfferedOnlyWithinTheShotsLeftAndOnceUnlocked) {
  struct Case {
    const char* name;
    std::vector<V> launch;
    std::int32_t attemptsLeft;
    std::int32_t profileLevel;
    bool valid;
    std::int32_t primary;
    std::int32_t secondary;
  };
  const std::vector<Case> cases{
      {"three equal", {V::DartVireze, V::DartVireze, V::DartVireze}, 5, 7, true, 0, 1},
      {"pair beyond the shots left", {V::DartVireze, V::BoomerangVireze, V::DartVireze}, 2, 7, false, 0, 0},
      {"pair at the last shot left", {V::DartVireze, V::BoomerangVireze, V::DartVireze}, 3, 7, true, 0, 2},
      {"upgrades still locked at 6", {V::DartVireze, V::DartVireze}, 5, 6, false, 0, 0},
      {"heroes never pair", {V::Arbelo, V::Arbelo, V::IceVireze}, 5, 7, false, 0, 0},
      {"upgraded kinds never pair", {V::MegaIceVireze, V::MegaIceVireze}, 5, 7, false, 0, 0},
      {"window of three", {V::BoomerangVireze, V::DartVireze, V::DartVireze, V::BoomerangVireze}, 3, 7, true, 1, 2},
      {"whole queue in the window", {V::BoomerangVireze, V::DartVireze, V::DartVireze, V::BoomerangVireze}, 4, 7,
       true, 0, 3},
      {"no attempts left", {V::DartVireze, V::DartVireze}, 0, 7, false, 0, 0},
      {"empty queue", {}, 5, 7, false, 0, 0},
  };
  for (const Case& c : cases) {
    Queue(c.launch, c.attemptsLeft);
    profile.levelIndex = c.profileLevel;
    const Level::MergeReady ready = level.CheckIfMergeIsReady(-1, false);
    EXPECT_EQ(level.MergeAvailaible(), c.valid) << c.name;
    EXPECT_EQ(ready.valid, c.valid) << c.name;
    EXPECT_EQ(ready.primary, c.primary) << c.name;
    EXPECT_EQ(ready.secondary, c.secondary) << c.name;
  }
  // Without a profile nothing is unlocked.
  Queue({V::DartVireze, V::DartVireze}, 5);
  level.playerData = nullptr;
  EXPECT_FALSE(level.MergeAvailaible());
}

TEST_F(LevelMergeTest, IgnoredPositionAndTheEndOfTheLevel) {
  Queue({V::DartVireze, V::DartVireze, V::DartVireze}, 5);
  const Level::MergeReady skipOne = level.CheckIfMergeIsReady(1, false);
  EXPECT_TRUE(skipOne.valid);
  EXPECT_EQ(skipOne.primary, 0);
  EXPECT_EQ(skipOne.secondary, 2);
  const Level::MergeReady skipFirst = level.CheckIfMergeIsReady(0, false);
  EXPECT_EQ(skipFirst.primary, 1);
  EXPECT_EQ(skipFirst.secondary, 2);

  level.gameOver = GameOverType::WON;
  const Level::MergeReady over = level.CheckIfMergeIsReady(-1, true);
  EXPECT_FALSE(over.valid);
  EXPECT_EQ(over.primary, 0);
  EXPECT_EQ(over.secondary, 0);
  EXPECT_TRUE(level.CheckIfMergeIsReady(-1, false).valid) << "the game-over test is asked for";
}

TEST_F(LevelMergeTest, MergeUpgradesTheFirstRefillsThenAnnounces) {
  AnalyticsManager::enabled = true;
  auto sink = std::make_shared<RecordingAnalyticsSink>();
  AnalyticsManager::SetSink(sink);
  Queue({V::DartVireze, V::DartVireze, V::DartVireze}, 5);
  level.OnStateEntered(S::WaitForShot);
  std::vector<V> queueAtEvent;
  std::vector<std::pair<std::int32_t, std::int32_t>> merged;
  level.MergeShots.Add([&](std::int32_t a, std::int32_t b) {
    merged.emplace_back(a, b);
    queueAtEvent = level.virezesToLaunch;
    EXPECT_EQ(level.CurrentStateType(), S::WaitForShot) << "announced before the state changes";
  });

  level.MergeShot();
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0], std::make_pair(0, 1));
  ASSERT_GE(queueAtEvent.size(), 3u) << "refilled before the announcement";
  EXPECT_EQ(queueAtEvent[0], V::MegaDartVireze);
  EXPECT_EQ(queueAtEvent[1], V::DartVireze);
  EXPECT_EQ(level.CurrentStateType(), S::MergeShot);
  const auto events = sink->Named("MergedVirezes");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Get("merged_vireze"), "DartVireze");
  EXPECT_EQ(events[0].Get("shot_number"), "2");

  // The merge state waits half a second, then the player is asked for a shot again.
  for (int i = 0; i < 29; ++i) level.UpdateState(1.0f / 60.0f);
  EXPECT_EQ(level.CurrentStateType(), S::MergeShot);
  level.UpdateState(1.0f / 30.0f);
  EXPECT_EQ(level.CurrentStateType(), S::WaitForShot);
}

// The merge takes the first equal plain pair of the whole queue, whatever pair is offered: the
// offer (window of shots left, unlock, end of the level) only decides whether the button shows.
TEST_F(LevelMergeTest, MergeTakesTheFirstPairOfTheWholeQueue) {
  struct Case {
    const char* name;
    std::vector<V> launch;
    std::int32_t attemptsLeft;
    std::int32_t profileLevel;
    GameOverType over;
    bool merges;
    std::int32_t primary;
    std::int32_t secondary;
    std::vector<V> front;  // the queue's first entries after the merge (before the refill's)
  };
  using G = GameOverType;
  const V B = V::BoomerangVireze, D = V::DartVireze;
  const std::vector<Case> cases{
      {"offered (1, 2), merged (0, 3)", {B, D, D, B}, 3, 7, G::NONE, true, 0, 3, {V::MegaBoomerangVireze, D, D}},
      {"offered pair is the first", {D, D, D}, 5, 7, G::NONE, true, 0, 1, {V::MegaDartVireze, D}},
      {"hero and upgraded skipped", {V::Arbelo, V::MegaDartVireze, B, V::MegaDartVireze, B}, 5, 7, G::NONE, true, 2, 4,
       {V::Arbelo, V::MegaDartVireze, V::MegaBoomerangVireze, V::MegaDartVireze}},
      {"pair beyond the shots left", {D, B, D}, 2, 7, G::NONE, true, 0, 2, {V::MegaDartVireze, B}},
      {"upgrades locked", {D, D}, 5, 6, G::NONE, true, 0, 1, {V::MegaDartVireze}},
      {"level won", {D, D}, 5, 7, G::WON, true, 0, 1, {V::MegaDartVireze}},
      {"no pair", {D, V::IceVireze}, 5, 7, G::NONE, false, 0, 0, {D, V::IceVireze}},
      {"only heroes and upgraded", {V::Arbelo, V::Arbelo, V::MegaIceVireze, V::MegaIceVireze}, 5, 7, G::NONE, false,
       0, 0, {V::Arbelo, V::Arbelo, V::MegaIceVireze, V::MegaIceVireze}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Queue(c.launch, c.attemptsLeft);
    level.upcomingVirezes.clear();
    profile.levelIndex = c.profileLevel;
    level.gameOver = c.over;
    level.OnStateEntered(S::WaitForShot);
    std::vector<std::pair<std::int32_t, std::int32_t>> merged;
    const engine::EventToken token =
        level.MergeShots.Subscribe([&](std::int32_t a, std::int32_t b) { merged.emplace_back(a, b); });
    level.MergeShot();
    if (c.merges) {
      ASSERT_EQ(merged.size(), 1u);
      EXPECT_EQ(merged[0], std::make_pair(c.primary, c.secondary));
      EXPECT_EQ(level.CurrentStateType(), S::MergeShot);
    } else {
      EXPECT_TRUE(merged.empty());
      EXPECT_EQ(level.CurrentStateType(), S::WaitForShot);
    }
    ASSERT_GE(level.virezesToLaunch.size(), c.front.size());
    EXPECT_EQ(std::vector<V>(level.virezesToLaunch.begin(), level.virezesToLaunch.begin() + c.front.size()), c.front);
  }
}

TEST_F(LevelMergeTest, AHandlerMayDropTheLevelWhileTheMergeIsAnnounced) {
  auto owned = std::make_unique<Level>(&profile, levelDataShared, 10, false);
  owned->SetDisplayFactory(factory);
  owned->virezeRandomiser.Init(nullptr, &owned->RNG(), {}, false);
  owned->virezesToLaunch = {V::DartVireze, V::DartVireze, V::IceVireze};
  owned->numberOfAttempts = 5;
  owned->MergeShots.Add([&](std::int32_t, std::int32_t) { owned.reset(); });
  owned->MergeShot();
  EXPECT_EQ(owned, nullptr);
}

TEST_F(LevelMergeTest, ShotStartedReportsWhetherAMergeWasAvailable) {
  AnalyticsManager::enabled = true;
  auto sink = std::make_shared<RecordingAnalyticsSink>();
  AnalyticsManager::SetSink(sink);
  for (const bool mergeable : {true, false}) {
    Queue({V::DartVireze, mergeable ? V::DartVireze : V::IceVireze, V::GlueGunner}, 5);
    level.FireVireze();
  }
  const auto events = sink->Named("ShotStarted");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Get("merge_available"), "true");
  EXPECT_EQ(events[1].Get("merge_available"), "false");
}

TEST_F(LevelMergeTest, ShuffleKeepsEachLaunchPositionsClassAndMakesUpcomingPlain) {
  for (std::uint32_t seed : {1u, 2u, 3u, 42u, 1234u}) {
    level.SetRNG(Random(static_cast<std::int32_t>(seed)));
    level.virezesToLaunch = {V::Arbelo, V::MegaIceVireze, V::GlueGunner};
    level.upcomingVirezes = {V::MegaDartVireze, V::IceVireze};
    level.virezesToAddToLaunch = {V::KurvoVireze};
    level.ShuffleShots();
    ASSERT_EQ(level.virezesToLaunch.size(), 3u);
    EXPECT_TRUE(VirezeTypeProperties::IsHero(level.virezesToLaunch[0])) << seed;
    EXPECT_TRUE(VirezeTypeProperties::IsMega(level.virezesToLaunch[1])) << seed;
    const V plain = level.virezesToLaunch[2];
    EXPECT_FALSE(VirezeTypeProperties::IsHero(plain) || VirezeTypeProperties::IsMega(plain)) << seed;
    ASSERT_EQ(level.upcomingVirezes.size(), 2u);
    for (V u : level.upcomingVirezes) {
      EXPECT_FALSE(VirezeTypeProperties::IsHero(u) || VirezeTypeProperties::IsMega(u)) << seed;
      // Upcoming picks take no kind that is already in the launch queue.
      EXPECT_EQ(std::count(level.virezesToLaunch.begin(), level.virezesToLaunch.end(), u), 0) << seed;
    }
    EXPECT_NE(level.upcomingVirezes[0], level.upcomingVirezes[1]) << seed;
    EXPECT_EQ(level.virezesToAddToLaunch, std::vector<V>{V::KurvoVireze}) << "the waiting list is left alone";
  }
}

TEST_F(LevelMergeTest, ShuffleDrawsOncePerEntryFromTheLevelGenerator) {
  level.SetRNG(Random(77));
  Random expected(77);
  level.virezesToLaunch = {V::DartVireze, V::IceVireze, V::GlueGunner};
  level.upcomingVirezes = {V::SniperVireze, V::BombShooter};
  level.ShuffleShots();
  for (int i = 0; i < 5; ++i) expected.NextDouble();
  EXPECT_EQ(level.RNG().Next(), expected.Next());
}

TEST_F(LevelMergeTest, AShuffledUpcomingEntryWithoutCandidatesFallsBackToDart) {
  level.virezeRandomiser.Init(nullptr, &level.RNG(), {V::BoomerangVireze}, false);
  level.virezesToLaunch = {V::BoomerangVireze, V::BoomerangVireze};
  level.upcomingVirezes = {V::BoomerangVireze};
  level.ShuffleShots();
  EXPECT_EQ(level.virezesToLaunch, (std::vector<V>{V::BoomerangVireze, V::BoomerangVireze}));
  EXPECT_EQ(level.upcomingVirezes, std::vector<V>{V::DartVireze});
}

}  // namespace
}  // namespace Quorbit::leveltest
