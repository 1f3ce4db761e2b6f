/*
 * Plays a scene's short story step by step over a placed copy of that scene, then moves to the
 * hub. Construct binds the view's parts; each Reveal cancels the previous visit's token, places a
 * new copy and launches one telling without awaiting it. Tell walks a list of steps, and after
 * each one waits for the panel's click handler to run OnClickedTutorial. The waits carry the
 * visit's token and a check on alive_, so a new reveal or the destructor ends a telling that is
 * still waiting.
 */
#include "src/tutorials/views/SceneIntro.h"

#include <exception>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "src/backend/transport/InternetException.h"
#include "src/foundation/FindUtil.h"
#include "src/menus/ThemeSlot.h"
#include "src/model/ThemeData.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"
#include "src/tutorials/common/TutorialWaits.h"
#include "src/tutorials/hub/HubSteps.h"

namespace Quorbit {

namespace {

constexpr int kBeachPauseMilliseconds = 2500;

// Turns a failed lookup into an exception that names the part. Parts that are not transforms are
// checked by the caller, which passes nullptr just to throw.
engine::Transform* Required(engine::Transform* found, const std::string& name) {
  if (!found) throw std::runtime_error("SceneIntro: the view has no \"" + name + "\"");
  return found;
}

}  // namespace

SceneIntro::~SceneIntro() { visit_.Cancel(); }

engine::Task<> SceneIntro::Construct(engine::Transform* container) {
  auto loading = SceneScreen::Construct(container);  // named first: see Task.h
  co_await loading;
  engine::Transform* root = Root()->transform();
  engine::Transform* scene = Required(FindUtil::Child(root, "Scene", false), "Scene");
  sceneContainer = Required(FindUtil::Child(root, "ScenePrefab", false), "ScenePrefab");
  engine::Camera* wide = FindUtil::Child<engine::Camera>(scene, "CameraWide", false);
  engine::Camera* tall = FindUtil::Child<engine::Camera>(scene, "CameraTall", false);
  // Both cameras must exist whatever the ratio, since one is kept and the other's object is
  // switched off below.
  if (!wide) Required(nullptr, "Scene/CameraWide");
  if (!tall) Required(nullptr, "Scene/CameraTall");
  // Anything but a wide screen takes the tall camera.
  const bool useWide = UiUtil::GetRatio() == UiUtil::ScreenRatio::Wide;
  camera = useWide ? wide : tall;
  (useWide ? tall : wide)->gameObject()->SetActive(false);

  canvasAnimator = Root()->GetComponent<engine::Animator>();
  if (!canvasAnimator) throw std::runtime_error("SceneIntro: the view's root has no animator");
  engine::Transform* bubble = Required(FindUtil::Child(root, "SpeechBubble", false), "SpeechBubble");
  speechBubble = FindUtil::Child<engine::Text>(bubble, "Text", false);
  if (!speechBubble) Required(nullptr, "SpeechBubble/Text");
  engine::Transform* tutorial = Required(FindUtil::Child(root, "Tutorial", false), "Tutorial");
  std::weak_ptr<const int> alive = alive_;
  RedererBallButton* panel = UiUtil::AttachClick(tutorial, "Panel", [this, alive] {
    // The handler can outlive the screen, so alive is tested first; reading OnClickedTutorial goes
    // through this.
    if (alive.expired() || !OnClickedTutorial) return;
    auto action = OnClickedTutorial;  // the action may clear itself
    action();
  });
  if (!panel) Required(nullptr, "Tutorial/Panel");
  tutorialInteractor = panel->gameObject();
}

// Clears sceneAnimator first, so after any early return Tell skips the scene's triggers and still
// shows its texts.
void SceneIntro::PlaceSceneCopy() {
  sceneAnimator = nullptr;
  if (engine::Transform* holder = sceneContainer.Get()) {
    // Destroyed at once: a second reveal in the same frame must still leave one copy.
    for (int i = holder->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(holder->GetChild(i)->gameObject());
  }
  if (!player) return;
  const PlayerProfileData& data = player->Data();
  const ThemeSceneData* sceneData = ThemeData::GetSceneData(data.activeTheme, data.activeScene);
  if (!sceneData) {
    engine::Debug::LogError("SceneIntro: no scene data for \"" + data.activeScene + "\" in the theme \"" +
                            data.activeTheme + "\"; the story runs without its scene");
    return;
  }
  // The copy goes under sceneContainer, which is where the next reveal looks for the children it
  // destroys.
  engine::GameObject* copy = InstantiateTemplate(sceneData->introScene, sceneContainer.Get());
  if (!copy) {
    engine::Debug::LogError("SceneIntro: the intro scene \"" + sceneData->introScene + "\" could not be made");
    return;
  }
  sceneAnimator = copy->GetComponent<engine::Animator>();
}

engine::Task<> SceneIntro::Reveal(Callback onCompleteCallback) {
  auto revealing = SceneScreen::Reveal(std::move(onCompleteCallback));  // named first: see Task.h
  co_await revealing;
  // The old telling holds a token of the old source, so that source is cancelled before it is
  // replaced. The new one must be in place before Start, which takes its token from it.
  visit_.Cancel();
  visit_ = engine::CancellationTokenSource();
  // Drops the action of an earlier wait, so a tap before the new telling arms its own cannot run
  // it.
  OnClickedTutorial = nullptr;
  // A scene that cannot be placed is logged and no more: the bubble and the taps do not depend on
  // it.
  try {
    PlaceSceneCopy();
  } catch (...) {
    engine::Debug::LogError("SceneIntro: placing the scene failed: " +
                            Tessaro::DescribeException(std::current_exception()));
  }
  const std::string scene = player ? player->Data().activeScene : std::string();
  if (scene == "ParkPath") {
    Start(RunParkPathIntro());
  } else if (scene == "OnTheBeach") {
    Start(RunOnTheBeachIntro());
  } else {
    Start(RunSceneIntro(player ? player->Data().activeTheme : std::string(), scene));
  }
}

void SceneIntro::Start(engine::Task<> telling) {
  // The stop check keeps its own copy of this visit's token. Reading visit_ later would ask about
  // a newer visit, or touch a screen that is gone.
  engine::CancellationToken token = visit_.Token();
  Tutorials::LaunchSequence("the scene intro", std::move(telling), [token] { return token.IsCancellationRequested(); },
                            [] {});
}

engine::Task<> SceneIntro::WaitForClick() {
  std::weak_ptr<const int> alive = alive_;
  return Tutorials::TapWait(tutorialInteractor, &OnClickedTutorial, [alive] { return alive.expired(); }, visit_.Token());
}

// Shows each step's trigger and text, then waits for a tap. With beachPause the canvas gets
// "Click" twice between the first and second texts: once after the first tap, as the scene gets
// "Next", and once more when the pause is over and step 1 is shown.
engine::Task<> SceneIntro::Tell(std::vector<Step> steps, bool beachPause) {
  std::weak_ptr<const int> alive = alive_;
  const engine::CancellationToken token = visit_.Token();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (beachPause && i == 1) {
      // The scene plays its own move first; taps meanwhile reach nothing.
      if (auto* a = canvasAnimator.Get()) a->SetTrigger("Click");
      if (auto* a = sceneAnimator.Get()) a->SetTrigger("Next");
      // A deadline on the monotonic clock, so the frame rate does not stretch the pause: begun at
      // 10000, it ends at the first look at or after 12500.
      const double until = engine::Clock::MonotonicMilliseconds() + kBeachPauseMilliseconds;
      auto pause = Tutorials::PollUntil([until] { return engine::Clock::MonotonicMilliseconds() >= until; },
                                        [alive] { return alive.expired(); }, token);  // named first: see Task.h
      co_await pause;
    }
    // The parts are fetched again at each step rather than held across a wait; a missing one loses
    // its effect but does not stop the story.
    if (auto* a = canvasAnimator.Get()) a->SetTrigger(steps[i].trigger);
    if (auto* text = speechBubble.Get()) text->SetText(Tutorials::LocalizedText(steps[i].key));
    // A stopped wait throws RunStopped, so a cancelled telling never reaches the next step, "Exit"
    // or the move to the hub.
    auto tap = WaitForClick();  // named first: see Task.h
    co_await tap;
  }
  if (auto* a = canvasAnimator.Get()) a->SetTrigger("Exit");
  if (UI::instance) UI::instance->MoveToMainMenu(nullptr, nullptr, false, false);
}

engine::Task<> SceneIntro::RunParkPathIntro() {
  return Tell({{"ParkPath", "ParkPathIntro1"},
               {"Click", "ParkPathIntro2"},
               {"Click", "ParkPathIntro3"},
               {"Click", "ParkPathIntro4"},
               {"Click", "ParkPathIntro5"}},
              false);
}

engine::Task<> SceneIntro::RunOnTheBeachIntro() {
  return Tell({{"OnTheBeach", "OnTheBeachIntro1"},
               {"Click", "OnTheBeachIntro2"},
               {"Click", "OnTheBeachIntro3"},
               {"Click", "OnTheBeachIntro4"}},
              true);
}

// The scene id is both the first trigger and the prefix of the text keys: "Harbor" would send the
// trigger "Harbor" and show "HarborIntro1", "HarborIntro2" and "HarborIntro3".
engine::Task<> SceneIntro::RunSceneIntro(std::string, std::string scene) {
  return Tell({{scene, scene + "Intro1"}, {"Click", scene + "Intro2"}, {"Click", scene + "Intro3"}}, false);
}

}  // namespace Quorbit
