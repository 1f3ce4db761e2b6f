// Shots: the volley queue, the arc of a shot, the shooter queues and their refill, selection, the
// camouflage question and the InstaMegas upgrade.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "level/LevelTestSupport.h"
#include "level/ScriptedBehaviour.h"
#include "src/foundation/RandomExtensions.h"
#include "src/level/LoadoutData.h"
#include "src/level/Projectile.h"
#include "src/level/VirezeTypeProperties.h"

namespace Quorbit::leveltest {
namespace {

using V = VirezeType;

// Drives the shooting side of a Level directly and checks the queues and projectiles it leaves
// behind. The constructor gives each shooter type a plain one-shot loadout, and a test swaps in
// its own where timing, spread or sight matters. Shots pass through three places: FireVireze and
// FireVirezes fill queuedShots, ReleaseDueShots turns the due ones into newProjectiles, and
// ProcessProjectiles moves those on to projectiles. FireShot enters halfway and needs no queue.
// The loadout table is static, so the destructor resets it to keep one test's loadouts out of the
// next.
class LevelShotsTest : public LevelFixture {
 protected:
  LevelShotsTest() {
    for (VirezeType type : VirezeTypeProperties::Types()) LoadoutData::SetLoadout(type, MakeLoadout(1, 1, 0.0f));
    // The randomiser is handed the address of the level's own generator, not a copy, so whatever
    // it draws also moves the stream that the tests compare.
    level.virezeRandomiser.Init(nullptr, &level.RNG(), {}, false);
  }
  ~LevelShotsTest() override { LoadoutData::ResetForTests(); }

  // The speed of 100 keeps results easy to read: a unit aim of (0.6, -0.8) becomes a velocity of
  // (60, -80). The result is not const, so a test can still set delays or sight before it
  // registers the loadout.
  static std::shared_ptr<VirezeLoadout> MakeLoadout(std::int32_t shots, std::int32_t arcCount, float arcAngle) {
    auto l = std::make_shared<VirezeLoadout>();
    l->numberOfShots = shots;
    l->arcCount = arcCount;
    l->arcAngle = arcAngle;
    l->shotSpeed = 100.0f;
    auto p = std::make_shared<ProjectileLoadout>();
    p->pierce = 1;
    p->radius = 5.0f;
    l->projectile = p;
    return l;
  }

  // The direction already carries the speed: its length of 100 equals the loadout's shotSpeed,
  // because FireShot expects a velocity and not a unit vector. Change the two together.
  Level::Shot ShotDown(std::shared_ptr<const VirezeLoadout> loadout, std::int32_t shotIndex) {
    Level::Shot shot;
    shot.loadout = std::move(loadout);
    shot.start = engine::Vector3(0.0f, 800.0f, 0.0f);
    shot.end = engine::Vector3(0.0f, 0.0f, 0.0f);
    shot.direction = engine::Vector3(0.0f, -100.0f, 0.0f);
    shot.shotIndex = shotIndex;
    return shot;
  }
};

TEST_F(LevelShotsTest, ShotArcsSpreadCentreFirstThenAlternately) {
  struct Case {
    std::int32_t arcCount;
    float arcAngle;
    std::vector<float> angles;  // relative to the aim, in projectile order
  };
  // An open arc divides its angle by the gaps between projectiles: 3 over 30 degrees step by 30 /
  // 2 = 15, and 4 over 90 step by 90 / 3 = 30, which has no centre slot and so starts at 15 and
  // -15. A full circle divides by the count, 360 / 8 = 45, since its first and last slots would
  // otherwise fall on the same line.
  const Case cases[] = {
      {1, 0.0f, {0.0f}},
      {3, 30.0f, {0.0f, 15.0f, -15.0f}},
      {8, 360.0f, {0.0f, -45.0f, 45.0f, -90.0f, 90.0f, -135.0f, 135.0f, -180.0f}},
      {4, 90.0f, {15.0f, -15.0f, 45.0f, -45.0f}},
  };
  for (const Case& c : cases) {
    // Index 0 leaves the first projectile exact and so draws one number fewer than there are
    // projectiles; index 1 stands for a later shot of the volley, where the first one jitters too.
    for (std::int32_t shotIndex : {0, 1}) {
      level.newProjectiles.clear();
      // This is a copy of the generator taken before the shot, so the test can draw the same
      // numbers in the same order without disturbing the level's stream.
      Random expected = level.RNG();
      level.FireShot(ShotDown(MakeLoadout(1, c.arcCount, c.arcAngle), shotIndex));
      ASSERT_EQ(level.newProjectiles.size(), c.angles.size());
      for (std::size_t j = 0; j < c.angles.size(); ++j) {
        // Every projectile but the volley's very first draws a whole-degree jitter of -1 or 0.
        float jitter = 0.0f;
        if (!(j == 0 && shotIndex == 0)) jitter = static_cast<float>(RandomExtensions::Range(expected, -1, 1));
        EXPECT_TRUE(jitter == 0.0f || jitter == -1.0f);
        const engine::Vector2 v = level.newProjectiles[j]->Velocity();
        // The aim (straight down) turned counter-clockwise by the slot's angle plus the jitter.
        const float rad = (c.angles[j] + jitter) / 57.2957795f;
        // Turning (0, -100) counter-clockwise by an angle a gives (100 sin a, -100 cos a). For the
        // 15 degree slot without jitter that is about (25.9, -96.6), so a positive angle leans to
        // the right.
        EXPECT_NEAR(v.x, 100.0f * std::sin(rad), 1e-2f) << c.arcCount << " projectile " << j << " shot " << shotIndex;
        EXPECT_NEAR(v.y, -100.0f * std::cos(rad), 1e-2f) << c.arcCount << " projectile " << j << " shot " << shotIndex;
        EXPECT_NEAR(v.magnitude(), 100.0f, 1e-3f);
        EXPECT_EQ(level.newProjectiles[j]->Index(), static_cast<std::int32_t>(j));
        EXPECT_EQ(level.newProjectiles[j]->Position(), engine::Vector2(0.0f, 800.0f));
      }
      // Equal states prove the number of draws as well as their values: one draw too many or too
      // few would shift the randomness of everything that follows the shot.
      EXPECT_EQ(level.RNG().MakeState(), expected.MakeState()) << "one draw per jittered projectile";
    }
  }
}

TEST_F(LevelShotsTest, NoProjectilesForAnEmptyArc) {
  level.FireShot(ShotDown(MakeLoadout(1, 0, 30.0f), 0));
  EXPECT_TRUE(level.newProjectiles.empty());
  EXPECT_EQ(FactoryLog().Count("CreateEffect"), 1u);  // the fire effect still plays
}

TEST_F(LevelShotsTest, VolleysQueueTheirShotsWithDelaysAndDuration) {
  struct Case {
    std::int32_t shots;
    float delay;
    float repeat;
    bool golden;
    std::vector<float> fireIn;
    float duration;
  };
  // Each time counts from the release of the shot before it. The first waits shotDelay, later ones
  // shotDelay + shotRepeatTime: 0.2, then 0.2 + 0.1 = 0.3 twice, and the duration is the sum, 0.8.
  // A golden volley halves them all, to 0.1 + 0.15 + 0.15 = 0.4.
  const Case cases[] = {
      {3, 0.2f, 0.1f, false, {0.2f, 0.3f, 0.3f}, 0.8f},
      {1, 0.2f, 0.1f, false, {0.2f}, 0.2f},
      {3, 0.2f, 0.1f, true, {0.1f, 0.15f, 0.15f}, 0.4f},
      {0, 0.2f, 0.1f, false, {}, 0.0f},  // nothing to wait for, never a negative time
  };
  for (const Case& c : cases) {
    auto loadout = MakeLoadout(c.shots, 1, 0.0f);
    loadout->shotDelay = c.delay;
    loadout->shotRepeatTime = c.repeat;
    // Only the second queue entry gets this loadout. The dart in front keeps the plain one from
    // the constructor, so reading the wrong position would show up in the counts and times.
    LoadoutData::SetLoadout(V::IceVireze, loadout);
    // The cases share one level, so shots queued by the previous case have to go before this one
    // is counted.
    level.queuedShots.clear();
    level.virezesToLaunch = {V::DartVireze, V::IceVireze};
    level.selectedIndex = 1;
    const float duration =
        level.FireVirezes({0, 800, 0}, {10, 0, 0}, {0.6f, -0.8f, 0.0f}, c.golden);
    EXPECT_NEAR(duration, c.duration, 1e-6f);
    EXPECT_EQ(level.firedIndex, 1);
    EXPECT_EQ(level.previousFired, V::IceVireze);
    ASSERT_EQ(level.queuedShots.size(), c.fireIn.size());
    for (std::size_t i = 0; i < c.fireIn.size(); ++i) {
      EXPECT_NEAR(level.queuedShots[i].fireIn, c.fireIn[i], 1e-6f);
      EXPECT_EQ(level.queuedShots[i].shot.shotIndex, static_cast<std::int32_t>(i));
      // The unit aim is scaled by the shotSpeed of 100 when the shot is queued, so a queued shot
      // already holds its velocity.
      EXPECT_NEAR(level.queuedShots[i].shot.direction.x, 60.0f, 1e-4f);
      EXPECT_NEAR(level.queuedShots[i].shot.direction.y, -80.0f, 1e-4f);
    }
  }
}

TEST_F(LevelShotsTest, OnlyTheHeadCountsDownAndTheNextHeadIsChargedTheSameStep) {
  auto loadout = MakeLoadout(3, 1, 0.0f);
  // The times are sums of powers of two, so the repeated subtraction is exact and a shot comes due
  // at precisely zero, not a rounding error later.
  loadout->shotDelay = 0.25f;
  loadout->shotRepeatTime = 0.125f;
  LoadoutData::SetLoadout(V::DartVireze, loadout);
  level.virezesToLaunch = {V::DartVireze};
  level.FireVirezes({0, 800, 0}, {0, 0, 0}, {0, -1, 0}, false);
  std::vector<int> firedAtStep;
  for (int step = 1; step <= 8; ++step) {
    const std::size_t before = level.newProjectiles.size();
    level.ReleaseDueShots(0.125f);
    if (level.newProjectiles.size() > before) firedAtStep.push_back(step);
  }
  // The queue holds 0.25, 0.375 and 0.375. The head reaches zero in step 2, and the next head is
  // charged that same step, leaving 0.25, so it fires in step 4 and the third in step 6. If the
  // new head waited for the following step, the result would be 2, 5, 8.
  EXPECT_EQ(firedAtStep, (std::vector<int>{2, 4, 6}));
  EXPECT_TRUE(level.queuedShots.empty());

  // Two shots due within one step both leave in it.
  level.FireVirezes({0, 800, 0}, {0, 0, 0}, {0, -1, 0}, false);
  level.queuedShots[0].fireIn = 0.1f;
  level.queuedShots[1].fireIn = 0.1f;
  level.queuedShots.pop_back();
  // The three projectiles of the first volley are still here, because ProcessProjectiles has not
  // run to move them on, and they would spoil the count below.
  level.newProjectiles.clear();
  // The whole step is charged to both heads in turn: 0.1 - 0.25 is below zero for the first and
  // again for the second, so one call has to loop until the head is not yet due.
  level.ReleaseDueShots(0.25f);
  EXPECT_EQ(level.newProjectiles.size(), 2u);
}

TEST_F(LevelShotsTest, FireVirezeAimsFromTheLaunchPointAndMarksTheRound) {
  level.virezesToLaunch = {V::DartVireze};
  level.SetMousePosition({0.0f, 800.0f});  // on the launch point: the zero direction
  level.FireVireze();
  EXPECT_TRUE(level.updateTowers);
  ASSERT_EQ(level.queuedShots.size(), 1u);
  // An aim of no length cannot be normalised by plain division, which would give NaN and fail this
  // comparison. The shot is still queued, with a zero direction.
  EXPECT_EQ(level.queuedShots[0].shot.direction, engine::Vector3(0, 0, 0));
  EXPECT_EQ(level.queuedShots[0].shot.end, engine::Vector3(0, 800, 0));
}

TEST_F(LevelShotsTest, ProjectilesJoinAfterTheStepAndExpiredOnesLeave) {
  auto models = std::make_shared<ProjectileLoadout>();
  models->pierce = 0;  // expires on its first sub-step
  // A bare pointer, good only while the level keeps the projectile. It must not be read after the
  // second ProcessProjectiles, which drops the projectile from the list.
  Projectile* first = level.CreateProjectile(models, {0, 0, 0}, nullptr, 0);
  level.ProcessProjectiles(0.03f);
  ASSERT_EQ(level.projectiles.size(), 1u);
  EXPECT_TRUE(first->Active());  // not processed in the step it was made in
  level.ProcessProjectiles(0.03f);  // expires, outro 0: deleted on the next sub-step, gone after the step
  EXPECT_TRUE(level.projectiles.empty());
}

TEST_F(LevelShotsTest, ClearShotsExpiresLiveProjectilesAndKeepsTheQueue) {
  auto p = std::make_shared<ProjectileLoadout>();
  // The long outro keeps the expired projectile in the list, so the test can still look at it
  // after ClearShots.
  p->outroDelay = 5.0f;
  level.CreateProjectile(p, {0, 0, 0}, nullptr, 0);
  // A step of no time is enough to move the new projectile into the live list, which is the one
  // ClearShots is checked on here.
  level.ProcessProjectiles(0.0f);
  level.virezesToLaunch = {V::DartVireze};
  level.FireVirezes({0, 800, 0}, {0, 0, 0}, {0, -1, 0}, false);
  level.ClearShots();
  EXPECT_FALSE(level.projectiles[0]->Active());
  EXPECT_EQ(level.queuedShots.size(), 1u);
}

TEST_F(LevelShotsTest, RefillBringsTheLaunchQueueBackToThreeAndHeroesJumpToTheFront) {
  level.numberOfAttempts = 10;
  level.virezesToLaunch = {V::DartVireze, V::BombShooter, V::IceVireze};
  level.upcomingVirezes = {V::GlueGunner, V::SniperVireze};
  level.virezesToAddToLaunch = {V::Arbelo, V::Sefrine};
  level.firedIndex = 1;
  level.selectedIndex = 1;
  // With true, the entry at firedIndex goes first, which leaves [Dart, Ice]. The waiting shooters
  // are then put in front one at a time, Arbelo and after it Sefrine, so the last to wait ends up
  // first.
  level.UpdateAvailableShots(true);
  // Launch [Dart, Ice] + waiting [Arbelo, Sefrine] hold 4: no promotion; the top-up fills the queues to 5.
  EXPECT_EQ(level.virezesToLaunch[0], V::Sefrine);
  EXPECT_EQ(level.virezesToLaunch[1], V::Arbelo);
  EXPECT_EQ(level.virezesToLaunch[2], V::DartVireze);
  EXPECT_EQ(level.virezesToLaunch[3], V::IceVireze);
  EXPECT_EQ(level.virezesToLaunch.size(), 4u);
  EXPECT_EQ(level.upcomingVirezes.size(), 2u);
  EXPECT_TRUE(level.virezesToAddToLaunch.empty());
  EXPECT_EQ(level.selectedIndex, 1);
}

TEST_F(LevelShotsTest, RefillPromotesUpcomingShootersAndTopsUpToTheAttemptsLeft) {
  struct Case {
    std::int32_t attemptsLeft;
    std::vector<VirezeType> launch;
    std::vector<VirezeType> upcoming;
    std::size_t launchAfter;
    std::size_t upcomingAfter;
  };
  // In the last row three promotions fill the empty launch queue and each adds a replacement, so
  // upcoming is still 3 afterwards although only 3 attempts are left.
  const Case cases[] = {
      // Two launch entries: one promotion, whose replacement is appended whatever remains.
      {0, {V::DartVireze, V::DartVireze}, {V::IceVireze}, 3, 1},
      {2, {V::DartVireze, V::DartVireze}, {}, 2, 0},       // 2 left: nothing added once 2 are held
      {5, {V::DartVireze}, {}, 3, 2},                      // waiting up to 3, the rest upcoming
      {3, {}, {V::IceVireze, V::GlueGunner, V::BombShooter}, 3, 3},
  };
  for (const Case& c : cases) {
    level.numberOfAttempts = c.attemptsLeft;
    level.attemptsMade = 0;
    level.virezesToLaunch = c.launch;
    level.upcomingVirezes = c.upcoming;
    level.virezesToAddToLaunch.clear();
    // False means that no shot was fired, so no entry is taken out before the refill.
    level.UpdateAvailableShots(false);
    EXPECT_EQ(level.virezesToLaunch.size(), c.launchAfter) << c.attemptsLeft;
    EXPECT_EQ(level.upcomingVirezes.size(), c.upcomingAfter) << c.attemptsLeft;
  }
}

TEST_F(LevelShotsTest, AllMegasUpgradesNewPicksAndDebugRefillsNothing) {
  level.allMegas = true;
  level.numberOfAttempts = 5;
  level.virezesToLaunch = {};
  level.upcomingVirezes = {};
  level.UpdateAvailableShots(false);
  // The sum is asserted before the loops, because two empty queues would pass them without
  // checking anything.
  ASSERT_EQ(level.virezesToLaunch.size() + level.upcomingVirezes.size(), 5u);
  for (VirezeType v : level.virezesToLaunch) EXPECT_TRUE(VirezeTypeProperties::IsMega(v));
  for (VirezeType v : level.upcomingVirezes) EXPECT_TRUE(VirezeTypeProperties::IsMega(v));

  level.debug = true;
  level.virezesToLaunch = {V::DartVireze};
  level.virezesToAddToLaunch = {V::Nuvessa};
  level.firedIndex = 0;
  level.UpdateAvailableShots(true);
  // In debug mode the fired dart stays in the queue and nothing is drawn to fill it up, but a
  // waiting hero still moves to the front.
  EXPECT_EQ(level.virezesToLaunch, (std::vector<VirezeType>{V::Nuvessa, V::DartVireze}));
}

TEST_F(LevelShotsTest, UpgradeTowersToMegas) {
  level.virezesToLaunch = {V::Arbelo, V::DartVireze, V::MegaIceVireze, V::GlueGunner};
  level.upcomingVirezes = {V::BombShooter};
  // The limit counts upgrades, not entries looked at. Arbelo and the mega already there are passed
  // over for free, the dart and the glue gunner use up the 2, and the upcoming queue, which comes
  // after the launch queue, is not reached.
  level.UpgradeTowersToMegas(2);
  EXPECT_EQ(level.virezesToLaunch,
            (std::vector<VirezeType>{V::Arbelo, V::MegaDartVireze, V::MegaIceVireze, V::MegaGlueGunner}));
  EXPECT_EQ(level.upcomingVirezes, (std::vector<VirezeType>{V::BombShooter}));
  EXPECT_FALSE(level.allMegas);

  level.virezesToLaunch = {V::DartVireze, V::Sefrine};
  level.upcomingVirezes = {V::BombShooter, V::MegaKurvoVireze, V::KurvoVireze};
  level.virezesToAddToLaunch = {V::IceVireze};
  // A negative count means no limit. It also sets allMegas, which makes later refills pick megas,
  // whereas a limited upgrade leaves that flag alone.
  level.UpgradeTowersToMegas(-1);
  EXPECT_EQ(level.virezesToLaunch, (std::vector<VirezeType>{V::MegaDartVireze, V::Sefrine}));
  EXPECT_EQ(level.upcomingVirezes,
            (std::vector<VirezeType>{V::MegaBombShooter, V::MegaKurvoVireze, V::MegaKurvoVireze}));
  EXPECT_EQ(level.virezesToAddToLaunch, (std::vector<VirezeType>{V::IceVireze}));  // the waiting list is left
  EXPECT_TRUE(level.allMegas);
}

TEST_F(LevelShotsTest, RotationsOfTheLaunchQueue) {
  struct Case {
    void (Level::*op)();
    std::vector<VirezeType> before;
    std::vector<VirezeType> after;
  };
  // NextVirezeSet moves the whole leading run of one kind (plain, mega or hero) to the back and
  // keeps its order. [Dart, Ice, MegaDart, Arbelo] starts with two plain shooters, so MegaDart
  // comes to the front and the pair goes last. A queue of one kind stays as it is.
  const Case cases[] = {
      {&Level::NextVireze, {V::DartVireze, V::IceVireze, V::Arbelo}, {V::IceVireze, V::Arbelo, V::DartVireze}},
      {&Level::NextVireze, {V::DartVireze}, {V::DartVireze}},
      {&Level::PrevVireze, {V::DartVireze, V::IceVireze, V::Arbelo}, {V::Arbelo, V::DartVireze, V::IceVireze}},
      {&Level::NextVirezeSet, {V::DartVireze, V::IceVireze, V::GlueGunner}, {V::DartVireze, V::IceVireze, V::GlueGunner}},
      {&Level::NextVirezeSet, {V::DartVireze, V::IceVireze, V::MegaDartVireze, V::Arbelo},
       {V::MegaDartVireze, V::Arbelo, V::DartVireze, V::IceVireze}},
      {&Level::NextVirezeSet, {V::Arbelo, V::Sefrine, V::MegaDartVireze}, {V::MegaDartVireze, V::Arbelo, V::Sefrine}},
      {&Level::NextVirezeSet, {V::MegaDartVireze, V::Arbelo, V::DartVireze}, {V::Arbelo, V::DartVireze, V::MegaDartVireze}},
      {&Level::NextVirezeSet, {}, {}},
  };
  for (const Case& c : cases) {
    level.virezesToLaunch = c.before;
    (level.*c.op)();
    EXPECT_EQ(level.virezesToLaunch, c.after);
  }
  level.virezesToLaunch.clear();
  // Stepping back on an empty queue is an error, unlike NextVirezeSet, which accepts one and does
  // nothing.
  EXPECT_THROW(level.PrevVireze(), std::logic_error);
}

TEST_F(LevelShotsTest, IgnoreCamoAnswersForTheFiredPositionElseTheSelectedOne) {
  auto sees = MakeLoadout(1, 1, 0.0f);
  sees->seeCamo = true;
  LoadoutData::SetLoadout(V::SniperVireze, sees);
  level.virezesToLaunch = {V::DartVireze, V::SniperVireze};
  EXPECT_FALSE(level.IgnoreCamo());
  // The return value tells whether the selection changed, so picking the same position a second
  // time gives false.
  EXPECT_TRUE(level.SelectedVireze(1));
  EXPECT_FALSE(level.SelectedVireze(1));
  EXPECT_TRUE(level.IgnoreCamo());
  level.firedIndex = 0;  // fired the dart: its answer holds whatever is selected
  EXPECT_FALSE(level.IgnoreCamo());
  level.firedIndex = 5;  // a position that no longer exists
  // A fired position out of range answers false by itself. It does not fall back to the selected
  // sniper, which would give true.
  EXPECT_FALSE(level.IgnoreCamo());
  level.virezesToLaunch.clear();
  EXPECT_FALSE(level.IgnoreCamo());
}

TEST_F(LevelShotsTest, FinishedShotEmptiesThePowerupsOfTheShot) {
  level.hitPowerups = {"Storm", "Flyer"};
  level.FinishedShot();
  EXPECT_TRUE(level.hitPowerups.empty());
}

}  // namespace
}  // namespace Quorbit::leveltest
