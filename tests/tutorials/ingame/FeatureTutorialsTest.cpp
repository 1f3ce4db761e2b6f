// The feature sequences on the shipped levels, played through the screen: each whole transcript
// (reports, triggers, the text and gates at each tap, the player's actions) against its table.
#include <iostream>

#include "engine/time/Clock.h"
#include "tests/tutorials/ingame/InLevelFixture.h"

namespace ingame_test {
namespace {

// Plays the feature sequences one frame at a time and compares what they leave in the fixture's
// transcript with a full expected list. Load starts a level with chosen tutorials already seen,
// then PlayUntil checks its condition and runs a guided frame in turn. The guided player logs its
// taps, shots and merge, while the analytics sink and the animator recorder add reports and
// triggers to the same vector. Order and repeats therefore count as much as content. Calls made
// straight on the screen, such as ClickedTutorial, and the fixture's Shoot add no player entry of
// their own.
class FeatureTutorialsTest : public InLevelTest {
 protected:
  // Must match the entry GuidedFrame logs, character for character. The gate letters stand for
  // drag, shots, selection (C) and merge, with a dash for a closed one, so "---M" means only
  // merging is allowed during that speech.
  static std::string Tap(const char* key, const char* gates) {
    return "tap [" + Tutorials::LocalizedText(key) + "] gates " + gates;
  }
  // The overlay's parts that show (guides, bubble, pointers, hints, tap target), in their order.
  std::string OverlayShows() {
    // Looks at direct children only, and gives an empty string both when there is no overlay and
    // when no part is active. Names are joined by single spaces, as in "Mayor Bubble".
    std::string shown;
    engine::GameObject* overlay = Play().tutorialContainer.Get();
    if (!overlay) return shown;
    for (int i = 0; i < overlay->transform()->childCount(); ++i) {
      engine::GameObject* part = overlay->transform()->GetChild(i)->gameObject();
      if (part->activeSelf()) shown += (shown.empty() ? "" : " ") + part->name();
    }
    return shown;
  }
};

// The win is arranged before any shot, so the single "shot 0" in the table is the one that ends
// the round and brings on the speeches.
TEST_F(FeatureTutorialsTest, PombletoniumMarksAtTheWinBeforeItSpeaks) {
  Load(2, {TutorialType::Intro});
  ASSERT_EQ(Play().startedTutorial, "Pombletonium");
  WinAtNextRound();
  bool markedBeforeSpeech = false;
  ASSERT_TRUE(PlayUntil([&] {
    // Runs before each guided frame while Victory2 is the latest trigger, so the profile mark has
    // to be there before the next speech's trigger replaces it.
    if (LastTrigger() == "Victory2" && !markedBeforeSpeech) {
      markedBeforeSpeech = !Profile().ShouldRunTutorial(TutorialType::PombletoniumGain);
    }
    return LastReport() == "Exit";
  }));
  const std::vector<std::string> expected = {
      "report In Game Pombletonium Intro: Entry", "shot 0",
      "report In Game Pombletonium Intro: Mayor Talking 1", "trigger Victory2", Tap("PombletoniumTutorial1", "DSCM"),
      "report In Game Pombletonium Intro: Mayor Talking 2", "trigger MayorVirezeNext",
      Tap("PombletoniumTutorial2", "DSCM"),
      "report In Game Pombletonium Intro: Zelbo Talking 1", "trigger MayorZelboNext",
      Tap("PombletoniumTutorial3", "DSCM"),
      "report In Game Pombletonium Intro: Zelbo Talking 2", "trigger MayorZelboNext",
      Tap("PombletoniumTutorial4", "DSCM"),
      "trigger MayorVirezeClose", "report In Game Pombletonium Intro: Exit"};
  EXPECT_EQ(transcript, expected) << Transcript();
  EXPECT_TRUE(markedBeforeSpeech);
}

TEST_F(FeatureTutorialsTest, APombletoniumLevelThatIsLostMarksNothingAndSpeaksNothing) {
  Load(2, {TutorialType::Intro});
  Play().UnloadLevel();  // left (or lost) before any win
  // A cancelled routine ends only when it is next polled, so it needs frames after the unload
  // before the transcript can be judged.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(Profile().ShouldRunTutorial(TutorialType::PombletoniumGain));
  // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
  // separate macro arguments.
  EXPECT_EQ(transcript, (std::vector<std::string>{"report In Game Pombletonium Intro: Entry", "trigger Reset"}));
}

// The first level is left the way the screen leaves it (to the hub, the level unloaded once the
// hub shows, so the play screen is already hidden) while a guide speaks; the second level's guide
// shows its overlay at once and must not bring that guide and its line back.
struct LeftWhileSpeaking {
  const char* trigger;  // of the speech on screen when the level is left
  const char* line;
};

class GuideLeftTest : public FeatureTutorialsTest, public ::testing::WithParamInterface<LeftWhileSpeaking> {};

// Carries one screen through two levels. It first proves that the old speech is up, then leaves by
// way of the hub, then checks the overlay before and after the second guide speaks.
TEST_P(GuideLeftTest, TheSecondLevelsOverlayShowsNoneOfTheFirstLevelsSpeech) {
  const LeftWhileSpeaking c = GetParam();
  Load(1, {});
  ASSERT_EQ(Play().startedTutorial, "Intro");
  // The limit is 14400 frames, or 240 seconds of game time, twice PlayUntil's default, because the
  // later case has to play through most of the first sequence.
  for (int i = 0; i < 60 * 240 && LastTrigger() != c.trigger; ++i) GuidedFrame();
  ASSERT_EQ(LastTrigger(), c.trigger) << Transcript();
  for (int i = 0; i < 10; ++i) Frame();
  const std::string old = Tutorials::LocalizedText(c.line);
  ASSERT_EQ(Speech(), old);
  // Without this and the speech check above, the later checks that nothing old shows could pass on
  // an overlay that had never shown anything.
  ASSERT_NE(OverlayShows(), "");

  GameplayUI& play = Play();
  // The unload is handed over as a callback and runs during the move, so the frames driven next
  // are needed before the level is gone.
  UI::instance->MoveToMainMenu([&play] { play.UnloadLevel(); }, nullptr, true, false);
  Drive(3.0);
  ASSERT_FALSE(Play().initialized);
  // The first level was left without finishing its sequence, so the profile is advanced by hand;
  // with Intro seen, level 2 starts Pombletonium.
  Profile().SetTutorialAsSeen(TutorialType::Intro);
  Profile().levelIndex = 2;
  // Selected directly instead of through Load, which would run ConstructStartAndLoad again; the
  // point is to reuse the screen that showed the old speech.
  ui->SelectLevel(2, false);
  for (int i = 0; i < 300 && !Play().initialized; ++i) Frame();
  ASSERT_TRUE(Play().initialized);
  ASSERT_EQ(Play().startedTutorial, "Pombletonium");
  // Plain frames, not guided ones: no shot is fired, so the win that the second guide waits for
  // cannot come and its overlay must stay empty.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(Shown(Play().tutorialContainer));
  EXPECT_EQ(OverlayShows(), "") << "before the second level's guide speaks";
  EXPECT_NE(Speech(), old);

  // Its own speech at the win shows the mayor with its own line.
  WinAtNextRound();
  ASSERT_TRUE(PlayUntil([&] { return LastTrigger() == "Victory2"; }));
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Speech(), Tutorials::LocalizedText("PombletoniumTutorial1"));
  EXPECT_EQ(OverlayShows(), "Mayor Bubble");
}

// Each instance is named after its trigger, so triggers used here must be unique and valid as test
// names.
INSTANTIATE_TEST_SUITE_P(AtTheFirstAndTheLastSpeech, GuideLeftTest,
                         ::testing::Values(LeftWhileSpeaking{"StartTutorial", "IntroTutorialStep1"},
                                           LeftWhileSpeaking{"MayorVireze", "IntroTutorialStep6"}),
                         [](const auto& info) { return std::string(info.param.trigger); });

TEST_F(FeatureTutorialsTest, DangerCloseTranscriptAndItsEarlyTapTarget) {
  Load(3, {TutorialType::Intro, TutorialType::PombletoniumGain});
  ASSERT_EQ(Play().startedTutorial, "DangerClose");
  // The first speech: the target is up at once, a tap in its first half second does nothing.
  FramesUntil(State::TutorialHaltRoundStart);
  Frame();
  ASSERT_EQ(LastTrigger(), "MaxLevel3");
  EXPECT_TRUE(TapTargetShown());
  Play().ClickedTutorial();
  Frame();
  EXPECT_EQ(LastTrigger(), "MaxLevel3");
  ASSERT_TRUE(PlayUntil([&] { return LastReport() == "Wait For Game Over"; }));
  // Hearing all the speeches is not enough to mark the sequence seen; the mark is expected only
  // after the win below.
  EXPECT_TRUE(Profile().ShouldRunTutorial(TutorialType::DangerClose));
  // Set only now, so the first shot plays an ordinary round and the second one wins, which is why
  // the table holds two "shot 0" entries.
  WinAtNextRound();
  ASSERT_TRUE(PlayUntil([&] { return LastReport() == "Exit"; }));
  const std::vector<std::string> expected = {
      "report Danger Close: Entry",
      "report Danger Close: Dod Talking 1", "trigger MaxLevel3", Tap("DangerCloseTutorial1", "---M"),
      "report Danger Close: Super Vireze Talking 1", "trigger MaxSuperJoins", Tap("DangerCloseTutorial2", "---M"),
      "report Danger Close: Dod Talking 2", "trigger MaxNext", Tap("DangerCloseTutorial3", "---M"),
      "report Danger Close: Dod Exit", "trigger MaxExit", "shot 0",
      "report Danger Close: Wait For Game Over", "shot 0",
      "report Danger Close: Exit"};
  EXPECT_EQ(transcript, expected) << Transcript();
  EXPECT_FALSE(Profile().ShouldRunTutorial(TutorialType::DangerClose));
}

TEST_F(FeatureTutorialsTest, ALeakInDangerCloseIsKnockedBackWithoutShotsAndTheRescueReArms) {
  Load(3, {TutorialType::Intro, TutorialType::PombletoniumGain});
  ASSERT_TRUE(PlayUntil([&] { return LastReport() == "Wait For Game Over"; }));
  Level& level = *Play().level;
  const int attempts = level.numberOfAttempts;
  // The second pass shows that the rescue is armed again after it has been used once.
  for (int leak = 1; leak <= 2; ++leak) {
    ASSERT_TRUE(Shoot());
    FramesUntil(State::MoveRedererUp);
    // FramesUntil also returns when its time runs out and reports nothing, so the state is
    // asserted after it before the test goes on.
    ASSERT_EQ(level.CurrentStateType(), State::MoveRedererUp);
    // The loss is written into the level while the round is still finishing, so the guide can turn
    // it into a halt before the level is lost.
    level.gameOver = GameOverType::LOST;  // the round ends with a pomble through the line
    level.gameLostType = GameLostType::LEAKED_REDERER;
    FramesUntil(State::TutorialHaltShotUpdate);
    ASSERT_EQ(level.CurrentStateType(), State::TutorialHaltShotUpdate) << "leak " << leak;
    Frame();
    EXPECT_EQ(LastTrigger(), "MaxOutOfShots");
    EXPECT_EQ(Speech(), Tutorials::LocalizedText("LeakedTutorial"));
    EXPECT_FALSE(level.HasLostGame());
    ASSERT_TRUE(TapWhenArmed());
    EXPECT_EQ(LastTrigger(), "MaxShotsClose");
    FramesUntil(State::WaitForShot);
    ASSERT_EQ(level.CurrentStateType(), State::WaitForShot);
  }
  EXPECT_EQ(level.numberOfAttempts, attempts) << "a knock-back adds no shots";
}

// Sets the same leak at the same state as the DangerClose test, but here the level must reach
// GameLost and the rescue trigger must never appear.
TEST_F(FeatureTutorialsTest, ALeakInTheFirstLevelIsLeftToTheLossFlow) {
  Load(1, {});
  Play().level->heroScoreRequirement = 1000.0f;
  ASSERT_TRUE(PlayUntil([&] { return LastReport() == "Waiting For Hero"; }));
  Level& level = *Play().level;
  ASSERT_TRUE(Shoot());
  FramesUntil(State::MoveRedererUp);
  level.gameOver = GameOverType::LOST;
  level.gameLostType = GameLostType::LEAKED_REDERER;
  FramesUntil(State::GameLost);
  EXPECT_EQ(level.CurrentStateType(), State::GameLost);
  EXPECT_FALSE(Has("trigger MaxOutOfShots"));
}

TEST_F(FeatureTutorialsTest, YubPausesTheCountdownOnceAndAddsThreeShotsAtItsThirdStep) {
  Load(6);
  ASSERT_EQ(Play().startedTutorial, "Yub");
  WinAtNextRound();
  // The value -1 means not read yet, so each count is taken once, at the first check after its
  // report. If step 2 reads 5, step 3 must read 8.
  int attemptsAtStep2 = -1, attemptsAtStep3 = -1;
  ASSERT_TRUE(PlayUntil([&] {
    if (LastReport() == "Dod Talking 2" && attemptsAtStep2 < 0) attemptsAtStep2 = Play().level->numberOfAttempts;
    if (LastReport() == "Dod Talking 3" && attemptsAtStep3 < 0) attemptsAtStep3 = Play().level->numberOfAttempts;
    return LastReport() == "Exit";
  }));
  const std::vector<std::string> expected = {
      "report Yub Intro: Intro", "shot 0",
      "report Yub Intro: Dod Talking 1", "trigger Yub", Tap("GoldenPombleTimeTutorial1", "DSCM"),
      "report Yub Intro: Dod Talking 2", "trigger MaxNext", Tap("GoldenPombleTimeTutorial2", "DSCM"),
      "report Yub Intro: Dod Talking 3", "trigger MaxNext", Tap("GoldenPombleTimeTutorial3", "DSCM"),
      "trigger MaxExit", "report Yub Intro: Exit"};
  EXPECT_EQ(transcript, expected) << Transcript();
  EXPECT_EQ(attemptsAtStep3 - attemptsAtStep2, 3);
  EXPECT_EQ(Gates(), "gates DSCM");
  // The countdown stays where the pause left it; the skip ends it.
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_EQ(Play().level->CurrentStateType(), State::GoldenPombleTimeIntro);
  Play().level->SkipBonusTimeDelay();
  FramesUntil(State::ProcessGoldenPombleTime, 5);
  EXPECT_NE(Play().level->CurrentStateType(), State::GoldenPombleTimeIntro);
}

TEST_F(FeatureTutorialsTest, MergeTranscriptAndItsPauseThatTapsCannotShorten) {
  Load(7);
  ASSERT_EQ(Play().startedTutorial, "Merge");
  ASSERT_TRUE(PlayUntil([&] { return Has("merge"); }));
  // The 1.5 s pause: taps do nothing, the next speech comes after it.
  const std::int64_t start = engine::Clock::UtcNowTicks();
  // Clock ticks are 100 ns, so 15,000,000 is the 1.5 s pause and 30,000,000 a 3 s cap that keeps
  // the loop from running forever if the speech never comes.
  while (LastReport() != "Zelbo Talking 2" && engine::Clock::UtcNowTicks() - start < 30'000'000) {
    Play().ClickedTutorial();
    Frame();
  }
  EXPECT_GE(engine::Clock::UtcNowTicks() - start, 15'000'000);
  EXPECT_FALSE(Play().allowSelection);
  // Waits for the trigger and not the report, because this sequence reports Exit first and
  // triggers it last; stopping at the report could miss the final entry. Layers has the opposite
  // order and waits for the report.
  ASSERT_TRUE(PlayUntil([&] { return LastTrigger() == "Exit"; }));
  const std::vector<std::string> expected = {
      "report Merge Intro: Entry",
      "report Merge Intro: Zelbo Talking 1", "trigger MegaMerge", Tap("MergeTutorial1", "----"),
      "trigger Next", "report Merge Intro: Wait For Merge", "merge",
      "trigger Next",
      "report Merge Intro: Zelbo Talking 2", "trigger Next", Tap("MergeTutorial2", "---M"),
      "report Merge Intro: Zelbo Talking 3", "trigger Next", Tap("MergeTutorial3", "---M"),
      "report Merge Intro: Wait For Mega Shot Used", "trigger Next", "shot 0",
      "report Merge Intro: Zelbo Talking 4", "trigger Next", Tap("MergeTutorial4", "---M"),
      "report Merge Intro: Zelbo Talking 5", "trigger Next", Tap("MergeTutorial5", "---M"),
      "report Merge Intro: Zelbo Talking 6", "trigger Next", Tap("MergeTutorial6", "---M"),
      "report Merge Intro: Exit", "trigger Exit"};
  EXPECT_EQ(transcript, expected) << Transcript();
  EXPECT_EQ(Gates(), "gates DSCM");
}

TEST_F(FeatureTutorialsTest, ACancelInTheMergePauseEndsItAtTheNextPoll) {
  Load(7);
  ASSERT_TRUE(PlayUntil([&] { return Has("merge"); }));
  // One frame takes the routine into the pause. After the unload a single further frame must end
  // it, without waiting out the 1.5 s.
  Frame();
  Play().UnloadLevel();
  Frame();
  EXPECT_EQ(transcript.back(), "trigger Reset");
  EXPECT_EQ(Tutorials::WaitingRoutines(), 0u);
}

TEST_F(FeatureTutorialsTest, LayersTranscript) {
  Load(8);
  ASSERT_EQ(Play().startedTutorial, "Layers");
  ASSERT_TRUE(PlayUntil([&] { return LastReport() == "Exit"; }));
  std::vector<std::string> expected = {"report Layers Intro: Entry"};
  // Each row holds section, trigger and text key, and becomes three entries. The first gives
  // "report Layers Intro: Zelbo Talking 1", "trigger MultiLayerRederer" and a tap on
  // PombleLayerTutorial1's text with all four gates closed.
  const char* lines[][3] = {{"Zelbo Talking 1", "MultiLayerRederer", "PombleLayerTutorial1"},
                            {"Zelbo Talking 2", "Next", "PombleLayerTutorial2"},
                            {"Zelbo Talking 3", "Next", "PombleLayerTutorial3"},
                            {"Zelbo Talking 4", "Next", "PombleLayerTutorial4"},
                            {"Zezer Talking 1", "Next", "PombleLayerTutorial5"},
                            {"Zezer Talking 2", "Next", "PombleLayerTutorial6"}};
  for (auto& l : lines) {
    expected.push_back(std::string("report Layers Intro: ") + l[0]);
    expected.push_back(std::string("trigger ") + l[1]);
    expected.push_back(Tap(l[2], "----"));
  }
  expected.push_back("trigger Exit");
  expected.push_back("report Layers Intro: Exit");
  EXPECT_EQ(transcript, expected) << Transcript();
  EXPECT_EQ(Gates(), "gates DSCM");
}

}  // namespace
}  // namespace ingame_test
