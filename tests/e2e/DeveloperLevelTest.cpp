// The developer level picker through the screens, by taps: the hub's developer button, the level
// select, a test level or a numbered one, also two at once (the second tap before the first
// load's curtain is down); the level that ends on the screen was built whole and plays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "src/foundation/FindUtil.h"
#include "src/level/Level.h"
#include "src/menus/MainMenu.h"
#include "src/menus/debug/LevelSelect.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/playscreen/GameplayUI.h"
#include "src/shell/root/UI.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

using namespace Quorbit;
using e2e_test::kFrame;

class DeveloperLevelTest : public e2e_test::GameRunTest {
 protected:
  void SetUp() override {
    StartGame("quorbit-e2e-dev-");
    loop_.SetInputHook(script_.Hook());
  }
  bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      loop_.RunFrames(1, kFrame, *clock_);
      if (done()) return true;
    }
    return false;
  }
  void Run(double seconds) { loop_.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame, *clock_); }
  // A press and release at the middle of the named widget, queued after those before it.
  void Click(engine::GameObject* under, const char* name) {
    ASSERT_NE(under, nullptr) << name;
    auto* rect = dynamic_cast<engine::RectTransform*>(FindUtil::Child(under->transform(), name));
    ASSERT_NE(rect, nullptr) << name;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    script_.Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  }
  void TapNamed(engine::GameObject* under, const char* name) {
    Click(under, name);
    Run(0.2);
  }
  UI& Ui() { return *UI::instance; }
  MainMenu& Hub() { return *dynamic_cast<MainMenu*>(Ui().mainMenu); }
  GameplayUI& Play() { return *dynamic_cast<GameplayUI*>(Ui().gameplay); }
  LevelSelect* Picker() { return dynamic_cast<LevelSelect*>(Ui().FindChild("LevelSelect")); }

  engine::ScriptedInput script_;
};

TEST_F(DeveloperLevelTest, TestLevelsFromThePickerStartAndPlay) {
  engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
  ASSERT_TRUE(RunUntil([] { return UI::instance && UI::instance->IsRevealed(); }, 60.0)) << "no root view";
  auto loading = Ui().LoadPlayer();
  ASSERT_TRUE(RunUntil([&] { return loading.IsCompleted(); }, 20.0));
  Ui().player->Data().SetTutorialAsSeen(TutorialType::All);
  Ui().player->Data().levelIndex = 5;
  Ui().MoveToMainMenu();
  ASSERT_TRUE(RunUntil([&] { return Hub().IsRevealed() && Hub().inPlayMode; }, 10.0));
  Run(1.0);

  struct Case {
    std::vector<const char*> taps;  // on the picker, one right after the other
    std::string level;              // the level the screen ends with
  };
  const std::vector<Case> cases{
      // A second load before the first one's curtain is down (first, while nothing is cached
      // and the first load still waits when the second starts): the later one plays.
      {{"RedererLevel", "PlayButton"}, "progression_level_00000001"},
      {{"SparseLevel", "RedererLevel"}, "Data/LevelData/TestLevels/Pooooombles"},
      {{"RedererLevel"}, "Data/LevelData/TestLevels/Pooooombles"},
      {{"SparseLevel"}, "Data/LevelData/TestLevels/DozeTest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TapNamed(Hub().Root(), "DebugButton");
    TapNamed(Hub().Root(), "LevelSelectButton");
    ASSERT_TRUE(RunUntil([&] { return Picker() && Picker()->IsRevealed(); })) << "no level select";
    Run(0.5);
    for (const char* button : c.taps) Click(Picker()->Root(), button);
    ASSERT_TRUE(RunUntil([&] { return Play().IsRevealed() && Play().level; }, 15.0));
    Run(1.0);
    EXPECT_EQ(Play().levelId, c.level);
    ASSERT_NE(Play().level, nullptr);
    EXPECT_TRUE(Play().initialized);
    EXPECT_NE(Play().level->CurrentStateType(), LevelStateType::None);
    Ui().MoveToMainMenu();
    ASSERT_TRUE(RunUntil([&] { return Hub().IsRevealed(); }, 10.0));
    Run(1.0);
  }
}

}  // namespace
