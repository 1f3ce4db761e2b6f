// The theme selection's first-unlock guide and the encyclopedia's intro in the real screens over
// their shipped scenes: each compared with its table, the actions the masks hold back, a second
// reveal, the state after the guide, and the flag saved only at the intro's end.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "src/foundation/FindUtil.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/menus/Dedoreziziza.h"
#include "src/menus/DedorezizizaEntryData.h"
#include "src/menus/DedorezizizaTutorialHost.h"
#include "src/menus/ThemeSelect.h"
#include "src/menus/ThemeSelectTutorialHost.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/tutorials/common/TutorialFrames.h"
#include "src/tutorials/views/ViewTutorials.h"
#include "tests/menus/MetaScreensFixture.h"

namespace view_tutorial_test {
namespace {

using namespace Quorbit;
using Lines = std::vector<std::string>;

// Ends each line with a newline, so an empty list gives an empty string. Comparing two joined
// strings checks count, text and order at once, and a mismatch prints as a readable difference
// between transcripts.
std::string Joined(const Lines& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

// Turns analytics into transcript lines: a TutorialStepStarted event with category "Theme Select
// Intro" and section "Entry" becomes "report Theme Select Intro: Entry". Other events are dropped.
// Reports share one list with triggers, poses and taps, so their relative order is tested too.
class ReportSink final : public IAnalyticsSink {
 public:
  explicit ReportSink(Lines& out) : out_(out) {}
  void Send(const AnalyticsEventData& event) override {
    if (event.name == "TutorialStepStarted")
      out_.push_back("report " + event.Get("tutorial_category") + ": " + event.Get("tutorial_section"));
  }

 private:
  // Borrowed, not copied: the list must outlive the sink.
  Lines& out_;
};

// Base for both guides' tests. Whatever a guide does that can be observed lands in one transcript,
// which the tests compare with a table or search for single lines.
class ViewGuideTest : public root_test::MetaScreensTest {
 protected:
  void SetUp() override {
    MetaScreensTest::SetUp();
    UiScreenRegistry::RegisterScreen("ThemeSelect", [] { return std::make_unique<ThemeSelect>(); });
    UiScreenRegistry::RegisterScreen("Dedoreziziza", [] { return std::make_unique<Dedoreziziza>(); });
    DedorezizizaEntryData::RegisterDataAsset();
    AnalyticsManager::SetSink(std::make_shared<ReportSink>(transcript));
    Tutorials::ResetFramesForTests();
    RegisterViewTutorials();
    // Installed before Load() so that no trigger is missed. Triggers of the two guide animators
    // are logged as "trigger", those of an animator directly under VirezeContainer as "pose", and
    // the rest are ignored.
    engine::Animator::SetTriggerRecorder([this](const engine::Animator& a, std::string_view trigger) {
      if (!ui) return;
      // The null tests must come before Themes() and Book(), which dereference the screen without
      // checking it.
      if ((ui->themeSelect && &a == Themes().tutorialAnimator.Get()) ||
          (ui->dedoreziziza && &a == Book().tutorialAnimator.Get())) {
        transcript.push_back("trigger " + std::string(trigger));
        return;
      }
      engine::Transform* holder = a.gameObject()->transform()->parent();
      if (holder && holder->gameObject()->name() == "VirezeContainer") transcript.push_back("pose " + std::string(trigger));
    });
    Load();
  }
  // The recorder captures this fixture, so it is removed first; a trigger fired later in the
  // teardown then can't write to the transcript.
  void TearDown() override {
    engine::Animator::SetTriggerRecorder(nullptr);
    ThemeSelectTutorialHost::ResetForTests();
    DedorezizizaTutorialHost::ResetForTests();
    MetaScreensTest::TearDown();
  }
  ThemeSelect& Themes() { return *dynamic_cast<ThemeSelect*>(ui->themeSelect); }
  Dedoreziziza& Book() { return *dynamic_cast<Dedoreziziza*>(ui->dedoreziziza); }
  void Log(std::string line) { transcript.push_back(std::move(line)); }
  // Searches from the newest line back and returns the section alone: "report Theme Select Intro:
  // Entry" gives "Entry". Without any report it returns an empty string.
  std::string LastReport() const {
    for (auto it = transcript.rbegin(); it != transcript.rend(); ++it)
      if (it->starts_with("report ")) return it->substr(it->find(": ") + 2);
    return {};
  }
  // A step accepts a tap only when the overlay is active and a handler is set; either alone isn't
  // enough. A template because both screens have these members under the same names.
  template <typename View>
  bool TapArmed(View& v) {
    return v.tutorialInteractor && v.tutorialInteractor->activeSelf() && v.OnClickedTutorial;
  }
  // Logs before tapping, since the tap may move the guide on at once and change the bubble's text
  // or add lines of its own.
  template <typename View>
  void TapOverlay(View& v, const std::string& suffix = "") {
    Log("tap [" + v.tutorialSpeechBubble->text() + "]" + suffix);
    Tap(v.tutorialInteractor->template GetComponent<RedererBallButton>());
  }
  // The ASSERT leaves only this helper on failure; the calling test carries on.
  void OpenThemes() {
    ui->MoveToThemeSelect();
    Frames(0.5);
    ASSERT_TRUE(Themes().IsRevealed());
  }
  // Reads the mask at the moment of the call, so it has to be taken before the action that may
  // change it.
  std::string Mask() { return " mask " + std::to_string(Themes().clickOptions); }

  Lines transcript;
};

TEST_F(ViewGuideTest, TheFirstUnlockLetsOnlyTheParkBeUnlockedThenSelected) {
  Profile().completedScenes.insert("VirezeTownHall");
  OpenThemes();
  EXPECT_FALSE(Themes().scroll->enabled());
  bool unlocked = false, selected = false;
  // At most 1800 passes of 1/60 s, thus 30 simulated seconds. A stuck guide ends the loop and
  // shows up as a shorter transcript instead of hanging the test.
  for (int i = 0; i < 60 * 30 && !(selected && LastReport() == "Go To Park Path"); ++i) {
    ThemeSelect& view = Themes();
    if (TapArmed(view)) {
      TapOverlay(view, Mask());
    } else if (!unlocked && view.OnUnlockedScene) {
      // Other scenes and the park's selection are held back first.
      view.UnlockTheme("Jungle", "VillageMarket");
      view.SelectTheme("Jungle", "ParkPath");
      EXPECT_FALSE(Profile().unlockedScenes.contains("VillageMarket"));
      // Logged before the unlock so that the line holds the mask in force during the wait, 4, and
      // stands ahead of the "trigger Next" that follows.
      Log("unlock ParkPath" + Mask());
      view.UnlockTheme("Jungle", "ParkPath");
      unlocked = true;
    } else if (!selected && view.OnSelectScene) {
      // This attempt has no check of its own here; the transcript and the final activeScene show
      // that it didn't take the park's place.
      view.SelectTheme("Jungle", "VillageMarket");
      Log("select ParkPath" + Mask());
      view.SelectTheme("Jungle", "ParkPath");
      selected = true;
    }
    Frames(1.0 / 60.0);
  }
  EXPECT_EQ(Joined(transcript),
            Joined({"trigger Start", "report Theme Select Intro: Entry", "pose InstructiveWave", "tap [SceneBonus8] mask 1",
                    "trigger Next", "report Theme Select Intro: Mayor Talking 1", "pose Neutral",
                    "tap [SceneBonus9] mask 1", "trigger Next", "report Theme Select Intro: Mayor Talking 2",
                    "pose InstructivePoint", "tap [SceneBonus10] mask 1", "trigger Next",
                    "report Theme Select Intro: Unlock Park Path", "unlock ParkPath mask 4", "trigger Next",
                    "report Theme Select Intro: Mayor Talking 3", "pose Neutral", "tap [SceneBonus11] mask 1",
                    "trigger Next", "report Theme Select Intro: Select Park Path", "select ParkPath mask 8",
                    "trigger Exit", "report Theme Select Intro: Go To Park Path"}));
  EXPECT_EQ(Themes().clickOptions, 0);
  EXPECT_TRUE(Profile().unlockedScenes.contains("ParkPath"));
  EXPECT_EQ(Profile().activeScene, "ParkPath");  // on its way to the park's intro
  // Once the park is unlocked the selection opens plain.
  Frames(1.5);
  // Cleared so that whatever the second opening records stands out; the full second below leaves
  // time for a late step.
  transcript.clear();
  OpenThemes();
  Frames(1.0);
  EXPECT_TRUE(transcript.empty()) << Joined(transcript);
  EXPECT_EQ(Themes().clickOptions, 0);
}

TEST_F(ViewGuideTest, ASecondRevealBeforeTheUnlockStartsTheGuideAgainAndTheOldOneStops) {
  Profile().completedScenes.insert("VirezeTownHall");
  OpenThemes();
  Frames(1.0);
  ASSERT_TRUE(TapArmed(Themes()));
  ui->MoveToMainMenu();
  Frames(0.5);
  OpenThemes();
  Frames(1.0);
  // One start per reveal, as the transcript isn't cleared between the visits.
  EXPECT_EQ(std::count(transcript.begin(), transcript.end(), "trigger Start"), 2);
  // Three taps pass the entry and two talking steps and reach the unlock step. Were the first run
  // still listening, the same taps would drive it as well and that step would be reported twice.
  for (int i = 0; i < 3; ++i) {
    for (int f = 0; f < 60 && !TapArmed(Themes()); ++f) Frames(1.0 / 60.0);
    ASSERT_TRUE(TapArmed(Themes()));
    TapOverlay(Themes());
    Frames(0.1);
  }
  EXPECT_EQ(LastReport(), "Unlock Park Path");
  EXPECT_EQ(std::count(transcript.begin(), transcript.end(), "report Theme Select Intro: Unlock Park Path"), 1);
  // The row is held back while the mask is set, the back key's handlers too.
  Themes().OnHomeClicked();
  Frames(0.3);
  EXPECT_TRUE(Themes().IsRevealed());
}

TEST_F(ViewGuideTest, AGuideThatCannotPlaceItsMayorGivesTheSelectionBack) {
  Profile().completedScenes.insert("VirezeTownHall");
  OpenThemes();
  // The first visit creates the screen, so its container can be altered before the next reveal
  // starts the guide again.
  ui->MoveToMainMenu();
  Frames(0.5);
  // The holder gone: the guide fails at its set-up.
  engine::Transform* holder = FindUtil::Child(Themes().tutorialContainer.Get(), "VirezeLeft");
  ASSERT_NE(holder, nullptr);
  engine::DestroyImmediate(holder->gameObject());
  // Captures the log only around the failing reveal; the previous sink is put back before the
  // checks.
  auto log = std::make_shared<engine::CapturingLogSink>();
  auto previous = engine::Debug::SetSink(log);
  OpenThemes();
  Frames(0.5);
  engine::Debug::SetSink(previous);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "the first unlock failed"));
  EXPECT_EQ(Themes().clickOptions, 0);
  EXPECT_TRUE(Themes().scroll->enabled());
  // Everything works again: the park can be unlocked at once.
  Themes().UnlockTheme("Jungle", "ParkPath");
  EXPECT_TRUE(Profile().unlockedScenes.contains("ParkPath"));
}

TEST_F(ViewGuideTest, TheBookIntroHoldsNavigationUntilItsEndAndSavesItsFlagOnlyThen) {
  ui->MoveToWiki();
  Frames(0.5);
  ASSERT_TRUE(Book().IsRevealed());
  ASSERT_TRUE(Book().runningTutorial) << Joined(transcript);
  // Taken after the reveal, so saves made while opening don't count against the intro.
  const std::int32_t saves = ui->player->SaveCount();
  for (int step = 0; step < 4; ++step) {
    for (int f = 0; f < 60 && !TapArmed(Book()); ++f) Frames(1.0 / 60.0);
    ASSERT_TRUE(TapArmed(Book())) << step;
    // Navigation does nothing until the end; the flag is not saved yet.
    Book().OnThemesClicked();
    Book().OnStoreClicked();
    // One frame gives a navigation that was wrongly accepted time to take effect.
    Frames(1.0 / 60.0);
    EXPECT_TRUE(Book().IsRevealed());
    EXPECT_TRUE(Profile().ShouldRunTutorial(TutorialType::DedorezizizaIntro));
    EXPECT_EQ(ui->player->SaveCount(), saves);
    TapOverlay(Book());
    Frames(0.1);
  }
  Frames(0.1);
  EXPECT_EQ(Joined(transcript),
            Joined({"report Dedoreziziza Intro: Entry", "trigger PatchDedoreziziza", "tap [DedorezizizaIntroTutorial1]",
                    "report Dedoreziziza Intro: Zezer Talking 1", "trigger Next", "tap [DedorezizizaIntroTutorial2]",
                    "report Dedoreziziza Intro: Zezer Talking 2", "trigger Next", "tap [DedorezizizaIntroTutorial3]",
                    "report Dedoreziziza Intro: Zezer Talking 3", "trigger Next", "tap [DedorezizizaIntroTutorial4]",
                    "report Dedoreziziza Intro: End", "trigger Exit"}));
  EXPECT_FALSE(Profile().ShouldRunTutorial(TutorialType::DedorezizizaIntro));
  // Only that a save took place matters, not how many.
  EXPECT_GT(ui->player->SaveCount(), saves);
  EXPECT_FALSE(Book().runningTutorial);
  EXPECT_TRUE(Book().scroll->enabled());
  // At once in the same visit.
  Book().OnThemesClicked();
  Frames(0.5);
  EXPECT_FALSE(Book().IsRevealed());
  // A second visit: no intro.
  transcript.clear();
  ui->MoveToWiki();
  Frames(1.0);
  EXPECT_TRUE(transcript.empty()) << Joined(transcript);
}

TEST_F(ViewGuideTest, ABookLeftMidIntroKeepsTheFlagAndShowsTheIntroAgain) {
  ui->MoveToWiki();
  Frames(1.0);
  ASSERT_TRUE(TapArmed(Book()));
  ui->MoveToMainMenu();
  Frames(0.5);
  EXPECT_TRUE(Profile().ShouldRunTutorial(TutorialType::DedorezizizaIntro));
  // Limits the count below to the second visit: one Entry, so the intro begins anew and just once.
  transcript.clear();
  ui->MoveToWiki();
  Frames(0.2);
  EXPECT_EQ(LastReport(), "Entry");
  EXPECT_EQ(std::count(transcript.begin(), transcript.end(), "report Dedoreziziza Intro: Entry"), 1);
}

}  // namespace
}  // namespace view_tutorial_test
