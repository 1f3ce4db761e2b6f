// Damage behaviours through real projectiles over target dummies that record every damage call:
// the common target tests, the area members, the vine, lightning chains and the shockwave.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "behaviours/BehaviourFixture.h"
#include "level/ScriptedBehaviour.h"
#include "src/behaviours/damage/DamageBehaviours.h"

namespace Quorbit::behaviourtest {
namespace {

using engine::Vector2;

// Fixture for damage seen from both ends: dummies record the calls they receive, and a listening
// behaviour records what the projectile is told. The hook log is reached through a free function
// and outlives a test, so the constructor empties it before each one.
class DamageTest : public BehaviourFixture {
 protected:
  DamageTest() { leveltest::HookLog().clear(); }

  static std::shared_ptr<leveltest::ScriptedModel> Listener() {
    // The tag starts this behaviour's log entries, which lets Heard and Hits tell them apart by
    // the "L:" in front.
    auto m = std::make_shared<leveltest::ScriptedModel>();
    m->tag = "L";
    return m;
  }
  static std::size_t Heard(const std::string& hook) {
    const auto& log = leveltest::HookLog();
    // Counts entries equal to the full text. A hook logged with arguments, such as OnHitEntity
    // with an ID, is not found this way and needs the prefix search in ShockwaveTest.
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), "L:" + hook));
  }
  std::vector<std::string> PopEffects() { return FactoryLog().All("CreatePopEffect"); }
};

// Each row after the first differs from the plain hit in the condition it names. Hidden targets
// come as a pair, where the projectile's seeCamo alone turns no damage into damage.
TEST_F(DamageTest, StruckTargetDamageAppliesTheCommonTests) {
  struct Case {
    const char* name;
    bool active, targetable, hidden, seeCamo, movementOnly;
    PombleType type;
    DamageType damageType;
    std::int32_t expected;  // -1: no damage call
  };
  // The ceramic row gives 3 + 4 = 7, the base damage plus the extra for that type; the plain row
  // has the same extra set and still gives 3.
  const Case cases[] = {
      {"plain", true, true, false, false, false, PombleType::Red, DamageType::NORMAL, 3},
      {"ceramic bonus", true, true, false, false, false, PombleType::Ceramic, DamageType::NORMAL, 7},
      {"inactive", false, true, false, false, false, PombleType::Red, DamageType::NORMAL, -1},
      {"untargetable", true, false, false, false, false, PombleType::Red, DamageType::NORMAL, -1},
      {"hidden", true, true, true, false, false, PombleType::Red, DamageType::NORMAL, -1},
      {"hidden, seen", true, true, true, true, false, PombleType::Red, DamageType::NORMAL, 3},
      {"movement only", true, true, false, false, true, PombleType::Red, DamageType::NORMAL, -1},
      {"immune", true, true, false, false, false, PombleType::Lead, DamageType::SHARP, -1},
  };
  for (const Case& c : cases) {
    // Dummies from earlier cases stay at the same spot. That does no harm here, as the behaviour
    // is handed its target directly and no grid is searched.
    Dummy& d = AddDummy({0.0f, 0.0f}, c.type);
    d.active = c.active;
    d.targetable = c.targetable;
    d.hidden = c.hidden;
    auto m = std::make_shared<DamagePombleOnHitModel>();
    m->damage = 3;
    m->extraCeramicDamage = 4;
    m->from = "Dart";
    m->damageType = c.damageType;
    auto l = Loadout(m);
    l->seeCamo = c.seeCamo;
    Projectile& p = Launch(l, {0.0f, 0.0f}, {0.0f, -1.0f});
    // Calls the behaviour itself instead of waiting for a collision, so the result depends on its
    // own tests and not on movement.
    p.behaviours[0]->OnHitEntity(&d, c.movementOnly);
    if (c.expected < 0) {
      EXPECT_TRUE(d.calls.empty()) << c.name;
    } else {
      ASSERT_EQ(d.calls.size(), 1u) << c.name;
      EXPECT_EQ(d.calls[0].amount, c.expected) << c.name;
      EXPECT_EQ(d.calls[0].from, "Dart") << c.name;
      EXPECT_FALSE(d.calls[0].instaKill) << c.name;
    }
  }
}

TEST_F(DamageTest, DamageIsReportedToTheProjectileDamagedThenDestroyed) {
  struct Case {
    HitData answer;
    std::size_t damaged, destroyed;
  };
  // The dummy's answer decides which hooks follow: the first brings none, the second reports
  // damage only, and the third, with its first flag set, reports damage and destruction.
  const Case cases[] = {{{false, 0, false}, 0, 0}, {{false, 2, true}, 1, 0}, {{true, 1, true}, 1, 1}};
  for (const Case& c : cases) {
    leveltest::HookLog().clear();
    Dummy& d = AddDummy({0.0f, 0.0f});
    d.answer = c.answer;
    auto m = std::make_shared<DamagePombleOnHitModel>();
    m->damage = 1;
    // The damage model goes first so that behaviours[0] is the one under test; the listener behind
    // it hears what the projectile passes on.
    Projectile& p = Launch(Loadout(m, Listener()), {0.0f, 0.0f}, {0.0f, -1.0f});
    p.behaviours[0]->OnHitEntity(&d, false);
    EXPECT_EQ(Heard("OnDamagedEntity"), c.damaged);
    EXPECT_EQ(Heard("OnDestroyedEntity"), c.destroyed);
    if (c.destroyed > 0) {
      const auto& log = leveltest::HookLog();
      // Both searches run over the same vector, so comparing the iterators compares the positions.
      // This is limited to the destroying case because otherwise there is no second entry to find.
      EXPECT_LT(std::find(log.begin(), log.end(), "L:OnDamagedEntity"),
                std::find(log.begin(), log.end(), "L:OnDestroyedEntity"));
    }
  }
}

// Uses real pombles, not dummies, because the effect depends on the target's own type and state: a
// regrowing purple one has to show the regrow variant.
TEST_F(DamageTest, ImmuneStruckTargetsShowTheirImmunityEffect) {
  Pomble& lead = AddPomble(PombleType::Lead, {10.0f, 20.0f});
  leveltest::PombleSetup purple;
  purple.type = PombleType::Purple;
  purple.regrow = true;
  Pomble& regrowing = AddPomble(purple);
  struct Case {
    Pomble* target;
    DamageType damageType;
    const char* effect;
  };
  const Case cases[] = {{&lead, DamageType::SHARP, "LeadBounce"}, {&regrowing, DamageType::MAGIC, "MagicImmunityRegrow"}};
  for (const Case& c : cases) {
    // Launching and earlier cases may have logged calls, and the check below expects exactly one
    // effect.
    FactoryLog().Clear();
    auto m = std::make_shared<DamagePombleOnHitModel>();
    m->damage = 5;
    m->damageType = c.damageType;
    Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f});
    const PombleType before = c.target->GetPombleType();
    p.behaviours[0]->OnHitEntity(c.target, false);
    // The type is compared with the one from before the hit: damage of 5 must leave an immune
    // pomble as it was.
    EXPECT_EQ(c.target->GetPombleType(), before) << "no damage";
    const auto effects = PopEffects();
    ASSERT_EQ(effects.size(), 1u) << c.effect;
    EXPECT_NE(effects[0].find(c.effect), std::string::npos) << effects[0];
  }
}

// Runs the three area models over one layout with a radius of 50. The neighbours at 40 units on
// either side are inside a circle round the origin, and the one at 400 is outside it.
TEST_F(DamageTest, AreaMembersCentreTheirCircleAndChooseTheirTargets) {
  // A struck entity at the origin, a ceramic and a doze-class neighbour, and one far away.
  Dummy& struck = AddDummy({0.0f, 0.0f});
  Dummy& ceramic = AddDummy({40.0f, 0.0f}, PombleType::Ceramic);
  Dummy& doze = AddDummy({-40.0f, 0.0f}, PombleType::Doze);
  Dummy& far = AddDummy({400.0f, 0.0f});
  BuildGrid();

  auto onHit = std::make_shared<DamageAoeOnHitModel>();
  onHit->radius = 50.0f;
  onHit->damage = 2;
  // The projectile starts 300 units away from the struck entity. Hits on the neighbours at 40 and
  // -40 therefore show that the circle is centred on what was struck, not on the projectile.
  Projectile& hitter = Launch(Loadout(onHit), {300.0f, 0.0f}, {0.0f, -1.0f});
  hitter.behaviours[0]->OnHitEntity(&struck, false);
  EXPECT_TRUE(struck.calls.empty()) << "the struck entity is left out";
  ASSERT_EQ(ceramic.calls.size(), 1u);
  EXPECT_EQ(ceramic.calls[0].amount, 2) << "no ceramic bonus on a hit area";
  EXPECT_EQ(doze.calls.size(), 1u);
  EXPECT_TRUE(far.calls.empty());
  // Each section counts calls from zero, so the records of the one before are dropped.
  for (Dummy* d : {&struck, &ceramic, &doze, &far}) d->calls.clear();

  auto onSpawn = std::make_shared<DamageAoeOnSpawnModel>();
  onSpawn->radius = 50.0f;
  onSpawn->damage = 1;
  onSpawn->extraCeramicDamage = 10;
  // The projectile itself is at (0, 700), out of reach of the dummies. The damage comes during the
  // launch, with no processing step, and falls round the last argument.
  Launch(Loadout(onSpawn), {0.0f, 700.0f}, {0.0f, -1.0f}, {400.0f, 0.0f});  // around the target point
  EXPECT_EQ(far.calls.size(), 1u);
  EXPECT_TRUE(struck.calls.empty());
  for (Dummy* d : {&struck, &ceramic, &doze, &far}) d->calls.clear();

  auto onExpire = std::make_shared<DamageAoeOnExpireModel>();
  onExpire->radius = 50.0f;
  onExpire->damage = 1;
  onExpire->extraCeramicDamage = 10;
  onExpire->from = "Bomb";
  Projectile& bomb = Launch(Loadout(onExpire), {0.0f, 0.0f}, {0.0f, -1.0f});
  EXPECT_TRUE(ceramic.calls.empty()) << "nothing before the expiry";
  bomb.Expire();
  ASSERT_EQ(ceramic.calls.size(), 1u);
  // 1 + 10 = 11 for the ceramic, while the doze-class neighbour takes the plain 1.
  EXPECT_EQ(ceramic.calls[0].amount, 11);
  ASSERT_EQ(doze.calls.size(), 1u);
  EXPECT_EQ(doze.calls[0].amount, 1);
  // On expiry there is no struck entity to leave out, so the dummy at the centre is hit like the
  // others.
  EXPECT_EQ(struck.calls.size(), 1u);
  EXPECT_EQ(doze.calls[0].from, "Bomb");
}

// All four dummies stand 10 units from the centre of a circle of 30, so distance cannot explain a
// miss. The plain one is the control that proves the area did deal damage.
TEST_F(DamageTest, AreaMembersSkipImmuneUntargetableAndHiddenTargets) {
  Dummy& lead = AddDummy({10.0f, 0.0f}, PombleType::Lead);
  Dummy& hidden = AddDummy({-10.0f, 0.0f});
  hidden.hidden = true;
  Dummy& opened = AddDummy({0.0f, 10.0f});
  opened.targetable = false;
  Dummy& plain = AddDummy({0.0f, -10.0f});
  BuildGrid();
  auto m = std::make_shared<DamageAoeOnExpireModel>();
  m->radius = 30.0f;
  m->damage = 1;
  m->damageType = DamageType::SHARP;
  Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f}).Expire();
  EXPECT_TRUE(lead.calls.empty());
  EXPECT_TRUE(hidden.calls.empty());
  EXPECT_TRUE(opened.calls.empty());
  EXPECT_EQ(plain.calls.size(), 1u);
}

// A target whose damage runs a grid query of its own (as a pop that fires a projectile does) and
// takes a neighbour out of play.
class QueryingDummy : public Dummy {
 public:
  // The dummy to make untargetable while this one is being damaged; null leaves the neighbours
  // alone.
  Dummy* popsNeighbour = nullptr;
  HitData Damage(std::int32_t damage, bool instaKill, bool pierceShield, bool stopRegrow, const std::string& from,
                 const ObjectTemplate& effect) override {
    std::size_t seen = 0;
    // Searches an out-of-the-way spot on the same grid in the middle of the area walk. A walk that
    // read its targets from storage the grid reuses for each query would lose its place here.
    for (LevelEntity* e : level->CollisionGrid().GetInRangeUnordered({500.0f, 500.0f}, 5.0f)) seen += e != nullptr;
    if (popsNeighbour != nullptr) popsNeighbour->targetable = false;
    return Dummy::Damage(damage, instaKill, pierceShield, stopRegrow, from, effect);
  }
};

// The querying dummy changes the world from inside its own Damage. The area damage must neither
// stop early nor strike a target twice.
TEST_F(DamageTest, AreaWalksSurviveQueriesAndPopsMadeByTheirOwnDamage) {
  // Built by hand because AddDummy makes the plain class. It needs a level for its query, an ID of
  // its own and the active flag before it can take part like the rest.
  auto first = std::make_unique<QueryingDummy>();
  first->level = &level;
  first->SetID(level.idGen++);
  first->localPosition = {0.0f, 0.0f};
  first->active = true;
  // The reference is taken before the pointer moves into dummies. Moving a unique_ptr leaves the
  // object where it is, so the reference stays valid.
  QueryingDummy& querying = *first;
  dummies.push_back(std::move(first));
  Dummy& second = AddDummy({5.0f, 0.0f});
  Dummy& third = AddDummy({-5.0f, 0.0f});
  querying.popsNeighbour = &third;
  BuildGrid();
  auto m = std::make_shared<DamageAoeOnExpireModel>();
  m->radius = 30.0f;
  m->damage = 1;
  Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f}).Expire();
  EXPECT_EQ(querying.calls.size(), 1u);
  EXPECT_EQ(second.calls.size(), 1u) << "the walk goes on over its own copy";
  // The copied list still holds the popped neighbour; the targetable test leaves it alone, unless
  // it came before the querying target in the grid's order.
  EXPECT_LE(third.calls.size(), 1u);
}

// Two things are checked: a vine that finds only doze-class targets deals nothing, however long it
// waits, and a vine with a valid target strikes once its counted time is greater than vineTimer,
// not equal to it.
TEST_F(DamageTest, VineStrikesWhenItsTimerIsStrictlyPassedAndSkipsDozeClassTargets) {
  Dummy& doze = AddDummy({0.0f, 0.0f}, PombleType::Doze);
  Dummy& vez = AddDummy({50.0f, 0.0f}, PombleType::Vez);
  BuildGrid();
  auto m = std::make_shared<VineAttackOverTimeModel>();
  m->vineTimer = 2.0f;
  m->from = "Vine";
  auto l = Loadout(m);
  l->moves = false;
  Projectile& p = Launch(l, {0.0f, 0.0f}, {0.0f, 0.0f});
  // Six seconds is well past the timer of 2, so the silence comes from the choice of target and
  // not from the wait.
  for (int i = 0; i < 6; ++i) p.Process(1.0f);
  EXPECT_TRUE(doze.calls.empty() && vez.calls.empty()) << "only doze-class targets: nothing";

  Dummy& red = AddDummy({100.0f, 0.0f});
  // The grid has to be built again, since the red dummy was added after the first build.
  BuildGrid();
  // A new projectile starts its timer at zero; the first one has already run for six seconds.
  Projectile& q = Launch(l, {0.0f, 0.0f}, {0.0f, 0.0f});
  q.Process(1.0f);
  q.Process(1.0f);
  EXPECT_TRUE(red.calls.empty()) << "2 is not more than 2";
  // The third step brings the count to 3, the first value above 2, and the strike happens in that
  // step.
  q.Process(1.0f);
  ASSERT_EQ(red.calls.size(), 1u);
  EXPECT_EQ(red.calls[0].amount, VineAttackOverTime::VINE_DAMAGE);
  EXPECT_EQ(red.calls[0].from, "Vine");
}

// The number of leaps in a chain follows the number of hits so far, and each hit starts
// lightningCount chains. With a count of 3, the first hit makes 3 chains of one leap and the
// second makes 3 of two.
TEST_F(DamageTest, LightningChainsGrowWithEachHitAndPassThroughImmuneLinks) {
  struct Case {
    PombleType middleType;
    std::size_t middleCalls, endCalls;  // after two hits
  };
  // After two hits the middle has taken 3 + 3 = 6 calls and the end 3. A lead middle is immune to
  // SHARP and takes 0, yet the end still gets its 3, so an immune link must not break the chain.
  const Case cases[] = {{PombleType::Red, 6, 3}, {PombleType::Lead, 0, 3}};
  for (const Case& c : cases) {
    // Lightning picks targets from the grid, so the dummies of the previous case must go or they
    // would draw leaps away from these three.
    dummies.clear();
    Dummy& struck = AddDummy({0.0f, 0.0f});
    Dummy& middle = AddDummy({30.0f, 0.0f}, c.middleType);
    // The middle is 45 units away, more than maxRadius 40, so the expected leap shows that reach
    // is not measured from centre to centre alone.
    Dummy& end = AddDummy({75.0f, 0.0f});  // beyond the struck entity's reach, within the middle's
    BuildGrid();
    auto m = std::make_shared<LightningOnHitModel>();
    m->lightningCount = 3;
    m->maxRadius = 40.0f;
    m->damage = 2;
    m->damageType = DamageType::SHARP;
    Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f});
    // Empties the log after the launch, so that the count of 3 below belongs to the first hit
    // alone.
    FactoryLog().Clear();

    p.behaviours[0]->OnHitEntity(&struck, false);  // three single leaps, all to the middle
    EXPECT_EQ(middle.calls.size(), c.middleType == PombleType::Lead ? 0u : 3u);
    EXPECT_TRUE(end.calls.empty());
    EXPECT_EQ(FactoryLog().All("LoadPrefabAsync").size(), 3u) << "one line per leap";

    p.behaviours[0]->OnHitEntity(&struck, true);  // movement only: no chain, no count
    p.behaviours[0]->OnHitEntity(&struck, false);  // three chains of two leaps
    EXPECT_EQ(middle.calls.size(), c.middleCalls);
    EXPECT_EQ(end.calls.size(), c.endCalls);
    EXPECT_TRUE(struck.calls.empty()) << "the struck entity takes no lightning";
    // Two and not three, as the movement-only hit must not lengthen later chains. Casting to a
    // reference throws if the behaviour is of another class.
    EXPECT_EQ(dynamic_cast<LightningOnHit&>(*p.behaviours[0]).currentHitCount, 2);
  }
}

// The neighbour at 300 is far outside the reach of 40, which leaves the struck entity alone in
// range. It must not be chosen as a target for want of another, and no line prefab may be asked
// for.
TEST_F(DamageTest, LightningWithNothingInReachDrawsAndDealsNothing) {
  Dummy& struck = AddDummy({0.0f, 0.0f});
  Dummy& far = AddDummy({300.0f, 0.0f});
  BuildGrid();
  auto m = std::make_shared<LightningOnHitModel>();
  m->lightningCount = 2;
  m->maxRadius = 40.0f;
  m->damage = 2;
  Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f});
  FactoryLog().Clear();
  p.behaviours[0]->OnHitEntity(&struck, false);
  EXPECT_TRUE(far.calls.empty());
  EXPECT_TRUE(FactoryLog().All("LoadPrefabAsync").empty());
}

// Builds a standing wave at the origin that grows from radius 0 to 100. The loadout order is fixed
// as wave, damage, listener, and the ramp test relies on finding the damage at index 1.
class ShockwaveTest : public DamageTest {
 protected:
  Projectile& Wave(float delay, float duration, std::int32_t startingDamage, std::int32_t endingDamage) {
    auto wave = std::make_shared<ShockwaveModel>();
    wave->startingRadius = 0.0f;
    wave->endingRadius = 100.0f;
    wave->startingDelay = delay;
    wave->duration = duration;
    auto damage = std::make_shared<ShockwaveDamageModel>();
    damage->startingDamage = startingDamage;
    damage->endingDamage = endingDamage;
    // The damage ramp has a duration of its own and is given the same value as the wave, so both
    // reach their end values over the same span.
    damage->duration = duration;
    damage->from = "Wave";
    auto l = Loadout(wave, damage, Listener());
    l->moves = false;
    return Launch(l, {0.0f, 0.0f}, {0.0f, 0.0f});
  }
  std::vector<std::string> Hits() {
    std::vector<std::string> out;
    for (const auto& h : leveltest::HookLog()) {
      // rfind with position 0 can match at the start only, which makes it a prefix test. It keeps
      // the entries whole, with the target's ID, in the order the hits were made.
      if (h.rfind("L:OnHitEntity", 0) == 0) out.push_back(h);
    }
    return out;
  }
};

// Distances are 20, 50 and 85, and the dummies are added in another order, so the expected
// sequence cannot come from the order of creation.
TEST_F(ShockwaveTest, ReachesTargetsNearestFirstAndEndsWhenAllAreReached) {
  Dummy& farthest = AddDummy({0.0f, -85.0f});
  Dummy& nearest = AddDummy({20.0f, 0.0f});
  Dummy& middle = AddDummy({-50.0f, 0.0f});
  BuildGrid();
  Projectile& p = Wave(0.0f, 1.0f, 10, 10);
  int subSteps = 0;
  // The bound of 20 ends the loop if the wave never expires; the same guard is used in the run
  // without targets.
  while (p.Active() && subSteps < 20) {
    p.Process(0.1f);
    ++subSteps;
  }
  const std::vector<std::string> expected = {"L:OnHitEntity " + std::to_string(nearest.ID()) + " hit",
                                             "L:OnHitEntity " + std::to_string(middle.ID()) + " hit",
                                             "L:OnHitEntity " + std::to_string(farthest.ID()) + " hit"};
  EXPECT_EQ(Hits(), expected);
  // Ten steps of 0.1 add up to the whole duration, so a count below 11 cannot come from the time
  // running out.
  EXPECT_LT(subSteps, 11) << "expired as soon as the last was reached, before the time ran out";
  EXPECT_EQ(farthest.calls.size(), 1u);
  EXPECT_EQ(nearest.calls[0].from, "Wave");
}

TEST_F(ShockwaveTest, AWaveWhoseLastPierceIsUsedStopsReachingFurtherTargets) {
  Dummy& first = AddDummy({10.0f, 0.0f});
  Dummy& second = AddDummy({-12.0f, 0.0f});
  BuildGrid();
  Projectile& p = Wave(0.0f, 1.0f, 3, 3);
  // Leaves a single hit to spend. The nearer target at 10 uses it, which expires the projectile
  // before the one at 12 has its turn.
  p.currentPierce = 1;
  p.Process(0.5f);
  p.Process(0.5f);  // the ring has grown past both in one sub-step
  EXPECT_FALSE(p.Active());
  EXPECT_EQ(first.calls.size(), 1u);
  EXPECT_TRUE(second.calls.empty()) << "an expired projectile deals no more hits";
}

TEST_F(ShockwaveTest, WithNothingInRangeRunsUntilDelayAndDurationHavePassed) {
  Projectile& p = Wave(0.5f, 1.0f, 10, 0);
  int subSteps = 0;
  while (p.Active() && subSteps < 20) {
    p.Process(0.25f);
    ++subSteps;
  }
  // Seven steps count 1.5 s, which is not more than 0.5 + 1; the eighth counts 1.75. The first
  // step adds nothing to the count, and steps of 0.25 are exact, so no rounding blurs the limit.
  EXPECT_EQ(subSteps, 8);  // 1.75 s counted: more than 0.5 + 1
}

// Steps the damage behaviour on its own, apart from the projectile, so that the wave cannot expire
// in the middle of the ramp.
TEST_F(ShockwaveTest, ShockwaveDamageRampsFromStartToEnd) {
  Projectile& p = Wave(0.0f, 1.0f, 10, 0);
  auto& ramp = dynamic_cast<ShockwaveDamage&>(*p.behaviours[1]);
  EXPECT_EQ(ramp.currentDamage, 10);
  ramp.Process(0.0f);
  EXPECT_EQ(ramp.currentDamage, 10);
  // Starts at the initial damage, so a rise above it in the first step fails as well as a rise
  // between two later ones.
  std::int32_t last = 10;
  for (int i = 0; i < 10; ++i) {
    ramp.Process(0.1f);
    EXPECT_LE(ramp.currentDamage, last);
    last = ramp.currentDamage;
  }
  EXPECT_EQ(ramp.currentDamage, 0);
  // A straight ramp from 10 to 0 in one second, carried on to 6 s, would give -50, so the end
  // value has to hold from there on.
  ramp.Process(5.0f);
  EXPECT_EQ(ramp.currentDamage, 0) << "clamped past the end";

  Dummy& d = AddDummy({0.0f, 0.0f});
  // A value set by hand shows that a hit uses currentDamage as it stands. The movement-only hit
  // after it adds no second call.
  ramp.currentDamage = 4;
  ramp.OnHitEntity(&d, false);
  ramp.OnHitEntity(&d, true);
  ASSERT_EQ(d.calls.size(), 1u);
  EXPECT_EQ(d.calls[0].amount, 4);
}

}  // namespace
}  // namespace Quorbit::behaviourtest
