// The scene intro inside the root view over its shipped scene and the shipped theme assets: the
// three story forms compared with their tables, the one scene copy of two reveals, the taps a
// pause or an unarmed target swallows, a scene without data, and a revealed telling replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "src/menus/MenuData.h"
#include "src/menus/ThemeSlot.h"
#include "src/model/ThemeData.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/tutorials/common/TutorialFrames.h"
#include "src/tutorials/views/SceneIntro.h"
#include "tests/shell/root/UiRootFixture.h"

namespace scene_intro_test {
namespace {

using namespace Quorbit;
using Lines = std::vector<std::string>;

// One string with a line per entry lets a failed EXPECT_EQ print a line-by-line difference.
std::string Joined(const Lines& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

class SceneIntroTest : public root_test::UiRootTest {
 protected:
  void SetUp() override {
    UiRootTest::SetUp();
    ThemeData::ResetForTests();
    ThemeDataAssets::ResetForTests();
    Tutorials::ResetFramesForTests();
    // Both registrations must come before ConstructStartAndLoad below, so that the real intro and
    // the theme load are in place when the root view is built.
    UiScreenRegistry::RegisterScreen("SceneIntro", [] { return std::make_unique<SceneIntro>(); });
    UiScreenRegistry::RegisterLoad("ThemeData", [] { return ThemeDataAssets::Init(); });
    // The recorder is global and captures this fixture, so TearDown has to remove it before the
    // fixture is gone.
    engine::Animator::SetTriggerRecorder([this](const engine::Animator& a, std::string_view trigger) {
      // Animators also fire while the root view is being built and after a test has reset it;
      // there is no intro to compare with then.
      if (!ui || !ui->sceneIntro) return;
      SceneIntro& view = Intro();
      // Told apart by address: the canvas animator's triggers become "trigger ..." lines, those of
      // the scene copy's animator "scene ...". Other animators are ignored.
      if (&a == view.canvasAnimator.Get()) transcript.push_back("trigger " + std::string(trigger));
      else if (&a == view.sceneAnimator.Get()) transcript.push_back("scene " + std::string(trigger));
    });
    ConstructStartAndLoad();
  }
  void TearDown() override {
    engine::Animator::SetTriggerRecorder(nullptr);
    ThemeData::ResetForTests();
    ThemeDataAssets::ResetForTests();
    UiRootTest::TearDown();
  }
  // Needs a live root view with its intro screen loaded; a null at either place would be
  // dereferenced.
  SceneIntro& Intro() { return *dynamic_cast<SceneIntro*>(ui->sceneIntro); }
  void Frame() { loop->RunFrames(1, 1.0f / 60.0f, *clock); }
  void Frames(double seconds) {
    // Rounds to the nearest frame instead of cutting off: 0.3 s gives 18 frames, 0.1 s gives 6.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
  }
  // Both halves count: the target must be visible and a callback must be set.
  bool Armed() { return Intro().tutorialInteractor->activeSelf() && Intro().OnClickedTutorial; }
  // Sends the whole pointer sequence through the button instead of calling the callback, so a tap
  // with nothing armed takes the same path as a real one.
  void TapPanel() {
    auto* button = Intro().tutorialInteractor->GetComponent<RedererBallButton>();
    engine::PointerEventData e;
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
  }
  void Open(const std::string& theme, const std::string& scene) {
    Profile().unlockedScenes.insert(scene);
    ui->LoadNewThemeIntro(theme, scene);
    for (int i = 0; i < 120 && !Intro().IsRevealed(); ++i) Frame();
    // A failure here returns from Open alone; the calling test carries on.
    ASSERT_TRUE(Intro().IsRevealed());
  }
  // Taps each armed step until the view has gone back to the hub.
  void TellToTheEnd(double seconds = 30.0) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && Intro().IsRevealed(); ++i) {
      if (Armed()) {
        // The text is read and recorded before the tap, because the tap may move the story on. The
        // "tap" line thus precedes the trigger it causes.
        const std::string text = Intro().speechBubble->text();
        transcript.push_back("tap [" + text + "]");
        TapPanel();
      }
      Frame();
    }
  }
  engine::Transform* Holder() { return Intro().sceneContainer.Get(); }

  Lines transcript;
};

struct IntroCase {
  const char* theme;
  const char* scene;
  Lines expected;
};

TEST_F(SceneIntroTest, EachFormTellsItsTableAndEndsInTheHubOfTheNewScene) {
  const IntroCase cases[] = {
      {"Jungle", "ParkPath",
       {"trigger ParkPath", "tap [ParkPathIntro1]", "trigger Click", "tap [ParkPathIntro2]", "trigger Click",
        "tap [ParkPathIntro3]", "trigger Click", "tap [ParkPathIntro4]", "trigger Click", "tap [ParkPathIntro5]",
        "trigger Exit"}},
      {"Beach", "OnTheBeach",
       {"trigger OnTheBeach", "tap [OnTheBeachIntro1]", "trigger Click", "scene Next", "trigger Click",
        "tap [OnTheBeachIntro2]", "trigger Click", "tap [OnTheBeachIntro3]", "trigger Click", "tap [OnTheBeachIntro4]",
        "trigger Exit"}},
      // Any other scene: its id is the trigger and the keys' stem, whatever the theme.
      {"Jungle", "VillageMarket",
       {"trigger VillageMarket", "tap [VillageMarketIntro1]", "trigger Click", "tap [VillageMarketIntro2]",
        "trigger Click", "tap [VillageMarketIntro3]", "trigger Exit"}},
  };
  // The cases share one root view, so each intro after the first is opened from the hub in which
  // the previous one ended.
  for (const IntroCase& c : cases) {
    SCOPED_TRACE(c.scene);
    transcript.clear();
    Open(c.theme, c.scene);
    // The new scene is active as soon as its intro is revealed, before the story is told.
    EXPECT_EQ(Profile().activeScene, c.scene);
    TellToTheEnd();
    EXPECT_EQ(Joined(transcript), Joined(c.expected));
    EXPECT_FALSE(Intro().IsRevealed());
    EXPECT_TRUE(ui->mainMenu && dynamic_cast<root_test::FakeScreen*>(ui->mainMenu)->IsRevealed());
  }
}

TEST_F(SceneIntroTest, TwoRevealsLeaveOneSceneCopyAndOnlyTheNewerTellingGoesOn) {
  Open("Jungle", "ParkPath");
  // Well past the half second a target needs to arm.
  Frames(1.0);
  ASSERT_TRUE(Armed());
  TapPanel();
  // Six frames after the tap, the ParkPath story is waiting in its second step, so it is
  // interrupted in the middle.
  Frames(0.1);
  // Revealed again mid-story (the intro of another scene is opened): one copy, one telling.
  ui->MoveToMainMenu();
  Frames(0.5);
  // From here the transcript should hold BananaFarm lines alone; a line from the older telling
  // would break the comparison.
  transcript.clear();
  Open("Jungle", "BananaFarm");
  // The ParkPath copy must have been removed, not just covered by the new one.
  ASSERT_EQ(Holder()->childCount(), 1);
  // rfind with position 0 tests for a prefix, so a suffix on the copy's name does not matter.
  EXPECT_EQ(Holder()->GetChild(0)->gameObject()->name().rfind("BananaFarmIntro", 0), 0u);
  TellToTheEnd();
  EXPECT_EQ(Joined(transcript), Joined({"trigger BananaFarm", "tap [BananaFarmIntro1]", "trigger Click",
                                        "tap [BananaFarmIntro2]", "trigger Click", "tap [BananaFarmIntro3]",
                                        "trigger Exit"}));
  // Covers the replaced telling too: its wait must have ended, not been left polling.
  EXPECT_EQ(Tutorials::WaitingRoutines(), 0u);
}

TEST_F(SceneIntroTest, TapsBeforeATargetArmsAndDuringTheBeachPauseReachNothing) {
  Open("Beach", "OnTheBeach");
  // The first 0.5 s: nothing armed, a tap does nothing.
  TapPanel();
  // The two steps of 0.3 s lie on either side of the half-second mark: not armed at 18 frames,
  // armed at 36.
  Frames(0.3);
  EXPECT_FALSE(Armed());
  Frames(0.3);
  ASSERT_TRUE(Armed());
  TapPanel();
  // The pause is 150 frames long. This frame and the 140 below make 141, so the old text must
  // still stand; the 18 after that reach 159, past the end of the pause, and the second text is
  // up.
  Frame();
  // The 2.5 s pause before the second step: no target, no callback, taps swallowed.
  for (int i = 0; i < 140; ++i) {
    EXPECT_FALSE(Intro().OnClickedTutorial) << i;
    TapPanel();
    Frame();
  }
  EXPECT_EQ(Intro().speechBubble->text(), "OnTheBeachIntro1");
  Frames(0.3);
  EXPECT_EQ(Intro().speechBubble->text(), "OnTheBeachIntro2");
  // The second step has its own half-second delay before its target arms.
  Frames(0.6);
  EXPECT_TRUE(Armed());
}

TEST_F(SceneIntroTest, ASceneWithoutDataIsLoggedAndTheStoryStillLeadsToTheHub) {
  auto log = std::make_shared<engine::CapturingLogSink>();
  auto previous = engine::Debug::SetSink(log);
  // A scene id with no data behind it. The trigger and the text keys are built from the id, so the
  // story can be told without a scene copy.
  Open("Jungle", "Atlantis");
  TellToTheEnd();
  engine::Debug::SetSink(previous);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "no scene data for \"Atlantis\""));
  // Nothing is placed in the holder when the data is absent.
  EXPECT_EQ(Holder()->childCount(), 0);
  EXPECT_EQ(Joined(transcript), Joined({"trigger Atlantis", "tap [AtlantisIntro1]", "trigger Click",
                                        "tap [AtlantisIntro2]", "trigger Click", "tap [AtlantisIntro3]",
                                        "trigger Exit"}));
  EXPECT_FALSE(Intro().IsRevealed());
}

TEST_F(SceneIntroTest, AViewDestroyedMidStoryStopsItsTelling) {
  Open("Jungle", "ParkPath");
  Frames(1.0);
  ASSERT_TRUE(Armed());
  // Destroys the view while its telling waits for a tap. The frame loop and clock belong to the
  // fixture and go on running.
  ui.reset();
  // Gives the waiting routine frames in which to notice that it was cancelled; one that still
  // polled would show up in the count below.
  Frames(0.5);
  EXPECT_EQ(Tutorials::WaitingRoutines(), 0u);
}

}  // namespace
}  // namespace scene_intro_test
