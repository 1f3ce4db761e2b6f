// The pointer state the backend reports and the game reads.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

TEST(InputTest, ButtonEdgesLastUntilTheNextFrame) {
  Input::ResetForTests();
  Input::SetMousePosition({10, 20, 5});
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
  Input::SetMouseButton(0, true);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Input::SetMouseButton(0, true);  // still held: no new edge
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Input::SetMouseButton(0, false);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  for (int bad : {-1, Input::kMouseButtons}) {
    Input::SetMouseButton(bad, true);
    EXPECT_FALSE(Input::GetMouseButton(bad));
  }
  Input::ResetForTests();
}

}  // namespace
}  // namespace engine
