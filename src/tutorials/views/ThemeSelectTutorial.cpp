// The theme selection's first-unlock guide: the mayor explains the scenes, lets only "ParkPath"
// be unlocked, then only "ParkPath" be selected, which opens its intro. It runs at every reveal
// until the park is unlocked and ends with the mask at 0.
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/menus/ThemeSelect.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/tutorials/common/TutorialWaits.h"
#include "src/tutorials/hub/HubSteps.h"
#include "src/tutorials/views/ViewTutorials.h"

namespace Quorbit {

namespace {

// Gives the task a name before awaiting it, as the waits written out by hand do. The do/while
// makes it a single statement.
#define STEP(task)       \
  do {                   \
    auto step_ = (task); \
    co_await step_;      \
  } while (false)

using Opt = ThemeSelect::UIClickOptions;
constexpr const char* kCategory = "Theme Select Intro";

// What one run needs, copied by value into the guide's coroutine. The view pointer may be used
// only while lifetime has not expired.
struct ThemeRun {
  ThemeSelect* view;
  std::weak_ptr<const int> lifetime;
  engine::CancellationToken token;

  // The returned check captures only the lifetime, so it can still be asked after the view is
  // gone.
  std::function<bool()> Gone() const {
    auto life = lifetime;
    return [life] { return life.expired(); };
  }
  void Trigger(const char* trigger) const {
    if (auto* a = view->tutorialAnimator.Get()) a->SetTrigger(trigger);
  }
  void Text(const char* key) const {
    if (auto* t = view->tutorialSpeechBubble.Get()) t->SetText(Tutorials::LocalizedText(key));
  }
  // Replaces the whole mask instead of adding to it, so a step's permission ends when the next
  // mask is set.
  void Mask(Opt mask) const { view->clickOptions = static_cast<std::int32_t>(mask); }
  engine::Task<> Tap() const { return Tutorials::TapWait(view->tutorialInteractor, &view->OnClickedTutorial, Gone(), token); }
  // One firing of the view's callback `field`; the field is cleared afterwards.
  engine::Task<> Await(std::function<void()> ThemeSelect::* field) const {
    // Shared by the callback and the wait, since either may outlast the other.
    auto waiting = std::make_shared<bool>(true);
    // Await itself is a plain function, so the callback is in place as soon as it is called,
    // before the returned task is awaited.
    view->*field = [waiting] { *waiting = false; };
    ThemeSelect* host = view;
    engine::CancellationToken t = token;
    // The lambda captures nothing and takes all it needs as parameters: those are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement.
    return [](std::shared_ptr<bool> waiting, std::function<bool()> gone, engine::CancellationToken t, ThemeSelect* host,
              std::function<void()> ThemeSelect::* field) -> engine::Task<> {
      auto met = Tutorials::PollUntil([waiting] { return !*waiting; }, gone, t);  // named first: see Task.h
      co_await met;
      // After a cancel the field is left alone, because a newer run may already have put its own
      // callback there.
      if (!t.IsCancellationRequested()) host->*field = nullptr;
    }(waiting, Gone(), t, host, field);
  }
};

// Talks through three taps under Opt::None, opens the mask for the unlock, closes it for one more
// line, then opens it for the selection. Each opening ends when the matching view callback fires.
engine::Task<> FirstUnlock(ThemeRun run) {
  ThemeSelect& view = *run.view;
  if (engine::ScrollRect* list = view.scroll.Get()) {
    list->StopMovement();
    list->SetEnabled(false);
    list->SetNormalizedPosition(engine::Vector2{0.0f, 1.0f});
  }
  run.Mask(Opt::None);
  if (auto* t = view.tutorialContainer.Get()) t->gameObject()->SetActive(true);
  run.Trigger("Start");
  AnalyticsManager::TutorialStepStarted(kCategory, "Entry");
  auto placing = Tutorials::PlaceVireze(view.tutorialContainer, "VirezeLeft", "Mayor");  // named first: see Task.h
  engine::Ref<engine::Animator> mayor(co_await placing);
  // Placing the mayor is given neither the lifetime nor the token, unlike the waits, so both are
  // checked by hand before the view is touched again.
  if (run.lifetime.expired() || run.token.IsCancellationRequested()) throw Tutorials::RunStopped{};
  // Capturing by reference holds across the waits, as mayor and both lambdas live in this
  // coroutine's frame.
  auto pose = [&mayor](const char* p) {
    if (auto* a = mayor.Get()) a->SetTrigger(p);
  };
  auto step = [&](const char* section, const char* p, const char* key) {
    run.Trigger("Next");
    AnalyticsManager::TutorialStepStarted(kCategory, section);
    pose(p);
    run.Text(key);
  };

  pose("InstructiveWave");
  run.Text("SceneBonus8");
  STEP(run.Tap());
  step("Mayor Talking 1", "Neutral", "SceneBonus9");
  STEP(run.Tap());
  step("Mayor Talking 2", "InstructivePoint", "SceneBonus10");
  STEP(run.Tap());
  run.Trigger("Next");
  AnalyticsManager::TutorialStepStarted(kCategory, "Unlock Park Path");
  // Nothing suspends between opening the mask and setting the callback in Await, so an unlock
  // cannot slip in unnoticed.
  run.Mask(Opt::UnlockParkPath);
  STEP(run.Await(&ThemeSelect::OnUnlockedScene));
  run.Trigger("Next");
  run.Mask(Opt::None);
  AnalyticsManager::TutorialStepStarted(kCategory, "Mayor Talking 3");
  pose("Neutral");
  run.Text("SceneBonus11");
  STEP(run.Tap());
  run.Trigger("Next");
  AnalyticsManager::TutorialStepStarted(kCategory, "Select Park Path");
  run.Mask(Opt::GoParkPath);
  STEP(run.Await(&ThemeSelect::OnSelectScene));
  run.Trigger("Exit");
  AnalyticsManager::TutorialStepStarted(kCategory, "Go To Park Path");
  // The failure action below sets the same 0 to give the cards back.
  view.clickOptions = 0;
}

// True if the wait was stopped, false if it was met; any other exception passes on to the caller.
engine::Task<bool> Stopped(engine::Task<> wait) {
  try {
    auto waiting = wait;  // named first: see Task.h
    co_await waiting;
  } catch (const Tutorials::RunStopped&) {
    co_return true;
  }
  co_return false;
}

#undef STEP

}  // namespace

void ThemeSelectTutorials::RunFirstUnlock(ThemeSelect& view, engine::CancellationToken token) {
  ThemeRun run{&view, view.Lifetime(), token};
  std::weak_ptr<const int> life = run.lifetime;
  ThemeSelect* host = &view;
  // A failed guide gives the cards, the row and the back key back.
  Tutorials::LaunchSequence(
      "the first unlock", FirstUnlock(run), [life, token] { return life.expired() || token.IsCancellationRequested(); },
      [host] {
        host->clickOptions = 0;
        if (engine::ScrollRect* list = host->scroll.Get()) list->SetEnabled(true);
      });
}

engine::Task<bool> ThemeSelectTutorials::WaitForClick(ThemeSelect& view, engine::CancellationToken token) {
  return Stopped(ThemeRun{&view, view.Lifetime(), std::move(token)}.Tap());
}
// The temporary ThemeRun is gone after this statement; Await's task keeps its own copies of the
// flag, check, token and view pointer.
engine::Task<bool> ThemeSelectTutorials::WaitForUnlock(ThemeSelect& view, engine::CancellationToken token) {
  return Stopped(ThemeRun{&view, view.Lifetime(), std::move(token)}.Await(&ThemeSelect::OnUnlockedScene));
}
engine::Task<bool> ThemeSelectTutorials::WaitForLeave(ThemeSelect& view, engine::CancellationToken token) {
  return Stopped(ThemeRun{&view, view.Lifetime(), std::move(token)}.Await(&ThemeSelect::OnSelectScene));
}

}  // namespace Quorbit
