// The level's projectile pool: a projectile that left play and is handed out again for the same
// loadout flies exactly as a new one would, with nothing of its last flight left in it, its
// behaviours or its view, and nothing in play still reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "behaviours/BehaviourFixture.h"
#include "src/behaviours/movement/MovementBehaviours.h"
#include "src/presentation/FakeDisplayFactory.h"

namespace Quorbit::behaviourtest {
namespace {

using engine::Vector2;

// State kept only by construction, as many behaviours keep theirs: the projectile expires on the
// twelfth time it is processed (the fourth level step).
class PoolCountedSteps final : public MBBehaviour {
 public:
  void Init(Level*, Entity* projectile, const IBehaviourModel*) override { entity_ = projectile; }
  void Process(float) override {
    if (++steps_ == 12) entity_->Expire();
  }

 private:
  Entity* entity_ = nullptr;
  int steps_ = 0;
};
class PoolCountedStepsModel final : public BehaviourModel<PoolCountedSteps> {};

class ProjectilePoolTest : public BehaviourFixture {
 protected:
  // A factory that does not record, so the projectiles' views are pooled as well.
  ProjectilePoolTest() { level.SetDisplayFactory(std::make_shared<FakeDisplayFactory>()); }

  bool Live(const Projectile* p) const {
    auto holds = [p](const std::vector<std::unique_ptr<Projectile>>& list) {
      return std::any_of(list.begin(), list.end(), [p](const auto& q) { return q.get() == p; });
    };
    return holds(level.projectiles) || holds(level.newProjectiles) ||
           std::find(level.projectilesToExpire.begin(), level.projectilesToExpire.end(), p) !=
               level.projectilesToExpire.end();
  }

  // Fires one projectile of the loadout and steps the level until it has left play, noting what
  // it is after every step. Returns where it lived.
  const Projectile* Fly(const std::shared_ptr<ProjectileLoadout>& loadout, Vector2 from, Vector2 direction,
                        std::string& trace) {
    Projectile& p = Launch(loadout, from, direction, {0.0f, 0.0f}, 0, true);
    const Projectile* address = &p;
    std::ostringstream out;
    for (int step = 0; step < 600 && Live(address); ++step) {
      const Vector2 at = p.Position();
      const Vector2 v = p.Velocity();
      out << step << ' ' << at.x << ',' << at.y << ' ' << v.x << ',' << v.y << ' ' << p.Active() << p.HasBounced()
          << ' ' << p.currentPierce << ' ' << p.TimeAlive() << ' ' << p.expireTimer << ' '
          << p.display->Position().x << ',' << p.display->Position().y << '\n';
      level.ProcessProjectiles(1.0f / 60.0f);
    }
    trace = out.str();
    return address;
  }
};

TEST_F(ProjectilePoolTest, AReusedProjectileFliesAsANewOne) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<ProjectileLoadout>()> loadout;
    Vector2 from;
    Vector2 direction;
  };
  const Case cases[] = {
      // Lives spent at the bottom wall: a reused one must start with all of them.
      {"wall lives",
       [] {
         auto m = std::make_shared<::Quorbit::BounceOffWallModel>();
         m->lives = 2;
         m->expireOnBottom = true;
         return Loadout(m);
       },
       {0.0f, -700.0f}, {0.0f, -600.0f}},
      // A clock that runs out: a reused one must start at zero.
      {"expiry clock",
       [] {
         auto m = std::make_shared<::Quorbit::ExpireAfterSecondsModel>();
         m->duration = 0.4f;
         m->resetOnHitWall = true;
         auto l = Loadout(m);
         l->outroDelay = 0.1f;
         return l;
       },
       {500.0f, 0.0f}, {400.0f, 0.0f}},
      // Gravity that waits for a first bounce: a reused one has not bounced, and is pulled
      // only after the wall.
      {"gravity after a bounce",
       [] {
         auto g = std::make_shared<::Quorbit::AffectedByGravityModel>();
         g->multiplier = 1.0f;
         g->waitForFirstBounce = true;
         auto w = std::make_shared<::Quorbit::BounceOffWallModel>();
         w->lives = 1;
         w->expireOnBottom = true;
         return Loadout(g, w);
       },
       {550.0f, 0.0f}, {500.0f, 0.0f}},
      {"steps counted by construction", [] { return Loadout(std::make_shared<PoolCountedStepsModel>()); },
       {0.0f, 500.0f}, {100.0f, 0.0f}},
      // Pierce spent on a board entity: a reused one has all of it again.
      {"pierce",
       [] {
         auto b = std::make_shared<::Quorbit::BounceOffEntityModel>();
         b->bounceMultiplier = 1.0f;
         auto l = Loadout(b);
         l->pierce = 2;
         return l;
       },
       {0.0f, 300.0f}, {0.0f, -500.0f}},
  };
  AddDummy({0.0f, 0.0f});
  BuildGrid();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto loadout = c.loadout();
    std::string first;
    std::string again;
    // The pool may start with what the thread's last level left (of other loadouts).
    const std::size_t pooled = level.projectilePool.Size();
    const Projectile* used = Fly(loadout, c.from, c.direction, first);
    ASSERT_FALSE(Live(used));
    ASSERT_EQ(level.projectilePool.Size(), pooled + 1);
    const Projectile* reused = Fly(loadout, c.from, c.direction, again);
    EXPECT_EQ(reused, used) << "the pooled projectile was not the one handed out";
    EXPECT_EQ(again, first);
    EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 2);
    // Another loadout never gets a projectile pooled for this one.
    Projectile* other = level.CreateProjectile(Loadout(std::make_shared<::Quorbit::BounceOffWallModel>()), {0.0f, 0.0f, 0.0f},
                                               nullptr, 0);
    EXPECT_NE(other, used);
    level.ProcessProjectiles(0.0f);
    level.ClearShots();
    for (int i = 0; i < 5; ++i) level.ProcessProjectiles(1.0f / 60.0f);
    level.projectilePool.Clear();
  }
}

TEST_F(ProjectilePoolTest, AReusedProjectileKeepsNoSourceNamesOrParentOfItsLastUse) {
  auto wall = std::make_shared<::Quorbit::BounceOffWallModel>();
  wall->lives = 3;
  wall->expireOnBottom = true;
  auto loadout = Loadout(wall);
  Projectile& parent = Launch(Loadout(), {0.0f, 0.0f}, {0.0f, 0.0f});
  static const std::string from = "from";
  parent.SetSourceName(from, "Named");
  Projectile* child = level.CreateProjectile(loadout, {0.0f, 0.0f, 0.0f}, &parent, 3);
  level.ProcessProjectiles(0.0f);
  ASSERT_NE(child->SourceNameFor(from), nullptr);
  child->Fire({0.0f, -1.0f}, {0.0f, 0.0f}, nullptr);
  child->SetHasBounced(true);
  child->HitWall({0.0f, 1.0f});
  ASSERT_EQ(dynamic_cast<::Quorbit::BounceOffWall&>(*child->behaviours.at(0)).lives, 2);
  child->Expire();
  level.ProcessProjectiles(1.0f / 60.0f);
  ASSERT_FALSE(Live(child));

  Projectile* again = level.CreateProjectile(loadout, {0.0f, 0.0f, 0.0f}, nullptr, 0);
  ASSERT_EQ(again, child);
  EXPECT_EQ(again->SourceNameFor(from), nullptr);
  EXPECT_EQ(again->Parent(), level.rootEntity.get());
  EXPECT_EQ(again->Index(), 0);
  EXPECT_TRUE(again->Active());
  // Not fired yet: as a new behaviour, it has no lives until Fire gives it the model's.
  EXPECT_EQ(dynamic_cast<::Quorbit::BounceOffWall&>(*again->behaviours.at(0)).lives, 0);
  EXPECT_EQ(again->Velocity(), Vector2(0.0f, 0.0f));
  EXPECT_EQ(again->currentPierce, 100);
}

}  // namespace
}  // namespace Quorbit::behaviourtest
