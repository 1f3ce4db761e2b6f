// What the status members hand over and how they act over a flight: the records they build, the
// target's replacement rules seen through the behaviours, projectiles flying through frozen or
// glued pombles, the hopping freeze, the knockdown's height band, and area walks that survive
// grid queries made while they hand records over.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "behaviours/BehaviourFixture.h"
#include "src/behaviours/status/StatusBehaviours.h"
#include "src/presentation/Sound.h"

namespace Quorbit::behaviourtest {
namespace {

using engine::Vector2;

// Shared helpers for the status tests. Strike calls the hit handler directly, so a test about
// records needs no collision; Drop lets the level move the projectile and find hits itself, which
// the fly-through test needs. Both return after the effect has happened, so a test can inspect the
// pomble's records straight away.
class StatusFlowTest : public BehaviourFixture {
 protected:
  // Hits the target once through the loadout's first behaviour.
  void Strike(const std::shared_ptr<IBehaviourModel>& model, LevelEntity& target) {
    // The hit is made by hand on the next line and the projectile is never processed here, so the
    // target may stand anywhere on the board. Only the first behaviour is called; a loadout with
    // more than one would need its others called too.
    Projectile& p = Launch(Loadout(model), {0.0f, 0.0f}, {0.0f, -1.0f});
    p.behaviours[0]->OnHitEntity(&target, false);
  }

  // A projectile falling straight down the x = 0 column onto the pombles below it, until its one
  // pierce is used.
  Projectile& Drop(const std::shared_ptr<ProjectileLoadout>& l) {
    // Set on the shared loadout before launching, because the projectile has to start with this
    // pierce; it also means the caller's loadout stays changed.
    l->pierce = 1;
    // At 300 units a second, the 120 steps of 1/60 s cover up to 600 units, from y = 200 down to y
    // = -400. That is well past pombles at y = 100 and y = -100, so a projectile still active at
    // the end has hit neither.
    Projectile& p = Launch(l, {0.0f, 200.0f}, {0.0f, -300.0f}, {0.0f, 0.0f}, 0, true);
    for (int i = 0; i < 120 && p.Active(); ++i) level.ProcessProjectiles(1.0f / 60.0f);
    return p;
  }
};

// Each case strikes a fresh pomble with one model and reads back the record it now holds. Where a
// model has both its own fields and an `info` record, the two get different values, so the check
// shows which of them the behaviour used.
TEST_F(StatusFlowTest, EachMemberBuildsItsRecordFromItsModel) {
  auto loadout = std::make_shared<ProjectileLoadout>();
  struct Case {
    const char* name;
    std::shared_ptr<IBehaviourModel> model;
    std::function<void(const Pomble&)> check;
  };
  auto freeze = std::make_shared<FreezePombleOnHitModel>();
  // The model's own duration is 3 and the one in `info` is 9, so a record built from `info` would
  // fail the check for 3. The glue and stun models are set up the same way.
  freeze->freezeDuration = 3;
  freeze->isV2 = true;
  freeze->info.duration = 9;  // not read
  freeze->info.from = "unread";
  auto glue = std::make_shared<GluePombleOnHitModel>();
  glue->glueDuration = 4;
  glue->isV2 = true;
  glue->info.duration = 9;
  auto stun = std::make_shared<StunOnHitModel>();
  stun->stunDuration = 5;
  stun->info.duration = 9;
  auto dot = std::make_shared<DotPombleOnHitModel>();
  dot->dotDuration = 2;
  dot->dotFrom = "Fire";
  dot->dotDamage = 3;
  dot->dotExtraCeramicDamage = 7;
  dot->dotDamageType = DamageType::MAGIC;
  dot->dotStopRegrow = true;
  // Unlike the damage over time above, this model has a tick length. The check expects 0.75 both
  // as the length and as the time left, which the model does not supply itself.
  auto rtd = std::make_shared<RTDOnHitModel>();
  rtd->from = "Acid";
  rtd->damage = 2;
  rtd->stopRegrow = true;
  rtd->extraCeramicDamage = 6;
  rtd->damageType = DamageType::EXPLOSIVE;
  rtd->tickDuration = 0.75f;
  rtd->tickAmount = 4;
  auto buff = std::make_shared<DamageBuffOnHitModel>();
  // Here `info` is the source: the extra damage and the duration reach the target from it. Its
  // `from` does not, and the check expects an empty one.
  buff->info.extraDamage = 2;
  buff->info.duration = 3;
  buff->info.from = "not copied";
  auto spawn = std::make_shared<AddProjectileSpawnToPombleModel>();
  spawn->numberOfProjectiles = 3;
  spawn->roundDuration = 2;
  spawn->angle = 90.0f;
  spawn->angleOffset = 15.0f;
  spawn->projectileLoadout = loadout;
  // The 8 here must not turn up anywhere. The model's own roundDuration of 2 arrives as the
  // record's `duration`, while the record's `roundDuration` remains 0.
  spawn->info.roundDuration = 8;  // not read
  const Case cases[] = {
      {"freeze", freeze,
       [](const Pomble& p) {
         // An ASSERT leaves just this lambda, so a missing record ends its own case before the
         // pointer is read and the loop goes on to the next one.
         ASSERT_TRUE(p.freezeInfo);
         EXPECT_EQ(p.freezeInfo->duration, 3);
         EXPECT_TRUE(p.freezeInfo->isV2);
         EXPECT_EQ(p.freezeInfo->from, "");
       }},
      {"glue", glue,
       [](const Pomble& p) {
         ASSERT_TRUE(p.glueInfo);
         EXPECT_EQ(p.glueInfo->duration, 4);
         EXPECT_TRUE(p.glueInfo->isV2);
       }},
      {"stun", stun,
       [](const Pomble& p) {
         ASSERT_TRUE(p.stunInfo);
         EXPECT_EQ(p.stunInfo->duration, 5);
       }},
      {"damage over time", dot,
       [](const Pomble& p) {
         ASSERT_TRUE(p.dotInfo);
         EXPECT_EQ(p.dotInfo->duration, 2);
         EXPECT_EQ(p.dotInfo->from, "Fire");
         EXPECT_EQ(p.dotInfo->damage, 3);
         EXPECT_EQ(p.dotInfo->extraCeramicDamage, 7);
         EXPECT_EQ(p.dotInfo->damageType, DamageType::MAGIC);
         EXPECT_TRUE(p.dotInfo->stopRegrow);
       }},
      {"repeated damage", rtd,
       [](const Pomble& p) {
         ASSERT_TRUE(p.rtdInfo);
         EXPECT_EQ(p.rtdInfo->from, "Acid");
         EXPECT_EQ(p.rtdInfo->damage, 2);
         EXPECT_TRUE(p.rtdInfo->stopRegrow);
         EXPECT_EQ(p.rtdInfo->extraCeramicDamage, 6);
         EXPECT_EQ(p.rtdInfo->damageType, DamageType::EXPLOSIVE);
         EXPECT_EQ(p.rtdInfo->tickAmount, 4);
         EXPECT_FLOAT_EQ(p.rtdInfo->tickDuration, 0.75f);
         EXPECT_FLOAT_EQ(p.rtdInfo->currentDuration, 0.75f) << "the target starts the tick timer";
       }},
      {"damage buff", buff,
       [](const Pomble& p) {
         ASSERT_TRUE(p.damageBuffInfo);
         EXPECT_EQ(p.damageBuffInfo->extraDamage, 2);
         EXPECT_EQ(p.damageBuffInfo->duration, 3);
         EXPECT_EQ(p.damageBuffInfo->from, "");
       }},
      {"projectile emitter", spawn,
       [&loadout](const Pomble& p) {
         ASSERT_TRUE(p.spawnProjectileInfo);
         const SpawnProjectileInfo& r = *p.spawnProjectileInfo;
         EXPECT_EQ(r.duration, 2);
         EXPECT_EQ(r.roundDuration, 0) << "the record's own field stays at zero";
         EXPECT_EQ(r.numberOfProjectiles, 3);
         EXPECT_FLOAT_EQ(r.angle, 90.0f);
         EXPECT_FLOAT_EQ(r.angleOffset, 15.0f);
         EXPECT_EQ(r.projectileLoadout, loadout);
       }},
  };
  // x is raised before it is used, so the pombles stand at -400, -300 and so on up to 200. One
  // pomble per case keeps a record from an earlier case out of the next check.
  float x = -500.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pomble& target = AddPomble(PombleType::Red, {x += 100.0f, 0.0f});
    Strike(c.model, target);
    c.check(target);
  }
}

// Strikes one pomble twice and asks which record it holds afterwards. The two records of a case
// differ in a value that `secondHeld` looks for, so the answer does not depend on how the target
// stores them.
TEST_F(StatusFlowTest, ASecondRecordReplacesTheHeldOneOnlyAsTheTargetDecides) {
  auto other = std::make_shared<ProjectileLoadout>();
  // The loadout serves as a marker: the first emitter carries none and the second carries `other`,
  // which tells them apart even when their lengths are equal.
  auto emitter = [](std::int32_t rounds, std::shared_ptr<const ProjectileLoadout> l) {
    auto m = std::make_shared<AddProjectileSpawnToPombleModel>();
    m->roundDuration = rounds;
    m->numberOfProjectiles = 1;
    m->projectileLoadout = std::move(l);
    return m;
  };
  auto glue = [](std::int32_t rounds, bool v2) {
    auto m = std::make_shared<GluePombleOnHitModel>();
    m->glueDuration = rounds;
    m->isV2 = v2;
    return m;
  };
  auto dot = [](std::int32_t damage, std::int32_t rounds) {
    auto m = std::make_shared<DotPombleOnHitModel>();
    m->dotDamage = damage;
    m->dotDuration = rounds;
    return m;
  };
  struct Case {
    const char* name;
    std::shared_ptr<IBehaviourModel> first, second;
    std::function<bool(const Pomble&)> secondHeld;
    bool replaced;
  };
  // Each kind has its own rule. An emitter must be strictly longer to replace the held one. For
  // glue the version outranks the length: 1 round of version 2 replaces 9 rounds of version 1, and
  // not the other way round. Damage over time goes by damage, with equality enough: 2 damage for 1
  // round replaces 2 damage for 5, but 1 damage for 9 rounds does not.
  const Case cases[] = {
      {"an emitter of equal length", emitter(2, nullptr), emitter(2, other),
       [&](const Pomble& p) { return p.spawnProjectileInfo->projectileLoadout == other; }, false},
      {"a longer emitter", emitter(2, nullptr), emitter(3, other),
       [&](const Pomble& p) { return p.spawnProjectileInfo->projectileLoadout == other; }, true},
      {"version 1 glue over version 2", glue(1, true), glue(9, false),
       [](const Pomble& p) { return p.glueInfo->duration == 9; }, false},
      {"version 2 glue over version 1", glue(9, false), glue(1, true),
       [](const Pomble& p) { return p.glueInfo->duration == 1; }, true},
      {"damage over time with equal damage", dot(2, 5), dot(2, 1),
       [](const Pomble& p) { return p.dotInfo->duration == 1; }, true},
      {"damage over time with less damage", dot(2, 5), dot(1, 9),
       [](const Pomble& p) { return p.dotInfo->duration == 9; }, false},
  };
  float x = -500.0f;
  for (const Case& c : cases) {
    Pomble& target = AddPomble(PombleType::Red, {x += 100.0f, 0.0f});
    // The order matters, as the rules are not symmetric. The first strike also has to leave a
    // record, because `secondHeld` reads through it.
    Strike(c.first, target);
    Strike(c.second, target);
    EXPECT_EQ(c.secondHeld(target), c.replaced) << c.name;
  }
}

// An immune pomble takes no status from any of these models, but the sound differs: a direct
// repeated-damage hit plays it once, while the area form and the other models are silent.
TEST_F(StatusFlowTest, OnlyTheStruckRepeatedDamagePlaysTheImmuneSound) {
  Pomble& lead = AddPomble(PombleType::Lead, {0.0f, 0.0f});
  AddPomble(PombleType::Lead, {20.0f, 0.0f});
  // The area models find their targets through the grid, so it has to know both leads. The second
  // lead is 20 units away, inside the radius of 50, so an area hit has two immune pombles to be
  // silent about.
  RebuildGrid();
  auto rtd = std::make_shared<RTDOnHitModel>();
  auto rtdArea = std::make_shared<RTDAoeOnHitModel>();
  rtdArea->radius = 50.0f;
  auto freeze = std::make_shared<FreezePombleOnHitModel>();
  auto freezeArea = std::make_shared<FreezeAoeOnHitModel>();
  freezeArea->radius = 50.0f;
  auto dot = std::make_shared<DotPombleOnHitModel>();
  dot->dotDamageType = DamageType::SHARP;
  auto strip = std::make_shared<StripShieldOnHitModel>();
  // One damage type the lead is immune to, for every model here. The damage-over-time model keeps
  // its type in `dotDamageType`, which is why it is set separately above.
  rtd->damageType = rtdArea->damageType = freeze->damageType = freezeArea->damageType = strip->damageType =
      DamageType::SHARP;
  const std::pair<std::shared_ptr<IBehaviourModel>, std::size_t> cases[] = {
      {rtd, 1}, {rtdArea, 0}, {freeze, 0}, {freezeArea, 0}, {dot, 0}, {strip, 0}};
  for (const auto& [model, sounds] : cases) {
    // The recorder lives for one pass of the loop, so a count covers a single strike and the one
    // sound of the first case is not carried into the rest.
    ScopedSoundRecorder recorder;
    Strike(model, lead);
    EXPECT_EQ(recorder.Count(Sound::Fx::HitLead), sounds) << *BehaviourModelRegistry::NameOf(*model);
    EXPECT_FALSE(lead.HasRTD() || lead.IsFrozen() || lead.IsDoted());
  }
}

// Runs each case with the ignore flag on and off. Flying through needs both the flag and a front
// pomble whose held record the shot would not replace; otherwise the front pomble uses up the
// pierce.
TEST_F(StatusFlowTest, ProjectilesFlyThroughPomblesTheirRecordWouldNotChange) {
  struct Case {
    const char* name;
    std::function<void(Pomble&)> prepareFront;
    std::function<std::shared_ptr<IBehaviourModel>(bool ignore)> make;
    std::function<bool(const Pomble&)> affected;
    bool flyThrough;
  };
  auto freeze = [](bool ignore) -> std::shared_ptr<IBehaviourModel> {
    auto m = std::make_shared<FreezePombleOnHitModel>();
    m->freezeDuration = 5;
    m->ignoreFrozenRederer = ignore;
    return m;
  };
  auto glueV1 = [](bool ignore) -> std::shared_ptr<IBehaviourModel> {
    auto m = std::make_shared<GluePombleOnHitModel>();
    m->glueDuration = 5;
    m->ignoreGluedRederer = ignore;
    return m;
  };
  // The records given in advance last 1 round and the shots give 5. A duration of 5 therefore
  // proves that the shot's own record was taken, not merely that the pomble is frozen or glued.
  auto frozen = [](Pomble& p) { p.ApplyFreeze(FreezeInfo{{1, ""}, false}); };
  auto gluedV2 = [](Pomble& p) { p.ApplyGlue(GlueInfo{{1, ""}, true}); };
  auto gluedShortV1 = [](Pomble& p) { p.ApplyGlue(GlueInfo{{1, ""}, false}); };
  auto isFrozenLong = [](const Pomble& p) { return p.freezeInfo && p.freezeInfo->duration == 5; };
  auto isGluedLong = [](const Pomble& p) { return p.glueInfo && p.glueInfo->duration == 5; };
  // The last case is the counterpart of the second: a held version 1 glue of 1 round would be
  // replaced by the shot's 5 rounds, so even an ignoring projectile has to hit it.
  const Case cases[] = {
      {"frozen pomble", frozen, freeze, isFrozenLong, true},
      {"version 2 glue under a version 1 shot", gluedV2, glueV1, isGluedLong, true},
      {"a shorter version 1 glue is hit", gluedShortV1, glueV1, isGluedLong, false},
  };
  for (const Case& c : cases) {
    for (const bool ignore : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (ignore ? ", ignoring" : ", not ignoring"));
      // Removes the pombles of the previous run, which would otherwise still stand in the column.
      // References from that run end here, and the grid is rebuilt below once the new pair is in
      // place.
      level.rederer.clear();
      Pomble& front = AddPomble(PombleType::Red, {0.0f, 100.0f});
      Pomble& back = AddPomble(PombleType::Red, {0.0f, -100.0f});
      c.prepareFront(front);
      RebuildGrid();
      const bool passes = ignore && c.flyThrough;
      Projectile& p = Drop(Loadout(c.make(ignore)));
      EXPECT_FALSE(p.Active()) << "its one pierce is used";
      // The front pomble is at y = 100 and the back one at y = -100, so the sign of the final
      // height tells which of them stopped the projectile.
      EXPECT_EQ(p.Position().y > 0.0f, !passes) << "where the pierce was used";
      EXPECT_EQ(c.affected(back), passes) << "the pomble behind is hit only after flying through";
      if (passes) {
        EXPECT_FALSE(c.affected(front)) << "no other behaviour acted on it either";
      }
    }
  }
}

TEST_F(StatusFlowTest, FreezeSpreadHopsFromEachFrozenPombleAndExpiresWhenNoneIsLeft) {
  Pomble& near = AddPomble(PombleType::Red, {50.0f, 0.0f});
  Pomble& lead = AddPomble(PombleType::Lead, {-50.0f, 0.0f});  // immune, and nearer than far
  Pomble& far = AddPomble(PombleType::Red, {100.0f, 0.0f});    // in reach of near, not of the start
  Pomble& away = AddPomble(PombleType::Red, {400.0f, 0.0f});
  RebuildGrid();
  auto spread = std::make_shared<FreezeSpreadOnHitModel>();
  // The lead is immune to this type. It is 50 units from the start, as near as the first target,
  // so the hop must pass it over by its immunity and not by distance.
  spread->damageType = DamageType::SHARP;
  spread->spreadDistance = 60;
  spread->spreadDelay = 0.5f;
  auto freeze = std::make_shared<FreezePombleOnHitModel>();
  freeze->freezeDuration = 2;
  // The spread chooses the pomble and the second behaviour freezes it when the projectile hits it.
  // Without the freeze model there would be no record and the hops would leave nothing frozen.
  auto l = Loadout(spread, freeze);
  l->moves = false;
  Projectile& p = Launch(l, {0.0f, 0.0f}, {0.0f, 0.0f});

  p.Process(0.25f);
  EXPECT_FALSE(near.IsFrozen()) << "no hop before the delay";
  const std::int32_t pierce = p.currentPierce;
  // A copy of the generator as it stands before the hop. Advancing it by the expected number of
  // draws and comparing the next value shows exactly how many the hop took.
  Random expected = level.RNG();
  p.Process(0.25f);
  EXPECT_TRUE(near.IsFrozen()) << "first hop 0.5 s after firing, through the projectile's own hit";
  EXPECT_EQ(p.currentPierce, pierce - 1);
  EXPECT_FALSE(lead.IsFrozen());
  // One key per entity the query answered (the near pomble and the lead), before any test.
  expected.NextDouble();
  expected.NextDouble();
  // The level's generator is copied before drawing, so the comparison itself does not move the
  // level's sequence on.
  EXPECT_EQ(expected.NextDouble(), Random(level.RNG()).NextDouble());

  p.Process(0.25f);
  EXPECT_FALSE(far.IsFrozen());
  // One second has now passed. The far pomble is 100 units from the start but 50 from the near
  // one, so a reach of 60 gets there only by measuring from the last pomble frozen.
  p.Process(0.25f);
  EXPECT_TRUE(far.IsFrozen()) << "the next hop starts from the pomble just frozen";
  EXPECT_TRUE(p.Active());
  // From x = 100 the near pomble is within 60 but already frozen, and the next one is 300 away.
  // With no target for this hop the projectile expires.
  p.Process(0.5f);
  EXPECT_FALSE(p.Active()) << "nothing unfrozen within reach of the last point";
  EXPECT_FALSE(away.IsFrozen());
  EXPECT_EQ(p.Position(), Vector2(0.0f, 0.0f)) << "the projectile itself never moves";
}

// The band is measured by height alone and includes its edges: at a distance of 100, y = 100 and y
// = -100 count and y = 100.5 does not, while x = 550 makes no difference.
TEST_F(StatusFlowTest, KnockdownPushesAndStunsEveryVisiblePombleWithinItsHeightBand) {
  struct Case {
    const char* name;
    Vector2 at;
    bool camo, inactive;
    bool affected;
  };
  const Case cases[] = {
      {"exactly the distance above", {0.0f, 100.0f}, false, false, true},
      {"exactly the distance below, far across", {550.0f, -100.0f}, false, false, true},
      {"just beyond", {0.0f, 100.5f}, false, false, false},
      {"out of play", {0.0f, 50.0f}, false, true, false},
      {"hidden", {0.0f, -50.0f}, true, false, false},
  };
  std::vector<Pomble*> targets;
  for (const Case& c : cases) {
    leveltest::PombleSetup s;
    s.position = c.at;
    s.camo = c.camo;
    Pomble& p = AddPomble(s);
    p.active = !c.inactive;
    // A push of 7 tells the outcomes apart: 40 means replaced, 47 would mean added, and 7 means
    // the pomble was left alone.
    p.knockbackAmount = 7.0f;  // a push still pending is replaced, not added to
    targets.push_back(&p);
  }
  // The hidden pomble must stay unaffected even while this level timer is running.
  level.camoTimer = 5.5f;
  auto m = std::make_shared<KnockdownRedererOnSpawnModel>();
  m->triggerDistance = 100.0f;
  m->knockbackDistance = 40.0f;
  m->stunDuration = 2;
  // An on-spawn behaviour acts during the launch, so nothing is processed before the checks.
  Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f});
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_FLOAT_EQ(targets[i]->knockbackAmount, c.affected ? 40.0f : 7.0f) << c.name;
    EXPECT_EQ(targets[i]->IsStunned(), c.affected) << c.name;
    if (c.affected) {
      EXPECT_EQ(targets[i]->stunInfo->duration, 2) << c.name;
    }
  }
}

// A board entity that records the records it is given; the first one to take a record runs a
// grid query of its own (invalidating the grid's answer) and takes every other entity out of
// play, as a pop that fires projectiles might.
class RecordingDummy : public Dummy {
 public:
  // Owned by the test and shared by all dummies of a case. It must be set before a record arrives,
  // since Took writes through it without a check.
  std::vector<RecordingDummy*>* order = nullptr;
  std::vector<Dummy*> others;
  std::size_t dots = 0, rtds = 0;

  void ApplyDot(const DotInfo&) override {
    ++dots;
    Took();
  }
  void ApplyRTD(const RTDInfo&) override {
    ++rtds;
    Took();
  }

 private:
  void Took() {
    // Added before the size is tested, so a size of 1 means this entity is the first taker. Later
    // takers are listed but do not disturb the walk again.
    order->push_back(this);
    if (order->size() != 1) return;
    std::size_t seen = 0;
    // Made for its effect on the grid's answer; the count is of no interest. The spot is far from
    // the dummies, which stand near the origin.
    for (LevelEntity* e : level->CollisionGrid().GetInRangeUnordered({500.0f, 500.0f}, 5.0f)) seen += e != nullptr;
    for (Dummy* d : others) d->active = false;
  }
};

// The first record handed over disturbs both the grid's answer and the other entities' activity. A
// walk over its own copy still reaches all four; whether they take the record then depends on the
// model testing activity at each step.
TEST_F(StatusFlowTest, AreaWalksGoOnOverTheirOwnCopyAndRetestActivity) {
  struct Case {
    const char* name;
    std::shared_ptr<IBehaviourModel> model;
    bool testsActivity;
  };
  auto dot = std::make_shared<DotAoeOnSpawnModel>();
  dot->radius = 50.0f;
  auto rtd = std::make_shared<RTDAoeOnSpawnModel>();
  rtd->radius = 50.0f;
  const Case cases[] = {{"damage over time", dot, false}, {"repeated damage", rtd, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Destroys the dummies of the previous case, whose `order` pointers refer to a list that ended
    // with that pass of the loop.
    dummies.clear();
    std::vector<RecordingDummy*> order;
    std::vector<RecordingDummy*> all;
    for (int i = 0; i < 4; ++i) {
      auto d = std::make_unique<RecordingDummy>();
      d->level = &level;
      d->SetID(level.idGen++);
      d->localPosition = {static_cast<float>(i) * 5.0f, 0.0f};
      d->active = true;
      d->order = &order;
      all.push_back(d.get());
      dummies.push_back(std::move(d));
    }
    // A second pass, because each dummy needs pointers to all the others and these exist only once
    // the first loop is done.
    for (RecordingDummy* d : all) {
      for (RecordingDummy* o : all) {
        if (o != d) d->others.push_back(o);
      }
    }
    BuildGrid();
    // The start is 300 units above the dummies, beyond the radius of 50, so they can be reached
    // only if the area lies around the last point given here.
    Launch(Loadout(c.model), {0.0f, 300.0f}, {0.0f, -1.0f}, {0.0f, 0.0f});
    ASSERT_FALSE(order.empty());
    if (c.testsActivity) {
      EXPECT_EQ(order.size(), 1u) << "the rest were out of play when the walk reached them";
    } else {
      // The size alone could hide one entity taken twice and another missed, so the count of each
      // dummy is checked as well.
      EXPECT_EQ(order.size(), all.size()) << "every entity of the copied answer, once each";
      for (RecordingDummy* d : all) EXPECT_EQ(d->dots, 1u);
    }
  }
}

}  // namespace
}  // namespace Quorbit::behaviourtest
