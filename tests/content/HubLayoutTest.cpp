// The hub's layout as a player sees it in each shipped language: the game started as its
// executable starts it, headless with the software renderer at 540x960 on a fixed clock, the
// player back from a won level with the first daily reward taken, then later in the game with the
// goals, events and edit controls shown too, and with the next level's pre-game panel over it (only
// the panel's own texts are checked there). At each view: the scene's title is its display name,
// not its id; no shown text is cut off; no two shown texts draw over each other; no text of the
// play panel draws over the scene's slots (their platforms, markers and props). Each run's images
// are left in the build folder to look at.
// Each test starts the game afresh (the game's statics reset before and after it), so the
// binary also runs whole in one process.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "tests/content/ContentViews.h"
#include "tests/GameStatics.h"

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
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "src/economy/DailyRewardUI.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/Language.h"
#include "src/localization/LocalizationManager.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PlayMode.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/profile/TutorialType.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;
using namespace content_views;

class HubLayoutTest : public GameViewInLanguageTest {
 protected:
  std::string FolderPrefix() const override { return "quorbit-hublayout-"; }
  void LoadPlayer() {
    StartAndLoadPlayer();
    if (HasFatalFailure()) return;
    SeeEveryGuideBut(Data());
  }
  // Back in the hub from a level; the daily reward the first return brings is taken.
  void EnterHub() {
    auto meta = std::make_shared<MainMenuMetaData>();
    UI::instance->MoveToMainMenu(nullptr, meta);
    Frames(60 * 2);
    if (auto* daily = dynamic_cast<DailyRewardUI*>(Play().dailyRewardUi.get()); daily && daily->IsShown()) {
      daily->rewardButtons[4]->Click(0);
      Frames(60);
      daily->confirmButton->Click(0);
      Frames(60 * 5);
    }
  }
  engine::GameObject* Shot(const std::string& name) {
    backend_->RenderFrame();
    backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/hublayout-" + name + ".png");
    return engine::GameObject::Find("MainMenu");
  }
  void Check(const std::string& name) {
    SCOPED_TRACE(name);
    engine::GameObject* hub = Shot(name);
    ASSERT_NE(hub, nullptr);
    engine::Transform* scene = FindUtil::Child(hub->transform(), "ScenePrefab");
    ASSERT_NE(scene, nullptr);
    auto* title = FindUtil::Child<engine::Text>(scene, "Title");
    ASSERT_NE(title, nullptr) << "the scene has no title";
    EXPECT_FALSE(title->text().empty());
    EXPECT_EQ(title->text().find("VirezeTownHall"), std::string::npos) << "the title shows the scene's id";

    for (const auto& problem : DrawnProblems(hub)) ADD_FAILURE() << problem;
    const std::vector<DrawnBox> texts = TextLines(hub);
    for (const auto& problem : Overlapping(texts, texts)) ADD_FAILURE() << problem;
    // The play panel's texts against the scene's pictures (the scene's own title is above them).
    std::vector<DrawnBox> panelTexts;
    for (const DrawnBox& t : texts)
      if (t.what.find("/ScenePrefab/") == std::string::npos) panelTexts.push_back(t);
    for (const auto& problem : Overlapping(panelTexts, Pictures(scene->gameObject()))) ADD_FAILURE() << problem;
  }
  PlayerProfileData& Data() { return UI::instance->player->Data(); }
  PlayMode& Play() { return *dynamic_cast<MainMenu*>(UI::instance->mainMenu)->GetPlayMode(); }
};

TEST_P(HubLayoutTest, NoTextIsCutOrDrawnOverAnotherOrOverTheSlots) {
  const std::string language = LanguageEnumUtils::Name(GetParam());
  LoadPlayer();
  Data().levelIndex = 2;
  EnterHub();
  Check(language + "-early");
  // Later in the game, the next level chosen: the pre-game panel over the hub, its own texts whole
  // and apart.
  Data().levelIndex = 12;
  EnterHub();
  {
    SCOPED_TRACE(language + "-pregame");
    engine::GameObject* hub = engine::GameObject::Find("MainMenu");
    ASSERT_NE(hub, nullptr);
    auto* play = FindUtil::Child<RedererBallButton>(hub->transform(), "PlayButton");
    ASSERT_NE(play, nullptr);
    play->Click(0);
    Frames(60 * 2);
    Shot(language + "-pregame");
    engine::Transform* panel = FindUtil::Child(hub->transform(), "PreGamePopUp");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy()) << "the next level was not offered";
    for (const auto& problem : DrawnProblems(panel->gameObject())) ADD_FAILURE() << problem;
    // Level 13 clears the board: its goal reads "All" in the language beside the all-pombles
    // icon, never a required count of 0.
    engine::Transform* goal = FindUtil::Child(panel, "Objective1");
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->gameObject()->activeInHierarchy());
    auto* count = FindUtil::Child<engine::Text>(goal, "Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), LocalizationManager::Instance()->GetText("Objective.All"));
    EXPECT_NE(count->text(), "0");
    auto* icon = FindUtil::Child<engine::Image>(goal, "Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->spriteObject() || engine::Sprite::Load(icon->activeSprite())) << "the goal's icon shows no picture";
    const std::vector<DrawnBox> texts = TextLines(panel->gameObject());
    for (const auto& problem : Overlapping(texts, texts)) ADD_FAILURE() << problem;
    auto* close = FindUtil::Child<RedererBallButton>(panel, "CloseButton");
    ASSERT_NE(close, nullptr);
    close->Click(0);
    Frames(60 * 2);
    ASSERT_FALSE(panel->gameObject()->activeInHierarchy()) << "the pre-game panel did not close";
  }
  // The panel closed: the goals, events and the decorations' edit button show as well now.
  Check(language + "-later");
}

INSTANTIATE_TEST_SUITE_P(Languages, HubLayoutTest,
                         ::testing::Values(Language::English, Language::German, Language::Arabic), LanguageName);

}  // namespace
