// The first level's guide on the shipped level 1, played through the screen.
#include "tests/tutorials/ingame/InLevelFixture.h"

#include <iostream>

namespace ingame_test {
namespace {

class IntroTutorialTest : public InLevelTest {};

TEST_F(IntroTutorialTest, TheWholeGuideFromHaltToTheMayor) {
  Load(1, {});
  ASSERT_EQ(Play().startedTutorial, "Intro");
  // The shipped level's own first hero requirement: its pops fill the meter in the round after
  // the bomb, and the hero is fired before the cloud is gone.
  ASSERT_LT(Play().level->heroScoreRequirement, 300.0f);
  int savesAtWinEntry = -1;
  bool markedAtWinEntry = false;
  engine::EventToken watch = Play().OnStateEntered.Subscribe([&](LevelStateType s) {
    if (s != State::GameWon) return;
    savesAtWinEntry = ui->player->SaveCount();
    markedAtWinEntry = !Profile().ShouldRunTutorial(TutorialType::Intro);
  });
  const int savesBefore = ui->player->SaveCount();
  for (int i = 0; i < 60 * 240 && LastTrigger() != "MayorVirezeClose"; ++i) GuidedFrame();
  auto text = [](const char* key) { return Tutorials::LocalizedText(key); };
  // The steps of the guide: report, trigger, the text and gates at each tap, the player's
  // actions (the hero was already selected at step 13, so its optional step is left out).
  const std::vector<std::string> expected = {
      "report In Game Intro: Entry",
      "report In Game Intro: Aim Message", "trigger StartTutorial",
      "tap [" + text("IntroTutorialStep1") + "] gates ---M",
      "report In Game Intro: Start Aiming", "trigger AimHand",
      "report In Game Intro: Shot First Shot", "trigger AimHandClose", "shot 0",
      "report In Game Intro: Select Bomb Message", "trigger MaxAfterShot",
      "tap [" + text("IntroTutorialStep2") + "] gates ---M",
      "report In Game Intro: Select Bomb", "trigger SelectBomb", "select 2",
      "report In Game Intro: Aim Bomb", "trigger MaxAimBomb",
      "tap [" + text("IntroTutorialStep3") + "] gates ---M",
      "report In Game Intro: Finished Aiming Bomb", "trigger MaxAimBombClose", "shot 2",
      "report In Game Intro: Waiting For Hero", "shot 0",
      "report In Game Intro: Earned Hero",
      "report In Game Intro: Explaining Arbelo", "trigger MaxFirstStar",
      "tap [" + text("IntroTutorialStep4") + "] gates DSCM",
      "report In Game Intro: Select Arbelo Prompt", "trigger MaxArbelo",
      "tap [" + text("IntroTutorialStep5") + "] gates ---M",
      "report In Game Intro: Process Arbelo", "trigger ArbeloClose", "shot 0",
      "report In Game Intro: Won Game", "shot 0", "shot 0",
      "report In Game Intro: Mayor Talking 1", "trigger MayorVireze",
      "tap [" + text("IntroTutorialStep6") + "] gates DSCM",
      "report In Game Intro: Mayor Talking 2", "trigger MayorVirezeNext",
      "tap [" + text("IntroTutorialStep7") + "] gates DSCM",
      "report In Game Intro: Leave Level", "trigger MayorVirezeClose",
  };
  EXPECT_EQ(transcript, expected) << Transcript();
  EXPECT_FALSE(Profile().ShouldRunTutorial(TutorialType::Intro));
  EXPECT_TRUE(markedAtWinEntry) << "marked when the level announced the win, before GameWon";
  EXPECT_GT(savesAtWinEntry, savesBefore);
  EXPECT_FALSE(Shown(Play().pauseButton));
}

TEST_F(IntroTutorialTest, BeforeTheFirstTapTheLevelHoldsAndAPressAimsNothing) {
  Load(1, {});
  FramesUntil(State::TutorialHaltRoundStart);
  ASSERT_EQ(Play().level->CurrentStateType(), State::TutorialHaltRoundStart);
  int aims = 0;
  engine::EventToken counting = Play().OnStartedAiming.Subscribe([&] { ++aims; });
  for (int i = 0; i < 300; ++i) {
    Frame();
    ASSERT_EQ(Play().level->CurrentStateType(), State::TutorialHaltRoundStart) << "frame " << i;
  }
  EXPECT_FALSE(Play().allowDrag);
  EXPECT_FALSE(Play().allowShots);
  EXPECT_FALSE(Play().allowSelection);
  EXPECT_EQ(aims, 0);
  ASSERT_TRUE(TapWhenArmed());
  FramesUntil(State::WaitForShot);
  EXPECT_EQ(Play().level->CurrentStateType(), State::WaitForShot);
  EXPECT_TRUE(Play().allowDrag);
  EXPECT_FALSE(Play().allowShots) << "a release fires only after the first press";
}

TEST_F(IntroTutorialTest, AnyCardIsAcceptedAtTheBombStepButOnlyTheBombEndsIt) {
  Load(1, {});
  ASSERT_TRUE(PlayUntil([&] { return LastTrigger() == "SelectBomb"; }));
  Frame();
  EXPECT_TRUE(Play().SelectVireze(1, false));
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(LastTrigger(), "SelectBomb") << "the step stays";
  Play().SelectVireze(2, false);
  Frame();
  EXPECT_EQ(LastTrigger(), "MaxAimBomb");
}

// A player need not wait for the hero: a win at an earlier step still ends the guide (marked seen,
// saved, the mayor over the win panel), and the next setup starts the next guide, not this one.
TEST_F(IntroTutorialTest, AWinBeforeTheHeroMarksIntroSeenAndTheMayorSpeaks) {
  Load(1, {});
  Play().level->heroScoreRequirement = 100000.0f;
  ASSERT_TRUE(PlayUntil([&] { return LastReport() == "Waiting For Hero"; }));
  WinAtNextRound();
  FramesUntil(State::GameWon, 30);
  ASSERT_TRUE(PlayUntil([&] { return Play().level->CurrentStateType() == State::GameWon; }));
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FALSE(Profile().ShouldRunTutorial(TutorialType::Intro));
  EXPECT_EQ(LastTrigger(), "MayorVireze") << "the mayor speaks over the win panel";
  Play().UnloadLevel();
  Frame();
  transcript.clear();
  Profile().levelIndex = 2;
  ui->SelectLevel(2, false);
  for (int i = 0; i < 300 && !Play().initialized; ++i) Frame();
  EXPECT_EQ(Play().startedTutorial, "Pombletonium");
}

}  // namespace
}  // namespace ingame_test

namespace ingame_test {
namespace {

class IntroRescueTest : public InLevelTest {};

TEST_F(IntroRescueTest, OutOfShotsTwiceIsRescuedEachTimeWithThreeShots) {
  Load(1, {});
  Play().level->heroScoreRequirement = 100000.0f;  // the hero never comes: the guide waits in its hero step
  ASSERT_TRUE(PlayUntil([&] { return LastReport() == "Waiting For Hero"; }));
  Level& level = *Play().level;
  const int attempts = level.numberOfAttempts;
  for (int rescue = 1; rescue <= 2; ++rescue) {
    while (level.GetRemainingAttempts() > 1) level.IncrementAttempts();
    ASSERT_TRUE(PlayUntil([&] { return LastTrigger() == "MaxOutOfShots"; }, 30)) << "rescue " << rescue;
    EXPECT_EQ(level.CurrentStateType(), State::TutorialHaltShotUpdate);
    EXPECT_FALSE(level.HasLostGame());
    ASSERT_TRUE(PlayUntil([&] { return LastTrigger() == "MaxShotsClose"; }, 5));
    FramesUntil(State::RoundStart);
  }
  EXPECT_EQ(level.numberOfAttempts, attempts + 6);
  EXPECT_EQ(LastReport(), "Waiting For Hero") << "the guide's own wait goes on";
}

// The round that earns the hero also spends the last shot: the rescue repairs without a word
// (the guide holds the level there itself), the one tap is the guide's, and the guide goes on.
TEST_F(IntroRescueTest, AHeroRoundThatIsAlsoOutOfShotsIsRepairedSilently) {
  Load(1, {});
  ASSERT_TRUE(PlayUntil([&] { return LastReport() == "Waiting For Hero"; }));
  Level& level = *Play().level;
  const int attempts = level.numberOfAttempts;
  ASSERT_TRUE(PlayUntil([&] { return level.tutorialHaltShotUpdate; }));
  FramesUntil(State::MoveRedererUp);
  ASSERT_EQ(level.CurrentStateType(), State::MoveRedererUp);
  level.gameOver = GameOverType::LOST;  // and the same round is out of shots
  level.gameLostType = GameLostType::OUT_OF_SHOTS;
  ASSERT_TRUE(PlayUntil([&] { return LastReport() == "Select Arbelo Prompt"; }, 30)) << Transcript();
  EXPECT_FALSE(Has("trigger MaxOutOfShots"));
  int taps = 0;
  for (const auto& e : transcript) taps += e.starts_with("tap [" + Tutorials::LocalizedText("IntroTutorialStep4")) ? 1 : 0;
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(level.numberOfAttempts, attempts + 3 + 1) << "three for the rescue, one for the hero";
  EXPECT_FALSE(level.HasLostGame());
  ASSERT_TRUE(PlayUntil([&] { return LastTrigger() == "MayorVirezeClose"; }));
  EXPECT_FALSE(Profile().ShouldRunTutorial(TutorialType::Intro));
}

}  // namespace
}  // namespace ingame_test
