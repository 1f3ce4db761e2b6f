// The first level's guide, played in the ways players play it, through the screen: a new profile,
// the title, the story, level 1 under its guide with the guide's taps and the queue's cards tapped
// as the hand shows them, each shot a drag over the board aimed as the row says; then the win
// panel's way home. Whatever the play, the guide must end with the mayor over the win panel, the
// profile must have the intro seen and level 2 next, and the hub must start its next guide (the
// shop's) instead of replaying the first level's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/level/Level.h"
#include "src/level/Pomble.h"
#include "src/menus/MainMenu.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/playscreen/GameplayUI.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiViewBase.h"
#include "src/tools/automation/AutomationUtilities.h"
#include "src/tutorials/MainMenuTutorial.h"
#include "tests/e2e/GameRunFixture.h"
#include "tests/e2e/IntroPlays.h"

namespace {

using namespace Quorbit;
using e2e_test::kFrame;

// Category half of the guide's report entries. Entries are compared as whole strings of the form
// "category: section", so "Won Game" is looked for as "In Game Intro: Won Game".
constexpr const char* kCategory = "In Game Intro";

using e2e_test::IntroAim;
using e2e_test::IntroPlay;
using Aim = IntroAim;
using ShotInfo = e2e_test::GameRunTest::ShotInfo;

// Runs one row of IntroPlays from title to hub. Two logs steer it: triggers holds what the guide's
// animator was told, and its last entry decides the next input; reports holds the guide's
// analytics sections, from which most of the outcome is judged. Input goes through script_, which
// the loop's hook plays frame by frame.
class IntroPlaysTest : public e2e_test::GameRunTest {
 protected:
  void SetUp() override {
    StartGame("quorbit-e2e-intro-plays-");
    loop_.SetInputHook(script_.Hook());
    // The recorder hears triggers from other animators too, so only those of the play screen's
    // guide are kept. Play() is looked up on each call because the play screen does not exist yet
    // when the recorder is installed.
    engine::Animator::SetTriggerRecorder([this](const engine::Animator& a, std::string_view trigger) {
      GameplayUI* play = Play();
      if (play && &a == play->tutorialAnimator.Get()) triggers.emplace_back(trigger);
    });
  }
  void TearDown() override {
    for (int i = 0; i < 60; ++i) Frame();  // the hub's settings refresh finishes
    // The recorder captures this fixture and the sink was built on its reports vector, so both are
    // detached before the fixture and its members go away.
    engine::Animator::SetTriggerRecorder(nullptr);
    AnalyticsManager::SetSink(nullptr);
    GameRunTest::TearDown();
  }
  void Frame() { loop_.RunFrames(1, kFrame, *clock_); }
  // The limit counts frames of game time, not real time. A frame runs before each check, so done
  // is never asked about the starting state. Frames that done runs itself, such as the six inside
  // Tap, do not count against the limit.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  // Clicks the centre of the widget, the mean of two opposite corners: (100, 40) and (300, 100)
  // give (200, 70). The six frames let the click play out before the caller looks at the game
  // again. A failed assertion here leaves only Tap; the caller carries on.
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
  bool Reported(const std::string& section) const {
    return std::find(reports.begin(), reports.end(), std::string(kCategory) + ": " + section) != reports.end();
  }
  std::string LastTrigger() const { return triggers.empty() ? std::string() : triggers.back(); }

  static engine::Vector2 AimPoint(Level& level, Aim aim) { return e2e_test::IntroAimPoint(level, aim); }

  // The guide's pointer shows, standing on the card the step waits for and nearer to it than to
  // any other card.
  static void ExpectHandOn(GameplayUI& play, const char* pointer, int card) {
    engine::Transform* hand = FindUtil::Child(play.tutorialContainer->transform(), pointer, true);
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->gameObject()->activeInHierarchy()) << pointer;
    auto corners = [](engine::Transform* t, engine::Vector3 (&c)[4]) {
      dynamic_cast<engine::RectTransform*>(t)->GetWorldCorners(c);
    };
    engine::Vector3 h[4];
    corners(hand, h);
    const float hx = (h[0].x + h[2].x) / 2, hy = (h[0].y + h[2].y) / 2;
    auto& cards = play.widgets.virezeButtonHandler.virezeButtons;
    // Nearness is measured along x only, since the cards are told apart by their column. With
    // cards centred at 100, 200 and 300 and the hand at 280, the distances are 180, 80 and 20, so
    // nearest is 2. Hidden cards are skipped but keep their index, and with no card shown it stays
    // -1, which fails the last check.
    int nearest = -1;
    float best = 1e9f;
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
      if (!cards[i].button || !cards[i].button->gameObject()->activeInHierarchy()) continue;
      engine::Vector3 c[4];
      corners(cards[i].button->transform(), c);
      const float dx = (c[0].x + c[2].x) / 2 - hx;
      if (std::fabs(dx) < best) best = std::fabs(dx), nearest = i;
      if (i == card) {
        EXPECT_TRUE(hx > c[0].x && hx < c[2].x && hy > c[0].y && hy < c[2].y)
            << pointer << " at (" << hx << ", " << hy << "), card " << card << " from (" << c[0].x << ", " << c[0].y
            << ") to (" << c[2].x << ", " << c[2].y << ")";
      }
    }
    EXPECT_EQ(nearest, card) << pointer;
  }
  void PlayLevelOne(const IntroPlay& row);

  std::vector<std::string> reports;
  std::vector<std::string> triggers;
  engine::ScriptedInput script_;
};

// Plays the whole road for one row: title, story, level 1, win panel, hub. The row supplies the
// aim of each shot and what must have become of the hero and the rescue; the checks on the guide's
// ending and the hub are the same for every row.
void IntroPlaysTest::PlayLevelOne(const IntroPlay& row) {
  engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
  ASSERT_TRUE(RunUntil([] { return UI::instance && UI::instance->IsRevealed(); }, 60.0)) << "no root view";
  // Reports are collected from here on, ahead of the first tap, so the count of the guide's
  // "Entry" at the end covers the story, the level and the return to the hub.
  AnalyticsManager::SetSink(std::make_shared<e2e_test::GuideReports>(reports));
  ASSERT_TRUE(RunUntil([&] { return TitleButton() && TitleButton()->gameObject()->activeInHierarchy(); }, 20.0));
  Tap(TitleButton());
  ASSERT_TRUE(RunUntil([&] { return Story() && Story()->IsRevealed(); }, 20.0)) << "no story for a new player";
  ASSERT_TRUE(RunUntil(
      [&] {
        // Asked first, so the loop ends as soon as level 1 is up and the story is not touched
        // again.
        if (Play() && Play()->initialized) return true;
        MainMenuTutorial& story = *Story();
        if (!story.IsRevealed()) return false;
        // From step 6 on the story is left through its Play button; before that, each step is
        // tapped on only while its interactor accepts input and a click handler is set.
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
  ASSERT_EQ(play.levelIndex, 1);
  ASSERT_EQ(play.startedTutorial, "Intro");

  // How the hero came: whether it headed the queue when the guide began to wait for it.
  bool heroBeforeItsStep = false, wonSeen = false;
  // The pombles left on the board when the meter first filled (-1: it never did).
  // The shot whose round first filled the meter (0: none did).
  int filledBy = 0;
  // Lives across the whole level: the loop below updates it before each drag, the row's aim reads
  // it, and the meter watch takes the shot number from it.
  ShotInfo shot;
  // The number goes up before the drag is scripted, so a fill during a round is put down to the
  // shot that began it. Only the first fill counts: filled by shot 2, the meter may fill again at
  // shot 5 and filledBy stays 2.
  engine::EventToken meterWatch = play.level->UpdateHeroPoints.Subscribe([&](float fraction) {
    if (fraction >= 1.0f && filledBy == 0) filledBy = shot.number;
  });
  // An award that comes before the guide reports that it is waiting means the hero was there ahead
  // of its step. The flag is never cleared, so later awards do not change the answer.
  engine::EventToken heroWatch = play.level->AwardHero.Subscribe([&](VirezeType, VirezeType) {
    if (!Reported("Waiting For Hero")) heroBeforeItsStep = true;
  });
  // Set once a drag is scripted and cleared when the level leaves WaitForShot, so one wait gets
  // one shot even if the level is still waiting after the script has run out.
  bool aiming = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (LastTrigger() == "MayorVirezeClose") return true;
        // Latched, because the loop goes on through the mayor's talk after the win. Like the
        // rescue below, it is checked before the script test, so it is also noticed while a drag
        // is playing.
        if (!wonSeen && play.level->HasWonGame() && play.level->CurrentStateType() == LevelStateType::GameWon) {
          wonSeen = true;
        }
        // The trigger is soon followed by others, so the rescue is remembered in the shot. For
        // AllShotsMissed this is what turns the aim from Miss to Cloud.
        if (!shot.rescued && LastTrigger() == "MaxOutOfShots") shot.rescued = true;
        // Nothing new is decided until the scripted input has been used up; otherwise a tap could
        // be queued into the middle of a drag.
        if (!script_.empty()) return false;
        if (play.tutorialInteractor && play.tutorialInteractor->activeInHierarchy() && play.OnClickedTutorial) {
          if (LastTrigger() == "MayorVireze") Shot(std::string("intro-plays-") + row.name + "-mayor");
          Tap(play.tutorialInteractor->transform());
          return false;
        }
        if (!play.level || play.level->CurrentStateType() != LevelStateType::WaitForShot) {
          aiming = false;
          return false;
        }
        auto& cards = play.widgets.virezeButtonHandler.virezeButtons;
        const std::string last = LastTrigger();
        auto& queue = play.level->GetVirezesToLaunch();
        // Card indices start at 0, so 2 is the third card. Once it is selected this branch no
        // longer applies although the trigger is still the last one, and the next pass falls
        // through to the drag.
        if (last == "SelectBomb" && play.allowSelection && play.level->GetSelectedVirezeIndex() != 2) {
          EXPECT_EQ(queue.at(2), VirezeType::BombShooter) << "the third card is the bomb the guide speaks of";
          for (int i = 0; i < 10; ++i) Frame();  // the hand's way in
          ExpectHandOn(play, "SelectBombHand", 2);
          Tap(cards[2].button->transform());
        } else if (last == "SelectArbelo" && play.allowSelection && play.level->GetSelectedVirezeIndex() != 0) {
          for (int i = 0; i < 10; ++i) Frame();
          ExpectHandOn(play, "SelectArbeloHand", 0);
          Tap(cards[0].button->transform());
        } else if (!aiming && play.allowDrag && play.levelCamera) {
          aiming = true;
          // Counted up before the row is asked for its aim, so numbers start at 1: BombElsewhere's
          // test for number 2 means the second shot fired.
          shot.number += 1;
          shot.bomb = play.level->GetSelectedVirezeType() == VirezeType::BombShooter;
          // Counted afresh for each shot, as rows may aim by it. HeroFilledByTheLastPop sends a
          // bomb past the board with 6 pombles left and into the cloud with 5.
          shot.live = 0;
          for (const auto& p : play.level->rederer) shot.live += p->active ? 1 : 0;
          const engine::Vector2 aim = AimPoint(*play.level, row.aim(shot));
          // The aim is a point in the level, while the script speaks in screen positions, so it
          // goes through the level's camera.
          const engine::Vector3 screen = play.levelCamera->WorldToScreenPoint({aim.x, aim.y, 0.0f});
          const engine::Vector2 at{screen.x, screen.y};
          // Press, eight frames held on the same point, release, then one more frame. All of it is
          // only queued here and plays as the loop runs on.
          script_.Press(at);
          for (int i = 0; i < 8; ++i) script_.NextFrame().MoveTo(at);
          script_.NextFrame().Release().NextFrame();
          // The drag has not played yet, so the line shows the board before this shot and a fill
          // from earlier shots only.
          if (std::getenv("QUORBIT_INTRO_TRACE")) {
            int live = 0;
            for (const auto& p : play.level->rederer) live += p->active ? 1 : 0;
            std::printf("shot %d bomb %d live %d filled by %d\n", shot.number, shot.bomb, live, filledBy);
          }
        }
        return false;
      },
      400.0))
      << "the guide did not reach its end; last trigger: " << LastTrigger()
      << ", last report: " << (reports.empty() ? "" : reports.back());

  // The way the row meant it to go.
  EXPECT_EQ(shot.rescued, row.rescued);
  // The order of the tests matters. By now shot.number is the total fired, so a meter filled by
  // shot 7 of 7 is "last", even if the guide also explained the hero; filled by shot 4 of 7, it is
  // "halt" once that explanation was reported.
  const std::string hero = heroBeforeItsStep                ? "before"
                           : filledBy > 0 && filledBy == shot.number ? "last"
                           : Reported("Explaining Arbelo")   ? "halt"
                                                             : "never";
  EXPECT_EQ(hero, row.hero);
  // The guide's ending: the win, then the mayor twice over the win panel.
  EXPECT_TRUE(wonSeen);
  // Must stop the test when it fails, since the next line steps back four entries from the end.
  ASSERT_GE(reports.size(), 4u);
  const std::vector<std::string> tail(reports.end() - 4, reports.end());
  const std::string c = std::string(kCategory) + ": ";
  // These must be the very last reports in this order, so anything the guide reports after "Leave
  // Level" fails the check.
  EXPECT_EQ(tail, (std::vector<std::string>{c + "Won Game", c + "Mayor Talking 1", c + "Mayor Talking 2",
                                            c + "Leave Level"}));
  PlayerProfileData& profile = Ui().player->Data();
  EXPECT_FALSE(profile.ShouldRunTutorial(TutorialType::Intro)) << "seenTutorials has the Intro bit";
  EXPECT_EQ(profile.levelIndex, 2);

  // Home from the win panel: the hub starts the shop's guide.
  ASSERT_TRUE(RunUntil(
      [&] {
        engine::Transform* home = FindUtil::Child(play.Root()->transform(), "MainMenuButton", true);
        return home && home->gameObject()->activeInHierarchy();
      },
      30.0))
      << "no way home after the win";
  Tap(FindUtil::Child(play.Root()->transform(), "MainMenuButton", true));
  ASSERT_TRUE(RunUntil([&] { return Hub() && Hub()->IsRevealed(); }, 30.0)) << "the hub never showed";
  // Any section of the shop's guide will do, as the prefix match accepts each of them.
  EXPECT_TRUE(RunUntil([&] { return std::find(reports.begin(), reports.end(), "Shop Intro: Entry") != reports.end() ||
                                    std::any_of(reports.begin(), reports.end(), [](const std::string& r) {
                                      return r.starts_with("Shop Intro: ");
                                    }); },
                       10.0))
      << "the hub did not go on to the shop's guide";
  // Counted after the return to the hub, so a replay started there would make it 2.
  EXPECT_EQ(std::count(reports.begin(), reports.end(), c + "Entry"), 1) << "the first level's guide ran once";
  for (const auto& entry : log_->entries)
    if (entry.type == engine::LogType::Error) ADD_FAILURE() << "logged: " << entry.message;
}

// One test a row, so the plays run side by side.
TEST_F(IntroPlaysTest, BombAtTheBigGroup) { PlayLevelOne(e2e_test::IntroPlays()[0]); }
// The row is picked by its position in IntroPlays(), and nothing ties it to the test's name: a row
// inserted or moved there needs the indices here changed too.
TEST_F(IntroPlaysTest, BombElsewhere) { PlayLevelOne(e2e_test::IntroPlays()[1]); }
TEST_F(IntroPlaysTest, HeroFilledByTheLastPop) { PlayLevelOne(e2e_test::IntroPlays()[2]); }
TEST_F(IntroPlaysTest, AllShotsMissed) { PlayLevelOne(e2e_test::IntroPlays()[3]); }

}  // namespace
