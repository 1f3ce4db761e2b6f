/*
 * Puts status records on a pomble and checks which one is kept when two compete, how it plays out
 * and what the view is told. A test builds a record with the helpers below, hands it to the
 * matching Apply call, then drives time in one of two ways: RoundOver for records counted in
 * rounds, Process for timed damage counted in seconds. The results are read from the pomble's
 * optional records, its health and type, and the log of display calls. Tests with a hex also
 * rebuild the grid after placing their entities and before ending the round.
 */
#include <gtest/gtest.h>

#include "src/presentation/Sound.h"
#include "tests/level/LevelTestSupport.h"

namespace Quorbit::leveltest {
namespace {

using T = PombleType;

// Fills only the two fields these records share, so R must be default-constructible and have both;
// the rest keep the record's own defaults unless the caller sets them.
template <class R>
R Record(std::int32_t duration) {
  R r;
  r.duration = duration;
  r.from = "test";
  return r;
}

GlueInfo Glue(std::int32_t duration, bool v2) {
  auto g = Record<GlueInfo>(duration);
  g.isV2 = v2;
  return g;
}

DotInfo Dot(std::int32_t duration, std::int32_t damage, DamageType kind = DamageType::NORMAL) {
  auto d = Record<DotInfo>(duration);
  d.damage = damage;
  d.damageType = kind;
  return d;
}

// Timed damage has a tick count and a tick length instead of a duration, so it cannot go through
// Record. The running clock is left out because ApplyRTD sets it.
RTDInfo Rtd(std::int32_t damage, std::int32_t ticks, float every) {
  RTDInfo r;
  r.from = "burn";
  r.damage = damage;
  r.tickAmount = ticks;
  r.tickDuration = every;
  return r;
}

using PombleStatus = LevelFixture;

TEST_F(PombleStatus, GlueVersionTwoWinsOverVersionOneWhateverTheDuration) {
  struct Case {
    std::int32_t heldDuration;
    bool heldV2;
    std::int32_t newDuration;
    bool newV2;
    bool replaced;
  };
  // Between equal versions only a strictly longer duration replaces: 3 over 2 does, 3 over 3 and 1
  // over 3 do not.
  const Case cases[] = {
      {1, true, 9, false, false},  // version 1 never replaces version 2
      {9, false, 1, true, true},   // version 2 replaces version 1
      {2, false, 3, false, true},  {3, false, 3, false, false}, {2, true, 3, true, true}, {3, true, 1, true, false},
  };
  for (const Case& c : cases) {
    Pomble& p = AddPomble(T::Red, {static_cast<float>(level.idGen) * 10.0f, 0});
    p.ApplyGlue(Glue(c.heldDuration, c.heldV2));
    // Asked before the second ApplyGlue, which may change the held record that the answer depends
    // on.
    EXPECT_EQ(p.ShouldOverwriteGlue(c.newDuration, c.newV2), c.replaced);
    p.ApplyGlue(Glue(c.newDuration, c.newV2));
    EXPECT_EQ(p.glueInfo->duration, c.replaced ? c.newDuration : c.heldDuration);
    // The overlay shows the record now held.
    EXPECT_EQ(ViewLog(p).Last("SetGlueActive"), std::string("true, ") + (p.glueInfo->isV2 ? "true" : "false") + ", false");
  }
}

TEST_F(PombleStatus, ReplacementRulesOfTheOtherRecords) {
  Pomble& p = AddPomble(T::Ceramic);
  // Freeze and stun go by duration alone: a freeze of 2 loses to the held 3, a stun of 4 beats the
  // held 1.
  p.ApplyFreeze(Record<FreezeInfo>(3));
  p.ApplyFreeze(Record<FreezeInfo>(2));
  EXPECT_EQ(p.freezeInfo->duration, 3);
  p.ApplyStun(Record<StunInfo>(1));
  p.ApplyStun(Record<StunInfo>(4));
  EXPECT_EQ(p.stunInfo->duration, 4);

  // Damage over time: the stronger or equal hit replaces, whatever the duration.
  p.ApplyDot(Dot(5, 3));
  p.ApplyDot(Dot(1, 3));
  EXPECT_EQ(p.dotInfo->duration, 1);
  p.ApplyDot(Dot(9, 2));
  EXPECT_EQ(p.dotInfo->duration, 1);
  EXPECT_EQ(ViewLog(p).Count("SetFireActive"), 1u);  // only from RefreshDisplay at set-up
  // The NORMAL hits above left the fire overlay alone; a MAGIC one switches it on.
  p.ApplyDot(Dot(1, 1, DamageType::MAGIC));
  EXPECT_EQ(ViewLog(p).Last("SetFireActive"), "true");

  // Either a longer duration or a larger total of extraDamage times duration is enough to replace.
  // Here 2 rounds of 5 make 10, and 3 rounds of 1 make 3.
  DamageBuffInfo buff = Record<DamageBuffInfo>(2);
  buff.extraDamage = 5;  // 10 in total
  p.ApplyDamageBuff(buff);
  DamageBuffInfo longer = Record<DamageBuffInfo>(3);
  longer.extraDamage = 1;  // longer: replaces although weaker
  p.ApplyDamageBuff(longer);
  EXPECT_EQ(p.damageBuffInfo->extraDamage, 1);
  p.ApplyDamageBuff(buff);  // shorter but 10 > 3 in total
  EXPECT_EQ(p.damageBuffInfo->extraDamage, 5);
}

TEST_F(PombleStatus, TimedDamageReplacesByTicksOrTotalAndRestartsItsClock) {
  Pomble& p = AddPomble(T::Ceramic);
  // The total is damage times ticks: the held record makes 1 x 3 = 3, the next 2 x 2 = 4, and the
  // last 1 x 2 = 2, which loses on both counts.
  RTDInfo held = Rtd(1, 3, 0.5f);
  // A leftover clock value must not delay the first tick: ApplyRTD overwrites it with the tick
  // length, 0.5.
  held.currentDuration = 99.0f;
  p.ApplyRTD(held);
  EXPECT_FLOAT_EQ(p.rtdInfo->currentDuration, 0.5f);
  p.ApplyRTD(Rtd(2, 2, 1.0f));  // fewer ticks, but 4 > 3 in total
  EXPECT_EQ(p.rtdInfo->damage, 2);
  p.ApplyRTD(Rtd(1, 2, 1.0f));  // neither more ticks nor more damage
  EXPECT_EQ(p.rtdInfo->damage, 2);
  EXPECT_TRUE(p.HasRTD());
}

TEST_F(PombleStatus, RoundOverTicksAndDropsRoundCountedRecords) {
  Pomble& p = AddPomble(T::Red);
  p.ApplyFreeze(Record<FreezeInfo>(1));
  p.ApplyGlue(Glue(2, false));
  p.ApplyStun(Record<StunInfo>(1));
  EXPECT_TRUE(p.HasDebuff());
  // Each call takes one round off every record and drops those that reach zero. Freeze and stun go
  // from 1 to 0 here, while glue goes from 2 to 1 and needs the second call.
  EXPECT_TRUE(p.RoundOver());
  EXPECT_FALSE(p.IsFrozen());
  EXPECT_FALSE(p.IsStunned());
  ASSERT_TRUE(p.IsGlued());
  EXPECT_EQ(p.glueInfo->duration, 1);
  EXPECT_EQ(ViewLog(p).Last("SetIceActive"), "false, false");
  EXPECT_EQ(ViewLog(p).Last("SetStunActive"), "false");
  EXPECT_TRUE(p.RoundOver());
  EXPECT_FALSE(p.IsGlued());
  EXPECT_EQ(ViewLog(p).Last("SetGlueActive"), "false, false, false");
  EXPECT_FALSE(p.RoundOver());  // nothing left to play out
}

TEST_F(PombleStatus, DamageOverTimeHitsEachRoundThenEnds) {
  Pomble& p = AddPomble(T::Ceramic);
  DotInfo dot = Dot(2, 2);
  dot.extraCeramicDamage = 1;
  p.ApplyDot(dot);
  // A Ceramic starts with 10 health and loses 3 per round: 10, 7, 4. The second round also uses up
  // the record.
  EXPECT_TRUE(p.RoundOver());
  EXPECT_EQ(p.health, 7);  // 2 + 1 extra on a Ceramic
  EXPECT_EQ(p.dotInfo->duration, 1);
  EXPECT_TRUE(p.RoundOver());
  EXPECT_EQ(p.health, 4);
  EXPECT_FALSE(p.IsDoted());
  EXPECT_EQ(ViewLog(p).Last("SetFireActive"), "false");
}

TEST_F(PombleStatus, TicksSkipImmuneTypesButDirectDamageStillHurts) {
  Pomble& lead = AddPomble(T::Lead);
  lead.ApplyDot(Dot(1, 5, DamageType::SHARP));
  // An immune target still uses up the record's round, so the record is gone afterwards although
  // RoundOver reports that nothing happened.
  EXPECT_FALSE(lead.RoundOver());  // skipped: nothing played out
  EXPECT_TRUE(lead.active);
  EXPECT_FALSE(lead.IsDoted());
  EXPECT_TRUE(lead.Damage(1, false, false, false, "direct", {}).degraded);

  Pomble& zebra = AddPomble(T::Zebra, {200, 0});
  Pomble& red = AddPomble(T::Red, {230, 0});
  // The red pomble stands 30 away from the zebra, well inside the radius of 100. Immunity is
  // judged per target, so the hexed zebra is spared and its neighbour is not.
  HexInfo hex = Record<HexInfo>(1);
  hex.damage = 1;
  hex.damageType = DamageType::COLD;
  hex.radius = 100.0f;
  zebra.ApplyHex(hex);
  RebuildGrid();
  EXPECT_TRUE(zebra.RoundOver());
  EXPECT_EQ(zebra.currentPombleType, T::Zebra);  // immune to cold, though hexed itself
  EXPECT_FALSE(red.active);                      // the neighbour took the hex's damage
  EXPECT_EQ(zebra.hexInfo, std::nullopt);
  EXPECT_EQ(ViewLog(zebra).Last("SetHexActive"), "false");
}

TEST_F(PombleStatus, HexHitsEverythingInRangeIncludingItselfAndObstacles) {
  Pomble& hexed = AddPomble(T::Blue);
  // With a radius of 80, the pomble 60 away is hit and the one 400 away is not. The hexed Blue
  // takes the same 1 damage as its neighbour, and both become Red.
  Pomble& near = AddPomble(T::Blue, {60, 0});
  Pomble& far = AddPomble(T::Blue, {400, 0});
  Obstacle& block = AddObstacle(3, {0, 60});
  HexInfo hex = Record<HexInfo>(2);
  hex.damage = 1;
  hex.radius = 80.0f;
  hexed.ApplyHex(hex);
  RebuildGrid();
  EXPECT_TRUE(hexed.RoundOver());
  EXPECT_EQ(hexed.currentPombleType, T::Red);
  EXPECT_EQ(near.currentPombleType, T::Red);
  EXPECT_EQ(far.currentPombleType, T::Blue);
  EXPECT_EQ(block.health, 2);
  EXPECT_EQ(hexed.hexInfo->duration, 1);
}

TEST_F(PombleStatus, DestroyedPombleDropsItsRecords) {
  Pomble& p = AddPomble(T::Red);
  p.ApplyGlue(Glue(3, false));
  p.ApplyDamageBuff(Record<DamageBuffInfo>(3));
  p.ApplyDot(Dot(3, 1));
  // All three records had 3 rounds to run, so counting down would have left them at 2. They vanish
  // because the single point of damage destroys the Red.
  EXPECT_TRUE(p.RoundOver());
  EXPECT_FALSE(p.active);
  EXPECT_FALSE(p.IsGlued() || p.IsDamageBuffed() || p.IsDoted() || p.IsFrozen());
}

TEST_F(PombleStatus, TimedDamageTicksInTheStepAndIgnoresImmunity) {
  Pomble& p = AddPomble(T::Ceramic);
  RTDInfo burn = Rtd(2, 2, 0.5f);
  burn.damageType = DamageType::SHARP;
  p.ApplyRTD(burn);
  // The first tick is due at 0.5: 0.4 seconds is too short, and the next 0.2 passes it. Each tick
  // takes 2 health and one off tickAmount, and the record is dropped after the second.
  p.Process(0.4f);
  EXPECT_EQ(p.health, 10);
  p.Process(0.2f);
  EXPECT_EQ(p.health, 8);
  EXPECT_EQ(p.rtdInfo->tickAmount, 1);
  p.Process(0.6f);
  EXPECT_EQ(p.health, 6);
  EXPECT_FALSE(p.HasRTD());
  EXPECT_EQ(ViewLog(p).Last("SetFireActive"), "false");

  Pomble& lead = AddPomble(T::Lead, {100, 0});
  lead.ApplyRTD(burn);
  // One step of 0.6 holds a single tick, whose 2 damage takes off two layers of 1 health each.
  lead.Process(0.6f);
  EXPECT_EQ(lead.currentPombleType, T::Pink);  // burnt through Lead and Black despite the immunity
}

TEST_F(PombleStatus, StrippingRemovesOneModifierAndRefreshesTheSprite) {
  PombleSetup setup;
  setup.camo = setup.regrow = setup.fortified = setup.shielded = true;
  Pomble& p = AddPomble(setup);
  p.StripShield();
  p.StripCamo();
  p.StripRegen();
  p.StripFortified();
  EXPECT_FALSE(p.shielded || p.camo || p.regrow || p.fortified);
  // The number outlives the flag, so a non-zero fortifiedHealth does not mean that the pomble is
  // fortified.
  EXPECT_EQ(p.fortifiedHealth, 3);
  EXPECT_EQ(ViewLog(p).Last("SetSprite"), "15, false, false, false, false, 0");
  // Counted first so that a strip without effect can be shown to send no further sprite call.
  const auto sprites = ViewLog(p).Count("SetSprite");
  p.StripShield();  // nothing to strip: nothing changes
  EXPECT_EQ(ViewLog(p).Count("SetSprite"), sprites);
}

TEST_F(PombleStatus, CloneOwnsItsRecords) {
  Pomble& p = AddPomble(T::Green, {30, 40});
  p.ApplyFreeze(Record<FreezeInfo>(2));
  p.ApplyDot(Dot(2, 1));
  std::unique_ptr<Pomble> clone = p.Clone();
  EXPECT_EQ(clone->ID(), p.ID());
  EXPECT_EQ(clone->GetHomePosition(), p.GetHomePosition());
  EXPECT_EQ(clone->display, p.display);
  // Only the source plays its round: its freeze drops to 1 and the damage turns Green into Blue.
  // The clone must keep both records at 2, which fails if the two share them.
  p.RoundOver();
  EXPECT_EQ(p.freezeInfo->duration, 1);
  ASSERT_TRUE(clone->IsFrozen());
  EXPECT_EQ(clone->freezeInfo->duration, 2);
  EXPECT_EQ(clone->dotInfo->duration, 2);
  EXPECT_EQ(clone->health, 1);
  EXPECT_EQ(p.currentPombleType, T::Blue);
}

}  // namespace
}  // namespace Quorbit::leveltest
