// The hit test reads a pomble's circle inline instead of through the virtual accessors: in every
// state a walk meets it must answer what they answer, and hand any other entity to them.
#include <gtest/gtest.h>

#include <vector>

#include "level/LevelTestSupport.h"
#include "src/level/PombleProbe.h"

namespace Quorbit::leveltest {
namespace {

class PombleProbeTest : public LevelFixture {};

void ExpectAsAccessors(const LevelEntity& entity) {
  const CollisionProbe probe = LevelEntityProbe{}(&entity);
  ASSERT_EQ(probe.canCollide, entity.CanCollide());
  if (!probe.canCollide) return;
  EXPECT_EQ(probe.radius, entity.Radius());
  EXPECT_EQ(probe.id, entity.CollisionId());
  EXPECT_EQ(probe.position.x, entity.Position().x);
  EXPECT_EQ(probe.position.y, entity.Position().y);
}

TEST_F(PombleProbeTest, AnswersAsTheAccessorsInEveryState) {
  struct Case {
    PombleType type;
    engine::Vector2 position;
    engine::Vector2 animationOffset;
    float levelScale;
    bool active;
  };
  const std::vector<Case> cases = {
      {PombleType::Red, {10.0f, 20.0f}, {0.0f, 0.0f}, 1.0f, true},
      {PombleType::Red, {10.0f, 20.0f}, {7.5f, -3.25f}, 1.0f, true},   // drawn off its home
      {PombleType::Red, {0.0f, -790.0f}, {0.0f, -20.0f}, 1.0f, true},  // drawn above the board
      {PombleType::Red, {0.0f, -810.0f}, {0.0f, 20.0f}, 1.0f, true},   // drawn back onto it
      {PombleType::Red, {0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f, false},      // popped
      {PombleType::Vuvi, {-300.0f, 400.0f}, {0.0f, 0.0f}, 0.75f, true},
      {PombleType::Zebra, {5.0f, 5.0f}, {1.0f, 1.0f}, 1.3f, true},
      {PombleType::None, {5.0f, 5.0f}, {0.0f, 0.0f}, 1.0f, true},
  };
  for (const Case& c : cases) {
    Pomble& p = AddPomble(c.type, c.position);
    p.SetAnimationOffset(c.animationOffset);
    p.levelScale = c.levelScale;
    p.active = c.active;
  }
  AddObstacle(5, {100.0f, 100.0f});
  AddObstacle(0, {-100.0f, 100.0f}).levelScale = 2.0f;
  for (const auto& p : level.rederer) ExpectAsAccessors(*p);
  for (const auto& o : level.obstacles) ExpectAsAccessors(*o);
}

}  // namespace
}  // namespace Quorbit::leveltest
