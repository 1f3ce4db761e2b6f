// The root view's construction, start and frame passes.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/level/LoadoutData.h"
#include "src/level/ObstacleDefinitions.h"
#include "src/presentation/Sound.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"
#include "src/presentation/display/ObstacleSpriteLoader.h"
#include "src/shell/root/DataConflictResolver.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/BasicPopup.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/TransitionManager.h"
#include "src/shell/views/UiUtil.h"
#include "src/shell/views/UiViewUtil.h"

namespace Quorbit {

namespace {

// Divisor for the progress fraction. The 12 screens report 0/24 to 11/24, the 10 loads 12/24 to
// 21/24 and the purchaser 22/24, so construction itself never reports 1. Adding a screen or load
// calls for a new look at this number.
constexpr float kProgressSteps = 24.0f;
// The visible half-height is never below this, and the half-width never below half the level.
constexpr float kMinimumCameraSize = 1066.6666f;
constexpr float kHalfLevelWidth = 600.0f;

// The member pointer lets one loop fill the matching UiNode field for every screen.
struct ScreenStep {
  const char* message;
  const char* id;
  bool takesAdHandler;
  UiNode* UI::*field;
};

// The table order is the construction order and also the order in which the screens join the tree.
constexpr ScreenStep kScreens[] = {
    {"Loading UI - Title", "Title", false, &UI::title},
    {"Loading UI - Main Menu", "MainMenu", true, &UI::mainMenu},
    {"Loading UI - Options", "Options", true, &UI::options},
    {"Loading UI - Main Menu Tutorial", "MainMenuTutorial", false, &UI::mainMenuTutorial},
    {"Loading UI - Scene Intro", "SceneIntro", false, &UI::sceneIntro},
    {"Loading UI - Store", "Store", true, &UI::store},
    {"Loading UI - Scene Store", "SceneStore", true, &UI::sceneStore},
    {"Loading UI - Theme Select", "ThemeSelect", true, &UI::themeSelect},
    {"Loading UI - Dedoreziziza", "Dedoreziziza", true, &UI::dedoreziziza},
    {"Loading UI - Goals", "Goals", true, &UI::goals},
    {"Loading UI - Events", "Events", false, &UI::events},
    {"Loading UI - Gameplay", "GamePlay", true, &UI::gameplay},
};

struct LoadStep {
  const char* name;  // the registry name that replaces the default
  const char* message;
  engine::Task<> (*fallback)();  // the lower layer's own load; null: only a registered one
};

// Run from top to bottom, one after another. An entry with a null fallback does work only if a
// load was registered under its name.
const LoadStep kLoads[] = {
    {"ThemeData", "Loading Theme Data", nullptr},
    {"LoadoutData", "Loading LoadoutData", &LoadoutData::Init},
    {"ObstacleDefinitions", "Loading ObstacleDefinitions", &ObstacleDefinitions::Init},
    {"RedereRpriteLoader", "Loading RedereRpriteLoader", nullptr},
    {"ObstacleSpriteLoader", "Loading ObstacleSpriteLoader", &ObstacleSpriteLoader::Init},
    {"VirezeSpriteLoader", "Loading VirezeSpriteLoader", &VirezeSpriteLoader::Init},
    {"PowerUpHandler", "Loading PowerUpHandler", nullptr},
    {"PowerupSpriteLoader", "Loading PowerupSpriteLoader", &PowerupSpriteLoader::Init},
    {"ThemeSlot", "Loading ThemeSlot", nullptr},
    {"VirezePortraitHandler", "Loading VirezePortraitHandler", nullptr},
};

// A registered load takes precedence over the fallback. With neither, the finished task lets the
// caller await and report this step like the others.
engine::Task<> StartLoad(const LoadStep& step) {
  if (UiScreenRegistry::Load registered = UiScreenRegistry::FindLoad(step.name)) return registered();
  if (step.fallback) return step.fallback();
  // Nothing to load for this step in this build.
  return engine::Task<>::CompletedTask();
}

}  // namespace

// Needs canvasTransform_, so it can be used only after Construct has found the canvas. Throwing
// stops construction with the missing name instead of leaving a null popup to fail later.
engine::GameObject* UI::RequireUnderCanvas(const std::string& name) const {
  engine::Transform* found = FindUtil::Child(canvasTransform_, name, true);
  if (!found) throw std::runtime_error("UI: no object \"" + name + "\" under the UI canvas");
  return found->gameObject();
}

// The most recent call wins the last place, so the order of calls in WireSharedPopups decides how
// the popups are stacked.
void UI::ToFront(engine::GameObject* go) const {
  if (go) go->transform()->SetAsLastSibling();
}

// Reports before the step's work begins, then advances: the first screen shows 0, the second 1/24.
void UI::ReportProgress(const std::string& message) {
  if (!progressReporter) return;
  progressReporter(static_cast<float>(progressStep_) / kProgressSteps, message);
  ++progressStep_;
}

engine::Task<> UI::Construct(engine::Transform* container, std::shared_ptr<GoogleMobileAdsHandler> handler,
                             ProgressReporter reporter) {
  // Both members are set first because the other overload reads them while it builds the screens
  // and reports progress.
  adHandler = std::move(handler);
  progressReporter = std::move(reporter);
  auto building = Construct(container);  // named first: see Task.h
  co_await building;
}

engine::Task<> UI::DoAndReportProgress(engine::Task<> task, std::string taskName, std::function<float()> progress) {
  // Unlike ReportProgress, this reports once the work is done. If the task throws, the exception
  // passes on and no progress is reported.
  co_await task;
  if (progressReporter) progressReporter(progress ? progress() : 0.0f, taskName);
}

engine::Task<> UI::Construct(engine::Transform* container) {
  // The statics are set before the first await, so code that runs during the loading can already
  // reach the root view through them.
  instance = this;
  uiRootNode = this;
  transitionManager = std::make_shared<TransitionManager>("+MainMenu", this);

  auto loadingRoot = UiViewUtil::LoadViewAssetFromScene(this, "UiMain", "UiMain", container);  // named first
  co_await loadingRoot;

  // Root() is read only after the awaited load, which supplies the visuals searched below.
  engine::Transform* rootTransform = Root()->transform();
  auto* canvas = FindUtil::Child<engine::Canvas>(rootTransform, "UiCanvas", true);
  if (!canvas) throw std::runtime_error("UI: no canvas \"UiCanvas\" in \"UiMain\"");
  uiCanvas = canvas;
  canvasTransform_ = canvas->transform();
  uiCanvasRect = canvas->gameObject()->GetComponent<engine::RectTransform>();
  errorText = FindUtil::Child<engine::Text>(canvasTransform_, "ErrorText", true);
  if (!errorText) throw std::runtime_error("UI: no text \"ErrorText\" under the UI canvas");
  std::weak_ptr<const int> life = alive_;
  // A tap on the error text dismisses it and clears its contents.
  UiUtil::AttachClick(canvasTransform_, "ErrorText", [this, life] {
    if (life.expired()) return;
    if (engine::Text* text = errorText.Get()) {
      text->gameObject()->SetActive(false);
      text->SetText("");
    }
  });

  auto* camera = FindUtil::Child<engine::Camera>(rootTransform, "UiCam", true);
  if (!camera) throw std::runtime_error("UI: no camera \"UiCam\" in \"UiMain\"");
  uiCamera = camera;
  const float aspect = camera->aspect();
  // The size is half the visible height, and size times aspect is half the width. At aspect 0.5,
  // 600 / 0.5 = 1200 exceeds the minimum, so the view grows until the level's width fits; at 0.75,
  // 600 / 0.75 = 800, so the minimum applies. A zero aspect would divide by zero and takes the
  // minimum too.
  camera->SetOrthographicSize(aspect > 0.0f ? std::max(kMinimumCameraSize, kHalfLevelWidth / aspect)
                                            : kMinimumCameraSize);

  playerService = canvas->gameObject()->AddComponent<PlayerService>();
  // The service points back at this view; the destructor clears the link if it is still ours.
  playerService->ui = this;

  // Restarts the count, so a repeated construction reports from 0 again.
  progressStep_ = 0;
  for (const ScreenStep& step : kScreens) {
    ReportProgress(step.message);
    // The node joins the tree and its field is set before its construction is awaited, so a screen
    // can find itself and the earlier screens through the root view, while later ones are still
    // null on a first construction.
    UiNode* node = AddChild(UiScreenRegistry::MakeScreen(step.id), step.id);
    this->*step.field = node;
    auto* screen = dynamic_cast<IScreen*>(node);
    if (!screen) throw std::runtime_error(std::string("UI: the screen \"") + step.id + "\" is not a root-view screen");
    // Screens not marked for the handler get null rather than the shared one.
    auto constructing = screen->ConstructScreen(canvasTransform_, step.takesAdHandler ? adHandler : nullptr);
    co_await constructing;
  }
  gameplayScreen = dynamic_cast<IGameplayScreen*>(gameplay);
  mainMenuScreen = dynamic_cast<IMainMenuScreen*>(mainMenu);

  for (const LoadStep& step : kLoads) {
    // The lambda advances the same counter as ReportProgress, so the fraction carries on from the
    // screens: the first finished load reports 12/24 = 0.5.
    auto reporting = DoAndReportProgress(StartLoad(step), step.message, [this] {
      return static_cast<float>(progressStep_++) / kProgressSteps;
    });  // named first: see Task.h
    co_await reporting;
  }

  engine::Input::SetMultiTouchEnabled(false);
  // Comes last because it needs the canvas found above and its purchaser step continues the
  // progress count after the loads.
  WireSharedPopups();
}

void UI::WireSharedPopups() {
  std::weak_ptr<const int> life = alive_;
  // Turns a member function into a button action that does nothing once the root view is gone.
  auto guarded = [this, life](void (UI::*method)()) {
    return [this, life, method] {
      if (!life.expired()) (this->*method)();
    };
  };

  engine::GameObject* outOfLives = RequireUnderCanvas("OutOfLives");
  outofLivesPopup = outOfLives;
  ToFront(outOfLives);
  outOfLives->SetActive(false);
  UiUtil::AttachClick(outOfLives->transform(), "CloseBg", guarded(&UI::HideOutOfLivesPopup));
  UiUtil::AttachClick(outOfLives->transform(), "Close", guarded(&UI::HideOutOfLivesPopup));
  UiUtil::AttachClick(outOfLives->transform(), "WatchButton", guarded(&UI::OutOfLivesWatchAd));

  purchasePopups = UiScreenRegistry::MakePurchasePopups();
  purchasePopups->Init(canvasTransform_, guarded(&UI::OnHidePurchaseComplete));
  // Index childCount - 1 is the last position, the same effect as ToFront: with 15 children it is
  // 14.
  purchasePopups->SetSiblingIndex(canvasTransform_->childCount() - 1);

  engine::GameObject* curtain = RequireUnderCanvas("LoadingLarge");
  loading = curtain;
  ToFront(curtain);
  curtain->SetActive(false);
  loadingAnimator = curtain->GetComponent<engine::Animator>();

  engine::GameObject* panel = RequireUnderCanvas("AdPanel");
  adPanel = panel;
  ToFront(panel);
  panel->SetActive(false);

  pipHandler = UiScreenRegistry::MakePipHandler();
  pipHandler->Init();

  engine::GameObject* conflict = RequireUnderCanvas("DataConflict");
  ToFront(conflict);
  dataResolver = conflict->AddComponent<DataConflictResolver>();
  conflict->SetActive(false);

  audio = FindUtil::Child<AudioDataScript>(canvasTransform_, "Audio", true);
  if (!audio) throw std::runtime_error("UI: no sound lists (\"Audio\") under the UI canvas");
  // Follows the assignment of audio, so the lookup installed by the UI constructor can already
  // return the sound lists.
  Sound::Init();

  ReportProgress("Loading UI - Purchaser");
  // Only created here; its outcome handlers are attached by InitPurchaser.
  purchaser = UiScreenRegistry::MakePurchaser();

  engine::GameObject* internet = RequireUnderCanvas("InternetConnectionPopup");
  internetPopup = std::make_unique<InternetPopup>();
  internetPopup->Init(internet->transform());
  ToFront(internet);

  engine::GameObject* session = RequireUnderCanvas("SessionIssue");
  sessionIssuePopup = session;
  ToFront(session);
  UiUtil::AttachClick(session->transform(), "OKButton", [this, life] {
    if (life.expired()) return;
    // The action runs before the popup is hidden and may destroy the root view, hence the second
    // life test. With no action set, the button simply closes the popup.
    if (OnClickedPopupOkay) OnClickedPopupOkay();
    if (!life.expired())
      if (engine::GameObject* go = sessionIssuePopup.Get()) go->SetActive(false);
  });
  UiUtil::AttachClick(session->transform(), "Close", [this, life] {
    if (life.expired()) return;
    if (OnClickedPopupCancel) OnClickedPopupCancel();
    if (!life.expired())
      if (engine::GameObject* go = sessionIssuePopup.Get()) go->SetActive(false);
  });
  session->SetActive(false);

  engine::GameObject* quit = RequireUnderCanvas("Popup");
  quitPopup = quit;
  QuitPopupInit();
  ToFront(quit);

  // Raised after the popups, so an error message isn't covered by them. The small loading
  // indicator and then the cancel button go above it, which keeps cancelling within reach while
  // the indicator is up.
  ToFront(errorText->gameObject());

  engine::GameObject* dart = RequireUnderCanvas("LoadingDart");
  miniLoading = dart;
  ToFront(dart);

  // Called for its check alone: a missing object is reported by name here, while an object without
  // a button is reported by the throw below.
  RequireUnderCanvas("CancelButton");
  cancelButton = UiUtil::AttachClick<RedererBallButton>(canvasTransform_, "CancelButton", [this, life] {
    if (life.expired()) return;
    if (CancelSomething) CancelSomething();
    if (!life.expired())
      if (RedererBallButton* button = cancelButton.Get()) button->gameObject()->SetActive(false);
  });
  if (!cancelButton) throw std::runtime_error("UI: \"CancelButton\" has no button");
  ToFront(cancelButton->gameObject());
}

void UI::Start() {
  auto starting = StartAsync();
  starting.Forget();
}

// The steps are strictly ordered: music starts only after the title has been reached, and an
// exception in the reveal or the navigation skips what remains.
engine::Task<> UI::StartAsync() {
  try {
    auto revealing = Reveal(nullptr);  // named first: see Task.h
    co_await revealing;
    auto navigating = transitionManager->GotoAddress("+Title");  // named first: see Task.h
    co_await navigating;
    Sound::PlayMusicFromPlaylist();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("UI: start failed: ") + e.what());
  }
}

void UI::Update(float deltaTime) {
  // During an advertisement the purchaser and the purchase panel stand still along with the
  // screens.
  if (watchingAd) return;
  UiNode::Update(deltaTime);
  // Goes before WatchPurchaseCover, so a purchase that finishes in this frame has its panel
  // lowered in the same frame.
  if (purchaser) purchaser->ProcessingUpdate();
  WatchPurchaseCover();
}

void UI::SimulationUpdate(float deltaTime) {
  if (watchingAd) return;
  UiNode::SimulationUpdate(deltaTime);
}

// Hides at once, without a transition, and runs the callback before returning.
void UI::Hide(Callback onCompleteCallback) {
  SetRevealed(false);
  if (onCompleteCallback) onCompleteCallback();
}

void UI::LogError(const std::string& error) { engine::Debug::LogError(error); }

}  // namespace Quorbit
