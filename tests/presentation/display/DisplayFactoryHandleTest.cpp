// The level's handle on a scene's display factory: it forwards while the factory exists and is
// safe to call once the factory's object is gone.
#include <gtest/gtest.h>

#include "src/presentation/Line.h"
#include "src/presentation/display/DisplayFactoryHandle.h"
#include "tests/presentation/display/DisplayTestSupport.h"

using namespace Quorbit;
using display_test::DisplayTest;

TEST_F(DisplayTest, TheFactoryHandleForwardsAndIsSafeOnceTheFactoryIsGone) {
  DisplayFactoryHandle handle(factory);
  EXPECT_TRUE(handle.Alive());
  EXPECT_FALSE(handle.IsHeadless());
  EXPECT_FLOAT_EQ(handle.GetLayerDepth(DisplayLayer::Back), 3.0f);
  auto view = handle.CreatePombleDisplay();
  ASSERT_NE(view, nullptr);
  handle.ReleasePombleDisplay(view);
  EXPECT_EQ(factory->CachedPombleViews(), 1u);

  engine::Destroy(factory->gameObject());
  Pump();
  EXPECT_FALSE(handle.Alive());
  EXPECT_FALSE(handle.IsHeadless());
  EXPECT_EQ(handle.CreatePombleDisplay(), nullptr);
  EXPECT_EQ(handle.CreateDozeDisplay(), nullptr);
  EXPECT_EQ(handle.CreateProjectileDisplay(), nullptr);
  EXPECT_EQ(handle.CreatePowerup(ObjectTemplate(popTemplate)), nullptr);
  EXPECT_EQ(handle.CreateObstacleDisplay(ObjectTemplate(popTemplate)), nullptr);
  EXPECT_FALSE(handle.GetNewLine(1.0f, ObjectTemplate(popTemplate)));
  handle.CreateEffect(ObjectTemplate(popTemplate), {0.0f, 0.0f}, 0.0f, 0.0f, 0.0f, true);
  handle.CreatePopEffect("Pop", PombleType::Red, {0.0f, 0.0f}, 0.0f, 0.0f, 0.0f, true);
  handle.ReleasePombleDisplay(view);
  // Depths stay the last ones read; other layers are the pomble depth, as the factory answers.
  EXPECT_FLOAT_EQ(handle.GetLayerDepth(DisplayLayer::Back), 3.0f);
  EXPECT_FLOAT_EQ(handle.GetLayerDepth(DisplayLayer::Front), -2.0f);
  EXPECT_FLOAT_EQ(handle.GetLayerDepth(static_cast<DisplayLayer>(7)), 1.0f);
  const auto load = handle.LoadPrefabAsync("Pop");
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  EXPECT_FALSE(load.Result());
  factory = nullptr;
}
