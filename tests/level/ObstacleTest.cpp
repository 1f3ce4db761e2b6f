/*
 * Checks how obstacles on a level take damage, open their locks, move, scale and carry timed
 * damage. Each test places obstacles through the shared level fixture, drives them by direct
 * calls, then reads their public state and the log of calls made on their view. Keys and locks
 * meet through the level: a key finds the locks with its number when it is destroyed, or when it
 * is hit if it cannot be destroyed. Movement and scale advance in the process calls, while a
 * view's scale is read after its display update.
 */
#include <gtest/gtest.h>

#include "src/level/ObstacleData.h"
#include "src/presentation/Sound.h"
#include "tests/level/LevelTestSupport.h"

namespace Quorbit::leveltest {
namespace {

using ObstacleBehaviour = LevelFixture;

// The view gets the lost share as a rounded whole percentage: 1 of 3 gives 33 and 2 of 3 gives 67.
// The third hit uses up the health and takes the obstacle out of play.
TEST_F(ObstacleBehaviour, DamageStateShowsTheShareOfHealthLost) {
  Obstacle& o = AddObstacle(3);
  EXPECT_EQ(o.Damage(1, false, false, false, "dart", {}), (HitData{false, 1, false}));
  EXPECT_EQ(ViewLog(o.Display()).Last("SetDamageState"), "33");
  EXPECT_EQ(o.Damage(1, false, false, false, "dart", {}), (HitData{false, 1, false}));
  EXPECT_EQ(ViewLog(o.Display()).Last("SetDamageState"), "67");
  EXPECT_EQ(o.Damage(1, false, false, false, "dart", {}), (HitData{true, 1, false}));
  EXPECT_FALSE(o.active);
  EXPECT_FALSE(o.IsTargetable());
}

TEST_F(ObstacleBehaviour, DamageAnswersTheDamageAskedForAndInstaKillDestroys) {
  Obstacle& o = AddObstacle(2);
  // The answer is the 7 asked for, not the 2 points of health that were there. The instant kill
  // below likewise answers 1 although it removes 50.
  EXPECT_EQ(o.Damage(7, false, false, false, "bomb", {}), (HitData{true, 7, false}));
  Obstacle& tough = AddObstacle(50, {100, 0});
  EXPECT_EQ(tough.Damage(1, true, false, false, "nuke", {}), (HitData{true, 1, false}));
  EXPECT_FALSE(tough.active);
}

TEST_F(ObstacleBehaviour, IndestructibleObstacleIgnoresDamageButItsKeyOpensOnHit) {
  // Zero health marks an obstacle as indestructible. The last two arguments are the key number and
  // the lock number, with 0 for none, so key 2 opens the obstacle whose lock number is 2.
  Obstacle& key = AddObstacle(0, {0, 0}, 2, 0);
  Obstacle& lock = AddObstacle(3, {60, 0}, 0, 2);
  Obstacle& other = AddObstacle(3, {120, 0}, 0, 0);
  // The second argument asks for an instant kill, and even that is refused: the answer is the
  // empty result and the lock stays shut.
  EXPECT_EQ(key.Damage(5, true, false, false, "dart", {}), HitData{});
  EXPECT_TRUE(lock.active);
  key.Hit();
  EXPECT_EQ(ViewLog(key.Display()).Last("SetTrigger"), "Hit");
  EXPECT_FALSE(lock.active);
  EXPECT_TRUE(other.active);
  EXPECT_TRUE(key.active);
}

TEST_F(ObstacleBehaviour, DestroyingAKeyRemovesOnlyItsLocks) {
  Obstacle& key = AddObstacle(1, {0, 0}, 2, 0);
  Obstacle& lockA = AddObstacle(5, {60, 0}, 0, 2);
  Obstacle& lockB = AddObstacle(5, {120, 0}, 0, 2);
  Obstacle& unlocked = AddObstacle(5, {180, 0}, 0, 0);
  Obstacle& otherLock = AddObstacle(5, {240, 0}, 0, 3);
  key.Hit();  // a destructible key opens nothing by a bounce
  EXPECT_TRUE(lockA.active);
  key.Damage(1, false, false, false, "dart", {});
  EXPECT_FALSE(lockA.active);
  EXPECT_FALSE(lockB.active);
  EXPECT_TRUE(unlocked.active);
  EXPECT_TRUE(otherLock.active);
}

// A caller holding an obstacle from an earlier query (a hex's copy of the grid result, a powerup
// walking the list) may reach it after it left play; it must not be destroyed a second time.
TEST_F(ObstacleBehaviour, ObstacleOutOfPlayTakesNoDamage) {
  auto destroy = std::make_shared<AudioDefData>();
  destroy->soundId = Sound::Fx::DestroyBrick;
  struct Case {
    const char* name;
    void (*takeOutOfPlay)(Obstacle& key, Obstacle& target);
  };
  // The two ways out of play differ in what they leave behind, but neither touches the target's
  // health, which is why 3 is expected for both.
  const Case cases[] = {
      {"opened by its key", [](Obstacle& key, Obstacle&) { key.Damage(1, false, false, false, "dart", {}); }},
      {"risen off the board",
       [](Obstacle&, Obstacle& target) {
         // From y 390 a rise of 20 passes the line at 400, where an obstacle leaves play.
         target.SetMoveUp(20.0f);
         target.ProcessMove(1.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Obstacle& key = AddObstacle(1, {0, 0}, 2, 0);
    // The target is a lock for key 2 and itself the key for lock 7. If it were destroyed again by
    // the late damage, the third obstacle would open and show it.
    Obstacle& target = AddObstacle(3, {60, 390}, 7, 2);
    Obstacle& targetsLock = AddObstacle(3, {120, 0}, 0, 7);
    target.destroyAudioDef = destroy;
    c.takeOutOfPlay(key, target);
    ASSERT_FALSE(target.active);
    // Recording starts after the target has left play, so a sound made by its removal is not
    // counted against the late hits.
    ScopedSoundRecorder sounds;
    EXPECT_EQ(target.Damage(5, false, false, false, "hex", {}), HitData{});
    EXPECT_EQ(target.Damage(1, true, false, false, "nuke", {}), HitData{});
    EXPECT_EQ(target.health, 3);
    EXPECT_EQ(sounds.Count(Sound::Fx::DestroyBrick), 0u);
    EXPECT_TRUE(targetsLock.active);  // its own locks stay shut
  }
}

TEST_F(ObstacleBehaviour, DestroyedEffectAndSoundsComeFromTheDefinition) {
  ScopedSoundRecorder sounds;
  ObstacleData def;
  def.health = 1;
  auto hit = std::make_shared<AudioDefData>();
  hit->soundId = Sound::Fx::HitBrick;
  auto destroy = std::make_shared<AudioDefData>();
  destroy->soundId = Sound::Fx::DestroyBrick;
  destroy->volume = 0.7f;
  def.hitAudioDef = hit;
  def.destroyAudioDef = destroy;
  Obstacle& o = AddObstacle(1);
  // The definition supplies the sounds, so the copy has to come before the hit and the damage. The
  // volume of 0.7 shows that the whole sound definition is used, not just its id.
  o.CopyDefinition(def);
  o.Hit();
  o.Damage(1, false, false, false, "dart", {});
  ASSERT_EQ(sounds.Calls().size(), 2u);
  EXPECT_EQ(sounds.Calls()[0].id, Sound::Fx::HitBrick);
  EXPECT_EQ(sounds.Calls()[1].id, Sound::Fx::DestroyBrick);
  EXPECT_FLOAT_EQ(sounds.Calls()[1].volume, 0.7f);
  EXPECT_EQ(FactoryLog().Count("CreateEffect"), 0u);  // no destroyed effect defined
}

TEST_F(ObstacleBehaviour, LockedInPlaceNeitherRisesNorScrollsIn) {
  Obstacle& fixed = AddObstacle(0, {0, 0});
  fixed.lockedInPlace = true;
  fixed.SetMoveUp(100.0f);
  fixed.AddMoveUp(100.0f);
  fixed.SetIntroOffset(300.0f);
  // True means there is nothing left to move: the rise and the intro offset set above were both
  // ignored.
  EXPECT_TRUE(fixed.ProcessMove(0.1f));
  fixed.Process(0.1f);
  EXPECT_EQ(fixed.GetHomePosition(), engine::Vector2(0, 0));

  Obstacle& rising = AddObstacle(0, {0, 390});
  rising.SetMoveUp(20.0f);
  rising.AddMoveUp(20.0f);
  // Setting replaces the amount and adding extends it: 20 + 20 = 40. From y 390 a tenth of a
  // second of that rise is enough to reach 400.
  EXPECT_FLOAT_EQ(rising.moveAmount, 40.0f);
  EXPECT_FALSE(rising.ProcessMove(0.1f));
  EXPECT_FALSE(rising.active);  // reached y 400: leaves play

  Obstacle& scrolling = AddObstacle(0, {100, 0});
  scrolling.SetIntroOffset(300.0f);
  scrolling.Process(0.1f);
  // In 0.1 s the obstacle covers 100 of its 300 units of intro offset, downwards.
  EXPECT_FLOAT_EQ(scrolling.GetHomePosition().y, -100.0f);
}

TEST_F(ObstacleBehaviour, ScaleGrowsTowardsTheLevelScaleInsideTheGrid) {
  Obstacle& o = AddObstacle(0, {0, 0});
  o.levelScale = 0.8f;
  // Growth goes by calls, not by time, since the elapsed time here is zero. The first call covers
  // a twentieth of the level scale: 0.05 * 0.8 = 0.04.
  o.Process(0.0f);
  EXPECT_FLOAT_EQ(o.currentScale, 0.04f);
  for (int i = 0; i < 400; ++i) o.Process(0.0f);
  EXPECT_FLOAT_EQ(o.currentScale, 0.8f);
  o.UpdateDisplay();
  EXPECT_EQ(ViewLog(o.Display()).Last("SetScale"), "0.8");
  // Above the grid the scale drops to zero at once instead of shrinking step by step.
  o.SetHomePosition({0, 900});
  o.Process(0.0f);
  EXPECT_FLOAT_EQ(o.currentScale, 0.0f);
}

TEST_F(ObstacleBehaviour, AnswersAsAnObstacle) {
  Obstacle& o = AddObstacle(2, {-20, 30});
  o.bounceForce = 750.0f;
  EXPECT_EQ(o.GetPombleType(), PombleType::None);
  EXPECT_FLOAT_EQ(o.Size(), 25.0f);
  EXPECT_FLOAT_EQ(o.Radius(), 25.0f);
  EXPECT_FALSE(o.IsHidden());
  EXPECT_FLOAT_EQ(o.BounceForce(), 750.0f);
  EXPECT_EQ(o.maxHealth, 2);
  // Depth grows with y and falls with x: (30 - (-20)) * 0.001 + 0.001 = 0.051.
  EXPECT_FLOAT_EQ(o.Display()->Depth(), (30.0f + 20.0f) * 0.001f + 0.001f);
  EXPECT_EQ(ViewLog(o.Display()).Last("SetSprite"), "3");
}

TEST_F(ObstacleBehaviour, DamageOverTimeReplacesByDurationOrTotal) {
  Obstacle& o = AddObstacle(100);
  DotInfo strong;
  strong.duration = 1;
  strong.damage = 10;
  o.ApplyDot(strong);
  DotInfo longer;
  longer.duration = 2;
  longer.damage = 1;
  // The second record totals 2 * 1 = 2 against 1 * 10 = 10, yet it wins by its longer duration.
  // Either a longer duration or a larger total is enough to replace.
  o.ApplyDot(longer);  // longer replaces, unlike on a pomble
  EXPECT_EQ(o.dotDebuff->damage, 1);
  o.ApplyDot(strong);  // 10 > 2 in total
  EXPECT_EQ(o.dotDebuff->damage, 10);
  EXPECT_EQ(ViewLog(o.Display()).Count("SetFireActive"), 1u);  // set-up only: no MAGIC record
  // The round deals 10, leaving 90, and ends the record, whose duration was 1. The second call
  // finds no record, so it answers false.
  EXPECT_TRUE(o.RoundOver());
  EXPECT_EQ(o.health, 90);
  EXPECT_FALSE(o.dotDebuff.has_value());
  EXPECT_EQ(ViewLog(o.Display()).Last("SetFireActive"), "false");
  EXPECT_FALSE(o.RoundOver());
}

TEST_F(ObstacleBehaviour, TimedDamageCountsTheTickBeforeDamaging) {
  Obstacle& o = AddObstacle(10);
  RTDInfo burn;
  burn.damage = 3;
  burn.tickAmount = 2;
  burn.tickDuration = 0.5f;
  burn.damageType = DamageType::MAGIC;
  o.ApplyRTD(burn);
  EXPECT_EQ(ViewLog(o.Display()).Last("SetFireActive"), "true");
  // 0.6 s passes the tick length of 0.5 s once, so each call deals one tick: 10 to 7, then 7 to 4.
  // The remaining count is already lowered to 1 after the first, and the record goes with the
  // second.
  o.Process(0.6f);
  EXPECT_EQ(o.health, 7);
  EXPECT_EQ(o.rtdDebuff->tickAmount, 1);
  o.Process(0.6f);
  EXPECT_EQ(o.health, 4);
  EXPECT_FALSE(o.HasRTD());
}

TEST_F(ObstacleBehaviour, CloneHasItsOwnRecords) {
  Obstacle& o = AddObstacle(10, {5, 6});
  DotInfo dot;
  dot.duration = 2;
  dot.damage = 1;
  o.ApplyDot(dot);
  auto clone = o.Clone();
  // The round changes the original after the copy was made. The clone still holds duration 2 and
  // health 10, so the two share no debuff record, though they keep the same id and position.
  o.RoundOver();
  EXPECT_EQ(clone->dotDebuff->duration, 2);
  EXPECT_EQ(clone->health, 10);
  EXPECT_EQ(clone->ID(), o.ID());
  EXPECT_EQ(clone->GetHomePosition(), engine::Vector2(5, 6));
}

}  // namespace
}  // namespace Quorbit::leveltest
