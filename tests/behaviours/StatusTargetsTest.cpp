// Which targets each status member reaches, one row per member: the struck entity or an area, the
// centre of the area, and the tests it applies (pomble, not struck, active, visible, not immune
// by the right damage type). A small board around the origin holds one candidate that fails each
// test; markers far away show where an area is centred.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "behaviours/BehaviourFixture.h"
#include "src/behaviours/damage/DamageBehaviours.h"
#include "src/behaviours/status/StatusBehaviours.h"

namespace Quorbit::behaviourtest {
namespace {

using engine::Vector2;
using ModelPtr = std::shared_ptr<IBehaviourModel>;

enum class Hook { Struck, AreaHit, Fire, Expire };
enum class Centre { None, Projectile, Struck, FireTarget };
enum class Effect { Freeze, Glue, Stun, Dot, RTD, Buff, CamoGone, ShieldGone, Spawn };

// Candidates of the board, as bits of a row's expectation.
// BROKEN, an obstacle of health 0 (not targetable), is in no row: every member passes it over,
// by its pomble test or its targetable test.
enum : unsigned { STRUCK = 1, NEIGHBOUR = 2, LEAD = 4, OBSTACLE = 8, INACTIVE = 16, BROKEN = 32 };

constexpr float RADIUS = 60.0f;
constexpr DamageType IMMUNITY = DamageType::SHARP;  // a Lead is immune to it

struct MemberCase {
  const char* name;
  ModelPtr (*make)();
  Hook hook;
  Effect effect;
  Centre centre;
  unsigned reaches;  // which candidates get the effect
};

// A model of the member with a radius, a length and an amount where it has them, and the damage
// type it should test immunity by set to SHARP. A "not read" damageType is SHARP too, so a member
// that wrongly reads it leaves the Lead alone; the record's own type of a damage-over-time
// spawn member stays NORMAL unless a row says otherwise.
// Failure messages name the row.
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

template <class M>
ModelPtr Make() {
  auto m = std::make_shared<M>();
  if constexpr (requires { m->radius; }) m->radius = RADIUS;
  if constexpr (requires { m->damageType; }) m->damageType = IMMUNITY;
  if constexpr (
      requires { m->dotDamageType; } && !requires { m->damageType; })
    m->dotDamageType = IMMUNITY;
  if constexpr (requires { m->freezeDuration; }) m->freezeDuration = 2;
  if constexpr (requires { m->glueDuration; }) m->glueDuration = 2;
  if constexpr (requires { m->stunDuration; }) m->stunDuration = 2;
  if constexpr (requires { m->dotDuration; }) m->dotDuration = 2;
  if constexpr (requires { m->tickAmount; }) m->tickAmount = 2;
  if constexpr (requires { m->roundDuration; }) m->roundDuration = 2;
  if constexpr (requires { m->info.extraDamage; }) {
    m->info.duration = 2;
    m->info.extraDamage = 1;
  }
  return m;
}

// The spawn member tests immunity by its own damageType, whatever type the record carries.
ModelPtr DotSpawnWithSharpRecord() {
  auto m = std::make_shared<DotAoeOnSpawnModel>();
  m->radius = RADIUS;
  m->dotDamageType = IMMUNITY;
  m->dotDuration = 2;
  return m;
}

// clang-format off
const MemberCase kMembers[] = {
  {"FreezePombleOnHit", &Make<FreezePombleOnHitModel>, Hook::Struck, Effect::Freeze, Centre::None, STRUCK},
  {"FreezeAoeOnHit", &Make<FreezeAoeOnHitModel>, Hook::AreaHit, Effect::Freeze, Centre::Projectile, NEIGHBOUR},
  {"FreezeAoeOnSpawn", &Make<FreezeAoeOnSpawnModel>, Hook::Fire, Effect::Freeze, Centre::FireTarget, STRUCK | NEIGHBOUR},
  {"GluePombleOnHit", &Make<GluePombleOnHitModel>, Hook::Struck, Effect::Glue, Centre::None, STRUCK | LEAD},
  {"GlueAoeOnHit", &Make<GlueAoeOnHitModel>, Hook::AreaHit, Effect::Glue, Centre::Struck, NEIGHBOUR},
  {"StunOnHit", &Make<StunOnHitModel>, Hook::Struck, Effect::Stun, Centre::None, STRUCK},
  {"StunAoeOnHit", &Make<StunAoeOnHitModel>, Hook::AreaHit, Effect::Stun, Centre::Projectile, NEIGHBOUR},
  {"StunAoeOnSpawn", &Make<StunAoeOnSpawnModel>, Hook::Fire, Effect::Stun, Centre::FireTarget, STRUCK | NEIGHBOUR},
  {"StunAoeOnExpire", &Make<StunAoeOnExpireModel>, Hook::Expire, Effect::Stun, Centre::Projectile, STRUCK | NEIGHBOUR},
  {"DotPombleOnHit", &Make<DotPombleOnHitModel>, Hook::Struck, Effect::Dot, Centre::None, STRUCK | OBSTACLE},
  {"DotAoeOnHit", &Make<DotAoeOnHitModel>, Hook::AreaHit, Effect::Dot, Centre::Struck, NEIGHBOUR | OBSTACLE},
  {"DotAoeOnSpawn", &Make<DotAoeOnSpawnModel>, Hook::Fire, Effect::Dot, Centre::FireTarget, STRUCK | NEIGHBOUR | OBSTACLE},
  {"DotAoeOnSpawnWithSharpRecord", &DotSpawnWithSharpRecord, Hook::Fire, Effect::Dot, Centre::FireTarget, STRUCK | NEIGHBOUR | LEAD | OBSTACLE},
  {"RTDOnHit", &Make<RTDOnHitModel>, Hook::Struck, Effect::RTD, Centre::None, STRUCK | OBSTACLE},
  {"RTDAoeOnHit", &Make<RTDAoeOnHitModel>, Hook::AreaHit, Effect::RTD, Centre::Struck, NEIGHBOUR | OBSTACLE},
  {"RTDAoeOnSpawn", &Make<RTDAoeOnSpawnModel>, Hook::Fire, Effect::RTD, Centre::FireTarget, STRUCK | NEIGHBOUR | OBSTACLE},
  {"DamageBuffOnHit", &Make<DamageBuffOnHitModel>, Hook::Struck, Effect::Buff, Centre::None, STRUCK | LEAD},
  {"DamageBuffAoeOnHit", &Make<DamageBuffAoeOnHitModel>, Hook::AreaHit, Effect::Buff, Centre::Struck, NEIGHBOUR | LEAD},
  {"StripCamoOnHit", &Make<StripCamoOnHitModel>, Hook::Struck, Effect::CamoGone, Centre::None, STRUCK},
  {"StripCamoAoeOnHit", &Make<StripCamoAoeOnHitModel>, Hook::AreaHit, Effect::CamoGone, Centre::Projectile, NEIGHBOUR | LEAD},
  {"StripCamoAoeOnSpawn", &Make<StripCamoAoeOnSpawnModel>, Hook::Fire, Effect::CamoGone, Centre::FireTarget, STRUCK | NEIGHBOUR | LEAD},
  {"StripShieldOnHit", &Make<StripShieldOnHitModel>, Hook::Struck, Effect::ShieldGone, Centre::None, STRUCK},
  {"StripShieldAoeOnHit", &Make<StripShieldAoeOnHitModel>, Hook::AreaHit, Effect::ShieldGone, Centre::Projectile, NEIGHBOUR | LEAD},
  {"AddProjectileSpawnToPomble", &Make<AddProjectileSpawnToPombleModel>, Hook::Struck, Effect::Spawn, Centre::None, STRUCK},
  {"AddProjectileSpawnToPombleAoe", &Make<AddProjectileSpawnToPombleAoeModel>, Hook::Fire, Effect::Spawn, Centre::FireTarget, STRUCK | NEIGHBOUR},
};
// clang-format on

bool Has(const LevelEntity& e, Effect effect) {
  if (const auto* o = dynamic_cast<const Obstacle*>(&e)) {
    if (effect == Effect::Dot) return o->dotDebuff.has_value();
    if (effect == Effect::RTD) return o->rtdDebuff.has_value();
    return false;
  }
  const auto& p = static_cast<const Pomble&>(e);
  switch (effect) {
    case Effect::Freeze:
      return p.IsFrozen();
    case Effect::Glue:
      return p.IsGlued();
    case Effect::Stun:
      return p.IsStunned();
    case Effect::Dot:
      return p.IsDoted();
    case Effect::RTD:
      return p.HasRTD();
    case Effect::Buff:
      return p.IsDamageBuffed();
    case Effect::CamoGone:
      return !p.camo;
    case Effect::ShieldGone:
      return !p.shielded;
    case Effect::Spawn:
      return p.HasProjectilesToSpawn();
  }
  return false;
}

class StatusTargetsTest : public BehaviourFixture, public ::testing::WithParamInterface<MemberCase> {
 protected:
  // The cluster around the origin, and one marker at each place an area may be centred on.
  StatusTargetsTest()
      : struck(AddCamoShielded(PombleType::Red, {0.0f, 0.0f})),
        neighbour(AddCamoShielded(PombleType::Red, {40.0f, 0.0f})),
        lead(AddCamoShielded(PombleType::Lead, {-40.0f, 0.0f})),
        inactive(AddCamoShielded(PombleType::Red, {0.0f, -40.0f})),
        obstacle(AddObstacle(3, {0.0f, 40.0f})),
        broken(AddObstacle(0, {-30.0f, 30.0f})),
        atProjectile(AddCamoShielded(PombleType::Red, kProjectileSpot)),
        atFireTarget(AddCamoShielded(PombleType::Red, kFireTargetSpot)) {
    // Out of play: the grid answers no inactive entity, so only a struck member can meet it.
    inactive.active = false;
    RebuildGrid();
  }

  Pomble& AddCamoShielded(PombleType type, Vector2 at) {
    leveltest::PombleSetup s;
    s.type = type;
    s.position = at;
    s.camo = true;
    s.shielded = true;
    return AddPomble(s);
  }

  // Runs the row's hook once. Struck rows hit `target`; area rows hit the struck pomble.
  void Run(const MemberCase& c, LevelEntity* target, Vector2 from, Vector2 fireTarget, bool seeCamo = false,
           bool movementOnly = false) {
    auto l = Loadout(c.make());
    l->seeCamo = seeCamo;
    Projectile& p = Launch(l, from, {0.0f, -1.0f}, fireTarget);
    switch (c.hook) {
      case Hook::Struck:
      case Hook::AreaHit:
        p.behaviours[0]->OnHitEntity(target, movementOnly);
        break;
      case Hook::Fire:
        break;  // done by Launch
      case Hook::Expire:
        p.Expire();
        break;
    }
  }

  unsigned Reached(Effect effect) const {
    unsigned got = 0;
    if (Has(struck, effect)) got |= STRUCK;
    if (Has(neighbour, effect)) got |= NEIGHBOUR;
    if (Has(lead, effect)) got |= LEAD;
    if (Has(obstacle, effect)) got |= OBSTACLE;
    if (Has(broken, effect)) got |= BROKEN;
    if (Has(inactive, effect)) got |= INACTIVE;
    return got;
  }

  // Struck rows: every candidate struck in turn by a projectile of its own.
  unsigned ReachedWhenStruck(const MemberCase& c, bool seeCamo = false, bool movementOnly = false) {
    unsigned got = 0;
    const std::pair<LevelEntity*, unsigned> candidates[] = {
        {&struck, STRUCK}, {&lead, LEAD}, {&obstacle, OBSTACLE}, {&inactive, INACTIVE}, {&broken, BROKEN}};
    for (const auto& [target, bit] : candidates) {
      Run(c, target, {0.0f, 0.0f}, {0.0f, 0.0f}, seeCamo, movementOnly);
      if (Has(*target, c.effect)) got |= bit;
    }
    EXPECT_FALSE(Has(neighbour, c.effect)) << "a struck member reaches only the struck entity";
    return got;
  }

  static constexpr Vector2 kProjectileSpot{300.0f, 300.0f};
  static constexpr Vector2 kFireTargetSpot{-300.0f, 300.0f};

  Pomble& struck;
  Pomble& neighbour;
  Pomble& lead;
  Pomble& inactive;
  Obstacle& obstacle;
  Obstacle& broken;
  Pomble& atProjectile;
  Pomble& atFireTarget;
};

TEST_P(StatusTargetsTest, ReachesTheTargetsItsTestsAllow) {
  const MemberCase& c = GetParam();
  if (c.hook == Hook::Struck) {
    EXPECT_EQ(ReachedWhenStruck(c), c.reaches);
  } else {
    Run(c, &struck, {0.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_EQ(Reached(c.effect), c.reaches);
  }
  EXPECT_FALSE(Has(atProjectile, c.effect) || Has(atFireTarget, c.effect)) << "nothing beyond the radius";
}

// The rows of one kind of member, for the tests that only concern those.
class StatusAreaTest : public StatusTargetsTest {};
class StatusAreaHitTest : public StatusTargetsTest {};
class StatusHitTest : public StatusTargetsTest {};

std::vector<MemberCase> Rows(bool (*keep)(const MemberCase&)) {
  std::vector<MemberCase> rows;
  for (const MemberCase& c : kMembers) {
    if (keep(c)) rows.push_back(c);
  }
  return rows;
}

TEST_P(StatusAreaTest, CentresItsAreaWhereItsRowSays) {
  const MemberCase& c = GetParam();
  // The projectile, the struck pomble and the fire target are far apart now.
  Run(c, &struck, kProjectileSpot, kFireTargetSpot);
  EXPECT_EQ(Has(atProjectile, c.effect), c.centre == Centre::Projectile);
  EXPECT_EQ(Has(neighbour, c.effect), c.centre == Centre::Struck);
  EXPECT_EQ(Has(atFireTarget, c.effect), c.centre == Centre::FireTarget);
}

TEST_P(StatusAreaHitTest, AHitWithoutAnEntityCentresOnTheProjectile) {
  const MemberCase& c = GetParam();
  Run(c, nullptr, kProjectileSpot, kFireTargetSpot);
  EXPECT_TRUE(Has(atProjectile, c.effect));
  EXPECT_FALSE(Has(neighbour, c.effect));
}

TEST_P(StatusHitTest, MovementOnlyHitsApplyNothing) {
  const MemberCase& c = GetParam();
  if (c.hook == Hook::Struck) {
    EXPECT_EQ(ReachedWhenStruck(c, false, true), 0u);
  } else {
    Run(c, &struck, {0.0f, 0.0f}, {0.0f, 0.0f}, false, true);
    EXPECT_EQ(Reached(c.effect), 0u);
  }
}

TEST_P(StatusTargetsTest, CamouflagedPomblesNeedCamoVision) {
  const MemberCase& c = GetParam();
  level.camoTimer = 5.5f;  // every camouflaged pomble of the board is hidden now
  ASSERT_TRUE(struck.IsHidden());
  const unsigned blind = c.hook == Hook::Struck ? ReachedWhenStruck(c) : (Run(c, &struck, {}, {}), Reached(c.effect));
  EXPECT_EQ(blind, c.reaches & OBSTACLE) << "only the obstacle, which never hides";
  const unsigned seeing =
      c.hook == Hook::Struck ? ReachedWhenStruck(c, true) : (Run(c, &struck, {}, {}, true), Reached(c.effect));
  EXPECT_EQ(seeing, c.reaches);
}

TEST_P(StatusTargetsTest, AModelOfAnotherClassLeavesTheBehaviourInert) {
  const MemberCase& c = GetParam();
  const ModelPtr own = c.make();
  const auto other = std::make_shared<DamagePombleOnHitModel>();
  auto l = Loadout(other);
  Projectile& p = Launch(l, {0.0f, 0.0f}, {0.0f, -1.0f});
  std::unique_ptr<MBBehaviour> b = own->CreateBehaviour();
  b->Init(&level, &p, other.get());
  b->Fire({0.0f, -1.0f}, {0.0f, 0.0f}, nullptr);
  EXPECT_TRUE(b->CanHitEntity(&struck));
  b->OnHitEntity(&struck, false);
  b->Process(1.0f);
  b->Expire();
  EXPECT_EQ(Reached(c.effect), 0u);
  EXPECT_TRUE(p.Active());
}

std::string RowName(const ::testing::TestParamInfo<MemberCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Members, StatusTargetsTest, ::testing::ValuesIn(kMembers), RowName);
INSTANTIATE_TEST_SUITE_P(Areas, StatusAreaTest,
                         ::testing::ValuesIn(Rows([](const MemberCase& c) { return c.centre != Centre::None; })),
                         RowName);
INSTANTIATE_TEST_SUITE_P(AreaHits, StatusAreaHitTest,
                         ::testing::ValuesIn(Rows([](const MemberCase& c) { return c.hook == Hook::AreaHit; })),
                         RowName);
INSTANTIATE_TEST_SUITE_P(Hits, StatusHitTest, ::testing::ValuesIn(Rows([](const MemberCase& c) {
                           return c.hook == Hook::Struck || c.hook == Hook::AreaHit;
                         })),
                         RowName);

}  // namespace
}  // namespace Quorbit::behaviourtest
