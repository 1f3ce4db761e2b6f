/*
 * Steps a flip-book animator that swaps the sprite on a SpriteRenderer. Time adds up until the
 * current frame's duration is reached; then the next sprite is shown and the remainder is kept, so
 * uneven frame times do not slow the animation. The tests cover the default rate of 12 frames per
 * second, per-frame durations, the endings of a run that does not loop, and unusable input.
 */
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "presentation/animation/AnimationTestSupport.h"
#include "src/presentation/animation/CustomSpriteFrameAnimator.h"

namespace anim_test {
namespace {

using Quorbit::CustomSpriteFrameAnimator;
using Quorbit::EndLoopBehaviour;

class SpriteFrameTest : public AnimationTest {
 protected:
  // Configures while the object is inactive, since enabling already shows frame 0 and picks its
  // duration. Sprites are appended, so a test that calls Make again clears the list first, or
  // Shown would not count from 0.
  CustomSpriteFrameAnimator* Make(int frameCount, void (*configure)(CustomSpriteFrameAnimator&) = nullptr) {
    go = engine::GameObject::Create("Flip");
    go->SetActive(false);
    renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* a = go->AddComponent<CustomSpriteFrameAnimator>();
    auto tex = std::make_shared<engine::Texture2D>(4, 4);
    for (int i = 0; i < frameCount; ++i) {
      sprites.push_back(engine::Sprite::Create(tex, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}));
      a->frames.push_back(sprites.back());
    }
    if (configure) configure(*a);
    go->SetActive(true);
    return a;
  }
  // Each frame is a separate Sprite object on one texture, so comparing pointers identifies it; -1
  // means that the renderer shows none of them.
  int Shown() const {
    for (std::size_t i = 0; i < sprites.size(); ++i)
      if (renderer->sprite() == sprites[i]) return static_cast<int>(i);
    return -1;
  }
  engine::GameObject* go = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

TEST_F(SpriteFrameTest, FramesAtTheRateWithOverrides) {
  // Frame 2 lasts 0.5 s; the override for frame 9 matches none of the five frames.
  auto* a = Make(5, [](CustomSpriteFrameAnimator& f) { f.frameOverrides = {{2, 0.5f}, {9, 1.0f}}; });
  EXPECT_EQ(Shown(), 0);
  EXPECT_FLOAT_EQ(a->frameDuration, 1.0f / 12.0f);
  Frame(0.09f);
  EXPECT_EQ(Shown(), 1);
  Frame(0.09f);
  EXPECT_EQ(Shown(), 2);
  EXPECT_FLOAT_EQ(a->frameDuration, 0.5f);
  // Two steps of 0.09 s left about 0.013 s over, so 0.413 s is still short of 0.5 and the next 0.1
  // s passes it.
  Frame(0.4f);
  EXPECT_EQ(Shown(), 2);
  Frame(0.1f);
  EXPECT_EQ(Shown(), 3);
}

TEST_F(SpriteFrameTest, ALongFramePassesSeveralFramesAndCarriesTheRest) {
  auto* a = Make(5);
  // 0.3 s holds three frames of 1/12 s, 0.25 s together, and leaves 0.05 s.
  Frame(0.3f);
  EXPECT_EQ(a->currentFrame, 3);
  EXPECT_NEAR(a->elapsed, 0.05f, 1e-5f);
}

TEST_F(SpriteFrameTest, NonLoopingEndings) {
  struct Case {
    EndLoopBehaviour end;
    int frame;
    bool sprite;
  };
  for (const Case& c : {Case{EndLoopBehaviour::StopOnLastFrame, 2, true}, Case{EndLoopBehaviour::Hide, 0, false},
                        Case{EndLoopBehaviour::ReturnToFirstFrame, 0, true}}) {
    sprites.clear();
    auto* a = Make(3);
    a->loop = false;
    a->endLoopBehaviour = c.end;
    // 0.6 s against 0.25 s for three frames, so the run is over before the checks.
    for (int i = 0; i < 6; ++i) Frame(0.1f);
    EXPECT_FALSE(a->isPlaying) << static_cast<int>(c.end);
    EXPECT_EQ(a->currentFrame, c.frame) << static_cast<int>(c.end);
    EXPECT_EQ(renderer->sprite() != nullptr, c.sprite) << static_cast<int>(c.end);
  }
}

TEST_F(SpriteFrameTest, GotoClampsAndBadInputIsHarmless) {
  auto* a = Make(5);
  a->GotoAndStop(99);
  EXPECT_EQ(Shown(), 4);
  EXPECT_FALSE(a->isPlaying);
  a->GotoAndPlay(-3);
  EXPECT_EQ(Shown(), 0);

  sprites.clear();
  auto* empty = Make(0);  // no frames: nothing happens, nothing breaks
  Frame(1.0f);
  empty->GotoAndPlay(2);
  EXPECT_EQ(empty->currentFrame, 0);

  sprites.clear();
  // A negative rate gives no usable duration, so the fallback is taken and the animation still
  // advances.
  auto* zero = Make(2, [](CustomSpriteFrameAnimator& f) { f.fps = -1.0f; });
  EXPECT_FLOAT_EQ(zero->frameDuration, CustomSpriteFrameAnimator::kFallbackFrameDuration);
  Frame(0.1f);
  EXPECT_EQ(zero->currentFrame, 1);

  auto* bare = engine::GameObject::Create("NoRenderer")->AddComponent<CustomSpriteFrameAnimator>();
  // Without a SpriteRenderer there is nothing to show frames on, and the component switches itself
  // off.
  EXPECT_FALSE(bare->enabled());
}

}  // namespace
}  // namespace anim_test
