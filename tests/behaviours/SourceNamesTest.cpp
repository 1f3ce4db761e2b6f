// Source names carried by projectiles: a name given to one projectile stays with it and with what
// it spawns, and never reaches other projectiles of the same loadout.
#include <gtest/gtest.h>

#include "behaviours/BehaviourFixture.h"
#include "src/behaviours/TargetRules.h"
#include "src/behaviours/damage/DamageBehaviours.h"

namespace Quorbit::behaviourtest {
namespace {

using SourceNames = BehaviourFixture;

TEST_F(SourceNames, NamedProjectileHitsUnderItsOwnNameAndItsSpawnKeepThatNameAfterItIsGone) {
  auto contact = std::make_shared<DamagePombleOnHitModel>();
  contact->damage = 1;
  contact->from = "loadout";
  auto loadout = Loadout(contact);
  Dummy& target = AddDummy({0.0f, 0.0f});
  BuildGrid();

  Projectile& named = Launch(loadout, {0.0f, 300.0f}, {0.0f, -1.0f});
  named.SetSourceName(contact->from, "Storm_Powerup_Contact_3");
  Projectile& plain = Launch(loadout, {0.0f, 300.0f}, {0.0f, -1.0f});
  named.HitEntity(&target);
  plain.HitEntity(&target);
  Projectile* child =
      level.CreateProjectile(loadout, engine::Vector3(0.0f, 300.0f, 0.0f), &named, 0);  // spawned by the named one
  ASSERT_NE(child, nullptr);
  named.Expire();
  // The named one leaves after its outro; its spawn loses it as a parent.
  for (int i = 0; i < 10 && child->Parent() != nullptr; ++i) level.ProcessProjectiles(0.1f);
  ASSERT_EQ(child->Parent(), nullptr);
  child->HitEntity(&target);
  ASSERT_EQ(target.calls.size(), 3u);
  EXPECT_EQ(target.calls[0].from, "Storm_Powerup_Contact_3");
  EXPECT_EQ(target.calls[1].from, "loadout");
  EXPECT_EQ(target.calls[2].from, "Storm_Powerup_Contact_3");
  EXPECT_EQ(contact->from, "loadout");
}

}  // namespace
}  // namespace Quorbit::behaviourtest
