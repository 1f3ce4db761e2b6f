// The tap wait of the in-level sequences and the two rescues that turn a lost guided level back
// into a running one.
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "src/playscreen/VirezeButtonHandler.h"
#include "src/tutorials/ingame/InLevelSteps.h"
#include "src/tutorials/ingame/InLevelTutorials.h"

namespace Quorbit {

using InLevel::Steps;

namespace {

Tutorials::TapHost TapOf(GameplayUI& ui) { return {ui.tutorialInteractor, &ui.OnClickedTutorial}; }

engine::Task<bool> TapWait(GameplayUI& ui, engine::CancellationToken token) {
  const auto result = co_await Tutorials::WaitForTap(TapOf(ui), token);
  co_return result != Tutorials::TapResult::Tapped;
}

enum class Rescue { OutOfShots, Leak };

// The record a rescue shares with its handlers.
struct RescueRecord {
  bool wait = true;
  bool exit = false;
  // The loss came while the running sequence held the level after the shot itself (the first
  // level's hero steps): the rescue repairs without speaking and leaves the halt to it.
  bool silent = false;
};

engine::Task<> RescueRoutine(GameplayUI& ui, engine::CancellationToken token, Rescue kind) {
  Steps steps(ui, token, "");
  auto record = std::make_shared<RescueRecord>();
  steps.ShowTapTarget(false);
  Level* level = ui.level.get();
  const GameLostType lossKind = kind == Rescue::OutOfShots ? GameLostType::OUT_OF_SHOTS : GameLostType::LEAKED_REDERER;
  engine::EventToken won = ui.OnStateEntered.Subscribe([record](LevelStateType s) {
    if (s == LevelStateType::GameWon) record->exit = true;
  });
  // The level pointer is good while the token is: a reload cancels before the level goes, and the
  // handler may still be called once by the next level before this routine's next poll.
  engine::EventToken lost = ui.OnStateExited.Subscribe([record, level, lossKind, token](LevelStateType s) {
    if (token.IsCancellationRequested()) return;
    if (s != LevelStateType::MoveRedererUp || !record->wait || !level->HasLostGame() ||
        level->GetLoseType() != lossKind) {
      return;
    }
    record->silent = level->tutorialHaltShotUpdate;
    record->wait = false;
    level->tutorialHaltShotUpdate = true;
  });
  const bool cancelled =
      co_await Tutorials::WaitWhile([&record] { return record->wait && !record->exit; }, token);
  if (cancelled || record->exit) co_return;  // the tokens remove both handlers

  auto repair = [&] {
    if (kind == Rescue::OutOfShots) {
      level->AddExtraAttempts(3);
      ui.widgets.virezeButtonHandler.UpdateIconsAndBackgrounds(true);
    } else {
      level->ShiftDownRederer(false);
    }
    level->ResetGameOver();
  };
  if (record->silent) {
    repair();
  } else {
    steps.Speak("", "MaxOutOfShots", kind == Rescue::OutOfShots ? "OutOfShotsTutorial" : "LeakedTutorial");
    repair();
    level->tutorialHaltShotUpdate = false;
    const auto tap = co_await Tutorials::WaitForTap(TapOf(ui), token, [&record] { return record->exit; });
    if (tap != Tutorials::TapResult::Tapped) co_return;
    won.Dispose();
    lost.Dispose();
    steps.ShowTapTarget(false);
    if (auto* animator = ui.tutorialAnimator.Get()) animator->SetTrigger("MaxShotsClose");
    steps.FinishHalt(LevelStateType::TutorialHaltShotUpdate);
  }
  won.Dispose();
  lost.Dispose();
  if (kind == Rescue::OutOfShots) {
    ui.CheckOutOfLives(token);
  } else {
    ui.CheckLeak(token);
  }
}

}  // namespace

engine::Task<bool> InLevelTutorials::WaitForClick(GameplayUI& ui, engine::CancellationToken token) {
  return TapWait(ui, std::move(token));
}

void InLevelTutorials::CheckOutOfLives(GameplayUI& ui, engine::CancellationToken token) {
  if (!ui.level) return;
  InLevel::Launch(ui, token, "the out-of-shots rescue", RescueRoutine(ui, token, Rescue::OutOfShots));
}

void InLevelTutorials::CheckLeak(GameplayUI& ui, engine::CancellationToken token) {
  if (!ui.level) return;
  InLevel::Launch(ui, token, "the leak rescue", RescueRoutine(ui, token, Rescue::Leak));
}

void RegisterInLevelTutorials() { InLevelTutorialHost::Register(std::make_shared<InLevelTutorials>()); }

}  // namespace Quorbit
