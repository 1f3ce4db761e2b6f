/*
 * Binds the play screen to its loaded scene: finds the named children, stores them in the screen's
 * references, wires the buttons and puts several parts into their hidden starting state. The
 * lookup helpers throw on the first child or component that is missing, so a gap in the scene ends
 * construction with an error that names it. ConstructWidgets and ConstructFlows come last, once
 * the core references are set. The destructor cuts off what could still reach the screen: waiting
 * loads, tutorials and level events.
 */
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/level/ArrowHandler.h"
#include "src/level/Level.h"
#include "src/playscreen/GameplayUI.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"
#include "src/shell/views/UiViewUtil.h"

namespace Quorbit {

namespace {

// A named child that construction cannot go on without: FindUtil has logged the name already;
// the failure names it again so the start-up report says which child the scene lacks.
engine::Transform* Need(engine::Transform* parent, std::string_view name) {
  // A null parent takes the same path as a missing child, so a caller gets the named error instead
  // of a null dereference.
  engine::Transform* child = parent ? FindUtil::Child(parent, name) : nullptr;
  if (!child) throw std::runtime_error("GamePlay: no child \"" + std::string(name) + "\"");
  return child;
}

engine::GameObject* NeedObject(engine::Transform* parent, std::string_view name) {
  return Need(parent, name)->gameObject();
}

// Never returns null: callers can store the result without a check of their own.
template <typename T>
T* NeedComponent(engine::Transform* parent, std::string_view name) {
  T* component = Need(parent, name)->gameObject()->template GetComponent<T>();
  if (!component) throw std::runtime_error("GamePlay: \"" + std::string(name) + "\" has no component it needs");
  return component;
}

// Two different failures end here: Need throws when the child is missing, and the throw below
// covers a child that exists but takes no click.
void Click(engine::Transform* parent, std::string_view name, std::function<void()> action) {
  if (!UiUtil::AttachClick(Need(parent, name), name, std::move(action))) {
    throw std::runtime_error("GamePlay: \"" + std::string(name) + "\" is not a button");
  }
}

void HideObject(engine::GameObject* go) {
  if (go) go->SetActive(false);
}

}  // namespace

GameplayUI::GameplayUI() : SceneScreen("GamePlay") {}
GameplayUI::~GameplayUI() {
  // Dropping this reference first lets a waiting load see that the screen has gone before the rest
  // is torn down.
  screenLife_.reset();
  // A tutorial still waiting looks at its token before it touches the screen again.
  if (tutorialCancelToken) tutorialCancelToken->Cancel();
  // Done in the destructor body because members are destroyed only after it, so the level and the
  // tokens still exist here.
  UnsubscribeLevelEvents();
}

engine::Task<> GameplayUI::Construct(engine::Transform* container) {
  auto loading = UiViewUtil::LoadViewAssetFromScene(this, "GamePlay", "GamePlay", container);  // named first: see Task.h
  co_await loading;
  // Root() is read only after the load has been awaited; everything below is looked up from it.
  engine::Transform* root = Root() ? Root()->transform() : nullptr;
  if (!root) throw std::runtime_error("GamePlay: the scene has no root \"GamePlay\"");

  pauseButton = NeedObject(root, "BackButton");
  Click(root, "BackButton", [this] { OnShowPauseScreen(); });

  // The camera lies beside the canvas that holds the screens.
  engine::Transform* cameraParent = root->parent() ? root->parent()->parent() : nullptr;
  // In a shallower hierarchy without a grandparent the search starts at the root itself, and a
  // missing "UiCam" then still throws.
  if (!cameraParent) cameraParent = root;
  levelCamera = NeedComponent<engine::Camera>(cameraParent, "UiCam");

  pauseScreen = NeedObject(root, "Pause");
  HideObject(pauseScreen.Get());
  comboObject = NeedObject(root, "Combo");
  // Searched below the combo object, not the root: "Text" is also looked up under the streak
  // banner and the tutorial.
  comboText = NeedComponent<engine::Text>(comboObject->transform(), "Text");
  clearBonusObject = NeedObject(root, "ClearBonusRewards");
  bonusObject = NeedObject(root, "Bonus");
  scoreTierObject = NeedObject(root, "ScoreTier");
  // The result is dropped on purpose; the call only makes construction fail when the panel is
  // absent.
  NeedObject(root, "AttemptPanel");
  attemptCount = NeedComponent<engine::Text>(root, "AttemptCount");
  scoreText = NeedComponent<engine::Text>(root, "Score");
  powerUpTitle = NeedObject(root, "PowerUpTitle");
  bonusTimeTitle = NeedObject(root, "BonusTimeTitle");
  bonusTimeSkip = NeedObject(bonusTimeTitle->transform(), "Skip");
  getMoreShotsBonusTimeButton = NeedObject(bonusTimeTitle->transform(), "GetMoreShots");
  HideObject(getMoreShotsBonusTimeButton.Get());

  getMoreShotsButton = NeedObject(root, "GetMoreShots");
  togglePowerups = NeedObject(root, "PowerupsButton");
  // "Glow" exists under the fast-forward button too, so each one is looked up from its own button.
  powerupGlow = NeedObject(togglePowerups->transform(), "Glow");
  fastForward = NeedObject(root, "ClearShots");
  Click(root, "ClearShots", [this] { ToggleFastForward(); });
  fastForwardGlow = NeedObject(fastForward->transform(), "Glow");
  shuffleShots = NeedObject(root, "ShuffleShots");
  mergeShot = NeedObject(root, "MergeShot");
  Click(root, "MergeShot", [this] { MergeShot(); });

  streakBanner = NeedObject(root, "StreakBanner");
  streakCount = NeedComponent<engine::Text>(streakBanner->transform(), "Text");

  tutorialContainer = NeedObject(root, "Tutorial");
  tutorialAnimator = tutorialContainer->GetComponent<engine::Animator>();
  if (!tutorialAnimator) throw std::runtime_error("GamePlay: \"Tutorial\" has no animator");
  tutorialSpeechText = NeedComponent<engine::Text>(tutorialContainer->transform(), "Text");
  tutorialInteractor = NeedObject(tutorialContainer->transform(), "Interact");
  Click(tutorialContainer->transform(), "Interact", [this] { ClickedTutorial(); });
  HideObject(tutorialInteractor.Get());
  HideObject(tutorialContainer.Get());
  dangerZoneGameObject = NeedObject(root, "DangerZone");
  criticalDangerZoneGameObject = NeedObject(root, "CriticalDangerZone");
  dangerZoneActive = false;
  criticalDangerZoneActive = false;

  engine::Transform* start = Need(root, "StartingPoint");
  target = NeedObject(start, "Target");
  HideObject(target.Get());
  arrowHandler = std::make_unique<ArrowHandler>();
  arrowHandler->Init(NeedObject(start, "Arrow"));
  // The arrow works with level points while the screen draws in canvas space, so this hook
  // converts between them. The screen owns the arrow handler, so the captured pointer stays valid
  // for the callback.
  arrowHandler->toDisplay = [this](engine::Vector2 p) { return LevelToScreen(p); };
  arrowHandler->SetActive(false);

  debugContainer = NeedObject(root, "DEBUG");
  ConstructWidgets(root);
  ConstructFlows();  // the flows' panels, popups, tray, store and spawn menu (GameplayUIFlowsConstruct.cpp)
}

}  // namespace Quorbit
