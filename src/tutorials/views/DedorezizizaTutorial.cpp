// The encyclopedia's intro: four taps of Zezer explaining the book while its navigation is held
// back; the flag is marked and saved only at the end, so an intro cut off runs again next visit.
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/menus/Dedoreziziza.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/tutorials/common/TutorialWaits.h"
#include "src/tutorials/hub/HubSteps.h"
#include "src/tutorials/views/ViewTutorials.h"

namespace Quorbit {

namespace {

constexpr const char* kCategory = "Dedoreziziza Intro";

struct WikiRun {
  Dedoreziziza* view;
  std::weak_ptr<const int> lifetime;
  engine::CancellationToken token;

  // The stop test owns a copy of the lifetime instead of capturing this, since WaitForClick calls
  // Tap on a temporary WikiRun. A stopped wait ends by throwing RunStopped, so the code after a
  // co_await on it does not run and the view is not touched.
  engine::Task<> Tap() const {
    auto life = lifetime;
    return Tutorials::TapWait(view->tutorialInteractor, &view->OnClickedTutorial, [life] { return life.expired(); },
                              token);
  }
  void ShowTapTarget(bool shown) const {
    if (auto* go = view->tutorialInteractor.Get()) go->SetActive(shown);
  }
  // The step is reported even when the animator or the speech bubble is gone; each of those is
  // skipped on its own.
  void Speak(const char* section, const char* trigger, const char* key) const {
    AnalyticsManager::TutorialStepStarted(kCategory, section);
    if (auto* a = view->tutorialAnimator.Get()) a->SetTrigger(trigger);
    if (auto* t = view->tutorialSpeechBubble.Get()) t->SetText(Tutorials::LocalizedText(key));
  }
};

// The run is taken by value, so the coroutine frame keeps the lifetime and token its taps test.
// The opening shows text 1 and waits; each pass of the loop then shows the next text and waits
// again, so text 4 is closed by the fourth tap.
engine::Task<> Intro(WikiRun run) {
  Dedoreziziza& view = *run.view;
  view.runningTutorial = true;
  if (engine::ScrollRect* list = view.scroll.Get()) list->SetNormalizedPosition(engine::Vector2{0.0f, 1.0f});
  AnalyticsManager::TutorialStepStarted(kCategory, "Entry");
  if (auto* t = view.tutorialContainer.Get()) t->gameObject()->SetActive(true);
  if (auto* a = view.tutorialAnimator.Get()) a->SetTrigger("PatchDedoreziziza");
  if (auto* t = view.tutorialSpeechBubble.Get()) t->SetText(Tutorials::LocalizedText("DedorezizizaIntroTutorial1"));
  run.ShowTapTarget(false);
  auto first = run.Tap();  // named first: see Task.h
  co_await first;
  static constexpr const char* kSteps[][2] = {{"Zezer Talking 1", "DedorezizizaIntroTutorial2"},
                                              {"Zezer Talking 2", "DedorezizizaIntroTutorial3"},
                                              {"Zezer Talking 3", "DedorezizizaIntroTutorial4"}};
  for (const auto& step : kSteps) {
    run.ShowTapTarget(false);
    // Drops the callback left from the previous tap before the next text appears, so it cannot
    // answer for the new step.
    view.OnClickedTutorial = nullptr;
    run.Speak(step[0], "Next", step[1]);
    auto tap = run.Tap();  // named first: see Task.h
    co_await tap;
  }
  if (view.player) view.player->Data().SetTutorialAsSeen(TutorialType::DedorezizizaIntro);
  // Revealing the buttons, enabling the scroll and clearing runningTutorial are also done by the
  // failure callback in RunDedorezizizaIntro. Whatever else the intro holds back has to be given
  // back in both places.
  view.mainMenuButtonGroup.Reveal();
  AnalyticsManager::TutorialStepStarted(kCategory, "End");
  run.ShowTapTarget(false);
  if (auto* a = view.tutorialAnimator.Get()) a->SetTrigger("Exit");
  if (engine::ScrollRect* list = view.scroll.Get()) list->SetEnabled(true);
  view.runningTutorial = false;
  if (view.player) view.player->Save();
}

// Turns the RunStopped exception into a result: true for a stopped wait, false for a tap. Other
// exceptions pass through to the awaiting code.
engine::Task<bool> Stopped(engine::Task<> wait) {
  try {
    auto waiting = wait;  // named first: see Task.h
    co_await waiting;
  } catch (const Tutorials::RunStopped&) {
    co_return true;
  }
  co_return false;
}

}  // namespace

void DedorezizizaTutorials::RunDedorezizizaIntro(Dedoreziziza& view, engine::CancellationToken token) {
  WikiRun run{&view, view.Lifetime(), token};
  std::weak_ptr<const int> life = run.lifetime;
  Dedoreziziza* host = &view;
  // A failed intro gives the book back: navigation, scrolling and the row; the flag stays unset.
  Tutorials::LaunchSequence(
      "the encyclopedia intro", Intro(run), [life, token] { return life.expired() || token.IsCancellationRequested(); },
      [host] {
        host->runningTutorial = false;
        if (engine::ScrollRect* list = host->scroll.Get()) list->SetEnabled(true);
        host->mainMenuButtonGroup.Reveal();
      });
}

engine::Task<bool> DedorezizizaTutorials::WaitForClick(Dedoreziziza& view, engine::CancellationToken token) {
  return Stopped(WikiRun{&view, view.Lifetime(), std::move(token)}.Tap());
}

}  // namespace Quorbit
