// The road out of the first scene, played through the screen: the game started as its executable
// starts it, headless at 540x960 on a fixed clock, with a profile whose first scene is complete
// (every tier collected, its chest due) and whose other guides are seen. Only taps act (scripted
// pointer input at the widgets' places): the driver taps every armed tap target and the control
// the step points at. The outro (chest), the theme selection's first unlock, the park's five-step
// intro and the hub in the park; then the encyclopedia's intro once, none on a second visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/menus/Dedoreziziza.h"
#include "src/menus/MainMenu.h"
#include "src/menus/ThemeSelect.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/tutorials/views/SceneIntro.h"
#include "tests/GameStatics.h"
#include "tests/e2e/RunClock.h"

namespace {

using namespace Quorbit;

using e2e_test::kFrame;
using e2e_test::kStartTicks;

// Turns the guides' progress into plain strings the test can compare. It filters for one event
// name and keeps the order of arrival, so the outro's last step is stored as "Vireze Hall Outro:
// Go To Theme Select". It holds a reference to the caller's vector, so that vector has to outlive
// the sink.
class SceneGuideReports final : public IAnalyticsSink {
 public:
  explicit SceneGuideReports(std::vector<std::string>& out) : out_(out) {}
  void Send(const AnalyticsEventData& event) override {
    if (event.name == "TutorialStepStarted")
      out_.push_back(event.Get("tutorial_category") + ": " + event.Get("tutorial_section"));
  }

 private:
  std::vector<std::string>& out_;
};

class GuidedSceneRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A game started earlier in this process leaves nothing behind.
    game_statics::ResetGameStatics();
    engine::MainThread::Bind();
    engine::PlayerPrefs::UseMemory();
    // The same clock object is installed as the engine's clock and handed to each RunFrames call,
    // so the game's time moves with the frames and not with the machine's speed.
    clock_ = std::make_shared<engine::FakeClock>(kStartTicks);
    engine::Clock::Set(clock_);
    engine::Random::InitState(1234);
    // The random suffix gives each run its own save folder, so runs at the same time do not share
    // a profile. It comes from the system's random device and leaves the engine's fixed seed
    // alone.
    persistent_ = std::filesystem::temp_directory_path() / ("quorbit-e2e-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(persistent_);
    engine::Application::SetDataPath(std::string(QUORBIT_SOURCE_DIR) + "/data");
    engine::Application::SetPersistentDataPath(persistent_.string());
    log_ = std::make_shared<engine::CapturingLogSink>();
    // SetSink hands back the sink it replaces. TearDown puts that one back, so later tests in this
    // process do not log into this fixture's capture.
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
  }
  void TearDown() override {
    loop_.Quit();
    engine::Debug::SetSink(previous_);
    std::error_code ec;
    // The overload with an error code reports a failed delete there instead of throwing, so a
    // leftover folder cannot fail the test.
    std::filesystem::remove_all(persistent_, ec);
    game_statics::ResetGameStatics();
  }
  // Steps one frame at a time and asks done after each, so done is never asked before a first
  // frame has run. The limit counts only this loop's own frames: a predicate that calls Tap runs
  // extra frames that are not charged to it.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      loop_.RunFrames(1, kFrame, *clock_);
      if (done()) return true;
    }
    return false;
  }
  // Adding 0.5 before the cast rounds to the nearest frame count, where a bare cast would drop a
  // frame whenever the division lands just under a whole number.
  void Run(double seconds) { loop_.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame, *clock_); }
  // Needs a widget with a RectTransform. The ASSERTs leave only this function, so after a failed
  // one the caller carries on with the failure recorded.
  void Tap(engine::Transform* widget) {
    ASSERT_NE(widget, nullptr);
    auto* rect = dynamic_cast<engine::RectTransform*>(widget);
    ASSERT_NE(rect, nullptr) << widget->gameObject()->name();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their average is the widget's centre: (100, 200)
    // and (300, 260) give a click at (200, 230).
    script_.Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    // The click is only scripted above; these frames let the loop's input hook deliver it and the
    // game react before the caller looks again.
    Run(0.1);
  }
  // A target counts only when it exists, is active with all its parents, and the guide has set its
  // callback. Tapping on visibility alone could come before the guide listens.
  static bool Armed(const engine::Ref<engine::GameObject>& target, const std::function<void()>& slot) {
    return target && target->activeInHierarchy() && slot;
  }
  UI& Ui() { return *UI::instance; }
  PlayerProfileData& Profile() { return Ui().player->Data(); }
  // This and the three accessors below dereference the cast unchecked, so they may be used only
  // once the root view exists, which the test waits for first.
  MainMenu& Hub() { return *dynamic_cast<MainMenu*>(Ui().mainMenu); }
  ThemeSelect& Themes() { return *dynamic_cast<ThemeSelect*>(Ui().themeSelect); }
  SceneIntro& Intro() { return *dynamic_cast<SceneIntro*>(Ui().sceneIntro); }
  Dedoreziziza& Book() { return *dynamic_cast<Dedoreziziza*>(Ui().dedoreziziza); }
  engine::Transform* HubControl(const char* name) { return FindUtil::Child(Hub().Root()->transform(), name); }
  // Gives an empty string before the first report, so it can be streamed into a failure message at
  // any point.
  std::string Last() const { return reports.empty() ? std::string() : reports.back(); }

  std::vector<std::string> reports;
  std::shared_ptr<engine::FakeClock> clock_;
  std::filesystem::path persistent_;
  std::shared_ptr<engine::CapturingLogSink> log_;
  std::shared_ptr<engine::ILogSink> previous_;
  std::unique_ptr<engine::SdlBackend> backend_;
  engine::FrameLoop loop_;
  engine::ScriptedInput script_;
};

TEST_F(GuidedSceneRoadTest, FromTheFirstScenesOutroToTheParkAndTheBooksIntroOnce) {
  engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
  ASSERT_TRUE(RunUntil([] { return UI::instance && UI::instance->IsRevealed(); }, 60.0)) << "no root view";
  auto loading = Ui().LoadPlayer();
  // The load completes while frames run, so it is polled through the loop; the profile is
  // reachable only after that.
  ASSERT_TRUE(RunUntil([&] { return loading.IsCompleted(); }, 20.0));
  ASSERT_NE(Ui().player, nullptr);
  AnalyticsManager::SetSink(std::make_shared<SceneGuideReports>(reports));
  // The book's intro must still be due at the end of this test, so marking All as seen has to
  // leave DedorezizizaIntro unseen.
  Profile().SetTutorialAsSeen(TutorialType::All);
  Profile().completedScenes.insert("VirezeTownHall");
  Profile().collectedTiers["VirezeTownHall"] = 5;
  // Ten million ticks of 100 ns are one second, so the timer has already run out when the hub
  // first reads it.
  Profile().rewardTimers["VirezeTownHall"] = DateTime(TimeUtil::OnlineTime().Ticks() - 10'000'000, DateTimeKind::Utc);

  // The outro: taps, the chest, then the themes button it points at.
  Ui().MoveToMainMenu();
  ASSERT_TRUE(RunUntil([&] { return Hub().IsRevealed(); }, 10.0));
  bool chest = false, themes = false;
  // The predicate is also the driver: each look makes at most one tap, with an armed tap target
  // going first. The chest and themes flags keep each button to a single tap even if its callback
  // stays set for some frames.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (Themes().IsRevealed()) return true;
        if (Armed(Hub().tutorialInteractor, Hub().OnClickedTutorial)) {
          Tap(Hub().tutorialInteractor->transform());
        } else if (!chest && Hub().OnClaimedChest) {
          Tap(HubControl("ChestReadyButton"));
          chest = true;
        } else if (!themes && Hub().OnClickedLeaveScreen) {
          Tap(HubControl("ThemesButton"));
          themes = true;
        }
        return false;
      },
      60.0))
      << Last();
  EXPECT_TRUE(chest);
  // Read as soon as the selection is revealed, because later frames add that screen's own guide
  // reports to the list.
  EXPECT_EQ(Last(), "Vireze Hall Outro: Go To Theme Select");

  // The first unlock: taps, the park's unlock, a tap, the park's go.
  bool unlocked = false, selected = false;
  // Same pattern as the outro. The unlock and go buttons are tapped only once the view has set the
  // matching callback, which ties the taps to the guide's steps.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (Intro().IsRevealed()) return true;
        ThemeSelect& view = Themes();
        if (Armed(view.tutorialInteractor, view.OnClickedTutorial)) {
          Tap(view.tutorialInteractor->transform());
        } else if (!unlocked && view.OnUnlockedScene) {
          Tap(view.themeSelectButtons.at("ParkPath")->unlockButton->transform());
          unlocked = true;
        } else if (!selected && view.OnSelectScene) {
          Tap(view.themeSelectButtons.at("ParkPath")->goButton->transform());
          selected = true;
        }
        return false;
      },
      60.0))
      << Last();
  EXPECT_TRUE(Profile().unlockedScenes.contains("ParkPath"));

  // The park's intro: five taps, then the hub in the park.
  std::vector<std::string> told;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Both conditions are needed: while the two screens overlap, a revealed hub alone would
        // end the loop with the intro still showing.
        if (Hub().IsRevealed() && !Intro().IsRevealed()) return true;
        if (Armed(Intro().tutorialInteractor, Intro().OnClickedTutorial)) {
          // The text is read before the tap, since the tap runs frames that may already bring the
          // next line. A line met again on a later look is stored once: A, A, B becomes A, B.
          const std::string text = Intro().speechBubble->text();
          if (told.empty() || told.back() != text) told.push_back(text);
          Tap(Intro().tutorialInteractor->transform());
        }
        return false;
      },
      60.0));
  std::vector<std::string> park;
  // The expected lines are looked up by key, ParkPathIntro1 to ParkPathIntro5, so rewording a text
  // does not break the test, while a skipped or swapped line does.
  for (int i = 1; i <= 5; ++i) park.push_back(Ui().GetText("ParkPathIntro" + std::to_string(i)));
  EXPECT_EQ(told, park);
  EXPECT_EQ(Profile().activeScene, "ParkPath");
  Run(1.0);
  EXPECT_EQ(Hub().GetClickOption(), 0);

  // The book: its intro once.
  const std::size_t before = reports.size();
  Tap(HubControl("WikiButton"));
  ASSERT_TRUE(RunUntil([&] { return Book().IsRevealed(); }, 10.0));
  ASSERT_TRUE(RunUntil(
      [&] {
        // Waits for the guide's last report and not for a change on screen, so the check of the
        // seen flag below runs after the guide has reached its end.
        if (Last() == "Dedoreziziza Intro: End") return true;
        if (Armed(Book().tutorialInteractor, Book().OnClickedTutorial)) Tap(Book().tutorialInteractor->transform());
        return false;
      },
      30.0))
      << Last();
  EXPECT_FALSE(Profile().ShouldRunTutorial(TutorialType::DedorezizizaIntro));
  Ui().MoveToMainMenu();
  Run(1.0);
  Tap(HubControl("WikiButton"));
  ASSERT_TRUE(RunUntil([&] { return Book().IsRevealed(); }, 10.0));
  // Leaves time for a repeated intro to report itself; counting right after the reveal could miss
  // it.
  Run(2.0);
  // Only reports added since the book was first opened are counted, over both visits: 0 would mean
  // the intro never ran, 2 that it ran again.
  EXPECT_EQ(std::count(reports.begin() + static_cast<std::ptrdiff_t>(before), reports.end(),
                       "Dedoreziziza Intro: Entry"),
            1);

  // Each guide's reports in its table's order (the selection's guide starts with the navigation,
  // before the outro's end row at its next look).
  auto of = [&](const std::string& category) {
    // Collects the sections of one category in order. The prefix includes the colon and space, and
    // the cut skips them too: "Theme Select Intro" has 18 characters, so the text from position 20
    // on is "Entry".
    std::vector<std::string> out;
    for (const auto& r : reports)
      if (r.rfind(category + ": ", 0) == 0) out.push_back(r.substr(category.size() + 2));
    return out;
  };
  // Whole lists are compared, so a missing, repeated or reordered step fails as well as a wrong
  // name.
  EXPECT_EQ(of("Vireze Hall Outro"),
            (std::vector<std::string>{"Entry", "Message 1", "Message 2", "Message 3", "Claim Chest", "Message 4",
                                      "Message 5", "Message 6", "Message 7", "Tap Theme Select",
                                      "Go To Theme Select"}));
  EXPECT_EQ(of("Theme Select Intro"),
            (std::vector<std::string>{"Entry", "Mayor Talking 1", "Mayor Talking 2", "Unlock Park Path",
                                      "Mayor Talking 3", "Select Park Path", "Go To Park Path"}));
  EXPECT_EQ(of("Dedoreziziza Intro"),
            (std::vector<std::string>{"Entry", "Zezer Talking 1", "Zezer Talking 2", "Zezer Talking 3", "End"}));
  // Entries of every log type are searched, from SetUp onwards, so a plain message with one of
  // these phrases also fails. ADD_FAILURE does not stop the loop, and each match is listed.
  for (const auto& entry : log_->entries)
    if (entry.message.find("Tutorial") != std::string::npos || entry.message.find("Could not find child") != std::string::npos)
      ADD_FAILURE() << entry.message;
}

}  // namespace
