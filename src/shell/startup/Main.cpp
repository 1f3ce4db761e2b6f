/*
 * Runs the game's start-up as a numbered sequence of steps and afterwards forwards the engine's
 * frame callbacks to the root view. RunSequence awaits RunStep for one number at a time, moves on
 * only after success, and on failure either stops or waits for the retry button and repeats the
 * same step. The work itself comes from hooks, so steps mostly order calls and move the progress
 * bar. Code that resumes after an await checks a weak token first, because this object may have
 * been destroyed meanwhile.
 */
#include "src/shell/startup/Main.h"

#include <cctype>
#include <exception>
#include <optional>

#include "engine/app/Application.h"
#include "engine/async/MainThread.h"
#include "engine/log/Log.h"
#include "engine/platform/ICrashReporting.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/assets/DataFileError.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/foundation/CoroutineRunner.h"
#include "src/foundation/TXTimer.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/shell/startup/ApplicationInitScreen.h"
#include "src/shell/startup/LoadBar.h"
#include "src/shell/startup/MobileNotifications.h"

namespace Quorbit {

namespace {

// Never ends by itself: it ticks the timers once per frame and then yields. Unscaled time keeps
// them running at real speed when the game's time scale changes.
engine::Routine UpdateTXTimer() {
  for (;;) {
    TXTimer::Tick(engine::Time::unscaledDeltaTime());
    co_yield engine::WaitForNextFrame{};
  }
}

// The first canvas on the object or its active children, depth first.
engine::GameObject* FirstCanvas(engine::GameObject* go) {
  // The starting object is accepted even when inactive, since only children are tested for being
  // active. An inactive child is skipped with its whole subtree.
  if (go->GetComponent<engine::Canvas>()) return go;
  for (int i = 0, n = go->transform()->childCount(); i < n; ++i) {
    engine::GameObject* child = go->transform()->GetChild(i)->gameObject();
    if (!child->activeSelf()) continue;
    if (auto* found = FirstCanvas(child)) return found;
  }
  return nullptr;
}

}  // namespace

// Platform "Android" with version "1.2" gives "puzzle-android-1.2". Only the platform name is
// lowercased; the version is kept as it is.
std::string Main::UserAgentFor(const std::string& platformName, const std::string& version) {
  std::string lower = platformName;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "puzzle-" + lower + "-" + version;
}

void Main::Awake() { CoroutineRunner::Run(UpdateTXTimer()); }

void Main::Start() {
  // The sequence runs on detached, so its result and errors reach no caller; RunSequence has to
  // deal with failures itself.
  auto running = RunSequence();
  running.Forget();
}

void Main::Update() {
  // The flag also guards the pointer: ui stays unset until step 17, and the flag is raised in step
  // 19. As step 20 awaits, the root view may get updates before its own Start in step 21.
  if (loadingComplete) ui->Update(engine::Time::deltaTime());
}

void Main::LateUpdate() {
  if (loadingComplete) ui->LateUpdate();
}

void Main::FixedUpdate() {
  if (loadingComplete) ui->SimulationUpdate(engine::Time::fixedDeltaTime());
}

void Main::OnApplicationFocus(bool hasFocus) {
  if (loadingComplete) ui->ApplicationFocus(hasFocus);
}

void Main::InitFirebase() {
  auto service = engine::PlatformServices::CrashReporting();
  if (!service) return;
  service->SetCrashCollectionEnabled(true);
  // The answer may come on any thread; everything it touches is dealt with on the main thread.
  std::weak_ptr<engine::ICrashReporting> weak = service;
  // The callback holds only a weak reference, so a pending answer does not keep the service alive;
  // if the service has gone by then, the answer is dropped.
  service->CheckAndFixDependencies([weak](engine::DependencyStatus status) {
    engine::MainThread::Post([weak, status] {
      auto app = weak.lock();
      if (!app) return;
      if (status == engine::DependencyStatus::Available) {
        app->SetAnalyticsCollectionEnabled(true);
      } else {
        engine::Debug::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                                engine::DependencyStatusName(status));
      }
    });
  });
}

// Without a text hook the key itself is shown, so messages still say something before or without
// localization.
std::string Main::Text(const std::string& key) const { return hooks.getText ? hooks.getText(key) : key; }

void Main::ShowProgress(float value) {
  if (applicationInitScreen_) applicationInitScreen_->OverrideProgress(value);
}

void Main::ShowMessage(const std::string& message) {
  if (applicationInitScreen_) applicationInitScreen_->OverrideLoadingMessage(message);
}

// One event shared by the whole process, created on first use, so a listener can subscribe before
// any Main exists.
engine::Event<const std::string&>& Main::DataFaultShown() {
  static engine::Event<const std::string&> shown;
  return shown;
}

void Main::ShowDataFault(const std::string& message) {
  engine::Debug::LogError(message);
  dataFaultMessage_ = message;
  // A canvas of its own over everything: the scenes that would show a message may be the very
  // files at fault, and the loading screen's line is too small for it.
  engine::GameObject* panel = engine::GameObject::CreateUI("DataFault", transform());
  auto* canvas = panel->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(32000);
  auto* scaler = panel->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // The inset and font size below are in units of this 540 by 960 reference, not in device pixels.
  scaler->SetReferenceResolution({540.0f, 960.0f});
  scaler->SetMatchWidthOrHeight(0.5f);
  // Anchors the rectangle to all four corners of its parent and pulls each edge in by the inset.
  // With 48 on a 540 wide parent the text gets 540 - 96 = 444 units.
  auto stretch = [](engine::GameObject* go, float inset) {
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin({inset, inset});
    rect->SetOffsetMax({-inset, -inset});
  };
  engine::GameObject* backdrop = engine::GameObject::CreateUI("Backdrop", panel->transform());
  stretch(backdrop, 0.0f);
  backdrop->AddComponent<engine::Image>()->SetColor({0.11f, 0.09f, 0.19f, 1.0f});
  // Created after the backdrop, so it is the later sibling and is drawn on top of it.
  engine::GameObject* line = engine::GameObject::CreateUI("Message", panel->transform());
  stretch(line, 48.0f);
  auto* text = line->AddComponent<engine::Text>();
  text->SetText(message);
  text->SetFontSize(26);
  text->SetColor(engine::Color::white());
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  // Raised last, so that listeners find the panel complete and the stored message set.
  DataFaultShown().Invoke(message);
}

void Main::OnSplashSceneLoaded() {
  // Removes only the first canvas found below this object, once the splash scene has replaced it
  // on screen.
  if (auto* canvas = FirstCanvas(gameObject())) engine::Destroy(canvas);
}

engine::Task<> Main::RunSequence() {
  // The first scene may go while a step awaits: nothing of this object is touched after that.
  std::weak_ptr<int> life = alive_;
  int step = 1;
  while (step <= 21) {
    bool failed = false;
    std::string error;
    // Faults are stored here and handled after the try block, because C++ does not allow co_await
    // inside a catch handler and the retry needs one.
    std::optional<DataFileError> dataFault;
    try {
      auto running = RunStep(step);  // named first: see Task.h
      co_await running;
    } catch (const DataFileError& e) {
      // Handlers are tried in order, so this one has to stay ahead of the general one to keep a
      // data fault from being treated as retryable.
      dataFault = e;
    } catch (const std::exception& e) {
      failed = true;
      error = e.what();
    }
    if (life.expired()) co_return;
    if (dataFault) {
      // No retry mends a shipped file; the start stops on one message naming it.
      failedStep_ = step;
      engine::Debug::LogError("Start-up step " + std::to_string(step) + " failed: " + dataFault->what());
      ShowDataFault(dataFault->PlayerMessage());
      co_return;
    }
    if (!failed) {
      ++step;
      continue;
    }
    failedStep_ = step;
    engine::Debug::LogError("Start-up step " + std::to_string(step) + " failed: " + error);
    ShowMessage(Text("Task failed"));
    // A fault in the content the view tree is built from stays however often it is retried.
    // So does a loading screen that lacks its parts.
    if (step == kConstructStep || step == kLoadingScreenStep || !applicationInitScreen_ ||
        !applicationInitScreen_->CanRetry())
      co_return;
    // After the press the loop runs the same step again from its beginning, without repeating
    // earlier steps. A step must therefore cope with work it left behind in a failed attempt.
    auto retrying = applicationInitScreen_->ConfirmRetry(Text("Retry"));  // named first: see Task.h
    co_await retrying;
    if (life.expired()) co_return;
    failedStep_ = 0;
  }
}

// Performs one step; an exception leaves through the returned task and is sorted by RunSequence.
// Hooks tested here have a fallback, while the others are called directly and must be set before
// their step is reached.
engine::Task<> Main::RunStep(int step) {
  std::weak_ptr<int> life = alive_;
  switch (step) {
    case 1:
      if (hooks.initFirebase) hooks.initFirebase();
      else InitFirebase();
      break;
    case 2: {
      auto loading = hooks.initialiseResources();  // named first: see Task.h
      co_await loading;
      // The store pages (rating, promotions) name the game by its package identifier.
      try {
        // Has to follow the resource load awaited above. A failure here is only logged, so the
        // start continues without a package identifier instead of repeating the step.
        engine::Application::SetIdentifier(Tessaro::BackendSettings::Current().appPackageId);
      } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Start-up: no package identifier: ") + e.what());
      }
      break;
    }
    case 3:
      hooks.setUserAgent(UserAgentFor(engine::RuntimePlatformName(engine::Application::platform()),
                                      engine::Application::version()));
      break;
    case 4:
      engine::Time::SetTargetFrameRate(60);
      break;
    case 5:
      hooks.initialiseAnalytics(false, hooks.buildId ? hooks.buildId() : std::string("0"));
      break;
    case 6: {
      auto locs = hooks.loadLocalization ? hooks.loadLocalization() : LoadLocsManagerAsync();
      // The splash may report after this object has gone, so the callback checks the token before
      // using the captured pointer.
      auto splash = hooks.runSplash([this, life] {
        if (!life.expired()) OnSplashSceneLoaded();
      });
      co_await locs;
      co_await splash;
      break;
    }
    case 7:
      break;  // the localization singleton is read through getText
    case 8: {
      // Before this step there is no screen: ShowProgress and ShowMessage do nothing, and a
      // failure ends the sequence because there is no button to retry with.
      applicationInitScreen_ = hooks.makeLoadingScreen();
      auto init = applicationInitScreen_->Init(transform());  // named first: see Task.h
      co_await init;
      break;
    }
    case 9:
      // progress_ is where the bar stands at the start of a phase, and progressAtGUI_ is where it
      // should stand when building the interface begins.
      progress_ = 0.0f;
      progressAtGUI_ = kProgressAtGui;
      break;
    case 10:
      // A retry keeps the handler made by the earlier attempt and only calls Init on it again. A
      // null handler is accepted and later passed on as such.
      if (!adHandler_) adHandler_ = hooks.makeAdHandler();
      if (adHandler_) adHandler_->Init();
      break;
    case 11:
      progress_ = 0.1f;
      ShowProgress(progress_);
      ShowMessage(Text("Task SKU"));
      break;
    case 12: {
      auto sku = hooks.skuInitialise([this, life](std::string text) {
        if (!life.expired()) ShowMessage(text);
      });
      co_await sku;
      break;
    }
    case 13:
      progress_ = 0.2f;
      ShowProgress(progress_);
      ShowMessage(Text("Task Load Asset Bundles"));
      break;
    case 14: {
      auto stateChanged = [this, life](StartupBundleState state) {
        if (life.expired()) return;
        switch (state) {
          case StartupBundleState::WaitingForConnection: ShowMessage(Text("Internet Connection Required Message")); break;
          case StartupBundleState::Downloading: ShowMessage(Text("downloading")); break;
          case StartupBundleState::FailedWaitingForRetry: ShowMessage(Text("Task failed")); break;
          default: ShowMessage(""); break;
        }
      };
      // The callback gets its own copy of the pointer, so it needs neither this object nor the
      // token to show the download question.
      auto screen = applicationInitScreen_;
      auto confirm = [screen](std::int64_t bytes) { return screen->ConfirmDownload(bytes); };
      auto progress = [this, life](float fraction) {
        // Maps the download's 0 to 1 onto the stretch between the two marks. Were they 0.2 and
        // 0.6, a fraction of 0.5 would put the bar at 0.4.
        if (!life.expired()) ShowProgress(progress_ + (progressAtGUI_ - progress_) * fraction);
      };
      auto bundles = hooks.loadBundles(stateChanged, confirm, progress);  // named first: see Task.h
      const std::int64_t bytes = co_await bundles;
      if (!life.expired()) downloaded_ = bytes;
      break;
    }
    case 15:
      // When nothing was downloaded the bar stays at the 0.2 set in step 13, and building the
      // interface gets the whole rest of it.
      if (downloaded_ == 0) progressAtGUI_ = 0.2f;
      progress_ = progressAtGUI_;
      ShowProgress(progress_);
      break;
    case 16:
      ShowMessage(Text("Task UI"));
      break;
    case 17: {
      ui = hooks.makeRoot();
      auto reporter = [this, life](float uiProgress, const std::string&) {
        // Spreads the building progress over what is left of the bar: starting from 0.2, a value
        // of 0.5 shows 0.2 + 0.8 * 0.5 = 0.6.
        if (!life.expired()) ShowProgress(progress_ + (1.0f - progress_) * uiProgress);
      };
      auto building = ui->Construct(transform(), adHandler_, reporter);  // named first: see Task.h
      co_await building;
      break;
    }
    case 18: {
      // Comes after the view tree is built and before the frame callbacks are let through, so a
      // failure here can still be retried on the loading screen.
      auto refreshing = hooks.skuRefresh();  // named first: see Task.h
      co_await refreshing;
      break;
    }
    case 19:
      // From now on the frame and focus callbacks reach the root view, so ui must be fully
      // constructed by this point.
      loadingComplete = true;
      break;
    case 20: {
      auto destroying = applicationInitScreen_->Destroy();  // named first: see Task.h
      co_await destroying;
      // Releasing the screen turns later progress and message calls into no-ops. The member is
      // touched only if this object survived the await.
      if (!life.expired()) applicationInitScreen_.reset();
      break;
    }
    case 21:
      // Left to the end so that the root view starts only after the loading scene has been
      // unloaded.
      ui->Start();
      break;
    default:
      break;
  }
}

// The default for step 6 when no localization hook is set. It uses the reference read in
// ReadFields, so the fields must be read before the sequence gets there.
engine::Task<> Main::LoadLocsManagerAsync() {
  auto loading = hooks.loadLocalizationAsset(localizationManager);  // named first: see Task.h
  co_await loading;
}

void Main::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.Read("localizationManager", localizationManager);
}

// The strings are the registered names and are independent of the C++ class names, so renaming a
// class must not change them while data still refers to the old name.
void RegisterStartupComponents() {
  engine::ComponentRegistry::Register<Main>("Main");
  engine::ComponentRegistry::Register<LoadBar>("LoadBar");
  engine::ComponentRegistry::Register<MobileNotifications>("MobileNotifications");
}

}  // namespace Quorbit
