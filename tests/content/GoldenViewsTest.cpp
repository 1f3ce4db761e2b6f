// The shipped content as a player sees it: the game started as its executable starts it,
// headless with the software renderer at 540x960 on a fixed clock and seed, driven along the
// road title -> level 1 (the fourth shot aimed) -> won with its rewards counted -> the hub.
// At each of those views: no missing-child log line, every visible image and sprite renderer
// has a picture that loads, no text is cut off; and the view matches its stored image
// (tests/fixtures/golden/; per channel 40, at most 1% of pixels; QUORBIT_UPDATE_GOLDEN=1
// rewrites them, and each run's images are left in the build folder to look at).
// The same road once more with the localization's debug marks on (a found text in brackets, a
// missing key as "?key?"): no text shown at those views carries the missing-key mark.
// Each test starts the game afresh (the game's statics reset before and after it), so a second
// start in one process replays the same level and the binary also runs whole in one process.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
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
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/foundation/FindUtil.h"
#include "src/level/Level.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/profile/TutorialType.h"
#include "src/localization/Language.h"
#include "src/localization/LocalizationManager.h"
#include "src/playscreen/GameplayUI.h"
#include "src/playscreen/InGamePowerupStore.h"
#include "src/playscreen/LossPanels.h"
#include "src/shell/root/UI.h"
#include "tests/GameStatics.h"
#include "tests/content/ContentViews.h"
#include "src/tools/automation/AutomationUtilities.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;
using namespace content_views;

// Everything drawn now that lacks its picture or is cut off, one line each.
std::vector<std::string> DrawnProblemsInEveryScene() {
  std::vector<std::string> out;
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
      for (auto* image : root->GetComponentsInChildren<engine::Image>()) {
        if (!image->isActiveAndEnabled() || image->color().a <= 0.0f) continue;
        if (image->spriteObject()) continue;
        const std::string& address = image->activeSprite();
        if (address.empty()) out.push_back("image without a picture: " + PathOf(image->transform()));
        else if (!engine::Sprite::Load(address))
          out.push_back("image picture " + address + " does not load: " + PathOf(image->transform()));
      }
      for (auto* renderer : root->GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (!renderer->enabled() || !renderer->gameObject()->activeInHierarchy()) continue;
        if (!renderer->sprite() && !renderer->spriteAddress().empty())
          out.push_back("sprite " + renderer->spriteAddress() + " does not load: " + PathOf(renderer->transform()));
      }
      for (auto* text : root->GetComponentsInChildren<engine::Text>()) {
        if (!text->isActiveAndEnabled() || text->text().empty()) continue;
        if (text->GenerateLayout().truncated)
          out.push_back("text cut off: " + PathOf(text->transform()) + " \"" + text->text() + "\"");
      }
    }
  }
  return out;
}

// Every shown text that carries the missing-key mark the debug marks give a key the tables
// lack ("?Some.Key?"), one line each. Found texts read "[...]"; a question in a found text has
// one mark and a space before it, so only a run without spaces between two marks counts.
std::vector<std::string> MissingKeyMarks() {
  static const std::regex kMark(R"(\?[^\s?\[\]]+\?)");
  std::vector<std::string> out;
  const auto check = [&out](const engine::Transform* at, const std::string& text) {
    if (std::regex_search(text, kMark)) out.push_back(PathOf(at) + " \"" + text + "\"");
  };
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
      for (auto* text : root->GetComponentsInChildren<engine::Text>())
        if (text->isActiveAndEnabled()) check(text->transform(), text->text());
      for (auto* mesh : root->GetComponentsInChildren<engine::TextMesh>())
        if (mesh->enabled() && mesh->gameObject()->activeInHierarchy()) check(mesh->transform(), mesh->text());
    }
  }
  return out;
}

class GoldenViewsTest : public content_views::GameViewTest {
 protected:
  void SetUp() override {
    content_views::GameViewTest::SetUp();
    // The stored images were drawn with the clock moved on by the seed's milliseconds.
    clock_->AdvanceMilliseconds(static_cast<double>(content_views::kSeed));
    loop_.SetInputHook(script_.Hook());
  }
  std::string FolderPrefix() const override { return "quorbit-golden-"; }

  void Frames(int n) override {
    for (int i = 0; i < n; ++i) {
      // Start-up initialises the manager with the marks off: they are turned on again as soon as
      // it exists, before its first language comes.
      if (debugMarks_)
        if (LocalizationManager* manager = LocalizationManager::Instance(); manager && !manager->DebugLocalization())
          manager->SetDebugLocalization(true);
      loop_.RunFrames(1, kFrame, *clock_);
    }
  }

  // With the debug marks on: the texts shown now carry no missing-key mark.
  void ExpectNoMissingKeyMarks(const std::string& name) {
    ASSERT_TRUE(debugMarks_);
    for (const auto& text : MissingKeyMarks()) ADD_FAILURE() << name << ": a key the tables lack: " << text;
  }

  // Draws the current frame, checks what it shows, and compares it with (or stores it as) the
  // golden image of that name.
  void View(const std::string& name) {
    SCOPED_TRACE(name);
    backend_->RenderFrame();
    const std::vector<std::uint8_t> pixels = backend_->ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
    backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/golden-" + name + ".png");
    for (const auto& problem : DrawnProblemsInEveryScene()) ADD_FAILURE() << name << ": " << problem;
    for (const auto& entry : log_->entries) {
      if (entry.message.find("Could not find child") != std::string::npos ||
          entry.message.find("Could not find object") != std::string::npos)
        ADD_FAILURE() << name << ": " << entry.message;
    }
    const fs::path golden = kGoldenDir / (name + ".png");
    if (std::getenv("QUORBIT_UPDATE_GOLDEN")) {
      backend_->SaveScreenshot(golden.string());
      return;
    }
    const std::string difference = CompareWithGolden(pixels, golden);
    EXPECT_TRUE(difference.empty()) << difference << "; this run's image: " << QUORBIT_BUILD_DIR << "/golden-" << name
                                    << ".png";
  }

  // Start-up until the root view reveals the title. With the debug marks on, every localizable
  // text is then brought to the language once more, so none keeps a text read before the marks.
  void StartUp() {
    StartGame();
    if (HasFatalFailure() || !debugMarks_) return;
    LocalizationManager* manager = LocalizationManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->DebugLocalization());
    auto again = manager->UpdateAllTextObjectsForLanguageAsync(manager->ActiveLanguage());  // named first: see Task.h
    for (int frame = 0; frame < 60 * 10 && !again.IsCompleted(); ++frame) Frames(1);
    ASSERT_TRUE(again.IsCompleted()) << "the texts were not brought to the language again";
  }

  // Level 1 played by the automated aim until it is won; `atMid`, when given, runs while the
  // fourth shot is being aimed, `atFirstAim` when the level first waits for a shot. Returns the
  // play screen.
  GameplayUI* PlayLevelOneToTheWin(const std::function<void()>& atMid,
                                   const std::function<void()>& atFirstAim = nullptr) {
    UI* ui = UI::instance;
    auto loading = ui->LoadPlayer();  // named first: see Task.h
    for (int frame = 0; frame < 60 * 10 && !loading.IsCompleted(); ++frame) Frames(1);
    EXPECT_TRUE(loading.IsCompleted() && ui->player) << "the player never loaded";
    if (!ui->player) return nullptr;
    // These views show level 1 without the first level's guide and the hub after it without the
    // hub's guide (their own tests cover them).
    for (TutorialType seen : {TutorialType::Intro, TutorialType::PombletoniumGain, TutorialType::DangerClose,
                              TutorialType::FirstTowerIntro, TutorialType::ShopIntro, TutorialType::ShopOutro,
                              TutorialType::Pombletonium, TutorialType::LargeSceneItemIntro,
                              TutorialType::LargeSceneItem, TutorialType::EndOfHandHold})
      ui->player->Data().SetTutorialAsSeen(seen);
    ui->PlayLevel(1);
    GameplayUI* play = nullptr;
    bool won = false, scripted = false, sawMid = false;
    int shots = 0;
    engine::EventToken stateToken;
    for (int frame = 0; frame < 60 * 180 && !won; ++frame) {
      Frames(1);
      if (!play && UI::instance) {
        play = dynamic_cast<GameplayUI*>(UI::instance->gameplay);
        if (play)
          stateToken =
              play->OnStateEntered.Subscribe([&](LevelStateType s) { won = won || s == LevelStateType::GameWon; });
      }
      if (!play || !play->level || !play->initialized) continue;
      Level& level = *play->level;
      if (level.CurrentStateType() != LevelStateType::WaitForShot) {
        scripted = false;
        continue;
      }
      if (scripted || !script_.empty() || !play->levelCamera) continue;
      scripted = true;
      if (shots == 0 && atFirstAim) atFirstAim();
      ++shots;
      const engine::Vector2 aim = AutomationUtilities::GetHighestPomble(level);
      const engine::Vector3 screen = play->levelCamera->WorldToScreenPoint({aim.x, aim.y, 0.0f});
      const engine::Vector2 at{screen.x, screen.y};
      script_.Press(at);
      for (int i = 0; i < 4; ++i) script_.NextFrame().MoveTo(at);
      if (shots == 4 && atMid) {
        script_.Do([&] {
          sawMid = true;
          atMid();
        });
      }
      script_.NextFrame().Release().NextFrame();
    }
    EXPECT_TRUE(won) << "level 1 was not won";
    if (atMid) {
      EXPECT_TRUE(sawMid) << "won before the fourth shot";
    }
    if (!won) return nullptr;
    // The win panel counts its rewards up; four seconds is past the count.
    Frames(60 * 4);
    return play;
  }

  // From the won level back to the hub: a new player's first return meets the daily reward,
  // ball 5 is picked and confirmed, and the hub is shown once the counts are done.
  void BackToTheHub(GameplayUI* play) {
    play->OnNextLevelSelectClicked();
    Frames(60 * 6);
    engine::GameObject* daily = engine::GameObject::Find("DailyReward");
    ASSERT_NE(daily, nullptr) << "the daily reward panel did not open on the first return";
    TapWidget(FindUtil::Child(daily->transform(), "RewardPrefab (5)"));
    Frames(60 * 2);
    TapWidget(FindUtil::Child(daily->transform(), "ConfirmButton"));
    Frames(60 * 5);
    EXPECT_FALSE(daily->activeInHierarchy()) << "the daily reward panel stayed open after the confirm";
  }

  // A tap at the middle of a canvas widget (the overlay canvas's world space is the screen's).
  void TapWidget(engine::Transform* widget) {
    ASSERT_NE(widget, nullptr);
    auto* rect = dynamic_cast<engine::RectTransform*>(widget);
    ASSERT_NE(rect, nullptr) << widget->gameObject()->name();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    script_.Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    Frames(6);
  }

  engine::ScriptedInput script_;
  bool debugMarks_ = false;
};

TEST_F(GoldenViewsTest, TitleLevelOneMidAndWonAndTheHubLookAsStored) {
  StartUp();
  Frames(60);  // the title's entrance settles
  View("title");
  GameplayUI* play = PlayLevelOneToTheWin([&] { View("play-mid"); });
  ASSERT_NE(play, nullptr);
  View("win-panel");
  BackToTheHub(play);
  View("hub");
}

// With the debug marks on: no missing-key mark at the title, mid-level, on the pause panel, the
// win panel and the hub; and the pause panel's volume fills stay inside their tracks (at full
// volume a fill covers its track, no more).
TEST_F(GoldenViewsTest, TheRoadAndThePausePanelWithDebugMarksOn) {
  debugMarks_ = true;
  StartUp();
  Frames(60);
  ExpectNoMissingKeyMarks("title");
  GameplayUI* play = PlayLevelOneToTheWin([&] {
    ExpectNoMissingKeyMarks("play-mid");
    auto* screen = dynamic_cast<GameplayUI*>(UI::instance->gameplay);
    ASSERT_NE(screen, nullptr);
    screen->OnShowPauseScreen();
    ASSERT_TRUE(screen->pauseScreen && screen->pauseScreen->activeInHierarchy()) << "the pause panel did not show";
    backend_->RenderFrame();
    backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/view-pause.png");
    ExpectNoMissingKeyMarks("pause");
    for (const char* row : {"Music", "SoundFx"}) {
      auto* track = dynamic_cast<engine::RectTransform*>(
          screen->pauseScreen->transform()->Find(std::string("Window/SoundGroup/") + row + "/Slider"));
      auto* fill = track ? dynamic_cast<engine::RectTransform*>(track->Find("Fill")) : nullptr;
      ASSERT_TRUE(track && fill) << row << " slider";
      engine::Vector3 t[4], f[4];
      track->GetWorldCorners(t);
      fill->GetWorldCorners(f);
      EXPECT_GE(f[0].x, t[0].x - 0.5f) << row << " fill starts left of its track";
      EXPECT_LE(f[2].x, t[2].x + 0.5f) << row << " fill runs past its track";
      // The knob sits at the fill's end, on the bar; the row is named beside it.
      auto* knob = dynamic_cast<engine::RectTransform*>(track->Find("HandleArea/Handle"));
      ASSERT_NE(knob, nullptr) << row << " slider has no knob";
      engine::Vector3 k[4];
      knob->GetWorldCorners(k);
      EXPECT_NEAR((k[0].x + k[2].x) / 2, f[2].x, 1.0f) << row << " knob is not at the fill's end";
      EXPECT_NEAR((k[0].y + k[2].y) / 2, (t[0].y + t[2].y) / 2, 1.0f) << row << " knob is off its bar";
      engine::Transform* labelObject =
          screen->pauseScreen->transform()->Find(std::string("Window/SoundGroup/") + row + "/Label");
      auto* label = labelObject ? labelObject->gameObject()->GetComponent<engine::Text>() : nullptr;
      ASSERT_NE(label, nullptr) << row << " row has no label";
      EXPECT_TRUE(label->isActiveAndEnabled());
      EXPECT_EQ(label->text(), LocalizationManager::Instance()->GetText(std::string(row) == "Music" ? "OptionsMusic"
                                                                                                    : "OptionsSound"));
    }
    screen->OnHidePauseScreen();
  });
  ASSERT_NE(play, nullptr);
  ExpectNoMissingKeyMarks("win-panel");
  BackToTheHub(play);
  ExpectNoMissingKeyMarks("hub");
}

// The same win in Arabic: the texts right to left and shaped, none cut off.
TEST_F(GoldenViewsTest, TheWinPanelInArabicLooksAsStored) {
  engine::PlayerPrefs::SetString(LocalizationManager::kPrefKey, LanguageEnumUtils::Name(Language::Arabic));
  StartUp();
  ASSERT_NE(PlayLevelOneToTheWin(nullptr), nullptr);
  View("win-panel-ar");
}

// The first level's goal on its ribbon; every counter and reward names its currency by its icon:
// on the win panel the level's score
// under the title and each reward beside its currency's icon; back in the hub, each top-bar
// counter beside its own. An icon is shown, has its currency's picture, and sits left of its
// amount without covering it.
TEST_F(GoldenViewsTest, TheGoalTheScoreAndEveryCounterAndRewardShowWithTheirIcons) {
  StartUp();
  // Level 1 clears the board: its objectives' ribbon names the goal by the all-pombles icon and
  // "All", not by an empty count.
  bool sawRibbon = false;
  GameplayUI* play = PlayLevelOneToTheWin(nullptr, [&] {
    sawRibbon = true;
    engine::GameObject* ribbon = engine::GameObject::Find("ObjectivesBanner");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_TRUE(ribbon->activeInHierarchy()) << "the objectives' ribbon is not shown at the start";
    engine::Transform* first = FindUtil::Child(ribbon->transform(), "ObjectiveBanner1");
    ASSERT_NE(first, nullptr);
    auto* count = FindUtil::Child<engine::Text>(first, "Count");
    auto* icon = FindUtil::Child<engine::Image>(first, "Icon");
    ASSERT_TRUE(count && icon);
    EXPECT_EQ(count->text(), "All");
    EXPECT_TRUE(icon->isActiveAndEnabled() && (icon->spriteObject() || engine::Sprite::Load(icon->activeSprite())))
        << "the goal's icon shows no picture";
  });
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(sawRibbon);
  backend_->RenderFrame();
  engine::GameObject* won = engine::GameObject::Find("GameWon");
  ASSERT_NE(won, nullptr);
  auto* score = FindUtil::Child<engine::Text>(won->transform(), "LevelScore");
  ASSERT_NE(score, nullptr);
  EXPECT_TRUE(score->isActiveAndEnabled());
  EXPECT_EQ(score->text(), "Score: " + std::to_string(play->score));
  EXPECT_GT(play->score, 0);
  content_views::ExpectIconBeside(FindUtil::Child(won->transform(), "VirezeMoneyRow"), "Icon", "VirezeMoneyText", "VirezeMoney");
  auto* money = FindUtil::Child<engine::Text>(won->transform(), "VirezeMoneyText");
  ASSERT_NE(money, nullptr);
  EXPECT_NE(money->text(), "0");

  BackToTheHub(play);
  backend_->RenderFrame();
  engine::GameObject* hub = engine::GameObject::Find("MainMenu");
  ASSERT_NE(hub, nullptr);
  engine::Transform* bar = FindUtil::Child(hub->transform(), "TopHud");
  ASSERT_NE(bar, nullptr);
  content_views::ExpectIconBeside(FindUtil::Child(bar, "VirezeMoney"), "Icon", "Text", "VirezeMoney");
  content_views::ExpectIconBeside(FindUtil::Child(bar, "Lives"), "Icon", "Text", "LivesIcon");
  content_views::ExpectIconBeside(FindUtil::Child(bar, "Rederertones"), "Icon", "Text", "RederertoneIcon");
}

// Every price of the play screen names its currency by its icon: the in-level store's rows and
// its confirmation (vireze money and pombletonium), and the offer to keep a streak on a retry.
TEST_F(GoldenViewsTest, ThePlayScreensPricesShowTheirCurrencysIcon) {
  StartUp();
  UI* ui = UI::instance;
  auto loading = ui->LoadPlayer();  // named first: see Task.h
  for (int frame = 0; frame < 60 * 10 && !loading.IsCompleted(); ++frame) Frames(1);
  ASSERT_TRUE(ui->player) << "the player never loaded";
  content_views::SeeEveryGuideBut(ui->player->Data());
  ui->PlayLevel(1);
  GameplayUI* play = nullptr;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Frames(1);
    play = dynamic_cast<GameplayUI*>(UI::instance->gameplay);
    if (play && play->level && play->initialized && play->level->CurrentStateType() == LevelStateType::WaitForShot) break;
  }
  ASSERT_TRUE(play && play->level && play->level->CurrentStateType() == LevelStateType::WaitForShot);

  ASSERT_NE(play->flows.powerupStore, nullptr);
  play->flows.powerupStore->Reveal();
  Frames(2);
  ASSERT_FALSE(play->flows.powerupStore->powerupObjects.empty()) << "the store lists nothing";
  for (const auto& row : play->flows.powerupStore->powerupObjects) {
    ASSERT_TRUE(row.object);
    engine::Transform* cost = FindUtil::Child(FindUtil::Child(row.object->transform(), "CostContainer"), "VirezeMoney");
    content_views::ExpectIconBeside(cost, "Icon", "Cost", "VirezeMoney");
  }
  play->flows.powerupStore->ShowConfirmPanel(play->flows.powerupStore->rows.front().powerupType);
  Frames(2);
  ASSERT_TRUE(play->flows.powerupStore->confirmPanel && play->flows.powerupStore->confirmPanel->activeInHierarchy());
  engine::Transform* costs = FindUtil::Child(play->flows.powerupStore->confirmPanel->transform(), "CostContainer");
  content_views::ExpectIconBeside(FindUtil::Child(costs, "VirezeMoney"), "Icon", "Cost", "VirezeMoney");
  if (engine::Transform* second = FindUtil::Child(costs, "Pombletonium", false);
      second && second->gameObject()->activeInHierarchy())
    content_views::ExpectIconBeside(second, "Icon", "Cost", "PombletoniumIcon");
  play->flows.powerupStore->Close();

  ASSERT_NE(play->flows.onFirePopup, nullptr);
  play->flows.onFirePopup->Reveal(false, 1);
  Frames(2);
  content_views::ExpectIconBeside(FindUtil::Child(play->flows.onFirePopup->container->transform(), "Okay"), "Icon", "Cost",
                                  "VirezeMoney");
}

}  // namespace
