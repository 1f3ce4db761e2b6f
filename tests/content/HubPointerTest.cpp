// The hub guides' pointers as a player sees them, the game started as its executable starts it
// (headless, 540x960, fixed clock) and the player back from a level: with every guide seen no
// pointer shows, over the hub or over the pre-game panel; the guide that sends the player on to
// the next level shows its pointer on the play button and then on the panel's go button, and the
// pointer lets a tap through to the button under it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/quorbit/GameStart.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "src/economy/DailyRewardUI.h"
#include "src/foundation/FindUtil.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PlayMode.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/profile/TutorialType.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "tests/GameStatics.h"
#include "tests/content/ContentViews.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;
using namespace content_views;

struct PointerCase {
  const char* name;
  TutorialType unseen;        // the one guide left to run; Intro (seen first of all) for none
  const char* onHub;          // "" when no pointer may show
  const char* onPreGame;
};

class HubPointerTest : public GameViewFixture<::testing::TestWithParam<PointerCase>> {
 protected:
  std::string FolderPrefix() const override { return "quorbit-hubpointer-"; }
  void StartWith(TutorialType unseen) {
    StartAndLoadPlayer();
    if (HasFatalFailure()) return;
    PlayerProfileData& data = UI::instance->player->Data();
    SeeEveryGuideBut(data, unseen);
    data.levelIndex = 2;
    // Back from the level; the daily reward the first return brings is taken.
    UI::instance->MoveToMainMenu(nullptr, std::make_shared<MainMenuMetaData>());
    Frames(60 * 2);
    auto& play = *dynamic_cast<MainMenu*>(UI::instance->mainMenu)->GetPlayMode();
    if (auto* daily = dynamic_cast<DailyRewardUI*>(play.dailyRewardUi.get()); daily && daily->IsShown()) {
      daily->rewardButtons[4]->Click(0);
      Frames(60);
      daily->confirmButton->Click(0);
      Frames(60 * 5);
    }
  }
  engine::Transform* Hub() {
    engine::GameObject* hub = engine::GameObject::Find("MainMenu");
    return hub ? hub->transform() : nullptr;
  }
  static engine::Rect Box(engine::Transform* t) {
    auto* rt = dynamic_cast<engine::RectTransform*>(t);
    return rt ? WorldBox(t, rt->rect()) : engine::Rect{};
  }
  // The overlay's pointers that show; for each, the control under its centre (by name, among the
  // given ones) and whether it would take a tap meant for that control.
  std::string PointersOver(const std::vector<engine::Transform*>& controls) {
    std::string out;
    engine::Transform* overlay = FindUtil::Child(Hub(), "Tutorial", false);
    if (!overlay) return "no overlay";
    for (int i = 0; i < overlay->childCount(); ++i) {
      engine::Transform* part = overlay->GetChild(i);
      if (part->name().rfind("Pointer", 0) != 0 || !part->gameObject()->activeInHierarchy()) continue;
      const engine::Rect at = Box(part);
      const engine::Vector2 centre{at.x + at.width / 2, at.y + at.height / 2};
      std::string under = "nothing";
      for (engine::Transform* c : controls)
        if (c && c->gameObject()->activeInHierarchy() && Box(c).Contains(centre)) under = c->name();
      for (auto* image : part->gameObject()->GetComponentsInChildren<engine::Image>())
        if (image->isActiveAndEnabled() && image->raycastTarget()) under += " (takes the tap)";
      out += (out.empty() ? "" : ", ") + part->name() + " on " + under;
    }
    return out;
  }
};

TEST_P(HubPointerTest, APointerShowsOnlyWhileAGuideAsksAndStandsOnItsButton) {
  const PointerCase& c = GetParam();
  StartWith(c.unseen);
  ASSERT_NE(Hub(), nullptr);
  auto* playButton = FindUtil::Child<RedererBallButton>(Hub(), "PlayButton");
  ASSERT_NE(playButton, nullptr);
  engine::Transform* go = FindUtil::Child(Hub(), "GoButton");
  ASSERT_NE(go, nullptr);
  const std::vector<engine::Transform*> controls = {playButton->transform(), go};

  backend_->RenderFrame();
  backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/hubpointer-" + c.name + "-hub.png");
  EXPECT_EQ(PointersOver(controls), c.onHub) << "over the hub";

  playButton->Click(0);
  Frames(60 * 2);
  engine::Transform* panel = FindUtil::Child(Hub(), "PreGamePopUp");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy()) << "the next level was not offered";
  backend_->RenderFrame();
  backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/hubpointer-" + c.name + "-pregame.png");
  EXPECT_EQ(PointersOver(controls), c.onPreGame) << "over the pre-game panel";
}

INSTANTIATE_TEST_SUITE_P(
    Guides, HubPointerTest,
    ::testing::Values(PointerCase{"EveryGuideSeen", TutorialType::Intro, "", ""},
                      PointerCase{"OnToTheNextLevel", TutorialType::PombletoniumGain, "PointerPlay on PlayButton",
                                  "PointerPlay on GoButton"}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return std::string(info.param.name); });

}  // namespace
