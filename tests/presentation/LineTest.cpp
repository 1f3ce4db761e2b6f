// The pooled line component: when it counts time, when it hides, and when its pool may take it
// back.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "src/presentation/Line.h"

namespace Quorbit {
namespace {

// Member order matters: object is initialised before line, whose initialiser uses it. The object
// owns the component, so the raw pointer is valid as long as the object lives.
struct LineObject {
  std::unique_ptr<engine::GameObject> object = engine::GameObject::CreateDetached("Bolt");
  Line* line = object->AddComponent<Line>();
};

TEST(LineTest, AnEnabledLineHidesWhenItsTimeRunsOutAndReturnsOnlyAfterDisable) {
  LineObject l;
  l.line->Init(0.2f, "Bolt");
  l.line->Enable();
  EXPECT_TRUE(l.line->IsActive());
  EXPECT_TRUE(l.object->activeSelf());
  EXPECT_TRUE(l.line->Process(0.1f));
  EXPECT_TRUE(l.object->activeSelf());
  // 0.1 + 0.15 = 0.25 s exceeds the 0.2 s duration, which hides the object; the true result tells
  // the pool not to take it yet.
  EXPECT_TRUE(l.line->Process(0.15f)) << "not disabled: kept, though its time ran out";
  EXPECT_FALSE(l.object->activeSelf());
  EXPECT_TRUE(l.line->IsActive()) << "hidden, still active";
  l.line->Disable();
  // With the time already run out, disabling was the last condition, so even a step of zero length
  // returns false.
  EXPECT_FALSE(l.line->Process(0.0f));
}

TEST(LineTest, ADisabledLineNeverEnabledGoesBackHiddenWhateverItsDuration) {
  // Its clock never starts, so waiting for its time to run out would never hand it back.
  for (const float duration : {0.5f, 0.0f, -1.0f}) {
    LineObject l;
    l.line->Init(duration, "Bolt");
    EXPECT_TRUE(l.line->Process(10.0f)) << duration << ": handed out, not disabled";
    l.line->Disable();
    EXPECT_FALSE(l.line->Process(0.0f)) << duration;
    EXPECT_FALSE(l.object->activeSelf()) << duration;
    EXPECT_EQ(l.line->currentDuration, 0.0f);
  }
}

TEST(LineTest, AnEnabledLineDisabledEarlyStillRunsOutItsTime) {
  LineObject l;
  l.line->Init(0.5f, "Bolt");
  l.line->Enable();
  l.line->Disable();
  // Disabled at 0 s, yet still shown at 0.3 s; the second step reaches 0.6 s, past 0.5 s, and the
  // line is released.
  EXPECT_TRUE(l.line->Process(0.3f));
  EXPECT_TRUE(l.object->activeSelf());
  EXPECT_FALSE(l.line->Process(0.3f));
}

TEST(LineTest, KeepAliveEveryFrameKeepsTheLineVisible) {
  LineObject l;
  l.line->Init(0.1f, "Beam");
  l.line->Enable();
  for (int frame = 0; frame < 100; ++frame) {
    // 100 steps of 0.05 s make 5 s against a duration of 0.1 s, so the line lasts because its time
    // is renewed before each step.
    l.line->KeepAlive();
    EXPECT_TRUE(l.line->Process(0.05f));
  }
  EXPECT_TRUE(l.object->activeSelf());
  l.line->Process(0.1f);
  EXPECT_FALSE(l.object->activeSelf());
  l.line->KeepAlive();  // shown again without a new Enable
  EXPECT_TRUE(l.object->activeSelf());
}

TEST(LineTest, InitResetsAReusedLine) {
  LineObject l;
  l.line->Init(0.1f, "Old");
  l.line->Enable();
  l.line->Disable();
  // Leaves the line expired and disabled, so the checks below catch state that Init fails to
  // reset.
  l.line->Process(1.0f);
  l.line->Init(0.3f, "New");
  EXPECT_EQ(l.line->assetId, "New");
  EXPECT_EQ(l.line->duration, 0.3f);
  EXPECT_EQ(l.line->currentDuration, 0.0f);
  EXPECT_FALSE(l.line->IsActive());
  EXPECT_FALSE(l.line->readyToRemove);
}

}  // namespace
}  // namespace Quorbit
