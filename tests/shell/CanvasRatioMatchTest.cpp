/*
 * Checks whether canvas scaling follows the screen's width (0) or height (1) for four screen
 * shapes, then applies the choice to a real scaler. The scene is global state, so it is reset
 * before and after.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasScaler.h"
#include "src/shell/CanvasRatioMatch.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {
namespace {

TEST(CanvasRatioMatch, MatchesWidthOrHeightByScreenShape) {
  struct Case {
    int w, h;
    float match;
  };
  // The match is no simple threshold on the ratio: 1800/1200 = 1.5 gives 0, while 1800/1080, about
  // 1.67, gives 1.
  for (const Case& c : {Case{1080, 1920, 0.0f}, Case{1080, 1800, 1.0f}, Case{1536, 2048, 1.0f}, Case{1200, 1800, 0.0f}}) {
    engine::Screen::SetSize(c.w, c.h);
    EXPECT_EQ(CanvasRatioMatch::MatchFor(UiUtil::GetRatioAbsolute()), c.match) << c.w << "x" << c.h;
  }

  engine::SceneManager::ResetForTests();
  auto* go = engine::GameObject::CreateUI("Canvas");
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  auto* m = go->AddComponent<CanvasRatioMatch>();
  engine::Screen::SetSize(1080, 1800);
  m->Apply(UiUtil::GetRatioAbsolute());
  EXPECT_EQ(scaler->referenceResolution().x, 1215.0f);
  EXPECT_EQ(scaler->referenceResolution().y, 2160.0f);
  EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f);
  engine::SceneManager::ResetForTests();
}

}  // namespace
}  // namespace Quorbit
