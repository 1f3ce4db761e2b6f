// The projectile: walls, movement, hits and pierce, the hook order of its behaviours, the outro,
// and the safety expiry.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelTestSupport.h"
#include "level/ScriptedBehaviour.h"
#include "src/level/Projectile.h"

namespace Quorbit::leveltest {
namespace {

class ProjectileTest : public LevelFixture {
 protected:
  ProjectileTest() { HookLog().clear(); }

  std::shared_ptr<ScriptedModel> Model(const std::string& tag) {
    auto m = std::make_shared<ScriptedModel>();
    m->tag = tag;
    return m;
  }

  std::shared_ptr<ProjectileLoadout> Loadout(std::vector<std::shared_ptr<ScriptedModel>> models = {},
                                             std::int32_t pierce = 1, float radius = 10.0f) {
    auto l = std::make_shared<ProjectileLoadout>();
    l->id = "Test";
    l->pierce = pierce;
    l->radius = radius;
    for (auto& m : models) l->models.push_back(m);
    return l;
  }

  // Made, made live and fired, as a shot would be.
  Projectile& Launch(const std::shared_ptr<const ProjectileLoadout>& loadout, engine::Vector2 position,
                     engine::Vector2 velocity) {
    Projectile* p = level.CreateProjectile(loadout, engine::Vector3(position.x, position.y, 0.0f), nullptr, 0);
    EXPECT_NE(p, nullptr);
    level.ProcessProjectiles(0.0f);  // joins the live list
    p->Fire(velocity, engine::Vector2(0.0f, 0.0f), nullptr);
    HookLog().clear();
    ViewLog(p->Display()).Clear();
    return *p;
  }

  std::size_t Triggers(const Projectile& p, const std::string& name) {
    std::size_t n = 0;
    for (const auto& args : ViewLog(p.Display()).All("TriggerAnimation")) n += args == name ? 1 : 0;
    return n;
  }

  std::vector<std::string> Hooks(const std::string& prefix = "") {
    std::vector<std::string> out;
    for (const auto& h : HookLog()) {
      if (prefix.empty() || h.find(prefix) != std::string::npos) out.push_back(h);
    }
    return out;
  }
};

TEST_F(ProjectileTest, WallsAreMetOnlyBeyondTheEdgeWhileMovingOutwards) {
  struct Case {
    engine::Vector2 position;
    engine::Vector2 velocity;
    std::optional<std::string> wall;
  };
  const Case cases[] = {
      {{600.0f, 0.0f}, {1.0f, 0.0f}, std::nullopt},
      {{600.1f, 0.0f}, {1.0f, 0.0f}, "(-1,0)"},
      {{600.1f, 0.0f}, {-1.0f, 0.0f}, std::nullopt},
      {{-600.1f, 0.0f}, {-1.0f, 0.0f}, "(1,0)"},
      {{0.0f, 800.1f}, {0.0f, 1.0f}, "(0,-1)"},
      {{0.0f, -800.0f}, {0.0f, -1.0f}, std::nullopt},
      {{0.0f, -800.1f}, {0.0f, -1.0f}, "(0,1)"},
  };
  for (const Case& c : cases) {
    Projectile& p = Launch(Loadout({Model("A")}, 5, 1.0f), c.position, c.velocity);
    p.SetHasBounced(false);
    p.Process(0.0f);  // no movement: the position stays exactly where it was put
    const auto walls = Hooks("OnHitWall");
    if (c.wall) {
      ASSERT_EQ(walls.size(), 1u) << c.position.x << "," << c.position.y;
      EXPECT_EQ(walls[0], "A:OnHitWall " + *c.wall);
      EXPECT_EQ(Triggers(p, "Bounce"), 1u);
      EXPECT_TRUE(p.HasBounced());
    } else {
      EXPECT_TRUE(walls.empty()) << c.position.x << "," << c.position.y;
      EXPECT_FALSE(p.HasBounced());
    }
  }
}

TEST_F(ProjectileTest, ARefusedWallIsAskedAgainEverySubStepWithoutABounce) {
  auto refuse = Model("A");
  refuse->refuseWalls = true;
  Projectile& p = Launch(Loadout({refuse}, 5, 1.0f), {700.0f, 0.0f}, {10.0f, 0.0f});
  p.Process(0.01f);
  p.Process(0.01f);
  EXPECT_EQ(Hooks("CanHitWall").size(), 2u);
  EXPECT_TRUE(Hooks("OnHitWall").empty());
  EXPECT_EQ(Triggers(p, "Bounce"), 0u);
}

TEST_F(ProjectileTest, MovesAtThirteenTenthsOfItsVelocityAndHalfThatInTheOutro) {
  auto l = Loadout({}, 5);
  l->moveOnOutro = true;
  l->outroDelay = 1.0f;
  Projectile& p = Launch(l, {0.0f, 0.0f}, {0.0f, -100.0f});
  p.Process(0.01f);
  EXPECT_NEAR(p.Position().y, -1.3f, 1e-5f);
  p.Expire();
  p.Process(0.01f);
  EXPECT_NEAR(p.Position().y, -1.95f, 1e-5f);
}

TEST_F(ProjectileTest, PierceDecidesWhenHitsEndTheFlight) {
  // Zero pierce: gone on the first sub-step, before moving.
  Projectile& zero = Launch(Loadout({Model("Z")}, 0), {0.0f, 0.0f}, {0.0f, -100.0f});
  zero.Process(0.01f);
  EXPECT_FALSE(zero.Active());
  EXPECT_EQ(zero.Position().y, 0.0f);

  // Negative pierce survives the start-of-step test and ends at its first damaging hit.
  AddPomble(PombleType::Red, {0.0f, -200.0f});
  RebuildGrid();
  Projectile& negative = Launch(Loadout({Model("N")}, -2, 10.0f), {0.0f, 0.0f}, {0.0f, -100.0f});
  negative.Process(0.01f);
  EXPECT_TRUE(negative.Active());
  negative.SetPosition({0.0f, -195.0f});
  negative.Process(0.0f);
  EXPECT_FALSE(negative.Active());

  // Pierce 1 against a pomble: every hit hook, then the expiry, and the hit still counts as a bounce.
  Projectile& one = Launch(Loadout({Model("P")}, 1, 10.0f), {0.0f, -195.0f}, {0.0f, -100.0f});
  one.SetHasBounced(false);
  one.Process(0.0f);
  EXPECT_EQ(Hooks("P:"), (std::vector<std::string>{"P:CanHitEntity", "P:CheckHitType", "P:OnHitEntity 0 hit",
                                                    "P:Expire"}));
  EXPECT_EQ(Triggers(one, "Leave"), 1u);
  EXPECT_TRUE(one.HasBounced());
}

TEST_F(ProjectileTest, MovementOnlyHitsReachEveryBehaviourAndCostNoPierce) {
  Obstacle& wall = AddObstacle(0, {0.0f, -100.0f});  // health 0: not targetable
  AddPomble(PombleType::Red, {300.0f, -100.0f});
  RebuildGrid();

  Projectile& p = Launch(Loadout({Model("A"), Model("B")}, 1, 10.0f), {0.0f, -95.0f}, {0.0f, -10.0f});
  p.Process(0.0f);
  EXPECT_TRUE(p.Active());
  EXPECT_EQ(p.currentPierce, 1);
  EXPECT_EQ(Hooks("OnHitEntity"), (std::vector<std::string>{"A:OnHitEntity " + std::to_string(wall.ID()) + " move",
                                                             "B:OnHitEntity " + std::to_string(wall.ID()) + " move"}));

  // One behaviour's CheckHitType makes a pomble hit movement only for all of them; all are asked.
  auto a = Model("A");
  a->movementOnly = true;
  Projectile& q = Launch(Loadout({a, Model("B")}, 1, 10.0f), {300.0f, -95.0f}, {0.0f, -10.0f});
  q.Process(0.0f);
  EXPECT_EQ(Hooks("CheckHitType").size(), 2u);
  EXPECT_EQ(Hooks("OnHitEntity"), (std::vector<std::string>{"A:OnHitEntity 1 move", "B:OnHitEntity 1 move"}));
  EXPECT_EQ(q.currentPierce, 1);
}

TEST_F(ProjectileTest, HitsGoNearestFirstAndSkipWhatTheShotMovesAwayFrom) {
  Pomble& far = AddPomble(PombleType::Red, {0.0f, -130.0f});
  Pomble& near = AddPomble(PombleType::Red, {0.0f, -110.0f});
  Pomble& behind = AddPomble(PombleType::Red, {0.0f, -90.0f});
  RebuildGrid();
  // Moving down from -100: "behind" (above) is left behind; the two below are hit nearest first.
  Projectile& p = Launch(Loadout({Model("A")}, 5, 40.0f), {0.0f, -100.0f}, {0.0f, -10.0f});
  p.Process(0.0f);
  EXPECT_EQ(Hooks("OnHitEntity"), (std::vector<std::string>{"A:OnHitEntity " + std::to_string(near.ID()) + " hit",
                                                             "A:OnHitEntity " + std::to_string(far.ID()) + " hit"}));
  (void)behind;

  // A projectile that does not move hits everything in reach, every sub-step.
  auto still = Loadout({Model("S")}, 99, 40.0f);
  still->moves = false;
  Projectile& q = Launch(still, {0.0f, -100.0f}, {0.0f, -10.0f});
  q.Process(0.0f);
  q.Process(0.0f);
  EXPECT_EQ(Hooks("S:OnHitEntity").size(), 6u);
}

TEST_F(ProjectileTest, HookCombinationRules) {
  AddPomble(PombleType::Red, {0.0f, -100.0f});
  RebuildGrid();

  // A refuses the entity: B is never asked, nothing is hit.
  auto a = Model("A");
  a->refuseEntities = true;
  Projectile& p = Launch(Loadout({a, Model("B")}, 1, 10.0f), {0.0f, -95.0f}, {0.0f, -10.0f});
  p.Process(0.0f);
  EXPECT_EQ(Hooks("CanHitEntity"), (std::vector<std::string>{"A:CanHitEntity"}));
  EXPECT_TRUE(Hooks("OnHitEntity").empty());

  // The first target answer in loadout order wins, and every behaviour is fired with it.
  Pomble& target = *level.rederer[0];
  auto first = Model("A");
  first->target = &target;
  first->targetPos = engine::Vector2(5.0f, 6.0f);
  auto second = Model("B");
  second->targetPos = engine::Vector2(7.0f, 8.0f);
  Projectile* q = level.CreateProjectile(Loadout({first, second}), engine::Vector3(0, 0, 0), nullptr, 0);
  HookLog().clear();
  q->Fire({1.0f, 2.0f}, {3.0f, 4.0f}, nullptr);
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"A:GetNewTargetPos", "A:GetNewTarget", "A:Fire (1,2) (5,6) target",
                                                 "B:Fire (1,2) (5,6) target"}));

  // Fire passes its own direction to every behaviour even after one changed the velocity; the
  // view is pointed along the velocity they left.
  auto turn = Model("A");
  turn->setVelocityOnFire = engine::Vector2(0.0f, 5.0f);
  Projectile* r = level.CreateProjectile(Loadout({turn, Model("B")}), engine::Vector3(0, 0, 0), nullptr, 0);
  HookLog().clear();
  r->Fire({1.0f, 0.0f}, {3.0f, 4.0f}, nullptr);
  EXPECT_EQ(Hooks("Fire"), (std::vector<std::string>{"A:Fire (1,0) (3,4) none", "B:Fire (1,0) (3,4) none"}));
  EXPECT_EQ(ViewLog(r->Display()).Last("SetDirection"), "(0, 1)");

  // A behaviour that expires the projectile in Process: later ones get no Process, all got Expire.
  auto stop = Model("A");
  stop->expireInProcess = true;
  Projectile& s = Launch(Loadout({stop, Model("B")}, 1, 1.0f), {300.0f, 300.0f}, {0.0f, -10.0f});
  s.Process(0.01f);
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"A:Process", "A:Expire", "B:Expire"}));
}

TEST_F(ProjectileTest, AnExpiryDuringAHitStillReachesEveryBehaviourAndCostsNoPierce) {
  AddPomble(PombleType::Red, {0.0f, -100.0f});
  RebuildGrid();
  auto a = Model("A");
  a->expireOnHit = true;
  Projectile& p = Launch(Loadout({a, Model("B")}, 3, 10.0f), {0.0f, -95.0f}, {0.0f, -10.0f});
  p.SetHasBounced(false);
  p.Process(0.0f);
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"A:CanHitEntity", "B:CanHitEntity", "A:CheckHitType",
                                                 "B:CheckHitType", "A:OnHitEntity 0 hit", "A:Expire", "B:Expire",
                                                 "B:OnHitEntity 0 hit"}));
  EXPECT_EQ(p.currentPierce, 3);
  EXPECT_FALSE(p.HasBounced());
}

TEST_F(ProjectileTest, ProjectilesSpawnedDuringTheStepWaitForTheNextOne) {
  AddPomble(PombleType::Red, {0.0f, -100.0f});
  RebuildGrid();
  auto child = Loadout({Model("C")}, 5, 1.0f);
  auto parent = Model("P");
  parent->spawn = child;
  Projectile* p = level.CreateProjectile(Loadout({parent}, 1, 10.0f), engine::Vector3(0, -95, 0), nullptr, 0);
  level.ProcessProjectiles(0.0f);
  p->Fire({0.0f, -1.0f}, {0.0f, 0.0f}, nullptr);
  HookLog().clear();
  level.ProcessProjectiles(0.03f);  // the hit in the first sub-step spawns the child
  EXPECT_TRUE(Hooks("C:Process").empty());
  // The child joined after the step; the parent (pierce 1) hit, expired and was removed, and the
  // child no longer names it as its parent.
  ASSERT_EQ(level.projectiles.size(), 1u);
  Projectile& c = *level.projectiles.back();
  EXPECT_NE(&c, p);
  EXPECT_EQ(c.Parent(), nullptr);
  EXPECT_EQ(c.Root(), level.rootEntity.get());  // the parent's own root
  EXPECT_NEAR(c.Position().y, -95.0f, 0.05f);
  level.ProcessProjectiles(0.03f);
  EXPECT_EQ(Hooks("C:Process").size(), 3u);
}

TEST_F(ProjectileTest, ExpiriesFromInsideTheStepRunEachHookOnce) {
  // One projectile's behaviour clears every shot while the level walks its projectiles; another's
  // Expire hook expires its own projectile again.
  auto clear = Model("C");
  clear->clearShotsInProcess = true;
  auto again = Model("E");
  again->expireAgainInExpire = true;
  Projectile* a = level.CreateProjectile(Loadout({clear}, 5, 1.0f), {-300.0f, 0.0f, 0.0f}, nullptr, 0);
  Projectile* b = level.CreateProjectile(Loadout({again, Model("F")}, 5, 1.0f), {300.0f, 0.0f, 0.0f}, nullptr, 0);
  level.ProcessProjectiles(0.0f);  // both join together
  a->Fire({0.0f, -1.0f}, {0.0f, 0.0f}, nullptr);
  b->Fire({0.0f, -1.0f}, {0.0f, 0.0f}, nullptr);
  HookLog().clear();
  level.ProcessProjectiles(0.03f);
  EXPECT_EQ(Hooks("Expire"), (std::vector<std::string>{"C:Expire", "E:Expire", "F:Expire"}));
  EXPECT_EQ(Hooks("Deleted").size(), 3u);
  EXPECT_TRUE(level.projectiles.empty());
}

TEST_F(ProjectileTest, BehavioursSeeTheEntityDefaultsDuringInit) {
  Projectile* p = level.CreateProjectile(Loadout({Model("A")}, 1, 42.0f), engine::Vector3(0, 0, 0), nullptr, 3);
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"A:Init r=0"}));
  EXPECT_EQ(p->Radius(), 42.0f);
  EXPECT_EQ(p->Index(), 3);
  EXPECT_EQ(p->Parent(), level.rootEntity.get());
  EXPECT_EQ(p->Root(), level.rootEntity.get());
  EXPECT_EQ(level.newProjectiles.size(), 1u);
  EXPECT_TRUE(level.projectiles.empty());
}

TEST_F(ProjectileTest, PreHitIsAnnouncedAtMostOncePerSubStep) {
  AddPomble(PombleType::Red, {0.0f, -150.0f});
  AddPomble(PombleType::Red, {20.0f, -150.0f});
  AddPomble(PombleType::Red, {0.0f, 100.0f});  // behind the shot: not announced
  RebuildGrid();
  auto l = Loadout({Model("A")}, 5, 5.0f);
  l->preCheckHits = true;
  l->preCheckRadius = 100.0f;
  Projectile& p = Launch(l, {0.0f, -60.0f}, {0.0f, -10.0f});
  p.Process(0.0f);
  EXPECT_EQ(ViewLog(p.Display()).Count("SetTrigger"), 1u);
  EXPECT_EQ(ViewLog(p.Display()).Last("SetTrigger"), "PreHit");
  EXPECT_TRUE(Hooks("OnHitEntity").empty());

  // Refused by the behaviours: no announcement.
  auto refuse = Model("R");
  refuse->refuseEntities = true;
  auto r = Loadout({refuse}, 5, 5.0f);
  r->preCheckHits = true;
  r->preCheckRadius = 100.0f;
  Projectile& q = Launch(r, {0.0f, -60.0f}, {0.0f, -10.0f});
  q.Process(0.0f);
  EXPECT_EQ(ViewLog(q.Display()).Count("SetTrigger"), 0u);
}

TEST_F(ProjectileTest, TheOutroDeletesOnceAfterItsDelay) {
  struct Case {
    float outroDelay;
    int subStepsUntilDeleted;
  };
  for (const Case c : {Case{0.0f, 1}, Case{0.5f, 6}}) {
    auto l = Loadout({Model("A")}, 5);
    l->outroDelay = c.outroDelay;
    Projectile& p = Launch(l, {0.0f, 0.0f}, {0.0f, -10.0f});
    auto view = level.projectiles.back()->display;
    p.Expire();
    p.Expire();  // a second expiry calls no hook
    EXPECT_EQ(Hooks("Expire").size(), 1u);
    int steps = 0;
    while (Hooks("Deleted").empty() && steps < 100) {
      p.Process(0.1f);
      ++steps;
    }
    EXPECT_EQ(steps, c.subStepsUntilDeleted) << c.outroDelay;
    EXPECT_EQ(ViewLog(view.get()).Count("Destroy"), 1u);
    ASSERT_EQ(level.projectilesToExpire.size(), 1u);
    for (int i = 0; i < 5; ++i) p.Process(0.1f);
    EXPECT_EQ(Hooks("Deleted").size(), 1u);
    EXPECT_EQ(level.projectilesToExpire.size(), 1u);
    level.ProcessProjectiles(0.0f);
    EXPECT_TRUE(level.projectiles.empty());
    HookLog().clear();
  }
}

TEST_F(ProjectileTest, ExpireProjectileIgnoresWhatIsNotLiveOrAlreadyNoted) {
  Projectile* waiting = level.CreateProjectile(Loadout(), engine::Vector3(0, 0, 0), nullptr, 0);
  level.ExpireProjectile(waiting);  // still in newProjectiles
  EXPECT_TRUE(level.projectilesToExpire.empty());
  level.ProcessProjectiles(0.0f);
  level.ExpireProjectile(waiting);
  level.ExpireProjectile(waiting);
  EXPECT_EQ(level.projectilesToExpire.size(), 1u);
}

TEST_F(ProjectileTest, SafetyExpiryEndsShotsThatWouldNeverComeBack) {
  struct Case {
    engine::Vector2 position;
    engine::Vector2 velocity;
    bool expires;
  };
  const Case cases[] = {
      {{1000.1f, 0.0f}, {1.0f, 0.0f}, true},    // beyond 400 outside, moving away
      {{1000.0f, 0.0f}, {1.0f, 0.0f}, false},   // exactly 400 outside
      {{1000.1f, 0.0f}, {-1.0f, 0.0f}, false},  // coming back
      {{0.0f, -1200.1f}, {0.0f, -1.0f}, true},
      {{0.0f, 1200.1f}, {0.0f, 1.0f}, true},
      {{-1000.1f, 0.0f}, {-1.0f, 0.0f}, true},
  };
  for (const Case& c : cases) {
    auto refuse = Model("A");
    refuse->refuseWalls = true;  // no behaviour ever brings it back
    Projectile& p = Launch(Loadout({refuse}, 5), c.position, c.velocity);
    p.Process(0.0f);
    EXPECT_EQ(!p.Active(), c.expires) << c.position.x << "," << c.position.y;
  }

  // Thirty seconds of flight end any shot, even one circling inside the board.
  auto l = Loadout({}, 5);
  l->moves = false;
  Projectile& p = Launch(l, {0.0f, 0.0f}, {0.0f, 0.0f});
  for (int i = 0; i < 2999; ++i) p.Process(0.01f);
  EXPECT_TRUE(p.Active());
  for (int i = 0; i < 5; ++i) p.Process(0.01f);
  EXPECT_FALSE(p.Active());
}

}  // namespace
}  // namespace Quorbit::leveltest
