// The lightning bolt: pinned at both ends, bounded jitter, and the degenerate point counts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/LineRenderer.h"
#include "src/presentation/display/LightningEffect.h"
#include "tests/presentation/display/DisplayTestSupport.h"

using namespace Quorbit;
using display_test::DisplayTest;

namespace {

// Builds a bolt with its renderer on the same object and its two ends as children. The fields are
// wired after AddComponent, so they must all be set before the first Step.
LightningEffect* Bolt(engine::GameObject* under, engine::Vector3 from, engine::Vector3 to, int points) {
  auto* go = engine::GameObject::Create("Bolt", under->transform());
  auto* bolt = go->AddComponent<LightningEffect>();
  bolt->lineRenderer = go->AddComponent<engine::LineRenderer>();
  bolt->startPos = engine::GameObject::Create("Start", go->transform())->transform();
  bolt->endPos = engine::GameObject::Create("End", go->transform())->transform();
  bolt->startPos->SetPosition(from);
  bolt->endPos->SetPosition(to);
  bolt->pointsInLine = points;
  return bolt;
}

}  // namespace

TEST_F(DisplayTest, TheBoltStaysPinnedAtItsEndsAndItsJitterIsBounded) {
  auto* bolt = Bolt(root, {0, 0, 0}, {10, 0, 0}, 20);
  // The jitter changes as time passes, so the bolt runs for three seconds; the points left by the
  // last step are the ones checked.
  for (int frame = 0; frame < 30; ++frame) bolt->Step(0.1f);
  const auto& drawn = bolt->lineRenderer->positions();
  ASSERT_EQ(drawn.size(), 20u);
  EXPECT_NEAR(drawn.front().x, 0.0f, 1e-4f);
  EXPECT_NEAR(drawn.front().y, 0.0f, 1e-4f);
  EXPECT_NEAR(drawn.back().x, 10.0f, 1e-4f);
  EXPECT_NEAR(drawn.back().y, 0.0f, 1e-4f);
  // The bolt runs along x, so y is pure deviation. The terms add up to 0.265 + 0.3 + 0.15 = 0.715,
  // plus a small rounding allowance.
  for (const auto& p : drawn) EXPECT_LT(std::fabs(p.y), 0.5f * 0.53f + 0.3f + 0.15f + 1e-3f);

  // Start and end at one point: no direction, so every point is that point plus its jitter.
  auto* still = Bolt(root, {2, 2, 0}, {2, 2, 0}, 5);
  // With no length, normalising the direction would divide by zero. A NaN would fail the
  // comparisons below, since it is not less than or equal to anything.
  for (int frame = 0; frame < 5; ++frame) still->Step(0.1f);
  for (const auto& p : still->lineRenderer->positions()) {
    EXPECT_LE(std::fabs(p.x - 2.0f), 0.15f + 1e-4f);
    EXPECT_LE(std::fabs(p.y - 2.0f), 0.15f + 1e-4f);
  }
}

// A single point has no segment to spread along, and dividing by points - 1 would be dividing by
// zero; the point must land on the start.
TEST_F(DisplayTest, ABoltOfOnePointSitsAtItsStartAndOfNoneDrawsNothing) {
  auto* one = Bolt(root, {1, 1, 0}, {5, 5, 0}, 1);
  one->Step(0.1f);
  ASSERT_EQ(one->lineRenderer->positionCount(), 1);
  EXPECT_NEAR(one->lineRenderer->GetPosition(0).x, 1.0f, 1e-4f);
  auto* none = Bolt(root, {1, 1, 0}, {5, 5, 0}, 0);
  none->Step(0.1f);
  EXPECT_EQ(none->lineRenderer->positionCount(), 0);
  none->lineRenderer = nullptr;
  none->Step(0.1f);  // missing renderer: nothing
}
