// Leaving the level at each wait of each sequence: the routine ends at its next poll, removes its
// handlers and changes nothing else (no trigger but the unload's "Reset", no gate, no report, no
// profile mark).
#include "tests/tutorials/ingame/InLevelFixture.h"

namespace ingame_test {
namespace {

struct SequenceCase {
  const char* name;
  int levelIndex;
  std::vector<TutorialType> seen;
  bool winEarly;  // the level is to be won at its next round (sequences that wait for the win)
  const char* winAfter = "";  // or once this section is reported
};

class CancelAtEachWaitTest : public InLevelTest, public ::testing::WithParamInterface<SequenceCase> {
 protected:
  void Start(const SequenceCase& c) {
    transcript.clear();
    aiming_ = merged_ = false;
    // A fresh profile each time: the full run may have marked its sequence seen.
    Profile() = PlayerProfileData();
    for (TutorialType t : c.seen) Profile().SetTutorialAsSeen(t);
    Profile().levelIndex = c.levelIndex;
    ui->SelectLevel(c.levelIndex, false);
    for (int i = 0; i < 300 && !Play().initialized; ++i) Frame();
    ASSERT_TRUE(Play().initialized);
    if (c.winEarly) WinAtNextRound();
    winSet_ = false;
  }
  // Guided frames until `done`, winning the level once the case's section is reported.
  bool PlayCase(const SequenceCase& c, const std::function<bool()>& done) {
    return PlayUntil([&] {
      if (!winSet_ && *c.winAfter && LastReport() == c.winAfter) {
        WinAtNextRound();
        winSet_ = true;
      }
      return done();
    });
  }
  bool winSet_ = false;
  // The transcript entries at which the sequence waits: each report and each tap.
  static bool IsWait(const std::string& e) { return e.starts_with("report ") || e.starts_with("tap "); }
};

TEST_P(CancelAtEachWaitTest, EachWaitEndsCleanly) {
  const SequenceCase& c = GetParam();
  ConstructStartAndLoad();
  // A full run gives the waits.
  Start(c);
  ASSERT_TRUE(PlayCase(c, [&] { return !Play().level || Play().level->CurrentStateType() == State::GameWon ||
                                     LastReport() == "Exit" || LastTrigger() == "MayorVirezeClose"; }));
  for (int i = 0; i < 600 && !(LastReport() == "Exit" || LastTrigger() == "MayorVirezeClose"); ++i) GuidedFrame();
  std::vector<std::size_t> waits;
  for (std::size_t i = 0; i < transcript.size(); ++i) {
    if (IsWait(transcript[i])) waits.push_back(i + 1);
  }
  ASSERT_GT(waits.size(), 2u) << Transcript();
  Play().UnloadLevel();
  Frame();

  for (std::size_t point : waits) {
    SCOPED_TRACE("cancelled after: " + (point <= transcript.size() ? transcript[point - 1] : std::string("?")));
    Start(c);
    ASSERT_TRUE(PlayCase(c, [&] { return transcript.size() >= point; }));
    const std::string gates = Gates();
    const TutorialType seen = Profile().SeenTutorials();
    const std::size_t at = transcript.size();
    Play().UnloadLevel();
    for (int i = 0; i < 5; ++i) Frame();
    const std::vector<std::string> after(transcript.begin() + static_cast<long>(at), transcript.end());
    EXPECT_EQ(after, std::vector<std::string>{"trigger Reset"});
    EXPECT_EQ(Gates(), gates);
    EXPECT_EQ(Profile().SeenTutorials(), seen);
    EXPECT_TRUE(Play().OnStateEntered.Empty());
    EXPECT_TRUE(Play().OnStateExited.Empty());
    EXPECT_TRUE(Play().OnGameOver.Empty());
    EXPECT_TRUE(Play().OnStartedAiming.Empty());
    EXPECT_TRUE(Play().OnSelectedVireze.Empty());
    EXPECT_TRUE(Play().OnVirezesMerged.Empty());
    EXPECT_EQ(Tutorials::WaitingRoutines(), 0u);
    if (::testing::Test::HasFailure()) break;
  }
}

using T = TutorialType;
INSTANTIATE_TEST_SUITE_P(
    Sequences, CancelAtEachWaitTest,
    ::testing::Values(SequenceCase{"Intro", 1, {}, false},
                      SequenceCase{"Pombletonium", 2, {T::Intro}, true},
                      SequenceCase{"DangerClose", 3, {T::Intro, T::PombletoniumGain}, false, "Wait For Game Over"},
                      SequenceCase{"Yub", 6, {T::Intro, T::PombletoniumGain, T::DangerClose}, true},
                      SequenceCase{"Merge", 7, {T::Intro, T::PombletoniumGain, T::DangerClose}, false},
                      SequenceCase{"Layers", 8, {T::Intro, T::PombletoniumGain, T::DangerClose}, false}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ingame_test
