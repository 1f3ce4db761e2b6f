// The framework of the in-level tutorials: the choice at setup, the tap wait, cancellation, the
// rescues and what a failed routine leaves.
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "src/foundation/FindUtil.h"
#include "tests/tutorials/ingame/InLevelFixture.h"

namespace ingame_test {
namespace {

// One row of the choice table. `seen` holds the tutorials marked as seen before the level is
// opened, and `hintKeyReset` says whether setup is expected to replace the
// runningFirstTimeTutorial value that the test plants beforehand.
struct ChoiceCase {
  const char* name;
  std::vector<TutorialType> seen;
  int levelIndex;
  const char* expected;  // startedTutorial; "" for the hint check
  bool hintKeyReset;
};

class TutorialChoiceTest : public InLevelTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TutorialChoiceTest, SetupStartsTheFirstThatApplies) {
  const ChoiceCase& c = GetParam();
  ConstructStartAndLoad();
  for (TutorialType t : c.seen) Profile().SetTutorialAsSeen(t);
  // A marker that setup must leave alone when it starts a tutorial. In the HintCheck row it must
  // be gone afterwards, which shows that the hint check ran and wrote its own value.
  Play().flows.runningFirstTimeTutorial = "FirstTriggerEarlier";
  Profile().levelIndex = c.levelIndex;
  ui->SelectLevel(c.levelIndex, false);
  // Setup is spread over frames. The cap of 300 turns a load that never finishes into a failed
  // assertion instead of a hang.
  for (int i = 0; i < 300 && !Play().initialized; ++i) Frame();
  ASSERT_TRUE(Play().initialized);
  EXPECT_EQ(Play().startedTutorial, c.expected);
  if (c.hintKeyReset) {
    EXPECT_NE(Play().flows.runningFirstTimeTutorial, "FirstTriggerEarlier");
  } else {
    EXPECT_EQ(Play().flows.runningFirstTimeTutorial, "FirstTriggerEarlier");
  }
}

using T = TutorialType;
// The three rows on level 6 mark one more tutorial as seen each time, so they pin the order of
// precedence: Pombletonium, then DangerClose, then Yub. The first row leaves Intro unseen on level
// 4 to show that Intro needs no particular level.
INSTANTIATE_TEST_SUITE_P(
    Table, TutorialChoiceTest,
    ::testing::Values(ChoiceCase{"IntroUnsetAnyLevel", {T::PombletoniumGain, T::DangerClose}, 4, "Intro", false},
                      ChoiceCase{"PombletoniumOnSix", {T::Intro}, 6, "Pombletonium", false},
                      ChoiceCase{"DangerCloseOnSix", {T::Intro, T::PombletoniumGain}, 6, "DangerClose", false},
                      ChoiceCase{"Yub", {T::Intro, T::PombletoniumGain, T::DangerClose}, 6, "Yub", false},
                      ChoiceCase{"Merge", {T::Intro, T::PombletoniumGain, T::DangerClose}, 7, "Merge", false},
                      ChoiceCase{"Layers", {T::Intro, T::PombletoniumGain, T::DangerClose}, 8, "Layers", false},
                      ChoiceCase{"HintCheck", {T::Intro, T::PombletoniumGain, T::DangerClose}, 2, "", true}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

class InLevelFrameworkTest : public InLevelTest {
 protected:
  // The level's own token, so a wait started by a test is cancelled by UnloadLevel just as the
  // tutorial's waits are.
  engine::CancellationToken Token() { return Play().tutorialCancelToken->Token(); }
};

TEST_F(InLevelFrameworkTest, ATapInTheFirstHalfSecondIsIgnoredAndOneAtHalfASecondEndsTheWait) {
  Load(2);
  // Times are in ticks of 100 ns, so half a second is 5'000'000. The loop below adds 170'000,
  // slightly more than a sixtieth of a second (about 166'667), to stop before a frame that would
  // pass 0.49 s.
  const std::int64_t start = engine::Clock::UtcNowTicks();
  auto waiting = Play().WaitForClick(Token());
  while (engine::Clock::UtcNowTicks() - start + 170'000 < 4'900'000) Frame();  // the last frame before 0.49 s
  EXPECT_FALSE(TapTargetShown());
  // This tap comes before the target is armed. It must be dropped, not remembered, or the wait
  // would end as soon as it arms.
  Play().ClickedTutorial();
  Frame();
  EXPECT_FALSE(waiting.IsCompleted());
  while (!TapTargetShown() && engine::Clock::UtcNowTicks() - start < 6'000'000) Frame();
  ASSERT_TRUE(TapTargetShown());
  // The loop above gives up at 0.6 s, so together with this bound the target has to appear between
  // 0.5 s and about 0.6 s.
  EXPECT_GE(engine::Clock::UtcNowTicks() - start, 5'000'000);
  Play().ClickedTutorial();
  Frame();
  ASSERT_TRUE(waiting.IsCompleted());
  // False means the wait ended by a tap; a cancelled wait gives true.
  EXPECT_FALSE(waiting.Result());
  EXPECT_FALSE(TapTargetShown());
  // A wait that ends by a tap empties the slot, which is what lets the next wait take it.
  EXPECT_FALSE(Play().OnClickedTutorial);
}

TEST_F(InLevelFrameworkTest, LeavingTheLevelInATapWaitEndsItWithoutTouchingTheTarget) {
  Load(8);  // the layers intro: its first speech waits for a tap
  ASSERT_TRUE(TapWhenArmed());  // step 1
  // The tutorial's next speech now arms its own wait, so the slot is occupied before the test adds
  // a second one.
  for (int i = 0; i < 60 && !TapTargetShown(); ++i) Frame();
  ASSERT_TRUE(TapTargetShown()) << Transcript();
  // Cleared so that the comparison below sees just what the unload triggers: a speech closed by a
  // cancelled wait would add a line of its own.
  transcript.clear();
  auto tap = Play().WaitForClick(Token());  // a second wait finds the slot taken
  Play().UnloadLevel();
  Frame();
  Frame();
  ASSERT_TRUE(tap.IsCompleted());
  EXPECT_TRUE(tap.Result());
  // The waits leave the slot as it was; the target is hidden by the overlay's "Reset" state.
  EXPECT_TRUE(Play().OnClickedTutorial);
  EXPECT_FALSE(TapTargetShown());
  EXPECT_EQ(transcript, std::vector<std::string>{"trigger Reset"});
  // The tutorial's subscriptions must go with the level, or its handlers would still be called for
  // the next one.
  EXPECT_TRUE(Play().OnStateEntered.Empty());
  EXPECT_TRUE(Play().OnStateExited.Empty());
  EXPECT_TRUE(Play().OnGameOver.Empty());
  EXPECT_TRUE(Play().OnVirezesMerged.Empty());
  // Counts the tutorial's own wait as well as the one started here.
  EXPECT_EQ(Tutorials::WaitingRoutines(), 0u);
}

TEST_F(InLevelFrameworkTest, TwoTapWaitsTakeTheSlotInTurn) {
  Load(2);
  auto first = Play().WaitForClick(Token());
  auto second = Play().WaitForClick(Token());
  // A full second covers the half-second delay of both waits, so the second is held back by the
  // occupied slot and not by its delay.
  for (int i = 0; i < 60; ++i) Frame();
  Play().ClickedTutorial();
  Frame();
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_FALSE(second.IsCompleted()) << "one tap ends one wait";
  // The second wait can arm now that the slot is free; another second leaves room for its delay.
  for (int i = 0; i < 60; ++i) Frame();
  ASSERT_TRUE(TapTargetShown());
  Play().ClickedTutorial();
  Frame();
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_FALSE(second.Result());
}

TEST_F(InLevelFrameworkTest, OutOfShotsTwiceIsRescuedTwiceAndAWinEndsTheRescueSilently) {
  Load(2, {TutorialType::Intro});  // the pombletonium intro arms the rescue and leaves the gates open
  ASSERT_EQ(Play().startedTutorial, "Pombletonium");
  Level& level = *Play().level;
  // The baseline for the attempts granted. Spending attempts through IncrementAttempts does not
  // raise this number, a rescue does.
  const int attempts = level.numberOfAttempts;
  for (int rescue = 1; rescue <= 2; ++rescue) {
    while (level.GetRemainingAttempts() > 1) level.IncrementAttempts();
    // The loop above leaves one attempt, so this shot is the last and the round ends out of shots.
    ASSERT_TRUE(Shoot());
    FramesUntil(State::TutorialHaltShotUpdate);
    ASSERT_EQ(level.CurrentStateType(), State::TutorialHaltShotUpdate) << "rescue " << rescue;
    // The halt is seen first; the rescue acts at its poll in the next frame.
    Frame();
    EXPECT_EQ(LastTrigger(), "MaxOutOfShots");
    EXPECT_EQ(Speech(), Tutorials::LocalizedText("OutOfShotsTutorial"));
    // The repair is complete while the speech still waits for its tap: the loss is withdrawn, the
    // halt flag is down and three attempts are back. The tap merely closes the speech.
    EXPECT_FALSE(level.HasLostGame());
    EXPECT_FALSE(level.tutorialHaltShotUpdate);
    EXPECT_EQ(level.GetRemainingAttempts(), 3);
    ASSERT_TRUE(TapWhenArmed());
    EXPECT_EQ(LastTrigger(), "MaxShotsClose");
    FramesUntil(State::WaitForShot);
    EXPECT_EQ(level.CurrentStateType(), State::WaitForShot);
  }
  // Two rescues of three attempts each.
  EXPECT_EQ(level.numberOfAttempts, attempts + 6);
  // The win: the armed rescue ends at its next poll without a word.
  const std::size_t before = transcript.size();
  WinAtNextRound();
  ASSERT_TRUE(Shoot());
  FramesUntil(State::GameWon);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(Play().OnStateExited.Empty()) << "no rescue left listening";
  // The transcript already holds two MaxOutOfShots lines from the rescues, so the search starts at
  // the length noted before the win.
  for (std::size_t i = before; i < transcript.size(); ++i) EXPECT_NE(transcript[i], "trigger MaxOutOfShots");
}

TEST_F(InLevelFrameworkTest, AHintWhoseOverlayLacksItsHolderIsLoggedAndTheLevelPlays) {
  ConstructStartAndLoad();
  engine::Transform* holder = FindUtil::Child(Play().tutorialContainer->transform(), "VirezeContainer", false);
  ASSERT_NE(holder, nullptr);
  holder->SetParent(nullptr);  // the holder is gone from the overlay
  auto log = std::make_shared<engine::CapturingLogSink>();
  // The sink is global. No ASSERT stands between here and the restore, so a fatal failure in this
  // body cannot return early and leave the capturing sink installed.
  auto previous = engine::Debug::SetSink(log);
  Seen(kAllInLevel);
  Profile().levelIndex = 4;  // its obstacles are new to this profile
  ui->SelectLevel(4, false);
  for (int i = 0; i < 300 && !Play().initialized; ++i) Frame();
  for (int i = 0; i < 5; ++i) Frame();
  engine::Debug::SetSink(previous);
  // The hint is recorded as running although its overlay failed, which proves that the routine was
  // started and did not get skipped.
  EXPECT_EQ(Play().flows.runningFirstTimeTutorial, "FirstTriggerObstacles");
  // All four letters and no dash: the failed routine leaves no gate shut, so the shot below can be
  // fired.
  EXPECT_EQ(Gates(), "gates DSCM");
  bool logged = false;
  for (const auto& e : log->entries) logged |= e.message.find("VirezeContainer") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_TRUE(Shoot()) << "the level plays";
}

}  // namespace
}  // namespace ingame_test
