// Motions given to freshly placed pombles by their template's tags.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "src/tools/generator/AnimationGenerator.h"
#include "src/tools/generator/Document.h"

namespace QuorbitTest {
namespace {

using namespace Quorbit;

// Owns the pombles and lists them under both pointer types, because some generator calls take
// IAnimatable and others EditablePomble. The raw pointers stay valid while `owned` grows, since
// they point at the heap objects and not at slots of the vector.
struct Group {
  std::vector<std::unique_ptr<EditablePomble>> owned;
  std::vector<EditablePomble*> pombles;
  std::vector<IAnimatable*> targets;
  EditablePomble* Add(float x, float y) {
    PombleData data;
    data.position = {x, y};
    owned.push_back(EditablePomble::Create(data));
    pombles.push_back(owned.back().get());
    targets.push_back(owned.back().get());
    return owned.back().get();
  }
};

// Gives the position at a time as the resting position plus the evaluated offset. The definition
// is dereferenced unchecked, so call this only after a motion was assigned.
engine::Vector2 At(const EditablePomble& pomble, float time) {
  const auto offset = pomble.data.animationDefinition->Evaluate(time);
  return {pomble.data.position.x + offset.x, pomble.data.position.y + offset.y};
}

TEST(AnimationGeneratorTest, RotationAroundPoint) {
  for (bool reverse : {false, true}) {
    Group group;
    auto* pomble = group.Add(100, 0);
    // The speed is static and outlives a test, so it is set here and does not depend on what ran
    // before.
    AnimationGenerator::speed = 10;
    AnimationGenerator::AddRotationAroundPoint(group.targets, 8, {0, 0}, reverse);
    const auto& definition = *pomble->data.animationDefinition;
    // The offset of -100 cancels the pomble's own x of 100, so the swing of 100 runs around the
    // centre at 0. At time 0 that gives 100 - 100 - 100 = -100, the side opposite to where the
    // pomble was placed.
    EXPECT_FLOAT_EQ(definition.offset.x, -100);
    EXPECT_FLOAT_EQ(definition.xAnimation->amplitude, 100);
    EXPECT_FLOAT_EQ(definition.yAnimation->amplitude, 100);
    EXPECT_FLOAT_EQ(definition.xAnimation->phase, 0.75f);
    EXPECT_FLOAT_EQ(definition.yAnimation->phase, 1.0f);
    const auto start = At(*pomble, 0);
    EXPECT_NEAR(start.x, -100, 1e-3);
    EXPECT_NEAR(start.y, 0, 1e-3);
    // Time 2 is a quarter of the 8 passed in, hence a quarter of a turn. Reversing keeps the start
    // and flips the sign of y here.
    const auto quarter = At(*pomble, 2);
    EXPECT_NEAR(quarter.x, 0, 1e-3);
    EXPECT_NEAR(quarter.y, reverse ? -100 : 100, 1e-3) << reverse;
  }
}

TEST(AnimationGeneratorTest, FirstMotionTagAndSpeed) {
  struct Case {
    std::vector<std::string> tags;
    float speed;
    // The first tag that names a motion wins: in the first row "movable" is passed over, "waves"
    // moves y, and the later "strafe" is ignored. "speed" takes the tag after it as its value, and
    // without a usable number the speed is 10.
    bool x, y;
  } cases[] = {
      {{"movable", "waves", "strafe"}, 10, false, true},
      {{"speed", "20", "elevator"}, 20, false, true},
      {{"strafe", "speed"}, 10, true, false},       // "speed" last: speed 10, warning
      {{"speed", "fast", "strafe"}, 10, true, false},  // not a number
  };
  for (const auto& c : cases) {
    engine::ScopedLogCapture log;
    Group group;
    auto* pomble = group.Add(50, -20);
    AnimationGenerator::AddMovableAnimation(group.pombles, c.tags);
    ASSERT_TRUE(pomble->data.animationDefinition) << c.tags[0];
    EXPECT_FLOAT_EQ(pomble->data.animationDefinition->speed, c.speed);
    EXPECT_EQ(pomble->data.animationDefinition->xAnimation.has_value(), c.x);
    EXPECT_EQ(pomble->data.animationDefinition->yAnimation.has_value(), c.y);
    // Selects the last two rows, where "speed" is present but yielded no number. The first row has
    // no such tag, and the second ends with speed 20.
    if (c.speed == 10 && std::find(c.tags.begin(), c.tags.end(), "speed") != c.tags.end()) {
      EXPECT_EQ(log.sink().Count(engine::LogType::Warning), 1u);
    }
  }
}

TEST(AnimationGeneratorTest, DegenerateGroups) {
  Group empty;
  AnimationGenerator::AddMovableAnimation(empty.pombles, {"rotatebounds"});  // nothing to do, no crash
  EXPECT_TRUE(AnimationGenerator::FindBounds(empty.targets).extents.x == 0);

  // The bounds of a single pomble have no extent, so rotating around them has radius 0 and the
  // pomble stays at (30, -40). The time 1.3 is arbitrary.
  Group single;
  auto* alone = single.Add(30, -40);
  AnimationGenerator::AddMovableAnimation(single.pombles, {"rotatebounds"});
  EXPECT_NEAR(At(*alone, 1.3f).x, 30, 1e-3);
  EXPECT_NEAR(At(*alone, 1.3f).y, -40, 1e-3);

  Group pulse;
  pulse.Add(-100, 0);
  // The middle pomble sits at the centre of bounds that reach from -100 to 100, so a pulse scaled
  // from that centre leaves it in place.
  auto* centre = pulse.Add(0, 0);
  pulse.Add(100, 0);
  AnimationGenerator::AddMovableAnimation(pulse.pombles, {"pulsate"});
  EXPECT_NEAR(At(*centre, 0.7f).x, 0, 1e-3);

  Group none;
  auto* still = none.Add(1, 1);
  // Neither tag names a motion, so no definition is created at all, as opposed to one that stands
  // still.
  AnimationGenerator::AddMovableAnimation(none.pombles, {"movable", "geometrical"});
  EXPECT_FALSE(still->data.animationDefinition);
}

TEST(AnimationGeneratorTest, MarqueeAndWavesPhases) {
  Group group;
  auto* left = group.Add(-600, -10);
  auto* right = group.Add(200, -10);
  AnimationGenerator::AddMovableAnimation(group.pombles, {"marquee"});
  // The offset cancels the starting x: -600 + 600 = 0, so the marquee motion is centred on 0 and
  // not on the pomble.
  EXPECT_FLOAT_EQ(left->data.animationDefinition->offset.x, 600);
  EXPECT_FLOAT_EQ(left->data.animationDefinition->xAnimation->phase, 0);
  EXPECT_TRUE(left->data.animationDefinition->xAnimation->reverse);
  AnimationGenerator::AddMovableAnimation(group.pombles, {"zigzag"});  // replaces the marquee
  EXPECT_FLOAT_EQ(right->data.animationDefinition->yAnimation->phase, 1.0f);
  EXPECT_FLOAT_EQ(right->data.animationDefinition->yAnimation->amplitude, 60);
  // The marquee had set an x animation. Its absence shows that the second call replaces the whole
  // definition and does not merge into it.
  EXPECT_FALSE(right->data.animationDefinition->xAnimation);
}

}  // namespace
}  // namespace QuorbitTest
