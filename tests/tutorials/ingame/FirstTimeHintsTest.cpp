// The first-trigger hints: which one a level shows, its picture, its timing and its record.
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "src/foundation/FindUtil.h"
#include "src/tutorials/ingame/FirstTimeHintPicture.h"
#include "tests/tutorials/ingame/InLevelFixture.h"

namespace ingame_test {
namespace {

TEST(HintPictureTest, TheFirstTestThatHoldsPicksThePicture) {
  using K = HintPicture::Kind;
  struct Case {
    const char* key;
    K kind;
    PombleType type;
    bool regrow, fortified, camo;
  } cases[] = {
      {"Obstacles", K::Obstacle, PombleType::Red, false, false, false},
      {"Regrow", K::Pomble, PombleType::Red, true, false, false},
      {"Camo", K::Pomble, PombleType::Red, false, false, true},
      {"Fortified", K::Pomble, PombleType::Red, false, true, false},
      {"Shields", K::Shield, PombleType::Red, false, false, false},
      {"Black", K::Pomble, PombleType::Black, false, false, false},
      {"Doze", K::Pomble, PombleType::Doze, false, false, false},
      {"Nothing", K::Pomble, PombleType::None, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const HintPicture p = HintPicture::For(c.key);
    EXPECT_EQ(p.kind, c.kind);
    if (c.kind == K::Pomble) {
      EXPECT_EQ(p.type, c.type);
      EXPECT_EQ(p.regrow, c.regrow);
      EXPECT_EQ(p.fortified, c.fortified);
      EXPECT_EQ(p.camo, c.camo);
    }
  }
  // Every word of the table that is not special names a type ("Moving" shows no picture).
  for (const FirstTimeHint& hint : kFirstTimeHints) {
    if (std::string(hint.key) == "FirstTriggerMoving") continue;
    EXPECT_NE(HintPicture::For(std::string(hint.key).substr(12)).type, PombleType::None) << hint.key;
  }
}

class FirstTimeHintsTest : public InLevelTest {
 protected:
  // The first shipped level with an obstacle (its first-time hint is the obstacles').
  static constexpr int kObstacleLevel = 4;
  // Level 2 (reds and blues, nothing to hint) with the level's words replaced, then the check.
  void CheckWith(std::vector<std::string> words, std::vector<std::string> recorded = {}) {
    Load(2);
    for (const auto& r : recorded) Profile().firstTimeTriggers.insert(r);
    ASSERT_EQ(Play().flows.runningFirstTimeTutorial, "");
    Play().level->containingRederer.clear();
    for (const auto& w : words) Play().level->containingRederer.insert(w);
    Play().CheckAndRunFirstTimeTutorial(Play().tutorialCancelToken->Token());
  }
  engine::GameObject* HintChild(const char* name) {
    return FindUtil::Child(Play().tutorialContainer->transform(), name, false)->gameObject();
  }
};

// Two new features in one level: the first row's hint shows, the other waits for a later level,
// and the pass logs nothing (the guard's line is for a second start, a fault).
TEST_F(FirstTimeHintsTest, BlackAndWhiteShowBlackAndLeaveWhiteUnlogged) {
  auto log = std::make_shared<engine::CapturingLogSink>();
  auto previous = engine::Debug::SetSink(log);
  CheckWith({"Red", "White", "Black"});
  engine::Debug::SetSink(previous);
  EXPECT_EQ(Play().flows.runningFirstTimeTutorial, "FirstTriggerBlack");
  for (const auto& e : log->entries)
    if (e.type == engine::LogType::Error) ADD_FAILURE() << "logged: " << e.message;
}

// A second hint started while one runs is refused, with the guard's line.
TEST_F(FirstTimeHintsTest, ASecondHintStartedInOneLevelIsRefusedAndLogged) {
  CheckWith({"Black"});
  auto log = std::make_shared<engine::CapturingLogSink>();
  auto previous = engine::Debug::SetSink(log);
  Play().RunFirstTimeTutorial("FirstTriggerWhite", Play().tutorialCancelToken->Token());
  engine::Debug::SetSink(previous);
  EXPECT_EQ(Play().flows.runningFirstTimeTutorial, "FirstTriggerBlack");
  int refusals = 0;
  for (const auto& e : log->entries) {
    if (e.message.starts_with("First Time Tutorial already triggered for this level: Level 2, first tutorial "
                              "FirstTriggerBlack, second tutorial FirstTriggerWhite"))
      ++refusals;
  }
  EXPECT_EQ(refusals, 1);
}

TEST_F(FirstTimeHintsTest, TheSpeechWaitsForRoundStartWithTheGatesClosedUntilTheTap) {
  CheckWith({"Obstacle"});
  EXPECT_EQ(Gates(), "gates ----");
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(Shown(Play().tutorialContainer));
  EXPECT_TRUE(HintChild("RedPomble")->activeSelf());
  EXPECT_FALSE(HintChild("MovingPomble")->activeSelf());
  EXPECT_EQ(FindUtil::Child(Play().tutorialContainer->transform(), "VirezeContainer", false)->childCount(), 1);
  EXPECT_FALSE(Has("trigger PombleHints"));
  FramesUntil(State::RoundStart);
  Frame();
  EXPECT_TRUE(Has("trigger PombleHints"));
  EXPECT_EQ(Speech(), Tutorials::LocalizedText("FirstTriggerObstacles"));
  EXPECT_EQ(Gates(), "gates ----");
  ASSERT_TRUE(TapWhenArmed());
  EXPECT_EQ(LastTrigger(), "Exit");
  EXPECT_EQ(Gates(), "gates DSCM");
  ASSERT_GE(transcript.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(transcript.end() - 3, transcript.end()),
            (std::vector<std::string>{"trigger PombleHints", "tap [" + Tutorials::LocalizedText("FirstTriggerObstacles") +
                                                                 "] gates ----",
                                      "trigger Exit"}));
}

TEST_F(FirstTimeHintsTest, AMovingTargetShowsTheMovingPombleAndHidesThePicture) {
  CheckWith({"Moving", "Black"});
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Play().flows.runningFirstTimeTutorial, "FirstTriggerMoving");
  EXPECT_TRUE(HintChild("MovingPomble")->activeSelf());
  EXPECT_FALSE(HintChild("RedPomble")->activeSelf());
}

TEST_F(FirstTimeHintsTest, AWonLevelRecordsItsHintAndItIsNeverShownAgain) {
  CheckWith({"Camo"});
  FramesUntil(State::RoundStart);
  ASSERT_TRUE(TapWhenArmed());
  WinAtNextRound();
  ASSERT_TRUE(Shoot());
  FramesUntil(State::GameWon);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(Profile().firstTimeTriggers.count("FirstTriggerCamo"));
  EXPECT_EQ(Play().flows.runningFirstTimeTutorial, "");
  // A later check on a level with camo pombles and nothing else new shows nothing.
  Play().level->containingRederer.clear();
  Play().level->containingRederer.insert("Camo");
  Play().CheckAndRunFirstTimeTutorial(Play().tutorialCancelToken->Token());
  EXPECT_EQ(Play().flows.runningFirstTimeTutorial, "");
}

// A level whose hint shows, lost and retried from the defeat panel, does not show the hint again;
// won after the retry, it records the hint as the first win would have.
TEST_F(FirstTimeHintsTest, ARetriedLevelKeepsItsHintShownOnceAndItsWinRecordsIt) {
  Load(kObstacleLevel);
  ASSERT_EQ(Play().flows.runningFirstTimeTutorial, "FirstTriggerObstacles");
  FramesUntil(State::RoundStart);
  ASSERT_TRUE(TapWhenArmed());
  DriveUntil(State::WaitForShot);
  RunOutOfShots();
  Play().ShowGameOverPanel();
  ASSERT_TRUE(Lost().IsShown());
  Lost().CheckOnFireLossRetry();
  Run(3.0);
  ASSERT_NE(Play().level, nullptr);
  EXPECT_FALSE(Play().level->IsGameOver());
  EXPECT_EQ(Play().flows.runningFirstTimeTutorial, "FirstTriggerObstacles");
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_FALSE(Shown(Play().tutorialContainer)) << "the retried level showed its hint again";
  EXPECT_FALSE(Profile().firstTimeTriggers.count("FirstTriggerObstacles")) << "recorded before a win";
  DriveUntil(State::WaitForShot);
  WinAtNextRound();
  ASSERT_TRUE(Shoot());
  FramesUntil(State::GameWon);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(Profile().firstTimeTriggers.count("FirstTriggerObstacles"));
}

}  // namespace
}  // namespace ingame_test
