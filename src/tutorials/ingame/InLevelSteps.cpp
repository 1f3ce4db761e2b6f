/*
 * Carries out the single steps of the in-level sequences on the play screen and keeps a failing
 * sequence from leaving the level stuck. A sequence makes a Steps over the screen, and Launch runs
 * its coroutine inside Guarded, where an exception ends. The sequences and the guard act on the
 * same state: the screen's gates and the level's two halt flags. A StateEntered has to be built
 * before the action that brings the state about, because it sees only entries after its
 * construction.
 */
#include "src/tutorials/ingame/InLevelSteps.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "src/foundation/FindUtil.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/backend/transport/InternetException.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit::InLevel {

Steps::Steps(GameplayUI& screen, engine::CancellationToken t, std::string category)
    : ui(screen), token(std::move(t)) {
  speech_.animator = screen.tutorialAnimator;
  speech_.text = screen.tutorialSpeechText;
  speech_.category = std::move(category);
}

void Steps::Report(const std::string& section) const { AnalyticsManager::TutorialStepStarted(speech_.category, section); }

void Steps::Speak(const std::string& section, const std::string& trigger, const std::string& key) const {
  Tutorials::Speak(speech_, section, trigger, key);
}

// Const covers the Steps object only: the gates belong to the screen it refers to and do change.
void Steps::Gates(bool drag, bool shots, bool selection, bool merge) const {
  ui.allowDrag = drag;
  ui.allowShots = shots;
  ui.allowSelection = selection;
  ui.allowMerge = merge;
}

void Steps::ShowOverlay() const {
  if (auto* go = ui.tutorialContainer.Get()) go->SetActive(true);
}

void Steps::ShowTapTarget(bool shown) const {
  if (auto* go = ui.tutorialInteractor.Get()) go->SetActive(shown);
}

void Steps::FinishHalt(LevelStateType halt) const {
  if (ui.level && ui.level->CurrentStateType() == halt) ui.level->FinishedState();
}

void Steps::PointAtCard(const std::string& pointer, int card) const {
  engine::GameObject* overlay = ui.tutorialContainer.Get();
  auto& cards = ui.widgets.virezeButtonHandler.virezeButtons;
  if (!overlay || card < 0 || card >= static_cast<int>(cards.size()) || !cards[card].button) return;
  auto* hand = dynamic_cast<engine::RectTransform*>(FindUtil::Child(overlay->transform(), pointer, false));
  auto* at = dynamic_cast<engine::RectTransform*>(cards[card].button->transform());
  if (!hand || !at) return;
  engine::Vector3 c[4];
  at->GetWorldCorners(c);
  // The hand's finger points up: it stands on the card's lower half.
  const engine::Vector3 position = hand->position();
  // A card with corners (100, 50) and (180, 150) puts the hand at x = 140 and y = 50 + 100 * 0.3 =
  // 80; the hand keeps its own z.
  hand->SetPosition({(c[0].x + c[2].x) / 2, c[0].y + (c[2].y - c[0].y) * 0.3f, position.z});
}

StateEntered::StateEntered(GameplayUI& ui, LevelStateType state) {
  // The handler holds the shared flag and not this object. The flag is never set back, so an entry
  // that comes before Wait is called still counts.
  subscription_ = ui.OnStateEntered.Subscribe([waiting = waiting_, state](LevelStateType entered) {
    if (entered == state) *waiting = false;
  });
}

// True means cancelled, false that the state was entered. The condition reads through this, so the
// object must outlive the wait.
engine::Task<bool> StateEntered::Wait(engine::CancellationToken token) {
  const bool cancelled = co_await Tutorials::WaitWhile([this] { return *waiting_; }, token);
  subscription_.Dispose();
  co_return cancelled;
}

namespace {

engine::Task<> Guarded(GameplayUI* ui, engine::CancellationToken token, std::string what, engine::Task<> routine) {
  try {
    co_await routine;
  } catch (...) {
    engine::Debug::LogError("Tutorial: " + what + " failed: " + Tessaro::DescribeException(std::current_exception()));
    // A screen that left the level (or went away) cancelled first: nothing of it is touched.
    if (token.IsCancellationRequested()) co_return;
    // Releasing the level can throw as well; the inner try logs that failure too instead of
    // letting it leave the coroutine.
    try {
      if (Level* level = ui->level.get()) {
        // The flags go down before FinishedState, so the level does not move on with a halt still
        // requested.
        level->tutorialHaltRoundStart = false;
        level->tutorialHaltShotUpdate = false;
        const LevelStateType state = level->CurrentStateType();
        if (state == LevelStateType::TutorialHaltRoundStart || state == LevelStateType::TutorialHaltShotUpdate) {
          level->FinishedState();
        }
      }
      ui->allowDrag = ui->allowShots = ui->allowSelection = ui->allowMerge = true;
    } catch (...) {
      engine::Debug::LogError("Tutorial: letting the level go on after " + what + " failed: " +
                              Tessaro::DescribeException(std::current_exception()));
    }
  }
}

}  // namespace

// Guarded keeps a bare pointer to the screen, so the token must be cancelled before the screen
// goes away.
void Launch(GameplayUI& ui, engine::CancellationToken token, std::string what, engine::Task<> routine) {
  auto running = Guarded(&ui, std::move(token), std::move(what), std::move(routine));  // named first: see Task.h
  running.Forget();
}

}  // namespace Quorbit::InLevel
