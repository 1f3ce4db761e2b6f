// Scripted input played one frame at a time.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

// What a game would read from Input in one frame; position is the mouse position even when touches
// drive it.
struct PointerFrame {
  bool down, held, up;
  Vector3 position;
};

// The fixture resets the static Input state around each test, and GoogleTest builds a new fixture
// per test, so each script starts empty.
class ScriptedInputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::ResetForTests(); }
  void TearDown() override { Input::ResetForTests(); }

  // Plays `frames` frames and records the pointer as the game sees it in each.
  std::vector<PointerFrame> Play(int frames) {
    std::vector<PointerFrame> seen;
    for (int i = 0; i < frames; ++i) {
      // Apply first, then read: the edges belong to the frame just applied and are gone after the
      // next call.
      script.ApplyFrame();
      seen.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                      Input::mousePosition()});
    }
    return seen;
  }

  ScriptedInput script;
};

TEST_F(ScriptedInputTest, DownAndUpAreTrueForExactlyOneFrame) {
  // Press lands in frame 0, the cursor moves on by 2, and Release lands in frame 2. Frames 3 and 4
  // run past the end of the script and must show no further edges.
  script.Press({5, 5}).NextFrame(2).Release();
  const auto seen = Play(5);
  const bool down[] = {true, false, false, false, false};
  const bool held[] = {true, true, false, false, false};
  const bool up[] = {false, false, true, false, false};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(seen[i].down, down[i]) << "frame " << i;
    EXPECT_EQ(seen[i].held, held[i]) << "frame " << i;
    EXPECT_EQ(seen[i].up, up[i]) << "frame " << i;
  }
  EXPECT_TRUE(script.empty());
}

TEST_F(ScriptedInputTest, DragHoldsTheButtonWhileThePointerMoves) {
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "mouse");
    // Both passes share one test body, so the pointer state left by the mouse pass must be cleared
    // before the touch pass.
    Input::ResetForTests();
    script.SetUseTouch(touch);
    script.Drag({0, 0}, {40, 20}, 4);
    // One frame for the press, four for the steps and one for the release.
    EXPECT_EQ(script.pendingFrames(), 6u);
    const auto seen = Play(6);
    EXPECT_TRUE(seen[0].down);
    EXPECT_EQ(seen[0].position, Vector3(0, 0, 0));
    for (int i = 1; i <= 4; ++i) {
      EXPECT_TRUE(seen[i].held) << i;
      EXPECT_FALSE(seen[i].down) << i;
      // Each step covers a quarter of the way, 40 / 4 = 10 across and 20 / 4 = 5 up, so step 4 is
      // already at the end point.
      EXPECT_EQ(seen[i].position, Vector3(10.0f * i, 5.0f * i, 0)) << i;
    }
    // The release has a frame of its own, after the last move.
    EXPECT_TRUE(seen[5].up);
    EXPECT_FALSE(seen[5].held);
    EXPECT_EQ(seen[5].position, Vector3(40, 20, 0));
  }
}

TEST_F(ScriptedInputTest, KeyTapsTextAndClicksLandInTheirFrames) {
  // TapKey fills frames 0 and 1 and leaves the cursor at 2. Type does not advance it, so the text
  // and the click's press share frame 2; the release follows in frame 3.
  script.TapKey(KeyCode::Escape).Type("ab").Click({1, 2});
  script.ApplyFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(Input::inputString(), "");
  script.ApplyFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  script.ApplyFrame();
  EXPECT_EQ(Input::inputString(), "ab");
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  script.ApplyFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_TRUE(script.empty());
}

TEST_F(ScriptedInputTest, TheCursorKeepsItsDistanceAcrossAppliedFrames) {
  script.NextFrame(2);
  script.ApplyFrame();            // one of the two frames passes
  // The cursor was two frames ahead and one has been played, so the key goes one frame past the
  // next: the first ApplyFrame below must not show it, the second must.
  script.KeyDown(KeyCode::Space);  // still one frame ahead
  script.ApplyFrame();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  script.ApplyFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

}  // namespace
}  // namespace engine
