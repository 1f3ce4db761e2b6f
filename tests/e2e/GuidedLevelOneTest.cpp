// A new player's first minutes, played through the screen: the game started as its executable
// starts it, headless at 540x960 on a fixed clock and seed, with a fresh profile. Only scripted
// pointer input acts: the title's start, the story's taps and its play button, then level 1 under
// its guide (the armed tap target is tapped, card 2 at the bomb's prompt and card 0 at the hero's,
// else the automated player's aim as a drag), the win and the way home. Then the title again: a
// player who has won level 1 goes straight to the hub, without the story.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/quorbit/GameStart.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/level/Level.h"
#include "src/menus/MainMenu.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/playscreen/GameplayUI.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/TransitionManager.h"
#include "src/shell/views/UiViewBase.h"
#include "src/tools/automation/AutomationUtilities.h"
#include "src/tutorials/MainMenuTutorial.h"
#include "tests/GameStatics.h"
#include "tests/e2e/RunClock.h"

namespace {

using namespace Quorbit;

using e2e_test::kFrame;
using e2e_test::kStartTicks;
constexpr const char* kCategory = "In Game Intro";

// Every guide's report; the in-level guide's also join the transcript as they are sent, so they
// stand in order with the overlay's triggers.
class Reports final : public IAnalyticsSink {
 public:
  Reports(std::vector<std::string>& out, std::vector<std::string>& transcript) : out_(out), transcript_(transcript) {}
  void Send(const AnalyticsEventData& event) override {
    if (event.name != "TutorialStepStarted") return;
    out_.push_back(event.Get("tutorial_category") + ": " + event.Get("tutorial_section"));
    if (event.Get("tutorial_category") == kCategory) transcript_.push_back("report " + event.Get("tutorial_section"));
  }

 private:
  std::vector<std::string>& out_;
  std::vector<std::string>& transcript_;
};

class GuidedLevelOneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A game started earlier in this process leaves nothing behind.
    game_statics::ResetGameStatics();
    engine::MainThread::Bind();
    engine::PlayerPrefs::UseMemory();
    clock_ = std::make_shared<engine::FakeClock>(kStartTicks);
    engine::Clock::Set(clock_);
    engine::Random::InitState(1234);
    persistent_ =
        std::filesystem::temp_directory_path() / ("quorbit-e2e-guide-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(persistent_);
    engine::Application::SetDataPath(std::string(QUORBIT_SOURCE_DIR) + "/data");
    engine::Application::SetPersistentDataPath(persistent_.string());
    log_ = std::make_shared<engine::CapturingLogSink>();
    previous_ = engine::Debug::SetSink(log_);
    quorbit_app::RegisterGame();
    engine::SdlBackendOptions options;
    options.headless = true;
    options.width = 540;
    options.height = 960;
    options.drawWhenRead = true;  // only the frames the run looks at are rasterised
    backend_ = std::make_unique<engine::SdlBackend>(options);
    backend_->Attach(loop_);
    loop_.SetInputHook(script_.Hook());
    // The guide's overlay triggers, in order, beside its reports.
    engine::Animator::SetTriggerRecorder([this](const engine::Animator& a, std::string_view trigger) {
      GameplayUI* play = Play();
      if (play && &a == play->tutorialAnimator.Get()) transcript.push_back("trigger " + std::string(trigger));
    });
  }
  void TearDown() override {
    // The run ends as the hub shows, and the hub's reveal starts the settings refresh; let its
    // request finish so nothing is left in flight when the game's state is reset.
    for (int i = 0; i < 60; ++i) Frame();
    engine::Animator::SetTriggerRecorder(nullptr);
    AnalyticsManager::SetSink(nullptr);
    loop_.Quit();
    engine::Debug::SetSink(previous_);
    std::error_code ec;
    std::filesystem::remove_all(persistent_, ec);
    game_statics::ResetGameStatics();
  }
  void Frame() { loop_.RunFrames(1, kFrame, *clock_); }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  // A tap at the middle of the widget's rectangle, through the pointer input.
  void Tap(engine::Transform* widget) {
    ASSERT_NE(widget, nullptr);
    auto* rect = dynamic_cast<engine::RectTransform*>(widget);
    ASSERT_NE(rect, nullptr) << widget->gameObject()->name();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    script_.Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    for (int i = 0; i < 6; ++i) Frame();
  }
  void Shot(const std::string& name) {
    backend_->RenderFrame();
    EXPECT_TRUE(backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/" + name + ".png")) << name;
  }
  // Nothing may be logged as an error along the run.
  void ExpectNoErrors() {
    for (const auto& entry : log_->entries)
      if (entry.type == engine::LogType::Error) ADD_FAILURE() << "logged: " << entry.message;
  }
  UI& Ui() { return *UI::instance; }
  GameplayUI* Play() { return UI::instance ? dynamic_cast<GameplayUI*>(UI::instance->gameplay) : nullptr; }
  MainMenu* Hub() { return UI::instance ? dynamic_cast<MainMenu*>(UI::instance->mainMenu) : nullptr; }
  MainMenuTutorial* Story() {
    return UI::instance ? dynamic_cast<MainMenuTutorial*>(UI::instance->mainMenuTutorial) : nullptr;
  }
  engine::Transform* TitleButton() {
    auto* view = dynamic_cast<UiViewBase*>(Ui().title);
    return view && view->Root() ? FindUtil::Child(view->Root()->transform(), "Button", true) : nullptr;
  }
  std::string LastTrigger() const {
    for (auto it = transcript.rbegin(); it != transcript.rend(); ++it)
      if (it->starts_with("trigger ")) return it->substr(8);
    return {};
  }
  std::string LastReport() const { return reports.empty() ? std::string() : reports.back(); }

  std::vector<std::string> reports;
  std::vector<std::string> transcript;
  std::shared_ptr<engine::FakeClock> clock_;
  std::filesystem::path persistent_;
  std::shared_ptr<engine::CapturingLogSink> log_;
  std::shared_ptr<engine::ILogSink> previous_;
  std::unique_ptr<engine::SdlBackend> backend_;
  engine::FrameLoop loop_;
  engine::ScriptedInput script_;
};

TEST_F(GuidedLevelOneTest, ANewPlayerIsGuidedThroughLevelOneToTheHubAndTheNextStartSkipsTheStory) {
  engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
  ASSERT_TRUE(RunUntil([] { return UI::instance && UI::instance->IsRevealed(); }, 60.0)) << "no root view";
  AnalyticsManager::SetSink(std::make_shared<Reports>(reports, transcript));

  // Title -> story.
  ASSERT_TRUE(RunUntil([&] { return TitleButton() && TitleButton()->gameObject()->activeInHierarchy(); }, 20.0));
  Tap(TitleButton());
  ASSERT_TRUE(RunUntil([&] { return Story() && Story()->IsRevealed(); }, 20.0)) << "no story for a new player";
  ASSERT_NE(Ui().player, nullptr);
  EXPECT_TRUE(Ui().player->Data().ShouldRunTutorial(TutorialType::Intro));

  // The story's taps, then its play button.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (Play() && Play()->initialized) return true;
        MainMenuTutorial& story = *Story();
        if (!story.IsRevealed()) return false;
        if (story.stepIndex >= 6) {
          Tap(FindUtil::Child(story.Root()->transform(), "PlayButton", true));
        } else if (story.tutorialInteractor && story.tutorialInteractor->interactable() && story.OnClickedTutorial) {
          Tap(story.tutorialInteractor->transform());
        }
        return false;
      },
      60.0))
      << "level 1 never started from the story";
  GameplayUI& play = *Play();
  EXPECT_EQ(play.levelIndex, 1);
  EXPECT_EQ(play.startedTutorial, "Intro");

  // Level 1 under its guide.
  bool halted = false, hero = false, won = false, markedAtWin = false;
  int savesBefore = Ui().player->SaveCount(), savesAtWin = -1;
  engine::EventToken winWatch = play.OnStateEntered.Subscribe([&](LevelStateType s) {
    if (s != LevelStateType::GameWon) return;
    won = true;
    markedAtWin = !Ui().player->Data().ShouldRunTutorial(TutorialType::Intro);
    savesAtWin = Ui().player->SaveCount();
  });
  bool wonShot = false, aiming = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (LastTrigger() == "MayorVirezeClose") return true;
        if (won && !wonShot) {
          wonShot = true;
          Shot("intro-won");
        }
        if (!script_.empty()) return false;
        if (play.tutorialInteractor && play.tutorialInteractor->activeInHierarchy() && play.OnClickedTutorial) {
          const std::string last = LastReport();
          if (!halted && last == std::string(kCategory) + ": Aim Message") {
            halted = true;
            EXPECT_EQ(play.level->CurrentStateType(), LevelStateType::TutorialHaltRoundStart);
            Shot("intro-halt");
          }
          if (!hero && last == std::string(kCategory) + ": Explaining Arbelo") {
            hero = true;
            EXPECT_EQ(play.level->CurrentStateType(), LevelStateType::TutorialHaltShotUpdate);
            Shot("intro-hero");
          }
          transcript.push_back("tap [" + (play.tutorialSpeechText ? play.tutorialSpeechText->text() : "") + "]");
          Tap(play.tutorialInteractor->transform());
          return false;
        }
        if (!play.level || play.level->CurrentStateType() != LevelStateType::WaitForShot) {
          aiming = false;
          return false;
        }
        auto& cards = play.widgets.virezeButtonHandler.virezeButtons;
        const std::string last = LastTrigger();
        if (last == "SelectBomb" && play.allowSelection && play.level->GetSelectedVirezeIndex() != 2) {
          transcript.push_back("select 2");
          Tap(cards[2].button->transform());
        } else if (last == "SelectArbelo" && play.allowSelection && play.level->GetSelectedVirezeIndex() != 0) {
          transcript.push_back("select 0");
          Tap(cards[0].button->transform());
        } else if (!aiming && play.allowDrag && play.levelCamera) {
          // The automated player's aim, as a drag over the board: press, move, release. The guide
          // opens the release only once the first press has started an aim.
          aiming = true;
          const engine::Vector2 aim = AutomationUtilities::GetHighestPomble(*play.level);
          const engine::Vector3 screen = play.levelCamera->WorldToScreenPoint({aim.x, aim.y, 0.0f});
          const engine::Vector2 at{screen.x, screen.y};
          script_.Press(at);
          for (int i = 0; i < 8; ++i) script_.NextFrame().MoveTo(at);
          script_.NextFrame().Release().NextFrame();
          transcript.push_back("shot " + std::to_string(play.level->GetSelectedVirezeIndex()));
        }
        return false;
      },
      240.0))
      << "the guide did not reach its end; last: " << LastReport();

  auto text = [&](const char* key) { return Ui().GetText(key); };
  const std::vector<std::string> expected = {
      "report Entry",
      "report Aim Message", "trigger StartTutorial", "tap [" + text("IntroTutorialStep1") + "]",
      "report Start Aiming", "trigger AimHand", "shot 0",
      "report Shot First Shot", "trigger AimHandClose",
      "report Select Bomb Message", "trigger MaxAfterShot", "tap [" + text("IntroTutorialStep2") + "]",
      "report Select Bomb", "trigger SelectBomb", "select 2",
      "report Aim Bomb", "trigger MaxAimBomb", "tap [" + text("IntroTutorialStep3") + "]",
      "report Finished Aiming Bomb", "trigger MaxAimBombClose", "shot 2",
      "report Waiting For Hero", "shot 0",
      "report Earned Hero",
      "report Explaining Arbelo", "trigger MaxFirstStar", "tap [" + text("IntroTutorialStep4") + "]",
      "report Select Arbelo Prompt", "trigger MaxArbelo", "tap [" + text("IntroTutorialStep5") + "]",
      "report Process Arbelo", "trigger ArbeloClose", "shot 0",
      "report Won Game", "shot 0", "shot 0",
      "report Mayor Talking 1", "trigger MayorVireze", "tap [" + text("IntroTutorialStep6") + "]",
      "report Mayor Talking 2", "trigger MayorVirezeNext", "tap [" + text("IntroTutorialStep7") + "]",
      "report Leave Level", "trigger MayorVirezeClose",
  };
  std::string all;
  for (const auto& t : transcript) all += "\n  " + t;
  EXPECT_EQ(transcript, expected) << all;
  EXPECT_TRUE(halted);
  EXPECT_TRUE(hero);
  ASSERT_TRUE(won);
  EXPECT_TRUE(markedAtWin) << "Intro is set when the level announces the win, before GameWon";
  EXPECT_GT(savesAtWin, savesBefore) << "and saved";
  bool saved = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(persistent_))
    if (entry.path().filename() == "Profile.Save") saved = true;
  EXPECT_TRUE(saved);

  // Home from the win panel.
  ASSERT_TRUE(RunUntil(
      [&] {
        engine::Transform* home = FindUtil::Child(play.Root()->transform(), "MainMenuButton", true);
        return home && home->gameObject()->activeInHierarchy();
      },
      30.0))
      << "no way home after the win";
  Tap(FindUtil::Child(play.Root()->transform(), "MainMenuButton", true));
  ASSERT_TRUE(RunUntil([&] { return Hub() && Hub()->IsRevealed(); }, 30.0)) << "the hub never showed";
  EXPECT_EQ(Ui().player->Data().levelIndex, 2);

  // The next start: the game started again over the same stored profile; from the title straight
  // to the hub, no story.
  auto storyEntries = [&] { return std::count(reports.begin(), reports.end(), "Intro Tutorial: Entry"); };
  const auto told = storyEntries();
  EXPECT_EQ(told, 1);
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
  ASSERT_TRUE(RunUntil([] { return UI::instance && UI::instance->IsRevealed() && !UI::instance->player; }, 60.0))
      << "no second start";
  ASSERT_TRUE(RunUntil([&] { return TitleButton() && TitleButton()->gameObject()->activeInHierarchy(); }, 20.0));
  Tap(TitleButton());
  ASSERT_TRUE(RunUntil([&] { return Hub() && Hub()->IsRevealed(); }, 20.0)) << "the title did not lead to the hub";
  EXPECT_EQ(UI::transitionManager->GetCurrentAddress(), "+MainMenu");
  EXPECT_FALSE(Story() && Story()->IsRevealed());
  EXPECT_EQ(storyEntries(), told);
  EXPECT_FALSE(Ui().player->Data().ShouldRunTutorial(TutorialType::Intro)) << "read back from the stored profile";

  ExpectNoErrors();
}

// A first-trigger hint through the screen: a player past the first level's guides starts level 4,
// whose rubber pads are the first obstacles seen; the hint speaks at the round's start with the
// gates closed, and one tap on its target lets the level play.
TEST_F(GuidedLevelOneTest, TheFirstObstaclesHintSpeaksAtRoundStartAndOneTapLetsTheLevelPlay) {
  engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
  ASSERT_TRUE(RunUntil([] { return UI::instance && UI::instance->IsRevealed(); }, 60.0)) << "no root view";
  // Started from the title as the game starts; then the first level's guides count as seen and
  // level 4 is started from there.
  ASSERT_TRUE(RunUntil([&] { return TitleButton() && TitleButton()->gameObject()->activeInHierarchy(); }, 20.0));
  Tap(TitleButton());
  ASSERT_TRUE(RunUntil([&] { return Story() && Story()->IsRevealed(); }, 20.0));
  ASSERT_NE(Ui().player, nullptr);
  for (TutorialType seen : {TutorialType::Intro, TutorialType::PombletoniumGain, TutorialType::DangerClose})
    Ui().player->Data().SetTutorialAsSeen(seen);
  Ui().player->Data().levelIndex = 4;
  Ui().PlayLevel(4);
  ASSERT_TRUE(RunUntil(
      [&] {
        GameplayUI* play = Play();
        return play && play->initialized && play->tutorialInteractor &&
               play->tutorialInteractor->activeInHierarchy() && play->OnClickedTutorial;
      },
      60.0))
      << "no hint";
  GameplayUI& play = *Play();
  EXPECT_EQ(play.tutorialSpeechText->text(), Ui().GetText("FirstTriggerObstacles"));
  EXPECT_FALSE(play.allowDrag || play.allowShots || play.allowSelection);
  for (int i = 0; i < 40; ++i) Frame();  // the speech's way in
  Shot("hint-obstacles");
  Tap(play.tutorialInteractor->transform());
  ASSERT_TRUE(RunUntil([&] { return play.allowDrag && play.allowShots && play.allowSelection; }, 10.0));
  EXPECT_FALSE(play.tutorialInteractor->activeInHierarchy());
  ExpectNoErrors();
}

}  // namespace
