// The first step of the guides as a player sees them: the game started as its executable starts
// it, headless with the software renderer at 540x960 on a fixed clock; the hub's shop intro, the
// scene store's first purchase, the first scene's outro, the theme selection's first unlock, the
// park's intro and the encyclopedia's intro, each at its first bubble. At each view: no
// missing-child log line, no visible image without a picture or text cut off in the overlay, and
// no guide's name under a speech bubble.
// The first level's guide at its first bubble is checked the same way in English, German and
// Arabic, and every line the in-level guides speak must fit that bubble. The frames are written to
// the build folder for a look by eye.
// Each test starts the game afresh (the game's statics reset before and after it), so the
// binary also runs whole in one process.
#include <gtest/gtest.h>

#include "tests/content/ContentViews.h"
#include "tests/GameStatics.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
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
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/Language.h"
#include "src/localization/LocalizationManager.h"
#include "src/menus/Dedoreziziza.h"
#include "src/menus/MainMenu.h"
#include "src/menus/SceneStore.h"
#include "src/menus/ThemeSelect.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/playscreen/GameplayUI.h"
#include "src/shell/root/UI.h"
#include "src/tutorials/views/SceneIntro.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;

using namespace content_views;

class TutorialViewsTest : public GameViewTest {
 protected:
  std::string FolderPrefix() const override { return "quorbit-tutorialviews-"; }
  void View(const std::string& name, engine::Transform* overlay) {
    SCOPED_TRACE(name);
    backend_->RenderFrame();
    backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/tutorial-" + name + ".png");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->gameObject()->activeInHierarchy());
    for (const auto& problem : DrawnProblems(overlay->gameObject())) ADD_FAILURE() << name << ": " << problem;
    // A guide's name stays readable: no speech bubble lies over it.
    std::vector<DrawnBox> names, bubbles;
    for (const auto& line : TextLines(overlay->gameObject()))
      if (line.what.find("/Name \"") != std::string::npos) names.push_back(line);
    for (const auto& picture : Pictures(overlay->gameObject()))
      if (picture.what.ends_with("/Bubble") || picture.what.ends_with("/SpeechBubble")) bubbles.push_back(picture);
    for (const auto& problem : Overlapping(names, bubbles)) ADD_FAILURE() << name << ": " << problem;
    for (const auto& entry : log_->entries)
      if (entry.message.find("Could not find child") != std::string::npos ||
          (entry.type == engine::LogType::Error && entry.message.find("Tutorial") != std::string::npos))
        ADD_FAILURE() << name << ": " << entry.message;
  }
  void LoadPlayer(bool introSeen = true) {
    StartAndLoadPlayer();
    if (HasFatalFailure()) return;
    if (introSeen) Data().SetTutorialAsSeen(TutorialType::Intro);
  }
  PlayerProfileData& Data() { return UI::instance->player->Data(); }
  MainMenu& Hub() { return *dynamic_cast<MainMenu*>(UI::instance->mainMenu); }
};

TEST_F(TutorialViewsTest, EachGuidesFirstStepShowsItsOverlayWhole) {
  LoadPlayer();
  // A fresh profile: the hub's shop intro, then the store's first purchase.
  UI::instance->MoveToMainMenu();
  Frames(60 * 2);
  View("hub-shop-intro", Hub().tutorialContainer.Get());
  UI::instance->MoveToSceneStore();
  Frames(60 * 2);
  View("store-shop-intro", dynamic_cast<SceneStore*>(UI::instance->sceneStore)->tutorialContainer.Get());

  // The first scene completed: its outro in the hub, then the first unlock.
  Data().SetTutorialAsSeen(TutorialType::All);
  Data().completedScenes.insert("VirezeTownHall");
  UI::instance->MoveToMainMenu();
  Frames(60 * 3);
  View("hub-first-scene-outro", Hub().tutorialContainer.Get());
  UI::instance->MoveToThemeSelect();
  Frames(60 * 2);
  View("theme-select-first-unlock", dynamic_cast<ThemeSelect*>(UI::instance->themeSelect)->tutorialContainer.Get());

  Data().unlockedScenes.insert("ParkPath");
  UI::instance->LoadNewThemeIntro("Jungle", "ParkPath");
  Frames(60 * 2);
  auto* intro = dynamic_cast<SceneIntro*>(UI::instance->sceneIntro);
  ASSERT_NE(intro, nullptr);
  View("scene-intro-park", intro->Root()->transform());

  UI::instance->MoveToWiki();
  Frames(60 * 2);
  View("encyclopedia-intro", dynamic_cast<Dedoreziziza*>(UI::instance->dedoreziziza)->tutorialContainer.Get());
}

// The first level's guide in each shipped language: the overlay over the play screen at the
// guide's first bubble, then every line the in-level guides speak in that bubble, none cut off.
class LevelGuideViewsTest : public TutorialViewsTest, public ::testing::WithParamInterface<Language> {};

TEST_P(LevelGuideViewsTest, TheFirstLevelsGuideShowsWholeAndEveryLevelLineFitsItsBubble) {
  if (GetParam() != Language::English)
    engine::PlayerPrefs::SetString(LocalizationManager::kPrefKey, LanguageEnumUtils::Name(GetParam()));
  LoadPlayer(false);
  UI::instance->PlayLevel(1);
  GameplayUI* play = nullptr;
  engine::Transform* bubble = nullptr;
  for (int frame = 0; frame < 60 * 30 && !(bubble && bubble->gameObject()->activeInHierarchy()); ++frame) {
    Frames(1);
    if (!play && UI::instance) play = dynamic_cast<GameplayUI*>(UI::instance->gameplay);
    if (play && play->tutorialContainer && !bubble) bubble = FindUtil::Child(play->tutorialContainer->transform(), "Bubble");
  }
  ASSERT_NE(play, nullptr) << "the level did not open";
  ASSERT_TRUE(bubble && bubble->gameObject()->activeInHierarchy()) << "the guide never spoke";
  Frames(30);  // the bubble's entrance settles
  View(std::string("level-one-intro-") + LanguageEnumUtils::Name(GetParam()), play->tutorialContainer->transform());

  auto* speech = FindUtil::Child<engine::Text>(bubble, "Text");
  ASSERT_NE(speech, nullptr);
  LocalizationManager* manager = LocalizationManager::Instance();
  ASSERT_NE(manager, nullptr);
  const std::vector<std::string> keys = {
      "IntroTutorialStep1", "IntroTutorialStep2", "IntroTutorialStep3", "IntroTutorialStep4", "IntroTutorialStep5",
      "IntroTutorialStep6", "IntroTutorialStep7", "PombletoniumTutorial1", "PombletoniumTutorial2",
      "PombletoniumTutorial3", "PombletoniumTutorial4", "DangerCloseTutorial1", "DangerCloseTutorial2",
      "DangerCloseTutorial3", "GoldenPombleTimeTutorial1", "GoldenPombleTimeTutorial2", "GoldenPombleTimeTutorial3",
      "MergeTutorial1", "MergeTutorial2", "MergeTutorial3", "MergeTutorial4", "MergeTutorial5", "MergeTutorial6",
      "PombleLayerTutorial1", "PombleLayerTutorial2", "PombleLayerTutorial3", "PombleLayerTutorial4",
      "PombleLayerTutorial5", "PombleLayerTutorial6", "OutOfShotsTutorial", "LeakedTutorial"};
  for (const std::string& key : keys) {
    const std::string line = manager->GetText(key);
    EXPECT_FALSE(line.empty()) << key;
    speech->SetText(line);
    EXPECT_FALSE(speech->GenerateLayout().truncated) << key << " is cut off in its bubble: \"" << line << "\"";
  }
}

// Every character's name fits the name line under its shot card in each language (the row's end
// cards sit at the screen's edges, so a name that wrapped or ran over would be cut there).
TEST_P(LevelGuideViewsTest, EveryCharactersNameFitsUnderItsCard) {
  if (GetParam() != Language::English)
    engine::PlayerPrefs::SetString(LocalizationManager::kPrefKey, LanguageEnumUtils::Name(GetParam()));
  LoadPlayer(true);
  UI::instance->PlayLevel(1);
  GameplayUI* play = nullptr;
  engine::Text* name = nullptr;
  for (int frame = 0; frame < 60 * 30 && !(name && !name->text().empty()); ++frame) {
    Frames(1);
    if (!play && UI::instance) play = dynamic_cast<GameplayUI*>(UI::instance->gameplay);
    if (play && !name)
      if (engine::GameObject* card = engine::GameObject::Find("Vireze1")) name = FindUtil::Child<engine::Text>(card->transform(), "Name");
  }
  ASSERT_TRUE(name && !name->text().empty()) << "the first card never showed its name";
  LocalizationManager* manager = LocalizationManager::Instance();
  ASSERT_NE(manager, nullptr);
  std::ifstream english(std::string(QUORBIT_SOURCE_DIR) + "/data/Loc/English.csv");
  ASSERT_TRUE(english) << "no English table";
  static const std::regex kCharacterName(R"(^(vireze_[a-z0-9]+_name),)");
  int names = 0;
  for (std::string row; std::getline(english, row);) {
    std::smatch m;
    if (!std::regex_search(row, m, kCharacterName)) continue;
    ++names;
    const std::string shown = manager->GetText(m[1].str());
    name->SetText(shown);
    EXPECT_FALSE(name->GenerateLayout().truncated) << m[1].str() << " is cut off under its card: \"" << shown << "\"";
  }
  EXPECT_GT(names, 0) << "no character names in the English table";
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelGuideViewsTest,
                         ::testing::Values(Language::English, Language::German, Language::Arabic), LanguageName);

}  // namespace
