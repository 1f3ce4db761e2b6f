// The pixel canvas's line drawing and the collision-grid demonstration's step.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/async/MainThread.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "src/tools/debug/GridTest.h"
#include "src/tools/debug/Paper.h"

using namespace Quorbit;

namespace {

using Points = std::set<std::pair<int, int>>;

// Reads the canvas itself and not the texture, so no flush is needed first. Only the red channel
// is looked at, so lines must be drawn in red to be seen. A set makes the drawing order and
// repeated plots irrelevant.
Points Plotted(const Paper& paper) {
  Points out;
  for (int y = 0; y < paper.size.h; ++y)
    for (int x = 0; x < paper.size.w; ++x)
      if (paper.At(x, y).r > 0.5f) out.insert({x, y});
  return out;
}

TEST(PaperTest, LinesPlotTheirIntegerPointsAndOnlyThoseInsideTheCanvas) {
  struct Case {
    int x0, y0, x1, y1;
    Points expected;
  };
  // The first line rises 1 over 3 columns: at x = 1 the height 0.33 rounds to 0, at x = 2 the
  // height 0.67 rounds to 1. The steep case is the same with the axes exchanged.
  const Case cases[] = {
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},  // the shallow variant runs from the smaller x
      {2, 2, 2, 2, {{2, 2}}},
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},  // steep
      {0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},          // equal slopes take the steep variant
      {-2, 1, 2, 1, {{0, 1}, {1, 1}, {2, 1}}},         // off the canvas on the left
      {6, 6, 9, 6, {{6, 6}, {7, 6}}},                  // off on the right
  };
  engine::MainThread::Bind();
  for (const Case& c : cases) {
    Paper paper(8, 8, 1.0f, nullptr);
    paper.PlotLine(c.x0, c.y0, c.x1, c.y1, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Plotted(paper), c.expected) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
  }
}

TEST(PaperTest, PlotsShowOnlyAfterAFlushAndTheQuadIsNamedAndSized) {
  engine::GameObject* host = engine::GameObject::Create("Host");
  {
    // The inner block ends the paper's life before its host is destroyed below.
    Paper paper(256, 256, 1.0f, host->transform());
    ASSERT_TRUE(paper.quad);
    EXPECT_EQ(paper.quad->name(), "Paper");
    EXPECT_EQ(paper.quad->transform()->parent(), host->transform());
    EXPECT_EQ(paper.texture->filterMode(), engine::FilterMode::Point);
    paper.Plot(5, 6, engine::Color(0, 1, 0, 1));
    // The plot has reached only the canvas so far; the texture gets it on the flush.
    EXPECT_EQ(paper.texture->GetPixel(5, 6).g, 0.0f);
    paper.Flush();
    EXPECT_EQ(paper.texture->GetPixel(5, 6).g, 1.0f);
    // Columns run from 0 to 255, so -1 and 256 are the nearest misses on either side.
    paper.Plot(-1, 0, engine::Color::white());  // outside: nothing
    paper.Plot(256, 0, engine::Color::white());
  }
  engine::DestroyImmediate(host);
}

TEST(GridTestDemo, ADotAtTheBorderTurnsBackWithoutMovingAndTheCapsulePaintsItsHits) {
  engine::GameObject* go = engine::GameObject::Create("GridTest");
  auto* demo = go->AddComponent<GridTest>();
  demo->Setup(1000, 800, 7);
  ASSERT_EQ(demo->dots.size(), 1000u);
  for (const auto& dot : demo->dots) {
    EXPECT_LE(std::abs(dot->position.x), 450.0f);
    EXPECT_LE(std::abs(dot->velocity.x), 500.0f);
  }
  // The first two dots are overwritten with known values, so the random start does not matter to
  // the checks below.
  GridTest::Dot& edge = *demo->dots[0];
  edge.position = {500.0f - 60.0f, 0.0f};
  edge.velocity = {600.0f, 0.0f};  // one frame of 1/60 s takes it to 450: its edge crosses 500
  GridTest::Dot& inside = *demo->dots[1];
  inside.position = {0.0f, 0.0f};
  inside.velocity = {0.0f, 0.0f};
  // The pointer in pixels from the lower-left corner: the screen's centre is (500, 400).
  demo->mouseRotation = 0.0f;
  // The screen's centre maps to the world's origin, where the resting dot lies, so the capsule
  // must cover it.
  demo->Step(1.0f / 60.0f, {500.0f, 400.0f});
  // The move to 450 is refused as a whole: the dot stays at 440 and only its velocity changes
  // sign.
  EXPECT_EQ(edge.position.x, 440.0f);
  EXPECT_EQ(edge.velocity.x, -600.0f);
  EXPECT_EQ(inside.Colour.r, GridTest::CollisionColor.r);
  EXPECT_EQ(inside.Colour.g, GridTest::CollisionColor.g);
  engine::DestroyImmediate(go);
}

}  // namespace
