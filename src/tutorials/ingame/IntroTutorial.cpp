// The first level's guide: aim and fire, the bomb at queue index 2, the hero meter, the hero at
// index 0, the win, and the mayor's two speeches.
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

engine::Task<> Intro(GameplayUI& ui, engine::CancellationToken token) {
  Steps s(ui, token, "In Game Intro");
  if (auto* pause = ui.pauseButton.Get()) pause->SetActive(false);
  ui.allowDrag = ui.allowShots = ui.allowSelection = false;
  s.level().tutorialHaltRoundStart = true;
  s.ShowOverlay();
  ui.CheckOutOfLives(token);
  s.Report("Entry");
  s.ShowTapTarget(false);
  {
    StateEntered halted(ui, State::TutorialHaltRoundStart);
    if (co_await halted.Wait(token)) co_return;
  }
  // 1
  s.Speak("Aim Message", "StartTutorial", "IntroTutorialStep1");
  if (co_await ui.WaitForClick(token)) co_return;
  // 2: the level starts its round while the hand shows how to aim.
  {
    auto aimed = std::make_shared<bool>(false);
    engine::EventToken aiming = ui.OnStartedAiming.Subscribe([aimed] { *aimed = true; });
    s.Speak("Start Aiming", "AimHand", "");
    s.level().tutorialHaltRoundStart = false;
    s.FinishHalt(State::TutorialHaltRoundStart);
    ui.allowDrag = true;
    if (co_await Tutorials::WaitWhile([&aimed] { return !*aimed; }, token)) co_return;
  }
  // 3
  {
    StateEntered played(ui, State::RoundStart);
    s.Speak("Shot First Shot", "AimHandClose", "");
    ui.allowShots = true;
    if (co_await played.Wait(token)) co_return;
  }
  // 4
  s.Speak("Select Bomb Message", "MaxAfterShot", "IntroTutorialStep2");
  ui.allowDrag = ui.allowShots = false;
  if (co_await ui.WaitForClick(token)) co_return;
  // 5: any selection is accepted; only the bomb ends the step.
  {
    auto waiting = std::make_shared<bool>(true);
    engine::EventToken selecting = ui.OnSelectedVireze.Subscribe([waiting](int index) {
      if (index == 2) *waiting = false;
    });
    s.Speak("Select Bomb", "SelectBomb", "");
    ui.allowSelection = true;
    if (co_await Tutorials::WaitWhile([&waiting] { return *waiting; }, token)) co_return;
  }
  // 6
  s.Speak("Aim Bomb", "MaxAimBomb", "IntroTutorialStep3");
  ui.allowSelection = false;
  if (co_await ui.WaitForClick(token)) co_return;
  // 7
  {
    StateEntered firing(ui, State::ProcessShot);
    StateEntered played(ui, State::RoundStart);
    s.Speak("Finished Aiming Bomb", "MaxAimBombClose", "");
    ui.allowDrag = ui.allowShots = true;
    if (co_await firing.Wait(token)) co_return;
    ui.allowSelection = true;
    if (!played.Happened()) {
      StateEntered next(ui, State::RoundStart);
      if (co_await next.Wait(token)) co_return;
    }
  }
  // 8: the hero meter.
  {
    auto earnedHero = std::make_shared<bool>(false);
    engine::EventToken meter = s.level().UpdateHeroPoints.Subscribe([earnedHero](float fraction) {
      if (fraction >= 1.0f) *earnedHero = true;
    });
    s.Report("Waiting For Hero");
    if (co_await Tutorials::WaitWhile([&earnedHero] { return !*earnedHero; }, token)) co_return;
  }
  s.level().tutorialHaltShotUpdate = true;
  // 9: the round that earned the hero ends in the halt.
  {
    StateEntered halted(ui, State::TutorialHaltShotUpdate);
    s.Report("Earned Hero");
    if (co_await halted.Wait(token)) co_return;
  }
  // 10
  s.Speak("Explaining Arbelo", "MaxFirstStar", "IntroTutorialStep4");
  if (co_await ui.WaitForClick(token)) co_return;
  // 11
  {
    StateEntered next(ui, State::RoundStart);
    s.FinishHalt(State::TutorialHaltShotUpdate);
    ui.allowDrag = ui.allowShots = ui.allowSelection = false;
    if (co_await next.Wait(token)) co_return;
  }
  s.level().tutorialHaltShotUpdate = false;
  // 12
  s.Speak("Select Arbelo Prompt", "MaxArbelo", "IntroTutorialStep5");
  if (co_await ui.WaitForClick(token)) co_return;
  // 13: only when the hero is not selected already.
  if (s.level().GetSelectedVirezeIndex() != 0) {
    auto waiting = std::make_shared<bool>(true);
    engine::EventToken selecting = ui.OnSelectedVireze.Subscribe([waiting](int index) {
      if (index == 0) *waiting = false;
    });
    s.Speak("Optional Extra: Select Arbelo", "SelectArbelo", "");
    ui.allowSelection = true;
    if (co_await Tutorials::WaitWhile([&waiting] { return *waiting; }, token)) co_return;
  }
  // 14
  {
    StateEntered firing(ui, State::ProcessShot);
    s.Speak("Process Arbelo", "ArbeloClose", "");
    ui.allowDrag = ui.allowShots = true;
    ui.allowSelection = false;
    if (co_await firing.Wait(token)) co_return;
    ui.allowSelection = true;
  }
  // 15: the level announces the win before it enters GameWon, so the mark is saved first.
  {
    std::weak_ptr<RuzavevArededUdedur> owner = ui.player;
    engine::EventToken over = ui.OnGameOver.Subscribe([owner, token](bool won) {
      auto player = owner.lock();
      if (!won || !player || token.IsCancellationRequested()) return;
      player->Data().SetTutorialAsSeen(TutorialType::Intro);
      player->Save();
    });
    StateEntered winning(ui, State::GameWon);
    s.Report("Won Game");
    if (co_await winning.Wait(token)) co_return;
  }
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
