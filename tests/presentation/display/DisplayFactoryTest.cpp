// The scene display factory: layer depths, the pomble-view pool, template loads and teardown.
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorParameter.h"
#include "src/presentation/display/ViewHandles.h"
#include "tests/presentation/display/DisplayTestSupport.h"

using namespace Quorbit;
using display_test::DisplayTest;

// Drives the fixture's factory directly and judges it by handle identity, container child counts
// and the asset store's reference counts. Loads are made deterministic with HoldCompletions: while
// it is on, a requested load stays pending, so a test can make a second request or destroy the
// factory in between. Turning it off and pumping frames then lets the loads land. Tests that
// destroy the root pump once before looking at the result, so that the teardown has run.
TEST_F(DisplayTest, LayerDepthsComeFromTheConfigurationAndUnknownLayersArePombleDepth) {
  // Layers 0 to 4 have five different depths, so mixing up two of them fails. 7 and -1 lie outside
  // the configured layers and must give layer 0's depth, 1.
  const struct {
    int layer;
    float depth;
  } cases[] = {{0, 1.0f}, {1, -2.0f}, {2, -1.0f}, {3, 3.0f}, {4, 2.0f}, {7, 1.0f}, {-1, 1.0f}};
  for (const auto& c : cases)
    EXPECT_EQ(factory->GetLayerDepth(static_cast<DisplayLayer>(c.layer)), c.depth) << "layer " << c.layer;
  EXPECT_FALSE(factory->IsHeadless());
}

TEST_F(DisplayTest, ReleasedPombleViewsComeBackLastFirstAndUnchanged) {
  auto a = factory->CreatePombleDisplay(), b = factory->CreatePombleDisplay(), c = factory->CreatePombleDisplay();
  ASSERT_TRUE(a && b && c);
  a->SetPosition({1, 0});
  a->SetActive(false);
  // Released in the order a, b, c, so the pool hands back c first and a last.
  for (const auto& v : {a, b, c}) factory->ReleasePombleDisplay(v);
  EXPECT_EQ(factory->CreatePombleDisplay(), c);
  EXPECT_EQ(factory->CreatePombleDisplay(), b);
  auto again = factory->CreatePombleDisplay();
  EXPECT_EQ(again, a);
  EXPECT_FALSE(again->Active());  // released as it was: not hidden or reset by the pool
  EXPECT_EQ(again->Position(), engine::Vector2(1, 0));
  // Still three children after six creations: the last three reused the pooled objects, which stay
  // in the container while released.
  EXPECT_EQ(factory->pombleContainer->childCount(), 3);
}

TEST_F(DisplayTest, DozeViewsAreDestroyedOnReleaseAndAlwaysNew) {
  auto doze = factory->CreateDozeDisplay();
  ASSERT_TRUE(doze && doze->IsDoze());
  doze->SetPosition({2, 3});
  factory->ReleasePombleDisplay(doze);
  Pump();
  EXPECT_EQ(factory->pombleContainer->childCount(), 0);
  EXPECT_EQ(factory->CachedPombleViews(), 0u);
  // The level may still hold the handle: it reads the last position and ignores writes.
  EXPECT_EQ(doze->Position(), engine::Vector2(2, 3));
  doze->SetPosition({5, 5});
  doze->SetTrigger("Hit");
  auto next = factory->CreateDozeDisplay();
  // The old handle is still held, so its address cannot have been reused and the inequality proves
  // a new one.
  EXPECT_NE(next, doze);
  EXPECT_EQ(factory->pombleContainer->childCount(), 1);
}

TEST_F(DisplayTest, TemplatesWithoutTheViewGiveNoViewButPowerupsGetOne) {
  // A bare object takes the place of the pomble template, so there is no view component to find on
  // its copies.
  factory->pomblePrefab = engine::GameObject::Create("Plain", templates->transform());
  factory->powerupContainer = Container("Powerups");
  EXPECT_EQ(factory->CreatePombleDisplay(), nullptr);
  EXPECT_EQ(factory->CreateObstacleDisplay(factory->pomblePrefab), nullptr);
  EXPECT_EQ(factory->CreatePowerup(nullptr), nullptr);
  auto powerup = factory->CreatePowerup(factory->pomblePrefab);
  ASSERT_NE(powerup, nullptr);
  powerup->SetPosition({4, 1});
  // Reads the scene object rather than the handle, to show that the write reached it.
  EXPECT_EQ(factory->powerupContainer->GetChild(0)->localPosition().x, 4.0f);
  auto projectile = factory->CreateProjectileDisplay();
  ASSERT_NE(projectile, nullptr);
  projectile->SetPosition({1, 2});
  // Init has not been called, so there is no look with a Barrel in it, and the marker falls back
  // to the projectile's own position.
  EXPECT_EQ(projectile->GetEjectMarker("Barrel"), engine::Vector2(1, 2));
  EXPECT_EQ(factory->projectileContainer->GetChild(0)->name(), "Projectile");
}

TEST_F(DisplayTest, ConcurrentLoadsOfOneAddressShareOneLoad) {
  engine::AssetStore::HoldCompletions(true);
  auto first = factory->LoadPrefabAsync("Box");
  auto second = factory->LoadPrefabAsync("Box");
  EXPECT_FALSE(first.IsCompleted());
  // Two requests, one reference: the second joined the load already in flight.
  EXPECT_EQ(engine::AssetStore::ReferenceCount("Box"), 1);
  engine::AssetStore::HoldCompletions(false);
  Pump(3);
  ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
  ASSERT_TRUE(first.Result());
  EXPECT_EQ(first.Result(), second.Result());
  // Once loaded the cache answers at once.
  auto third = factory->LoadPrefabAsync("Box");
  ASSERT_TRUE(third.IsCompleted());
  EXPECT_EQ(third.Result(), first.Result());
  // Three requests still hold one reference, so the factory has a single one to give back when it
  // is destroyed.
  EXPECT_EQ(engine::AssetStore::ReferenceCount("Box"), 1);
}

TEST_F(DisplayTest, DestroyingTheFactoryReleasesTemplatesAndEndsPendingLoadsWithNone) {
  auto loaded = factory->LoadPrefabAsync("Box");
  Pump(3);
  ASSERT_TRUE(loaded.IsCompleted());
  // Held from here on, so the next two loads are still pending when the root is destroyed.
  engine::AssetStore::HoldCompletions(true);
  auto late = factory->LoadPrefabAsync("Data/X.json-not-there");
  auto pending = factory->LoadPrefabAsync("Box2-missing");
  (void)late;
  auto view = factory->CreatePombleDisplay();
  factory->ReleasePombleDisplay(view);
  engine::Destroy(root);
  Pump();
  engine::AssetStore::HoldCompletions(false);
  Pump(3);
  EXPECT_EQ(engine::AssetStore::ReferenceCount("Box"), 0);
  ASSERT_TRUE(pending.IsCompleted());
  // The load ends normally but empty. Code waiting on it sees no exception and has to test the
  // result.
  EXPECT_FALSE(pending.IsFaulted());
  EXPECT_FALSE(pending.Result());
  // The pooled view went with the root; its handle stays safe to call.
  EXPECT_FALSE(dynamic_cast<ViewHandle&>(*view).Alive());
  view->SetActive(false);
}

TEST_F(DisplayTest, APopByAddressAfterTheFactoryWentShowsNothing) {
  engine::AssetStore::HoldCompletions(true);
  factory->CreatePopEffect("Box", PombleType::Red, {0, 0}, 0, 0, 1, false);
  // Nothing stands in while the load is pending, not even the default pop.
  EXPECT_EQ(factory->effects().ActiveCount(), 0u);
  engine::Destroy(root);
  Pump();
  engine::AssetStore::HoldCompletions(false);
  Pump(3);  // the continuation finds the factory gone and shows nothing
  EXPECT_EQ(engine::GameObject::Find("Box(Clone)"), nullptr);
  // The default pop is looked for as well, because a load that ends without a template must not
  // fall back to it once the factory is gone.
  EXPECT_EQ(engine::GameObject::Find("Pop(Clone)"), nullptr);
}

TEST_F(DisplayTest, APopWaitingWhenTheFactoryGoesShowsNothing) {
  // The pending load's waiter is settled during the teardown itself, with no template.
  engine::AssetStore::HoldCompletions(true);
  factory->CreatePopEffect("Box", PombleType::Red, {0, 0}, 0, 0, 1, false);
  engine::Destroy(root);
  Pump();
  // Checked while completions are still held, so only the teardown can have settled the waiter;
  // the check for Box comes after they are let go.
  EXPECT_EQ(engine::GameObject::Find("Pop(Clone)"), nullptr);
  engine::AssetStore::HoldCompletions(false);
  Pump(3);
  EXPECT_EQ(engine::GameObject::Find("Box(Clone)"), nullptr);
}

TEST_F(DisplayTest, APopByAddressShowsTheLoadedTemplateOrTheDefault) {
  // Requested first but shown second: the container's child order follows arrival, not request
  // order.
  factory->CreatePopEffect("Box", PombleType::Red, {1, 1}, 0, 0, 1, false);
  factory->CreatePopEffect("", PombleType::Red, {1, 1}, 0, 0, 1, false);
  Pump(3);
  ASSERT_EQ(factory->effectContainer->childCount(), 2);
  // The empty address resolves at once to the default; the store load lands a frame later.
  EXPECT_EQ(factory->effectContainer->GetChild(0)->name(), "Pop(Clone)");
  EXPECT_EQ(factory->effectContainer->GetChild(1)->name(), "Box(Clone)");
}
