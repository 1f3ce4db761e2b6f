/*
 * Checks tweens that map elapsed time through a curve onto an object's scale or rotation. Enabling
 * applies the start value; frames then add scaled or unscaled time and apply the new one. What
 * happens past the end depends on the flags: wrap, stop, switch off, or repeat the end value.
 */
#include "engine/scene/Transform.h"
#include "presentation/animation/AnimationTestSupport.h"
#include "src/presentation/animation/CustomAnimators.h"

namespace anim_test {
namespace {

using Quorbit::CustomScaleAnimator;

class TweenTest : public AnimationTest {
 protected:
  // A scale tween on its own object with a linear curve 0 -> 1, so the scale shows the progress.
  CustomScaleAnimator* Make(void (*configure)(CustomScaleAnimator&) = nullptr) {
    go = engine::GameObject::Create("Pulse");
    go->SetActive(false);
    auto* t = go->AddComponent<CustomScaleAnimator>();
    t->target = go;
    t->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    if (configure) configure(*t);
    // Activation comes last because it applies the start value, for which target, curve and
    // configured fields must already be set.
    go->SetActive(true);
    return t;
  }
  float Applied() const { return go->transform()->localScale().x; }
  // Writes -1, which the 0 to 1 curve does not produce, so a later read tells whether the tween
  // has written since.
  void Mark() const { go->transform()->SetLocalScale({-1.0f, -1.0f, -1.0f}); }
  engine::GameObject* go = nullptr;
};

TEST_F(TweenTest, LoopingDefaultsWrapTheProgress) {
  Make();
  EXPECT_FLOAT_EQ(Applied(), 0.0f);  // enabling applies the start value
  Frame(0.25f);
  EXPECT_FLOAT_EQ(Applied(), 0.25f);
  // Elapsed 1.25 s of a 1 s run wraps to 0.25.
  Frame(1.0f);
  EXPECT_NEAR(Applied(), 0.25f, 1e-5f);
}

TEST_F(TweenTest, NonLoopingEndsAsConfigured) {
  auto* t = Make([](CustomScaleAnimator& a) {
    a.loop = false;
    a.stopPlayingOnEnd = true;
  });
  Frame(0.6f);
  EXPECT_FLOAT_EQ(Applied(), 0.6f);
  Frame(0.6f);  // elapsed 1.2: the end value, then stopped
  EXPECT_FLOAT_EQ(Applied(), 1.0f);
  EXPECT_FALSE(t->isPlaying);
  Mark();
  Frame(0.1f);
  EXPECT_FLOAT_EQ(Applied(), -1.0f);
}

TEST_F(TweenTest, EndFlagsAndTheEndValueRepeated) {
  auto* both = Make([](CustomScaleAnimator& a) {
    a.loop = false;
    a.disableObjectOnEnd = true;
    a.disableOnEnd = true;
  });
  Frame(1.5f);
  // Both flags take effect together: switching the object off does not keep the component itself
  // from being disabled.
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(both->enabled());

  Make([](CustomScaleAnimator& a) { a.loop = false; });
  Frame(1.5f);
  Mark();
  Frame(0.1f);
  EXPECT_FLOAT_EQ(Applied(), 1.0f);  // none of the flags: the end value every frame
}

TEST_F(TweenTest, DelayHoldsBackTheValueButDoesNotShiftTheCurve) {
  Make([](CustomScaleAnimator& a) { a.delay = 0.5f; });
  // Replaces whatever enabling applied, so that the -1 read below shows the delay holding back
  // writes.
  Mark();
  Frame(0.25f);
  EXPECT_FLOAT_EQ(Applied(), -1.0f);
  Frame(0.5f);
  // Elapsed 0.75 s reads the curve at 0.75; a curve shifted by the delay would give 0.75 - 0.5 =
  // 0.25.
  EXPECT_FLOAT_EQ(Applied(), 0.75f);
}

TEST_F(TweenTest, TimeScaleAndSpeed) {
  auto* scaled = Make();
  // A time scale of 0 makes the scaled step 0, so the tween stands still until it is told to use
  // unscaled time.
  Frame(0.25f, 0.0f);
  EXPECT_FLOAT_EQ(Applied(), 0.0f);
  scaled->unscaledTime = true;
  Frame(0.25f, 0.0f);
  EXPECT_FLOAT_EQ(Applied(), 0.25f);
  scaled->speedMultiplier = 2.0f;
  scaled->unscaledTime = false;
  Frame(0.1f);
  // 0.25 + 2 * 0.1 = 0.45: the new speed acts on the added time alone; applied to all elapsed time
  // it would give 0.7.
  EXPECT_FLOAT_EQ(Applied(), 0.45f);
}

TEST_F(TweenTest, MissingTargetIsLoggedAndSwitchesTheComponentOff) {
  auto* root = engine::GameObject::Create("Root");
  auto* child = engine::GameObject::Create("Ray", root->transform());
  auto* t = child->AddComponent<CustomScaleAnimator>();
  Frame(0.1f);
  // The message gives the path from the root, not just the object's name.
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Custom Animator had no target. Disabling: Root/Ray"));
  EXPECT_FALSE(t->enabled());
}

TEST_F(TweenTest, RotationTurnsOncePerDurationFromItsOffset) {
  auto* prop = engine::GameObject::Create("Wheel");
  prop->SetActive(false);
  auto* r = prop->AddComponent<Quorbit::CustomRotationAnimator>();
  r->target = prop;
  r->rotationsPerDuration = 1.0f;
  r->angleOffset = 10.0f;
  r->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  prop->SetActive(true);
  Frame(0.25f);
  // 10 + 360 * 0.25 = 100, and at 0.75 s 10 + 360 * 0.75 = 280: the offset is counted once.
  EXPECT_NEAR(prop->transform()->localEulerAngles().z, 100.0f, 1e-3f);
  Frame(0.5f);
  EXPECT_NEAR(prop->transform()->localEulerAngles().z, 280.0f, 1e-3f);
}

TEST_F(TweenTest, StackableRotationAccumulatesOnScaledTime) {
  auto* prop = engine::GameObject::Create("Fan");
  prop->SetActive(false);
  auto* r = prop->AddComponent<Quorbit::CustomStackableRotationAnimation>();
  r->target = prop;
  // A constant curve makes the turning rate 90 degrees per second at any progress, doubled by the
  // speed.
  r->curve = engine::AnimationCurve::Constant(0.0f, 1.0f, 90.0f);
  r->speedMultiplier = 2.0f;
  prop->SetActive(true);  // enabling applies the start value: a turn of 0 at time 0
  Frame(0.25f);  // 90 * 2 * 0.25
  Frame(0.25f);
  // Two steps of 45 degrees add up to 90; a rotation set afresh each frame would stay at 45.
  EXPECT_NEAR(prop->transform()->localEulerAngles().z, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace anim_test
