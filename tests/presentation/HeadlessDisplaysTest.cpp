/*
 * Runs the display layer with nothing drawn: a factory hands out plain views that store a few
 * values in memory, and the tests read those values back through the view's own getters. The
 * factory and its views can also record calls as text, switched on by the factory's constructor
 * argument. Recording is split: creation calls land in the factory's log, while calls on a view
 * land in that view's own log.
 */
#include <gtest/gtest.h>

#include "src/presentation/FakeDisplayFactory.h"
#include "src/presentation/FakeDisplays.h"

namespace Quorbit {
namespace {

TEST(HeadlessDisplays, ViewsKeepWhatTheSimulationReadsBack) {
  FakeDisplayFactory factory;
  auto view = factory.CreatePombleDisplay();
  EXPECT_FALSE(view->Active());
  // A fresh view reports the all-zero quaternion, not identity, whose w is 1; code that reads the
  // rotation before any SetRotation gets no valid turn.
  const engine::Quaternion r = view->Rotation();
  EXPECT_TRUE(r.x == 0.0f && r.y == 0.0f && r.z == 0.0f && r.w == 0.0f);
  EXPECT_FLOAT_EQ(view->Depth(), 0.0f);
  EXPECT_FLOAT_EQ(view->Radius(), 0.0f);

  view->SetActive(true);
  view->SetPosition({3.0f, 4.0f});
  view->SetDepth(0.25f);
  view->SetRadius(42.0f);
  view->SetRotation(engine::Quaternion::identity());
  view->SetScale(7.0f);  // nothing keeps the scale
  EXPECT_TRUE(view->Active());
  EXPECT_EQ(view->Position(), engine::Vector2(3.0f, 4.0f));
  EXPECT_FLOAT_EQ(view->Depth(), 0.25f);
  EXPECT_FLOAT_EQ(view->Radius(), 42.0f);
  EXPECT_FLOAT_EQ(view->Rotation().w, 1.0f);
  EXPECT_EQ(view->Position(), engine::Vector2(3.0f, 4.0f));
}

TEST(HeadlessDisplays, ProjectileMarkersLieAtTheViewItself) {
  FakeDisplayFactory factory;
  auto view = factory.CreateProjectileDisplay();
  view->Init(ObjectTemplate{}, 50.0f, ObjectTemplate{}, "");
  view->SetPosition({10.0f, -20.0f});
  // Marker keys make no difference: a named key and the empty one alike give the view's own
  // position.
  for (const char* key : {"EjectMarker", "EjectMarkerLeft", ""}) {
    EXPECT_EQ(view->GetEjectMarker(key), engine::Vector2(10.0f, -20.0f)) << key;
  }
}

TEST(HeadlessDisplays, FactoryCreatesPlainViewsAndKeepsNothing) {
  FakeDisplayFactory factory;
  EXPECT_TRUE(factory.IsHeadless());
  auto doze = factory.CreateDozeDisplay();
  EXPECT_FALSE(doze->IsDoze());
  factory.ReleasePombleDisplay(doze);
  // doze still owns the released view, so its address cannot be reused by a new allocation and the
  // inequality proves a different object.
  EXPECT_NE(factory.CreatePombleDisplay(), doze);  // nothing is pooled
  EXPECT_NE(factory.CreatePowerup(ObjectTemplate{}), nullptr);
  EXPECT_NE(factory.CreateObstacleDisplay(ObjectTemplate{}), nullptr);
  EXPECT_FALSE(factory.GetNewLine(1.0f, ObjectTemplate{}));
  for (int layer = -1; layer <= 5; ++layer) {
    EXPECT_FLOAT_EQ(factory.GetLayerDepth(static_cast<DisplayLayer>(layer)), 0.0f);
  }
  const auto load = factory.LoadPrefabAsync("CollectedPomblePrefab");
  // Result is read below, so completion is asserted first; the load finishes at once, with an
  // empty prefab.
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  EXPECT_FALSE(load.Result());
}

TEST(HeadlessDisplays, RecordingIsOptIn) {
  FakeDisplayFactory quiet;
  EXPECT_EQ(quiet.Log(), nullptr);
  // The factory returns the display interface, so the cast is needed to reach Log.
  auto quietView = std::dynamic_pointer_cast<FakePombleDisplay>(quiet.CreatePombleDisplay());
  EXPECT_EQ(quietView->Log(), nullptr);
  quietView->SetGlueActive(true, false, true);  // and costs nothing

  FakeDisplayFactory recording(true);
  auto view = std::dynamic_pointer_cast<FakePombleDisplay>(recording.CreatePombleDisplay());
  auto other = std::dynamic_pointer_cast<FakePombleDisplay>(recording.CreatePombleDisplay());
  view->SetGlueActive(true, false, true);
  view->SetSprite(&recording, PombleType::Ceramic, false, true, false, true, 3);
  view->SetPosition({1.5f, -2.0f});
  recording.CreatePopEffect("ShieldEffect", PombleType::Red, {0.0f, 10.0f}, 0.0f, 0.0f, 0.1f, true);
  recording.CreateEffect(ObjectTemplate{}, {1.0f, 2.0f}, 0.5f, 0.0f, 3.0f, false);
  EXPECT_EQ(view->Log()->Last("SetGlueActive"), "true, false, true");
  // The enum is logged as its number, Ceramic as 4, and the factory passed as first argument is
  // left out of the text.
  EXPECT_EQ(view->Log()->Last("SetSprite"), "4, false, true, false, true, 3");
  EXPECT_EQ(view->Log()->Last("SetPosition"), "(1.5, -2)");
  EXPECT_EQ(other->Log()->Calls().size(), 0u);  // each view has its own log
  EXPECT_EQ(recording.Log()->All("CreatePombleDisplay").size(), 2u);
  EXPECT_EQ(recording.Log()->Last("CreatePopEffect"), "ShieldEffect, 15, (0, 10), 0, 0, 0.1, true");
  EXPECT_EQ(recording.Log()->Last("CreateEffect"), "none, (1, 2), 0.5, 0, 3, false");
  // A call that was never made gives an empty optional, which differs from a call logged with
  // empty text.
  EXPECT_FALSE(recording.Log()->Last("GetNewLine").has_value());
}

}  // namespace
}  // namespace Quorbit
