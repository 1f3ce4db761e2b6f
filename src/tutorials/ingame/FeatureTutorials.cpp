// The sequences that introduce one feature each: the pombletonium gain, danger close, the bonus
// round, merging and layered pombles.
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/tutorials/ingame/InLevelSteps.h"
#include "src/tutorials/ingame/InLevelTutorials.h"

namespace Quorbit {

using InLevel::StateEntered;
using InLevel::Steps;
using State = LevelStateType;

namespace {

void MarkSeen(GameplayUI& ui, TutorialType type) {
  if (!ui.player) return;
  ui.player->Data().SetTutorialAsSeen(type);
  ui.player->Save();
}

// Speech steps that each end with a tap; false when the sequence is to end.
struct Line {
  const char* section;
  const char* trigger;
  const char* key;
};

template <std::size_t N>
engine::Task<bool> SpeakAll(const Steps& s, const Line (&lines)[N]) {
  // Both references are held across the taps: s lives in the frame of the awaiting sequence and
  // the line tables are static, so they outlast the suspensions.
  for (const Line& line : lines) {
    s.Speak(line.section, line.trigger, line.key);
    // WaitForClick gives true when the sequence has to end, so the result is turned round here and
    // callers test !co_await SpeakAll.
    if (co_await s.ui.WaitForClick(s.token)) co_return false;
  }
  co_return true;
}

// Leaves the gates alone, since the level is simply played until it is won, and then speaks four
// lines after the win.
engine::Task<> Pombletonium(GameplayUI& ui, engine::CancellationToken token) {
  Steps s(ui, token, "In Game Pombletonium Intro");
  s.ShowOverlay();
  ui.CheckOutOfLives(token);
  s.ShowTapTarget(false);
  s.Report("Entry");
  {
    // The wait sits in its own block so the watcher is destroyed once its state has been reached,
    // before the speech begins. Wait gives true when the sequence has to end.
    StateEntered won(ui, State::GameWon);
    if (co_await won.Wait(token)) co_return;
  }
  // Counted as seen before the speech: leaving the win screen early must not bring it back.
  MarkSeen(ui, TutorialType::PombletoniumGain);
  static constexpr Line kLines[] = {
      {"Mayor Talking 1", "Victory2", "PombletoniumTutorial1"},
      {"Mayor Talking 2", "MayorVirezeNext", "PombletoniumTutorial2"},
      {"Zelbo Talking 1", "MayorZelboNext", "PombletoniumTutorial3"},
      {"Zelbo Talking 2", "MayorZelboNext", "PombletoniumTutorial4"},
  };
  if (!co_await SpeakAll(s, kLines)) co_return;
  s.Speak("", "MayorVirezeClose", "");
  s.Report("Exit");
}

// Opens the controls in stages: drag and shots after the third speech, selection after the
// RoundStart that follows. The level is held at the start of the round for the first speech and
// let go during the second.
engine::Task<> DangerClose(GameplayUI& ui, engine::CancellationToken token) {
  Steps s(ui, token, "Danger Close");
  ui.allowDrag = ui.allowShots = ui.allowSelection = false;
  s.level().tutorialHaltRoundStart = true;
  s.ShowOverlay();
  ui.CheckOutOfLives(token);
  ui.CheckLeak(token);
  s.ShowTapTarget(false);
  s.Report("Entry");
  {
    StateEntered halted(ui, State::TutorialHaltRoundStart);
    if (co_await halted.Wait(token)) co_return;
  }
  // 1: the tap target shows from the first speech; taps count after the usual half second.
  s.Report("Dod Talking 1");
  s.ShowTapTarget(true);
  s.Speak("", "MaxLevel3", "DangerCloseTutorial1");
  if (co_await ui.WaitForClick(token)) co_return;
  // 2: the round starts behind this speech.
  s.Speak("Super Vireze Talking 1", "MaxSuperJoins", "DangerCloseTutorial2");
  // The request is withdrawn before the halt is finished, so a following round start does not find
  // it still set.
  s.level().tutorialHaltRoundStart = false;
  s.FinishHalt(State::TutorialHaltRoundStart);
  if (co_await ui.WaitForClick(token)) co_return;
  // 3
  s.Speak("Dod Talking 2", "MaxNext", "DangerCloseTutorial3");
  if (co_await ui.WaitForClick(token)) co_return;
  // 4
  {
    // The watcher exists before drag and shots are allowed, so a shot fired at once cannot bring
    // on the awaited RoundStart ahead of it.
    StateEntered played(ui, State::RoundStart);
    s.Speak("Dod Exit", "MaxExit", "");
    ui.allowDrag = ui.allowShots = true;
    if (co_await played.Wait(token)) co_return;
  }
  // 5
  {
    StateEntered won(ui, State::GameWon);
    s.Report("Wait For Game Over");
    ui.allowSelection = true;
    if (co_await won.Wait(token)) co_return;
  }
  s.Report("Exit");
  // Stored after the win: the earlier co_returns skip this line, so a run that ends before then
  // leaves the flag unset.
  MarkSeen(ui, TutorialType::DangerClose);
}

// Waits for the bonus round, then stops its countdown and speaks three lines. This sequence marks
// no flag itself, and neither do Merge and Layers.
engine::Task<> Yub(GameplayUI& ui, engine::CancellationToken token) {
  Steps s(ui, token, "Yub Intro");
  s.ShowOverlay();
  s.ShowTapTarget(false);
  s.Report("Intro");
  {
    StateEntered bonus(ui, State::GoldenPombleTimeIntro);
    if (co_await bonus.Wait(token)) co_return;
  }
  // The countdown stays stopped: the player leaves the bonus round with its skip control.
  s.level().PauseBonusTimeDelay();
  s.Speak("Dod Talking 1", "Yub", "GoldenPombleTimeTutorial1");
  if (co_await ui.WaitForClick(token)) co_return;
  s.Speak("Dod Talking 2", "MaxNext", "GoldenPombleTimeTutorial2");
  if (co_await ui.WaitForClick(token)) co_return;
  // The attempts are granted after the second tap, so a run that ends earlier adds none. The count
  // is refreshed before the third speech so that the new total is on display with it.
  s.level().AddExtraAttempts(3);
  ui.UpdateAttemptCount();
  s.Speak("Dod Talking 3", "MaxNext", "GoldenPombleTimeTutorial3");
  if (co_await ui.WaitForClick(token)) co_return;
  s.Speak("", "MaxExit", "");
  s.Gates(true, true, true, true);
  s.Report("Exit");
}

// Closes the gates, then opens one kind of action at a time: merging first, then drag and shots
// for the merged shot, and everything at the end.
engine::Task<> Merge(GameplayUI& ui, engine::CancellationToken token) {
  Steps s(ui, token, "Merge Intro");
  s.Gates(false, false, false, false);
  s.ShowOverlay();
  s.ShowTapTarget(false);
  s.Report("Entry");
  {
    StateEntered started(ui, State::RoundStart);
    if (co_await started.Wait(token)) co_return;
  }
  s.Speak("Zelbo Talking 1", "MegaMerge", "MergeTutorial1");
  if (co_await ui.WaitForClick(token)) co_return;
  s.Speak("", "Next", "");
  s.Report("Wait For Merge");
  ui.allowMerge = true;
  // The predicate accepts any merge, so the first one ends the wait.
  if (co_await InLevel::WaitForEvent(ui.OnVirezesMerged, [] { return true; }, token)) co_return;
  s.Speak("", "Next", "");
  if (co_await Tutorials::TimedPause(15'000'000, token)) co_return;
  static constexpr Line kExplain[] = {
      {"Zelbo Talking 2", "Next", "MergeTutorial2"},
      {"Zelbo Talking 3", "Next", "MergeTutorial3"},
  };
  if (!co_await SpeakAll(s, kExplain)) co_return;
  {
    StateEntered played(ui, State::RoundStart);
    s.Speak("Wait For Mega Shot Used", "Next", "");
    ui.allowDrag = ui.allowShots = true;
    if (co_await played.Wait(token)) co_return;
  }
  // Closed again for the last three speeches; allowMerge is not touched here.
  ui.allowDrag = ui.allowShots = false;
  static constexpr Line kAfter[] = {
      {"Zelbo Talking 4", "Next", "MergeTutorial4"},
      {"Zelbo Talking 5", "Next", "MergeTutorial5"},
      {"Zelbo Talking 6", "Next", "MergeTutorial6"},
  };
  if (!co_await SpeakAll(s, kAfter)) co_return;
  s.Report("Exit");
  s.Speak("", "Exit", "");
  s.Gates(true, true, true, true);
}

// Asks nothing of the player beyond taps: the gates are shut at the start and opened again after
// the six lines.
engine::Task<> Layers(GameplayUI& ui, engine::CancellationToken token) {
  Steps s(ui, token, "Layers Intro");
  s.Gates(false, false, false, false);
  s.ShowOverlay();
  s.ShowTapTarget(false);
  s.Report("Entry");
  {
    StateEntered started(ui, State::RoundStart);
    if (co_await started.Wait(token)) co_return;
  }
  static constexpr Line kLines[] = {
      {"Zelbo Talking 1", "MultiLayerRederer", "PombleLayerTutorial1"},
      {"Zelbo Talking 2", "Next", "PombleLayerTutorial2"},
      {"Zelbo Talking 3", "Next", "PombleLayerTutorial3"},
      {"Zelbo Talking 4", "Next", "PombleLayerTutorial4"},
      {"Zezer Talking 1", "Next", "PombleLayerTutorial5"},
      {"Zezer Talking 2", "Next", "PombleLayerTutorial6"},
  };
  if (!co_await SpeakAll(s, kLines)) co_return;
  s.Speak("", "Exit", "");
  s.Gates(true, true, true, true);
  s.Report("Exit");
}

}  // namespace

void InLevelTutorials::RunPombletoniumTutorial(GameplayUI& ui, engine::CancellationToken token) {
  // The sequence is called while Launch's arguments are built, so a missing level has to be caught
  // here, before the sequence shows its overlay. The other four entry points follow the same
  // order.
  if (!ui.level) return;
  InLevel::Launch(ui, token, "the pombletonium intro", Pombletonium(ui, token));
}

void InLevelTutorials::RunDangerCloseTutorial(GameplayUI& ui, engine::CancellationToken token) {
  if (!ui.level) return;
  InLevel::Launch(ui, token, "the danger-close intro", DangerClose(ui, token));
}

void InLevelTutorials::RunYubTutorial(GameplayUI& ui, engine::CancellationToken token) {
  if (!ui.level) return;
  InLevel::Launch(ui, token, "the bonus-round intro", Yub(ui, token));
}

void InLevelTutorials::RunMergeTutorial(GameplayUI& ui, engine::CancellationToken token) {
  if (!ui.level) return;
  InLevel::Launch(ui, token, "the merge intro", Merge(ui, token));
}

void InLevelTutorials::RunLayersTutorial(GameplayUI& ui, engine::CancellationToken token) {
  if (!ui.level) return;
  InLevel::Launch(ui, token, "the layers intro", Layers(ui, token));
}

}  // namespace Quorbit
