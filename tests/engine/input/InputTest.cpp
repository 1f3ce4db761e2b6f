// The pointer, touch, key and text state the backend reports and the game reads.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/input/Input.h"

namespace engine {
namespace {

// Input keeps its state in static members, so it is reset on both sides of each test: before,
// against leftovers, and after, so nothing held leaks into later tests.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::ResetForTests(); }
  void TearDown() override { Input::ResetForTests(); }
};

TEST_F(InputTest, ButtonEdgesLastUntilTheNextFrame) {
  Input::SetMousePosition({10, 20, 5});
  // The z of 5 is dropped; the pointer position reports 0 there.
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
  Input::SetMouseButton(0, true);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Input::SetMouseButton(0, true);  // still held: no new edge
  // Starting a frame clears the edges but keeps the held state.
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Input::SetMouseButton(0, false);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // The indices just outside either end of the range; setting them must change nothing and reading
  // them gives false.
  for (int bad : {-1, Input::kMouseButtons}) {
    Input::SetMouseButton(bad, true);
    EXPECT_FALSE(Input::GetMouseButton(bad));
  }
}

TEST_F(InputTest, KeysHaveOneFrameEdgesAndIgnoreRepeatsAndBadCodes) {
  Input::SetKey(KeyCode::Escape, true);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
  Input::BeginFrame();
  Input::SetKey(KeyCode::Escape, true);  // auto-repeat from the backend
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Input::SetKey(KeyCode::Escape, false);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::anyKey());
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));

  // None is refused like the codes outside the range, although it is a named enumerator.
  for (auto bad : {KeyCode::None, static_cast<KeyCode>(-5), static_cast<KeyCode>(kKeyCodeCount)}) {
    Input::SetKey(bad, true);
    EXPECT_FALSE(Input::GetKey(bad));
    EXPECT_FALSE(Input::GetKeyDown(bad));
  }
}

TEST_F(InputTest, TypedTextAndScrollBelongToOneFrame) {
  Input::AppendInputString("h\xC3\xA9");
  // Text reported within one frame is joined in order and scroll steps are summed, 1 + 2 = 3, so
  // several backend events can arrive between two frames.
  Input::AppendInputString("y");
  Input::AddMouseScrollDelta({0, 1});
  Input::AddMouseScrollDelta({0, 2});
  EXPECT_EQ(Input::inputString(), "h\xC3\xA9y");
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
  Input::BeginFrame();
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, TouchPhasesAdvanceFrameByFrameAndThePrimaryFingerDrivesTheMouse) {
  Input::ReportTouchBegan(7, {10, 10});
  // The position follows at once to x = 12, but the phase stays Began, so a reader polling once
  // per frame cannot miss the start of a touch.
  Input::ReportTouchMoved(7, {12, 10});  // still Began in its first frame
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(12, 10, 0));

  Input::BeginFrame();
  // No move has been reported since the frame began, so the phase falls from Began to Stationary.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::ReportTouchBegan(8, {50, 50});  // a second finger does not take the mouse
  Input::ReportTouchMoved(7, {20, 15});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Measured from where the finger stood at the end of the last frame, (12, 10), not from where it
  // landed: (20 - 12, 15 - 10) = (8, 5).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 5));
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::mousePosition(), Vector3(20, 15, 0));

  Input::BeginFrame();
  Input::ReportTouchEnded(7, {20, 15});
  Input::ReportTouchMoved(99, {0, 0});  // unknown finger: ignored
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);  // ended touches leave after their frame
  // Finger 8 has moved from index 1 to 0. Indices shift when a touch leaves, so a finger is
  // followed by its fingerId.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
  // Finger 8 is still down, yet it does not take over the mouse button from the finger that left.
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
  EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST_F(InputTest, WithoutMultiTouchOnlyTheFirstFingerCounts) {
  Input::SetMultiTouchEnabled(false);
  Input::ReportTouchBegan(1, {0, 0});
  Input::ReportTouchBegan(2, {5, 5});
  // The end of a finger that was never accepted must be ignored too, leaving finger 1 as it was.
  Input::ReportTouchEnded(2, {5, 5});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, ATapWithinOneFrameReadsDownAndUp) {
  Input::ReportTouchBegan(0, {3, 4});
  Input::ReportTouchEnded(0, {3, 4});
  // Both edges are kept apart from the held state, so they read true together while the button is
  // already up. Code that looked only at the held state would miss this tap.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace engine
