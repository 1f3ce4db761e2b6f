/*
 * Tells a tap-driven story from a fixed table of steps. Construct looks up the view's parts by
 * name, and Reveal starts RunTutorial, which shows the first text and waits for a tap. From there
 * WaitForClick and NextStep hand over to each other: a tap runs NextStep, which plays one row and
 * waits again, until the last row. Update counts stepDelay down, and NextStep does not advance
 * while it is positive. The waits run detached from Reveal, so they check alive_ and telling_
 * after resuming, before touching the view.
 */
#include "src/tutorials/MainMenuTutorial.h"

#include <exception>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/async/Delay.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizationManager.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/PopInput.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

constexpr const char* kCategory = "Intro Tutorial";
constexpr std::int64_t kTicksPerSecond = 10'000'000;

struct Step {
  const char* section;
  const char* trigger;
  bool onScene;
  const char* textKey;  // none: the text stays
};
// Row 0 is the second bubble, because RunTutorial shows TutorialStep1 itself. The row order is the
// story order, and six accepted taps play it through.
constexpr Step kSteps[] = {
    {"Speech Bubble 2", "IntroPanelNext", true, "TutorialStep2"},
    {"Pomble Attack", "PombleAttack", true, "TutorialStep3"},
    {"Dod Help", "MaxHelp", false, "TutorialStep4"},
    {"Mayor Talking", "MaxNext", false, "TutorialStep5"},
    {"Dod Ready To Play", "MaxToMayor", false, "TutorialStep6"},
    {"Play Level", "PlayButton", false, nullptr},
};
constexpr int kStepCount = static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0]));

std::string Localized(const std::string& key) {
  if (LocalizationManager* manager = LocalizationManager::Instance()) return manager->GetText(key);
  return key;
}

// Polls the device clock with one-millisecond yields until `ticks` have passed; false when the
// view went away meanwhile.
engine::Task<bool> WaitTicks(std::weak_ptr<const int> alive, std::int64_t ticks) {
  const std::int64_t deadline = engine::Clock::UtcNowTicks() + ticks;
  while (engine::Clock::UtcNowTicks() < deadline) {
    auto wait = engine::Delay(1);  // named first: see Task.h
    co_await wait;
    // Tested after each resume, so a caller that gets false knows it must not touch its members
    // any more.
    if (alive.expired()) co_return false;
  }
  co_return !alive.expired();
}

// The task is passed to the inner coroutine as a parameter, which lives in the coroutine's frame;
// a capture would die with the temporary lambda while the task is still running.
void Run(engine::Task<> task) {
  // A failed step ends that sequence only; the view stays where it is.
  [](engine::Task<> t) -> engine::Task<> {
    try {
      co_await t;
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    }
  }(std::move(task)).Forget();
}

}  // namespace

engine::Task<> MainMenuTutorial::Construct(engine::Transform* container) {
  auto loading = SceneScreen::Construct(container);  // named first: see Task.h
  co_await loading;
  engine::Transform* root = Root()->transform();
  engine::Transform* scene = FindUtil::Child(root, "Scene", true);
  auto* wide = FindUtil::Child<engine::Camera>(scene ? scene : root, "CameraWide");
  auto* tall = FindUtil::Child<engine::Camera>(scene ? scene : root, "CameraTall");
  const bool useWide = UiUtil::GetRatio() == UiUtil::ScreenRatio::Wide;
  camera = useWide ? wide : tall;
  // The camera for the other screen ratio is switched off so that just one of the two renders.
  if (engine::Camera* unused = useWide ? tall : wide) unused->gameObject()->SetActive(false);

  canvasAnimator = Root()->GetComponent<engine::Animator>();
  sceneAnimator = FindUtil::Child<engine::Animator>(root, "VirezeTownHallIntro");
  if (engine::Transform* bubble = FindUtil::Child(root, "SpeechBubble", true))
    speechBubble = FindUtil::Child<engine::Text>(bubble, "Text");
  std::weak_ptr<const int> alive = alive_;
  if (engine::Transform* play = FindUtil::Child(root, "PlayButton", true)) {
    playButtonText = FindUtil::Child<engine::Text>(play, "Text");
    UiUtil::AttachClick(root, "PlayButton", [this, alive] {
      if (!alive.expired()) OnGoToGamePlayClicked();
    });
  }
  if (engine::Transform* tutorial = FindUtil::Child(root, "Tutorial", true)) {
    // The click handler is attached once and looks up OnClickedTutorial at each tap, so a wait
    // changes what a tap does by replacing that function.
    tutorialInteractor = UiUtil::AttachClick(tutorial, "Panel", [this, alive] {
      if (alive.expired() || !OnClickedTutorial) return;
      auto action = OnClickedTutorial;  // the action may replace itself
      action();
    });
    if (tutorialInteractor) tutorialInteractor->SetInteractable(false);
  }
}

engine::Task<> MainMenuTutorial::Reveal(Callback onCompleteCallback) {
  auto revealing = SceneScreen::Reveal(std::move(onCompleteCallback));  // named first: see Task.h
  co_await revealing;
  // The story is started without being awaited, so Reveal completes while the first bubble is
  // still waiting.
  Run(RunTutorial());
}

engine::Task<> MainMenuTutorial::RunTutorial() {
  // Raising the number makes the waits of an earlier telling return at their next check, so two
  // stories never advance stepIndex together.
  const int telling = ++telling_;
  std::weak_ptr<const int> alive = alive_;
  stepIndex = 0;
  stepDelay = 1.0f;
  OnClickedTutorial = nullptr;
  if (tutorialInteractor) tutorialInteractor->SetInteractable(false);
  AnalyticsManager::TutorialStepStarted(kCategory, "Entry");
  if (speechBubble) speechBubble->SetText(Localized("TutorialStep1"));
  if (playButtonText) {
    const int level = player ? player->Data().levelIndex : 1;
    LocalizationManager* manager = LocalizationManager::Instance();
    playButtonText->SetText(manager ? manager->FormatWith("PlayLevel", level) : "PlayLevel " + std::to_string(level));
  }
  // 10,000,000 * 25 / 10 gives 25,000,000 ticks, or 2.5 seconds; multiplying first keeps the
  // integer division exact.
  auto opening = WaitTicks(alive, kTicksPerSecond * 25 / 10);  // named first: see Task.h
  // The order matters: a false result means the view is gone, and the short circuit then keeps
  // telling_ from being read.
  if (!co_await opening || telling != telling_) co_return;
  auto tap = WaitForClick();  // named first: see Task.h
  co_await tap;
}

engine::Task<> MainMenuTutorial::WaitForClick() {
  const int telling = telling_;
  std::weak_ptr<const int> alive = alive_;
  // Shared with the click callback, which stays in OnClickedTutorial after this coroutine has
  // ended and so must not point into its frame.
  auto waiting = std::make_shared<bool>(true);
  auto arming = WaitTicks(alive, kTicksPerSecond / 2);  // named first: see Task.h
  if (!co_await arming || telling != telling_) co_return;
  if (tutorialInteractor) tutorialInteractor->SetInteractable(true);
  // The tap clears the flag to end this wait and starts the next step as a task of its own, so the
  // step does not depend on the polling loop below.
  OnClickedTutorial = [this, waiting] {
    *waiting = false;
    Run(NextStep());
  };
  while (*waiting) {
    auto wait = engine::Delay(1);  // named first: see Task.h
    co_await wait;
    if (alive.expired()) co_return;
    // A newer telling took over the tap target: this wait is over.
    if (telling != telling_) co_return;
  }
  if (tutorialInteractor) tutorialInteractor->SetInteractable(false);
}

engine::Task<> MainMenuTutorial::NextStep() {
  // Tested before stepIndex moves, so a tap that comes too early leaves the story on the same row
  // and the next tap tries that row again.
  if (stepDelay > 0.0f) {
    // The tap came while the frames had not yet counted the step delay down (frame time lags the
    // clock): arm the target again so the story can go on.
    auto again = WaitForClick();  // named first: see Task.h
    co_await again;
    co_return;
  }
  const int i = stepIndex;
  stepIndex = i + 1;
  stepDelay = 0.5f;
  // Past the last row nothing is played and no new wait is armed.
  if (i < 0 || i >= kStepCount) co_return;
  const Step& step = kSteps[i];
  AnalyticsManager::TutorialStepStarted(kCategory, step.section);
  if (engine::Animator* animator = canvasAnimator.Get()) animator->SetTrigger(step.trigger);
  // Only the first two rows also drive the town hall's animator; the later ones move the canvas
  // alone.
  if (step.onScene)
    if (engine::Animator* animator = sceneAnimator.Get()) animator->SetTrigger(step.trigger);
  if (step.textKey && speechBubble) speechBubble->SetText(Localized(step.textKey));
  // At i = 5 the story is over: the tap target is not armed again, and the play button is the way
  // on.
  if (i == kStepCount - 1) co_return;
  auto tap = WaitForClick();  // named first: see Task.h
  co_await tap;
}

void MainMenuTutorial::Update(float deltaTime) {
  // Until the view is revealed, the step delay does not run down and Escape is not read.
  if (!IsRevealed()) return;
  if (stepDelay > 0.0f) stepDelay -= deltaTime;
  if (PopInput::GetKeyDownOnce(engine::KeyCode::Escape)) OnGoBack();
  SceneScreen::Update(deltaTime);
}

void MainMenuTutorial::OnGoBack() {
  if (!UI::instance) return;
  // The toggle goes by activeInHierarchy, so a popup under an inactive parent counts as hidden and
  // is set active.
  if (engine::GameObject* popup = UI::instance->quitPopup.Get()) popup->SetActive(!popup->activeInHierarchy());
}

void MainMenuTutorial::OnGoToGamePlayClicked() {
  if (!UI::instance || !player) return;
  UI::instance->PlayLevel(player->Data().levelIndex);
}

}  // namespace Quorbit
