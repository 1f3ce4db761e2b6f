/*
 * Checks what damage does to a pomble: shields, fortification, layers popped in one hit, and what
 * comes out of it. Damage passes the shield first, then the fortification, then the layers one by
 * one, and answers whether the pomble was destroyed, how many points counted and whether a layer
 * popped. Side effects land in the level, as pop counts, objective counts, triggered powerups,
 * bonus money and pombles waiting to be added, and in the sound and factory logs. The tests
 * compare both the answer and these records. The last test needs no level, since it covers a
 * static function that spreads projectile directions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/Mathf.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/level/VictoryCondition.h"
#include "src/presentation/Sound.h"
#include "tests/level/LevelTestSupport.h"

namespace Quorbit::leveltest {
namespace {

using T = PombleType;

// Each test starts with one objective that counts destroyed pombles. The conditions and their
// counts are parallel lists, so a test that replaces one has to replace the other with the same
// length.
class PombleDamage : public LevelFixture {
 protected:
  PombleDamage() {
    levelData.victoryConditions = {VictoryCondition::PopAllRederer};
    level.currentVictoryCounts = {0};
  }
  ScopedSoundRecorder sounds;
};

TEST_F(PombleDamage, ShieldTakesTheWholeHitUnlessPierced) {
  PombleSetup setup;
  setup.shielded = true;
  Pomble& kept = AddPomble(setup);
  // The shield takes all 5 points, and none of them counts in the answer or as a pop.
  EXPECT_EQ(kept.Damage(5, false, false, false, "dart", {}), (HitData{false, 0, false}));
  EXPECT_FALSE(kept.shielded);
  EXPECT_TRUE(kept.active);
  EXPECT_EQ(kept.health, 1);
  EXPECT_EQ(sounds.Count(Sound::Fx::PopShield), 1u);
  EXPECT_FLOAT_EQ(sounds.Calls().back().volume, 0.5f);
  EXPECT_EQ(FactoryLog().Last("CreatePopEffect"), "ShieldEffect, 15, (0, 0), 0, 0, 0.1, true");
  EXPECT_TRUE(level.levelPops.empty());

  setup.position = {100.0f, 0.0f};
  Pomble& pierced = AddPomble(setup);
  // The third argument pierces: the shield still breaks with its sound, but the hit goes on to the
  // layer. Only 1 of the 5 points counts, as a Red has no more to lose.
  EXPECT_EQ(pierced.Damage(5, false, true, false, "dart", {}), (HitData{true, 1, true}));
  EXPECT_FALSE(pierced.shielded);
  EXPECT_FALSE(pierced.active);
  EXPECT_EQ(sounds.Count(Sound::Fx::PopShield), 2u);
  EXPECT_EQ(sounds.Count(Sound::Fx::Pop), 1u);
}

TEST_F(PombleDamage, FortificationAbsorbsHitsAndBreaksOnTheLast) {
  PombleSetup setup;
  setup.fortified = true;
  Pomble& p = AddPomble(setup);
  // Fortification is its own store of 3 points in front of the layer's health. It goes 3, 1, 0
  // over the two hits while health stays 1, and the break effect appears once, at zero.
  EXPECT_EQ(p.fortifiedHealth, 3);
  EXPECT_EQ(p.Damage(2, false, false, false, "dart", {}), (HitData{false, 2, false}));
  EXPECT_EQ(p.fortifiedHealth, 1);
  EXPECT_TRUE(p.fortified);
  EXPECT_EQ(p.Damage(1, false, false, false, "dart", {}), (HitData{false, 1, false}));
  EXPECT_FALSE(p.fortified);
  EXPECT_EQ(p.health, 1);
  EXPECT_EQ(FactoryLog().Count("CreatePopEffect"), 1u);
  EXPECT_EQ(FactoryLog().Last("CreatePopEffect"), "CeramicBreak, 15, (0, 0), 0, 0, 0.1, true");
  // The next point reaches the layer.
  EXPECT_EQ(p.Damage(1, false, false, false, "dart", {}), (HitData{true, 1, true}));
}

TEST_F(PombleDamage, OneHitPopsSeveralLayersWithOneSoundAndEffect) {
  Pomble& p = AddPomble(T::Ceramic);
  // The 12 points are 10 for the Ceramic, 1 for the Rainbow and 1 for the Zebra, which ends as
  // White or Black. All 12 count, but the pomble survives, so the objective stays at 0.
  EXPECT_EQ(p.Damage(12, false, false, false, "bomb", {}), (HitData{false, 12, true}));
  EXPECT_TRUE(p.currentPombleType == T::White || p.currentPombleType == T::Black);
  EXPECT_EQ(p.health, 1);
  EXPECT_TRUE(p.runBump);
  EXPECT_EQ(sounds.Count(Sound::Fx::PopCeramic), 1u);
  EXPECT_EQ(sounds.Count(Sound::Fx::Pop), 0u);
  // Hit sounds are made per point and the pop sound once per hit, with the Ceramic's pop sound
  // replacing the plain one for the layers below it.
  EXPECT_EQ(sounds.Count(Sound::Fx::HitCeramic), 10u);
  EXPECT_EQ(FactoryLog().All("CreatePopEffect"), std::vector<std::string>{"CeramicBreak, 5, (0, 0), 0, 0, 0.1, true"});
  EXPECT_EQ(level.levelPops.at(T::Ceramic), 1);
  EXPECT_EQ(level.levelPops.at(T::Rainbow), 1);
  EXPECT_EQ(level.levelPops.at(T::Zebra), 1);
  EXPECT_EQ(level.currentVictoryCounts[0], 0);
}

TEST_F(PombleDamage, DestroyedPombleGivesItsViewBackAndCountsTheObjective) {
  Pomble& p = AddPomble(T::Blue, {10.0f, 20.0f});
  // A Blue holds two layers, itself and Red, so 2 of the 5 points count and the rest are lost.
  EXPECT_EQ(p.Damage(5, false, false, false, "dart", {}), (HitData{true, 2, true}));
  EXPECT_EQ(p.currentPombleType, T::None);
  EXPECT_FALSE(p.active);
  EXPECT_EQ(p.display, nullptr);
  EXPECT_EQ(FactoryLog().Count("ReleasePombleDisplay"), 1u);
  EXPECT_EQ(level.currentVictoryCounts[0], 1);
  EXPECT_EQ(FactoryLog().Last("CreateEffect"), "none, (10, 20), 0, 0, 1, false");
  // The default pop effect is the caller's template, respecting the limiter.
  EXPECT_EQ(FactoryLog().Last("CreatePopEffect"), "none, 14, (10, 20), 0, 0, 0.1, false");
  // A popped pomble takes no more damage.
  EXPECT_EQ(p.Damage(5, true, true, false, "dart", {}), HitData{});
}

TEST_F(PombleDamage, VictoryConditionsCountLayersAndSpecificLayers) {
  levelData.victoryConditions = {VictoryCondition::PopXRederer, VictoryCondition::DegradeXLayers,
                                 VictoryCondition::DegradeXSpecificLayers, VictoryCondition::DegradeXSpecificLayers};
  // The types run parallel to the conditions, with None where a condition names no type. The 12
  // points pop a Ceramic, a Rainbow and a Zebra: nothing destroyed gives 0, three layers give 3,
  // one Ceramic gives 1 and no Red gives 0.
  levelData.victoryPombleTypes = {T::None, T::None, T::Ceramic, T::Red};
  level.currentVictoryCounts = {0, 0, 0, 0};
  AddPomble(T::Ceramic).Damage(12, false, false, false, "bomb", {});
  EXPECT_EQ(level.currentVictoryCounts, (std::vector<std::int32_t>{0, 3, 1, 0}));
}

// A pomble of the Powerup type triggers its powerup in full, while another type carrying one
// triggers the mini form. Both reach the same list in the order of the pops, and they differ in
// their icon and pop effect.
TEST_F(PombleDamage, CarriedPowerupsTriggerAsFullOrMiniPowerups) {
  PombleSetup setup;
  setup.type = T::Powerup;
  setup.powerUp = PowerUpType::LightningStorm;
  Pomble& full = AddPomble(setup);
  EXPECT_EQ(ViewLog(full).Last("SetPowerUpIcon"), "13");
  EXPECT_TRUE(full.Damage(3, false, false, false, "dart", {}).destroyedPomble);
  EXPECT_EQ(FactoryLog().Last("CreatePopEffect"), "PowerUpPop, 17, (0, 0), 0, 0, 0.1, true");

  setup.type = T::Red;
  setup.powerUp = PowerUpType::TackBlast;
  Pomble& mini = AddPomble(setup);
  EXPECT_EQ(ViewLog(mini).Last("SetMiniPowerUpIcon"), "100");
  EXPECT_EQ(ViewLog(mini).Last("SetMiniPowerUpActive"), "true");
  EXPECT_TRUE(mini.Damage(1, false, false, false, "dart", {}).destroyedPomble);
  EXPECT_EQ(FactoryLog().Last("CreatePopEffect"), "MiniPowerUpPop, 15, (0, 0), 0, 0, 0.1, true");
  EXPECT_EQ(level.hitPowerups, (std::vector<std::string>{"LightningStorm_inGame", "TackBlast_inGame"}));
}

TEST_F(PombleDamage, PowerupPombleWithoutAPowerupGetsAFallbackFromTheLevelGenerator) {
  // This generator has to start from the same seed as the level's. It repeats the one draw that
  // picks the fallback, and the equal next values below show that adding the pomble drew exactly
  // once.
  Random reference(1234);
  const auto expected = PowerupsEnumUtil::FallbackPowerupWhitelist[static_cast<std::size_t>(reference.Next(0, 7))];
  EXPECT_EQ(AddPomble(T::Powerup).containedPowerUp, expected);
  EXPECT_EQ(level.RNG().Next(), reference.Next());
}

// The purse grows per popped pomble, not per point: hits of 2 and of 9 on a Golden pay 1 each. The
// Pombletonium pays 3 into a separate count.
TEST_F(PombleDamage, CurrencyPomblesPayIntoTheBonusPurse) {
  AddPomble(T::Golden).Damage(2, false, false, false, "dart", {});
  AddPomble(T::Golden, {50, 0}).Damage(9, false, false, false, "dart", {});
  AddPomble(T::Pombletonium, {100, 0}).Damage(5, false, false, false, "dart", {});
  EXPECT_EQ(level.yubVirezeMoney, 2);
  EXPECT_EQ(level.yubPombletonium, 3);
  EXPECT_EQ(FactoryLog().All("LoadPrefabAsync"),
            (std::vector<std::string>{"VirezeMoney", "VirezeMoney", "PombletoniumPop"}));
}

TEST_F(PombleDamage, DozeReleasesSmallPomblesPerPointButNotWhenInstaKilled) {
  Pomble& hit = AddPomble(T::Doze);
  EXPECT_EQ(hit.Damage(1, false, false, false, "dart", {}), (HitData{false, 1, false}));
  // Each point of damage to a Doze releases small pombles worth 15 layers in total, however they
  // are split among the types.
  EXPECT_EQ(SpawnedLayers(), 15);
  EXPECT_EQ(sounds.Count(Sound::Fx::HitDoze), 1u);
  const float r = hit.Radius();
  for (const auto& s : level.redererToAdd) {
    // The range test relies on the order of the enum values, with Pink the lowest and Red the
    // highest of the five.
    EXPECT_TRUE(s->type >= T::Pink && s->type <= T::Red);  // Red, Blue, Green, Yellow or Pink
    EXPECT_FALSE(s->camo || s->regrow || s->fortified || s->shielded);
    const engine::Vector2 d = s->localPosition - hit.Position();
    EXPECT_GE(d.y, -0.001f);  // released above the centre
    // Releases land in a ring between 1.2 and 1.5 radii from the centre; the 0.01 allows for float
    // rounding.
    EXPECT_GE(d.magnitude(), r * 1.2f - 0.01f);
    EXPECT_LE(d.magnitude(), r * 1.5f + 0.01f);
  }
  // The waiting list is emptied here so that the check after the instant kill sees just what that
  // kill adds.
  level.redererToAdd.clear();

  Pomble& killed = AddPomble(T::Doze, {0, -300});
  // An instant kill answers the full 25 points of health though 1 was asked for, and releases
  // nothing.
  EXPECT_EQ(killed.Damage(1, true, false, false, "nuke", {}), (HitData{true, 25, true}));
  EXPECT_TRUE(level.redererToAdd.empty());
  EXPECT_EQ(sounds.Count(Sound::Fx::ProjectileExplosionLarge), 1u);
}

TEST_F(PombleDamage, PoppedDozeReleasesFourCeramicsAroundIt) {
  Pomble& p = AddPomble(T::Doze, {0, -100});
  EXPECT_TRUE(p.Damage(25, false, false, false, "dart", {}).destroyedPomble);
  std::vector<engine::Vector2> ceramics;
  for (const auto& s : level.redererToAdd) {
    // The Ceramics are told apart from the small pombles by type, and their positions are taken
    // relative to the Doze at (0, -100).
    if (s->type == T::Ceramic) ceramics.push_back(s->localPosition - engine::Vector2(0, -100));
  }
  ASSERT_EQ(ceramics.size(), 4u);
  // All 25 points release 15 layers each, and the four Ceramics hold nine layers each: 375 + 36 =
  // 411.
  EXPECT_EQ(SpawnedLayers(), 25 * 15 + 4 * 9);
  const engine::Vector2 o = ceramics[0];
  EXPECT_GT(o.x, 0.0f);
  EXPECT_GT(o.y, 0.0f);
  // One offset is mirrored into the four quadrants, and the list order matters: upper right, upper
  // left, lower left, lower right.
  EXPECT_EQ(ceramics[1], engine::Vector2(-o.x, o.y));
  EXPECT_EQ(ceramics[2], engine::Vector2(-o.x, -o.y));
  EXPECT_EQ(ceramics[3], engine::Vector2(o.x, -o.y));
}

TEST_F(PombleDamage, BreakingADozeShieldReleasesSmallPombles) {
  PombleSetup setup;
  setup.type = T::Doze;
  setup.shielded = true;
  // The shield absorbs the hit, yet breaking it releases as much as one point of damage would.
  AddPomble(setup).Damage(1, false, false, false, "dart", {});
  EXPECT_EQ(SpawnedLayers(), 15);
}

TEST_F(PombleDamage, RegrowingPombleSpawnsTwoCopiesAtMostOncePerDelay) {
  PombleSetup setup;
  setup.type = T::Ceramic;
  setup.regrow = true;
  setup.camo = true;
  setup.position = {100, 100};
  Pomble& p = AddPomble(setup);
  // A new pomble starts with 0.02 s of delay, which would block the copies, so it is cleared by
  // hand here and in the other regrow tests.
  p.regrowDelay = 0.0f;
  EXPECT_EQ(p.Damage(10, false, false, false, "dart", {}), (HitData{false, 10, true}));
  EXPECT_EQ(p.currentPombleType, T::Rainbow);
  ASSERT_EQ(level.redererToAdd.size(), 2u);
  const Pomble& a = *level.redererToAdd[0];
  const Pomble& b = *level.redererToAdd[1];
  for (const Pomble* s : {&a, &b}) {
    EXPECT_EQ(s->type, T::Pink);  // a Rainbow has more than five layers
    EXPECT_TRUE(s->regrow);
    EXPECT_TRUE(s->camo);
    EXPECT_FALSE(s->fortified || s->shielded);
  }
  // The two copies lie opposite each other, so their midpoint is the pomble itself. The distance
  // uses the radius after the pop, that of the Rainbow.
  EXPECT_EQ((a.localPosition + b.localPosition) / 2.0f, p.Position());
  EXPECT_NEAR((a.localPosition - p.Position()).magnitude(), 2.0f * p.Radius(), 0.01f);

  // Less than the delay later: no copies.
  EXPECT_FLOAT_EQ(p.regrowDelay, 0.02f);
  // This pops the Rainbow, but the first spawn has restarted the delay and no time has been
  // processed since, so the list stays at two.
  p.Damage(1, false, false, false, "dart", {});
  EXPECT_EQ(level.redererToAdd.size(), 2u);
}

TEST_F(PombleDamage, RegrowSpawnKeepsTheTypeOfSmallPombles) {
  PombleSetup setup;
  setup.type = T::Blue;
  setup.regrow = true;
  Pomble& p = AddPomble(setup);
  p.regrowDelay = 0.0f;
  p.Damage(1, false, false, false, "dart", {});
  ASSERT_EQ(level.redererToAdd.size(), 2u);
  // The copies take the type left after the pop, not the Blue that was hit. Red is small enough
  // not to be replaced by Pink as the Rainbow was.
  EXPECT_EQ(level.redererToAdd[0]->type, T::Red);
  EXPECT_EQ(level.redererToAdd[1]->type, T::Red);
}

TEST_F(PombleDamage, NoRegrowSpawnWhenStoppedOrInstaKilledOrNothingPopped) {
  PombleSetup setup;
  setup.type = T::Ceramic;
  setup.regrow = true;
  Pomble& stopped = AddPomble(setup);
  stopped.regrowDelay = 0.0f;
  // The fourth argument stops regrowth: the layer pops, as the answer shows, but no copies are
  // made. The second pomble loses 3 of its 10 points, and without a pop there is nothing to copy.
  EXPECT_TRUE(stopped.Damage(10, false, false, true, "dart", {}).degraded);
  Pomble& unpopped = AddPomble(setup);
  unpopped.regrowDelay = 0.0f;
  EXPECT_FALSE(unpopped.Damage(3, false, false, false, "dart", {}).degraded);
  EXPECT_TRUE(level.redererToAdd.empty());
}

TEST_F(PombleDamage, SpawnsStayInsideTheBoard) {
  PombleSetup setup;
  setup.type = T::Green;
  setup.regrow = true;
  // The pomble sits just inside the top limit of 700 and past the side limit of 575, so copies
  // placed two radii away have to be brought back inside both.
  setup.position = {590.0f, 695.0f};
  Pomble& p = AddPomble(setup);
  p.regrowDelay = 0.0f;
  p.Damage(1, false, false, false, "dart", {});
  for (const auto& s : level.redererToAdd) {
    EXPECT_LE(s->localPosition.x, 575.0f);
    EXPECT_GE(s->localPosition.x, -575.0f);
    EXPECT_LE(s->localPosition.y, 700.0f);
    EXPECT_GE(s->localPosition.y, -775.0f);
  }
}

TEST_F(PombleDamage, DamageBuffAddsToEveryHitAndNoDamageDealsNothing) {
  Pomble& p = AddPomble(T::Ceramic);
  EXPECT_EQ(p.Damage(0, false, false, false, "dart", {}), HitData{});
  EXPECT_EQ(p.health, 10);
  DamageBuffInfo buff;
  buff.duration = 2;
  buff.extraDamage = 2;
  p.ApplyDamageBuff(buff);
  // The buff is added to the hit and counts in the answer: 1 + 2 = 3, leaving 7 of 10.
  EXPECT_EQ(p.Damage(1, false, false, false, "dart", {}), (HitData{false, 3, false}));
  EXPECT_EQ(p.health, 7);
}

TEST_F(PombleDamage, InstaKillPopsEveryLayer) {
  PombleSetup setup;
  setup.type = T::Ceramic;
  setup.fortified = true;
  Pomble& p = AddPomble(setup);
  // Three points for the fortification, ten for the Ceramic, then one per layer down to Red.
  EXPECT_EQ(p.Damage(1, true, false, false, "nuke", {}), (HitData{true, 3 + 10 + 8, true}));
  EXPECT_EQ(sounds.Count(Sound::Fx::PopCeramic), 1u);
}

TEST_F(PombleDamage, KindsWithoutHealthPopAtTheFirstPoint) {
  for (T t : {T::Vuvi, T::Vez, T::None, static_cast<T>(40)}) {
    // These kinds take a single point whatever was asked for: 3 goes in, 1 counts, and the pomble
    // is gone.
    EXPECT_EQ(AddPomble(t).Damage(3, false, false, false, "dart", {}), (HitData{true, 1, true}))
        << static_cast<int>(t);
  }
}

TEST(PombleSpawnDirections, FansOutFromStraightUp) {
  SpawnProjectileInfo info;
  info.numberOfProjectiles = 1;
  info.angle = 90.0f;
  // A single projectile goes straight up whatever the angle. The step between several is the angle
  // divided by one less than their number, which would be a division by zero here.
  EXPECT_EQ(Pomble::GetSpawnProjectileDirections(info), std::vector<engine::Vector2>{engine::Vector2(0, 1)});
  info.numberOfProjectiles = 3;
  // Three over 90 degrees give a step of 90 / 2 = 45, so the directions are -45, 0 and 45 from
  // straight up.
  auto d = Pomble::GetSpawnProjectileDirections(info);
  ASSERT_EQ(d.size(), 3u);
  const float s = engine::Mathf::Sin(45.0f * engine::Mathf::Deg2Rad);
  EXPECT_NEAR(d[0].x, s, 1e-6f);  // -45 degrees: turned clockwise, to the right
  EXPECT_NEAR(d[1].x, 0.0f, 1e-6f);
  EXPECT_NEAR(d[2].x, -s, 1e-6f);
  // A full circle spaces n directions evenly instead of doubling the last one.
  info.numberOfProjectiles = 4;
  info.angle = 360.0f;
  d = Pomble::GetSpawnProjectileDirections(info);
  // Four over a full circle use 360 / 4 = 90 as the step, starting at -180: down, right, up, left.
  // Dividing by 3 instead would put the first and the last on the same direction.
  EXPECT_NEAR(d[0].y, -1.0f, 1e-6f);
  EXPECT_NEAR(d[1].x, 1.0f, 1e-6f);
  EXPECT_NEAR(d[2].y, 1.0f, 1e-6f);
  info.numberOfProjectiles = 0;
  EXPECT_TRUE(Pomble::GetSpawnProjectileDirections(info).empty());
}

}  // namespace
}  // namespace Quorbit::leveltest
