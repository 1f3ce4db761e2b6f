// The first level's guide: aim and fire, the bomb, the hero meter, the hero at index 0, the win,
// and the mayor's two speeches. A player need not follow it to the letter: the meter may fill
// with any shot (the bomb's included), the board may be cleared before the hero comes, and the
// last pop may fill the meter. Whenever the level is won the guide marks itself seen and goes on
// to the mayor over the win panel, so it always ends.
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

// The queue position of the bomb shot, where the bomb step points; the fixed opening puts it
// third, which stays the answer when it is not in the queue.
int BombIndex(Level& level) {
  const auto& queue = level.GetVirezesToLaunch();
  for (std::size_t i = 0; i < queue.size(); ++i)
    if (queue[i] == VirezeType::BombShooter) return static_cast<int>(i);
  return 2;
}

// What the whole sequence watches from its opening on.
struct Watch {
  std::shared_ptr<bool> won = std::make_shared<bool>(false);
  std::shared_ptr<bool> earnedHero = std::make_shared<bool>(false);
  std::shared_ptr<bool> heroJoined = std::make_shared<bool>(false);
  engine::EventToken over, meter, joined;
};

// Steps 1 to 14: true when the routine must end (cancelled); a win ends the steps early with false.
engine::Task<bool> PlaySteps(GameplayUI& ui, Steps& s, const Watch& w, engine::CancellationToken token) {
  const auto won = w.won;
  // A state wait that also ends with the win.
  auto entered = [&](StateEntered& state) {
    return Tutorials::WaitWhile([&state, won] { return !state.Happened() && !*won; }, token);
  };
  {
    StateEntered halted(ui, State::TutorialHaltRoundStart);
    if (co_await entered(halted)) co_return true;
  }
  // 1
  s.Speak("Aim Message", "StartTutorial", "IntroTutorialStep1");
  if (co_await ui.WaitForClick(token)) co_return true;
  // 2: the level starts its round while the hand shows how to aim.
  {
    auto aimed = std::make_shared<bool>(false);
    engine::EventToken aiming = ui.OnStartedAiming.Subscribe([aimed] { *aimed = true; });
    s.Speak("Start Aiming", "AimHand", "");
    s.level().tutorialHaltRoundStart = false;
    s.FinishHalt(State::TutorialHaltRoundStart);
    ui.allowDrag = true;
    if (co_await Tutorials::WaitWhile([&aimed] { return !*aimed; }, token)) co_return true;
  }
  // 3
  {
    StateEntered played(ui, State::RoundStart);
    s.Speak("Shot First Shot", "AimHandClose", "");
    ui.allowShots = true;
    if (co_await entered(played)) co_return true;
    if (*won) co_return false;
  }
  // 4
  s.Speak("Select Bomb Message", "MaxAfterShot", "IntroTutorialStep2");
  ui.allowDrag = ui.allowShots = false;
  if (co_await ui.WaitForClick(token)) co_return true;
  // 5: any selection is accepted; only the bomb ends the step.
  {
    const int bomb = BombIndex(s.level());
    auto waiting = std::make_shared<bool>(true);
    engine::EventToken selecting = ui.OnSelectedVireze.Subscribe([waiting, bomb](int index) {
      if (index == bomb) *waiting = false;
    });
    s.Speak("Select Bomb", "SelectBomb", "");
    s.PointAtCard("SelectBombHand", bomb);
    ui.allowSelection = true;
    if (co_await Tutorials::WaitWhile([&waiting] { return *waiting; }, token)) co_return true;
  }
  // 6
  s.Speak("Aim Bomb", "MaxAimBomb", "IntroTutorialStep3");
  ui.allowSelection = false;
  if (co_await ui.WaitForClick(token)) co_return true;
  // 7
  {
    StateEntered firing(ui, State::ProcessShot);
    StateEntered played(ui, State::RoundStart);
    s.Speak("Finished Aiming Bomb", "MaxAimBombClose", "");
    ui.allowDrag = ui.allowShots = true;
    if (co_await entered(firing)) co_return true;
    ui.allowSelection = true;
    if (co_await entered(played)) co_return true;
    if (*won) co_return false;
  }
  // 8: the hero meter; it may have filled already, with the bomb or even the first shot.
  s.Report("Waiting For Hero");
  if (co_await Tutorials::WaitWhile([&w] { return !*w.earnedHero && !*w.won; }, token)) co_return true;
  if (*won) co_return false;
  if (*w.heroJoined) {
    // The round that filled the meter is over and its hero already heads the queue: nothing to
    // halt for, the explanation comes at once, with the gates closed as the halt would have them.
    s.Report("Earned Hero");
    ui.allowDrag = ui.allowShots = ui.allowSelection = false;
    // 10
    s.Speak("Explaining Arbelo", "MaxFirstStar", "IntroTutorialStep4");
    if (co_await ui.WaitForClick(token)) co_return true;
  } else {
    s.level().tutorialHaltShotUpdate = true;
    // 9: the round that earned the hero ends in the halt (unless it won the level).
    {
      StateEntered halted(ui, State::TutorialHaltShotUpdate);
      s.Report("Earned Hero");
      if (co_await entered(halted)) co_return true;
      if (*won) co_return false;
    }
    // 10
    s.Speak("Explaining Arbelo", "MaxFirstStar", "IntroTutorialStep4");
    if (co_await ui.WaitForClick(token)) co_return true;
    // 11
    {
      StateEntered next(ui, State::RoundStart);
      s.FinishHalt(State::TutorialHaltShotUpdate);
      ui.allowDrag = ui.allowShots = ui.allowSelection = false;
      if (co_await entered(next)) co_return true;
      s.level().tutorialHaltShotUpdate = false;
      if (*won) co_return false;
    }
  }
  // 12
  s.Speak("Select Arbelo Prompt", "MaxArbelo", "IntroTutorialStep5");
  if (co_await ui.WaitForClick(token)) co_return true;
  // 13: only when the hero is not selected already.
  if (s.level().GetSelectedVirezeIndex() != 0) {
    auto waiting = std::make_shared<bool>(true);
    engine::EventToken selecting = ui.OnSelectedVireze.Subscribe([waiting](int index) {
      if (index == 0) *waiting = false;
    });
    s.Speak("Optional Extra: Select Arbelo", "SelectArbelo", "");
    s.PointAtCard("SelectArbeloHand", 0);
    ui.allowSelection = true;
    if (co_await Tutorials::WaitWhile([&waiting] { return *waiting; }, token)) co_return true;
  }
  // 14
  {
    StateEntered firing(ui, State::ProcessShot);
    s.Speak("Process Arbelo", "ArbeloClose", "");
    ui.allowDrag = ui.allowShots = true;
    ui.allowSelection = false;
    if (co_await entered(firing)) co_return true;
    ui.allowSelection = true;
  }
  co_return false;
}

engine::Task<> Intro(GameplayUI& ui, engine::CancellationToken token) {
  Steps s(ui, token, "In Game Intro");
  if (auto* pause = ui.pauseButton.Get()) pause->SetActive(false);
  ui.allowDrag = ui.allowShots = ui.allowSelection = false;
  s.level().tutorialHaltRoundStart = true;
  s.ShowOverlay();
  ui.CheckOutOfLives(token);
  s.Report("Entry");
  s.ShowTapTarget(false);

  Watch w;
  // The win, at whatever step it comes: the level announces it before it enters GameWon, so the
  // mark is saved first; and a round that would end in the hero's halt goes to the win instead.
  {
    std::weak_ptr<RuzavevArededUdedur> owner = ui.player;
    w.over = ui.OnGameOver.Subscribe([owner, token, won = w.won, &ui](bool hasWon) {
      if (!hasWon || token.IsCancellationRequested()) return;
      *won = true;
      if (ui.level) ui.level->tutorialHaltShotUpdate = false;
      auto player = owner.lock();
      if (!player) return;
      player->Data().SetTutorialAsSeen(TutorialType::Intro);
      player->Save();
    });
  }
  w.meter = s.level().UpdateHeroPoints.Subscribe([earned = w.earnedHero](float fraction) {
    if (fraction >= 1.0f) *earned = true;
  });
  w.joined = s.level().AwardHero.Subscribe([joined = w.heroJoined, earned = w.earnedHero](VirezeType, VirezeType) {
    *joined = *earned = true;
  });
  StateEntered winning(ui, State::GameWon);

  const bool cancelled = co_await PlaySteps(ui, s, w, token);
  if (cancelled) co_return;
  // 15
  s.Report("Won Game");
  if (co_await winning.Wait(token)) co_return;
  // 16, 17: the mayor over the win screen.
  s.Speak("Mayor Talking 1", "MayorVireze", "IntroTutorialStep6");
  if (co_await ui.WaitForClick(token)) co_return;
  s.Speak("Mayor Talking 2", "MayorVirezeNext", "IntroTutorialStep7");
  if (co_await ui.WaitForClick(token)) co_return;
  // 18
  s.Speak("Leave Level", "MayorVirezeClose", "");
}

}  // namespace

void InLevelTutorials::RunIntroTutorial(GameplayUI& ui, engine::CancellationToken token) {
  if (!ui.level) return;
  InLevel::Launch(ui, token, "the first level's guide", Intro(ui, token));
}

}  // namespace Quorbit
