/*
 * Checks a pomble's state outside of popping: its look, its size, how it moves, what status
 * effects do to it, and how it is reset and cloned. The tests place pombles through the level
 * fixture and advance them by hand with chosen time steps, so each expected number can be worked
 * out. A pomble keeps a home position, moved by rising, scrolling and knock-back, and adds its
 * movement pattern as an offset to get the position it is drawn at. Processing changes this state,
 * and separate display calls carry it to the view, whose call log the tests read.
 */
#include <gtest/gtest.h>

#include "src/level/AnimationDefinition.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "tests/level/LevelTestSupport.h"

namespace Quorbit::leveltest {
namespace {

using T = PombleType;

using PombleBehaviour = LevelFixture;

TEST_F(PombleBehaviour, DamageStagePicksTheSprite) {
  struct Case {
    T type;
    std::int32_t health;
    std::int32_t stage;
  };
  // The Ceramic and Doze rows fit one stage per started quarter of lost health. A Doze at 7 of 25
  // has lost 72%, in the third quarter, so stage 3; at 6 it has lost 76%, so stage 4. Pombletonium
  // and Golden move to stage 1 after losing a point.
  const Case cases[] = {
      {T::Ceramic, 10, 0}, {T::Ceramic, 8, 1}, {T::Ceramic, 1, 4},     {T::Doze, 25, 0},        {T::Doze, 19, 1},
      {T::Doze, 13, 2},    {T::Doze, 7, 3},    {T::Doze, 6, 4},        {T::Pombletonium, 3, 0}, {T::Pombletonium, 2, 1},
      {T::Golden, 1, 1},   {T::Red, 1, 0},
  };
  for (const Case& c : cases) {
    Pomble& p = AddPomble(c.type, {static_cast<float>(level.idGen) * 20.0f - 300.0f, 0});
    p.health = c.health;
    EXPECT_EQ(p.DamageTaken(), c.stage) << static_cast<int>(c.type) << " at " << c.health;
  }
}

TEST_F(PombleBehaviour, RadiusFollowsTheCurrentTypeAndLevelScale) {
  levelData.redereRcale = 0.5f;
  Pomble& p = AddPomble(T::Ceramic);
  // Type scale, base radius 30 and level scale multiply: 1.4 * 30 * 0.5 = 21. Ten points pop the
  // Ceramic to a Rainbow, and the radius follows at once because it reads the current type.
  EXPECT_FLOAT_EQ(p.Radius(), 1.4f * 30.0f * 0.5f);
  EXPECT_FLOAT_EQ(p.Size(), p.Radius());
  p.Damage(10, false, false, false, "dart", {});
  EXPECT_FLOAT_EQ(p.Radius(), RedereRpriteLoader::GetScale(T::Rainbow) * 15.0f);
  EXPECT_FLOAT_EQ(AddPomble(T::Doze, {0, 300}).Radius(), 4.2f * 15.0f);
}

// The grid's walk reads a pomble's circle through Probe alone: it must agree with the four
// separate answers in every state that changes them.
TEST_F(PombleBehaviour, ProbeAgreesWithTheSeparateCollisionAnswers) {
  struct Case {
    const char* name;
    T type;
    engine::Vector2 home;
    engine::Vector2 offset;
    bool active;
  };
  // Two rows put the edge at -800 between the home and the drawn position: -790 - 20 = -810, and
  // -810 + 30 = -780. There Probe and CanCollide would disagree if one tested the home and the
  // other the drawn place.
  const Case cases[] = {
      {"still", T::Red, {10, 20}, {0, 0}, true},
      {"moved by its pattern", T::Ceramic, {-40, 100}, {7.5f, -3.0f}, true},
      {"drawn above the screen", T::Red, {0, -790}, {0, -20}, true},
      {"home above, drawn on screen", T::Doze, {0, -810}, {0, 30}, true},
      {"out of play", T::Blue, {50, 50}, {0, 0}, false},
  };
  for (const Case& c : cases) {
    Pomble& p = AddPomble(c.type, c.home);
    p.SetAnimationOffset(c.offset);
    p.active = c.active;
    const LevelEntity& asEntity = p;
    const CollisionProbe probe = asEntity.Probe();
    EXPECT_EQ(probe.canCollide, asEntity.CanCollide()) << c.name;
    // For a pomble that cannot collide only the flag has to agree, so the remaining fields are not
    // compared.
    if (!probe.canCollide) continue;
    // These comparisons are exact, not approximate: both paths have to compute the same float, or
    // the grid could find a hit that the separate answers deny.
    EXPECT_EQ(probe.radius, asEntity.Radius()) << c.name;
    EXPECT_EQ(probe.id, asEntity.CollisionId()) << c.name;
    EXPECT_EQ(probe.position.x, asEntity.Position().x) << c.name;
    EXPECT_EQ(probe.position.y, asEntity.Position().y) << c.name;
  }
  // The radius follows the current type after a layer pops.
  Pomble& p = AddPomble(T::Ceramic, {200, 200});
  p.Damage(10, false, false, false, "dart", {});
  EXPECT_EQ(static_cast<const LevelEntity&>(p).Probe().radius, p.Radius());
}

TEST_F(PombleBehaviour, InitPlacesTheViewAndShowsTheLook) {
  PombleSetup setup;
  setup.type = T::Red;
  setup.position = {-100.0f, 50.0f};
  setup.camo = true;
  Pomble& p = AddPomble(setup);
  EXPECT_TRUE(p.active);
  EXPECT_EQ(p.ID(), 0);
  EXPECT_FLOAT_EQ(p.Display()->Depth(), (100.0f + 50.0f) * 0.001f + 0.001f);
  // The wobble starts from the place, (50 - (-100)) * 0.01 = 1.5, so pombles in different places
  // can start at different points of it.
  EXPECT_FLOAT_EQ(p.wobbleAmount, (50.0f + 100.0f) * 0.01f);
  // A new pomble starts with the regrow delay running, so damage right after placing makes no
  // regrow copies.
  EXPECT_FLOAT_EQ(p.regrowDelay, 0.02f);
  EXPECT_EQ(ViewLog(p).Last("SetSprite"), "15, false, false, true, false, 0");
  EXPECT_EQ(ViewLog(p).Last("SetCamoActive"), "false, true");  // the camouflage cycle has not started
  EXPECT_EQ(ViewLog(p).Last("SetActive"), "true");
}

TEST_F(PombleBehaviour, HiddenOnlyWhileCamouflagedInTheDarkHalfOfTheCycle) {
  PombleSetup setup;
  setup.camo = true;
  Pomble& p = AddPomble(setup);
  EXPECT_FALSE(p.IsHidden());
  // The timer belongs to the level, so one change reaches all camouflaged pombles together. The
  // plain Red added at the end stays visible under the same timer value.
  level.camoTimer = 5.5f;
  EXPECT_TRUE(p.IsHidden());
  GlueInfo glue;
  glue.duration = 1;
  p.ApplyGlue(glue);
  EXPECT_FALSE(p.IsHidden());  // glue keeps it visible
  EXPECT_FALSE(AddPomble(T::Red, {100, 0}).IsHidden());
}

TEST_F(PombleBehaviour, DozeRisesToTheHoldLineAndWaitsFiveMoves) {
  Pomble& doze = AddPomble(T::Doze, {0.0f, -500.0f});
  doze.SetMoveUp(500.0f);
  // The rise stops at the hold line y -200: from -500 that leaves 300 of the 500 asked for.
  EXPECT_FLOAT_EQ(doze.moveAmount, 300.0f);
  doze.SetHomePosition({0.0f, -200.0f});
  for (int i = 0; i < 5; ++i) {
    doze.SetMoveUp(100.0f);
    EXPECT_FLOAT_EQ(doze.moveAmount, 0.0f) << i;
  }
  // The five refused moves have used up the delay, so the sixth passes in full. The counter goes
  // down with SetMoveUp calls, not with time.
  EXPECT_EQ(doze.dozeDelayTurns, 0);
  doze.SetMoveUp(100.0f);
  EXPECT_FLOAT_EQ(doze.moveAmount, 100.0f);
  doze.AddMoveUp(50.0f);  // a Doze adds nothing
  EXPECT_FLOAT_EQ(doze.moveAmount, 100.0f);
}

TEST_F(PombleBehaviour, StatusEffectsSlowOrStopMovement) {
  Pomble& p = AddPomble(T::Red);
  p.SetMoveUp(100.0f);
  EXPECT_FLOAT_EQ(p.moveAmount, 100.0f);
  EXPECT_FLOAT_EQ(p.MovementModifier(), 1.0f);
  GlueInfo glue;
  glue.duration = 1;
  p.ApplyGlue(glue);
  p.SetMoveUp(100.0f);
  p.AddMoveUp(20.0f);
  // Glue halves both the set and the added amount: 100 / 2 + 20 / 2 = 60.
  EXPECT_FLOAT_EQ(p.moveAmount, 60.0f);
  EXPECT_FLOAT_EQ(p.MovementModifier(), 0.5f);
  StunInfo stun;
  stun.duration = 1;
  p.ApplyStun(stun);
  p.SetMoveUp(100.0f);
  p.AddMoveUp(20.0f);
  // Stun is applied on top of the glue and wins: the new amount is zero, and adding cannot bring
  // it back.
  EXPECT_FLOAT_EQ(p.moveAmount, 0.0f);
  EXPECT_FLOAT_EQ(p.MovementModifier(), 0.0f);
}

TEST_F(PombleBehaviour, MovementPatternRunsAtTheRateStatusEffectsAllow) {
  AnimationDefinition pattern;
  PombleAnimationAxisData axis;
  axis.duration = 2.0f;
  axis.amplitude = 40.0f;
  axis.waveform = Waveform::Sawtooth;
  pattern.xAnimation = axis;
  Pomble& p = AddPomble(T::Red);
  p.animationDefinition = std::make_shared<const AnimationDefinition>(pattern);
  // The modifier scales the pattern's clock, not its offset. The clock gains 0.2 at full speed,
  // 0.1 under glue to make 0.3, and nothing while frozen, so the pomble holds its place in the
  // pattern.
  p.Process(0.2f);
  EXPECT_FLOAT_EQ(p.animationTime, 0.2f);
  EXPECT_EQ(p.AnimationOffset(), pattern.Evaluate(0.2f));
  EXPECT_EQ(p.Position(), p.GetHomePosition() + pattern.Evaluate(0.2f));
  GlueInfo glue;
  glue.duration = 1;
  p.ApplyGlue(glue);
  p.Process(0.2f);
  EXPECT_FLOAT_EQ(p.animationTime, 0.3f);
  FreezeInfo freeze;
  freeze.duration = 1;
  p.ApplyFreeze(freeze);
  p.Process(0.2f);
  EXPECT_FLOAT_EQ(p.animationTime, 0.3f);
}

// Each move method answers true once its amount is used up. Rising and knock-back take half of
// what is left per 0.1 s, while scrolling in takes a fixed 100 per 0.1 s, so 150 needs two calls:
// 100, then the last 50.
TEST_F(PombleBehaviour, RisingScrollingAndKnockBackMoveTheHomePosition) {
  Pomble& p = AddPomble(T::Red, {0.0f, 0.0f});
  p.SetMoveUp(10.0f);
  EXPECT_FALSE(p.ProcessMove(0.1f));  // half of what is left per 0.1 s
  EXPECT_FLOAT_EQ(p.GetHomePosition().y, 5.0f);
  p.moveAmount = 0.05f;  // below 0.1 the rest goes at once
  EXPECT_TRUE(p.ProcessMove(0.1f));
  EXPECT_FLOAT_EQ(p.GetHomePosition().y, 5.05f);

  p.SetIntroOffset(150.0f);
  EXPECT_FALSE(p.MoveDown(0.1f));
  EXPECT_FLOAT_EQ(p.GetHomePosition().y, 5.05f - 100.0f);
  EXPECT_TRUE(p.MoveDown(0.1f));
  EXPECT_FLOAT_EQ(p.GetHomePosition().y, 5.05f - 150.0f);

  p.KnockBack(200.0f);
  // Half of 200 goes in this step, downwards: 150 + 100 puts the home 250 below 5.05.
  p.Process(0.1f);
  EXPECT_FLOAT_EQ(p.knockbackAmount, 100.0f);
  EXPECT_FLOAT_EQ(p.GetHomePosition().y, 5.05f - 250.0f);
}

TEST_F(PombleBehaviour, ProcessGrowsTheViewInAndHidesItOffScreen) {
  Pomble& p = AddPomble(T::Red, {10.0f, 0.0f});
  p.Process(0.02f);
  EXPECT_FLOAT_EQ(p.currentScale, 0.05f);
  p.UpdateDisplay();
  EXPECT_EQ(ViewLog(p).Last("SetScale"), "0.05");
  // The view reports the full radius of 30 while the scale is still 0.05, so growing in does not
  // shrink the radius.
  EXPECT_FLOAT_EQ(static_cast<FakePombleDisplay*>(p.display.get())->Radius(), 30.0f);
  for (int i = 0; i < 400; ++i) p.Process(0.0f);
  EXPECT_FLOAT_EQ(p.currentScale, 1.0f);

  p.ShowOnBoard(false);
  EXPECT_TRUE(p.display->Active());
  p.SetHomePosition({10.0f, -800.0f});
  // Processing and showing are separate steps: Process alone must not switch the view off, even
  // with the home on the edge at -800. ShowOnBoard does that afterwards.
  p.Process(0.02f);
  EXPECT_TRUE(p.display->Active()) << "the view is left as it was until the drawn board shows it";
  p.ShowOnBoard(false);
  EXPECT_FALSE(p.display->Active());
  EXPECT_FLOAT_EQ(p.currentScale, 0.0f);
  // The count is taken after the view went inactive, so an equal count later means that
  // UpdateDisplay sent no position at all.
  const auto positions = ViewLog(p).Count("SetPosition");
  p.UpdateDisplay();  // an inactive view is left alone
  EXPECT_EQ(ViewLog(p).Count("SetPosition"), positions);
}

TEST_F(PombleBehaviour, BumpAfterAPopRisesAndFallsWithinHalfASecond) {
  Pomble& p = AddPomble(T::Blue);
  p.Damage(1, false, false, false, "dart", {});
  ASSERT_TRUE(p.runBump);
  // The bump lasts half a second and peaks at 0.1 halfway. A quarter of the way in it is 0.05, at
  // 0.25 s it is 0.1, and the total of 0.55 s is past the end, where the scale has to be back at
  // zero.
  p.Process(0.125f);
  EXPECT_NEAR(p.bumpScale, 0.05f, 1e-6f);
  p.Process(0.125f);
  EXPECT_NEAR(p.bumpScale, 0.1f, 1e-6f);
  p.Process(0.3f);
  EXPECT_FALSE(p.runBump);
  EXPECT_NEAR(p.bumpScale, 0.0f, 1e-6f);
}

TEST_F(PombleBehaviour, TotalHealthNeverDrawsFromTheLevelGenerator) {
  Pomble& zebra = AddPomble(T::Zebra);
  // A Zebra can pop to either White or Black, so asking for its health must not make that choice.
  // Comparing generator states catches a single draw, which would shift the random results that
  // follow in the level.
  const RandomState before = level.RNG().MakeState();
  EXPECT_EQ(zebra.GetTotalHealth(), 2);
  EXPECT_EQ(AddPomble(T::Ceramic, {100, 0}).GetTotalHealth(), 11);
  EXPECT_EQ(level.RNG().MakeState(), before);
}

TEST_F(PombleBehaviour, ResetRestoresThePlacedStateAndKeepsTheModifiers) {
  PombleSetup setup;
  setup.type = T::Ceramic;
  setup.fortified = true;
  setup.regrow = true;
  Pomble& p = AddPomble(setup);
  // The 14 points are 3 for the fortification, 10 for the Ceramic and 1 for the Rainbow, so the
  // reset has layers, health and a broken modifier to deal with.
  p.Damage(14, false, false, false, "dart", {});
  p.ApplyStun(StunInfo{{2, "x"}});
  p.moveAmount = 30.0f;
  p.ResetPomble();
  EXPECT_EQ(p.currentPombleType, T::Ceramic);
  EXPECT_EQ(p.health, 10);
  // The modifiers keep their current values: a broken fortification stays broken.
  EXPECT_FALSE(p.fortified);
  EXPECT_EQ(p.fortifiedHealth, 0);
  EXPECT_TRUE(p.regrow);
  EXPECT_FALSE(p.IsStunned());
  EXPECT_FLOAT_EQ(p.moveAmount, 0.0f);
}

TEST_F(PombleBehaviour, RefreshDisplayShowsEveryHeldRecord) {
  PombleSetup setup;
  setup.powerUp = PowerUpType::TackBlast;
  Pomble& p = AddPomble(setup);
  p.ApplyFreeze(FreezeInfo{{2, "x"}, true});
  p.ApplyHex(HexInfo{{1, "x"}, 1, DamageType::NORMAL, 10.0f});
  // Applying the effects has already made view calls. Clearing the log leaves just what
  // RefreshDisplay sends, so the first and last calls checked below are its own.
  ViewLog(p).Clear();
  p.RefreshDisplay();
  const DisplayCallLog& log = ViewLog(p);
  EXPECT_EQ(log.Last("SetIceActive"), "false, true");
  EXPECT_EQ(log.Last("SetIceV2Active"), "true");
  EXPECT_EQ(log.Last("SetHexActive"), "true");
  EXPECT_EQ(log.Last("SetFireActive"), "false");
  // A carried powerup shows as the mini icon on a pomble that is not itself of the Powerup type.
  EXPECT_EQ(log.Last("SetPowerUpActive"), "false");
  EXPECT_EQ(log.Last("SetMiniPowerUpActive"), "true");
  EXPECT_EQ(log.Calls().front().name, "SetActive");
  EXPECT_EQ(log.Calls().back().name, "SetSprite");
}

TEST_F(PombleBehaviour, HomePositionMarksTheGridOnlyWhenItChanges) {
  Pomble& p = AddPomble(T::Red, {0.0f, 0.0f});
  // The grid has to be up to date first, or a mark left over from placing the pomble would be
  // taken for one made by SetHomePosition.
  RebuildGrid();
  ASSERT_FALSE(level.collisionGrid.ShouldRebuild());
  p.SetHomePosition({0.0f, 0.0f});
  EXPECT_FALSE(level.collisionGrid.ShouldRebuild());
  // There is no tolerance: a move of 0.001 marks the grid, while setting the identical position
  // does not.
  p.SetHomePosition({0.0f, 0.001f});
  EXPECT_TRUE(level.collisionGrid.ShouldRebuild());
}

TEST_F(PombleBehaviour, OnScreenAndCollidableAboveTheBottomEdge) {
  // The edge itself counts as off screen, so -800 fails and -799.9 passes.
  Pomble& low = AddPomble(T::Red, {0.0f, -800.0f});
  EXPECT_FALSE(low.IsOnScreen());
  EXPECT_FALSE(low.CanCollide());
  Pomble& up = AddPomble(T::Red, {0.0f, -799.9f});
  EXPECT_TRUE(up.IsOnScreen());
  EXPECT_TRUE(up.CanCollide());
  up.SetActive(false);
  EXPECT_FALSE(up.CanCollide());
  EXPECT_FALSE(up.display->Active());
  EXPECT_EQ(up.CollisionId(), up.ID());
}

TEST_F(PombleBehaviour, PoppedPombleClonesWithoutAView) {
  Pomble& p = AddPomble(T::Red);
  p.Damage(1, false, false, false, "dart", {});
  ASSERT_EQ(p.display, nullptr);
  // The view was given up when the pomble popped, so cloning, refreshing, processing and damaging
  // all have to cope with a null display.
  const std::unique_ptr<Pomble> clone = p.Clone();  // a snapshot of a board with popped pombles
  EXPECT_FALSE(clone->active);
  EXPECT_EQ(clone->display, nullptr);
  clone->RefreshDisplay();
  clone->Process(0.1f);
  EXPECT_EQ(clone->Damage(1, false, false, false, "dart", {}), HitData{});
}

}  // namespace
}  // namespace Quorbit::leveltest
