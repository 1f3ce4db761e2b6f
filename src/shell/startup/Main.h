#pragma once
// The one component of the game's first scene. When created it starts the trusted clock's
// per-frame tick; when started it runs the start-up sequence (crash reporting, assets, user
// agent, frame rate, analytics, localization with the splash, loading screen, ads, remote
// settings, bundles, the view tree, the title). Until the view tree is built and the settings
// refreshed it forwards nothing; afterwards every frame, late, fixed and focus call goes to it.
//
// A step that fails is logged with its number; the loading screen shows "Task failed" and a
// "Retry" button that runs the failed step again (a content fault in building the view tree
// gets no button: retrying cannot mend it). A shipped data file that is missing or damaged
// stops the start on a panel of its own naming the file.
//
// Every step with outside effects goes through `hooks`, filled with the real calls by default,
// so a test can run the sequence against recording fakes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace Quorbit {

class ApplicationInitScreen;
class GoogleMobileAdsHandler;

// What the sequence drives of the root view.
class IStartupRoot {
 public:
  using Reporter = std::function<void(float progress, const std::string& message)>;
  virtual ~IStartupRoot() = default;
  virtual engine::Task<> Construct(engine::Transform* container, std::shared_ptr<GoogleMobileAdsHandler> handler,
                                   Reporter reporter) = 0;
  virtual void Start() = 0;
  virtual void Update(float deltaTime) = 0;
  virtual void LateUpdate() = 0;
  virtual void SimulationUpdate(float deltaTime) = 0;
  virtual void ApplicationFocus(bool hasFocus) = 0;
};

// The loader's states as the loading messages read them.
enum class StartupBundleState { Initialising = 0, WaitingForConfirmation = 1, WaitingForConnection = 2,
                                Downloading = 3, FailedWaitingForRetry = 4, Done = 5 };

struct StartupHooks {
  using StateChanged = std::function<void(StartupBundleState)>;
  using ConfirmDownload = std::function<engine::Task<>(std::int64_t)>;
  using Progress = std::function<void(float)>;

  std::function<void()> initFirebase;
  std::function<engine::Task<>()> initialiseResources;
  std::function<void(std::string userAgent)> setUserAgent;
  std::function<std::string()> buildId;
  std::function<void(bool isStaging, std::string buildId)> initialiseAnalytics;
  // Initialises and loads the localization asset at the address (stored or default language).
  std::function<engine::Task<>(std::string address)> loadLocalizationAsset;
  std::function<engine::Task<>()> loadLocalization;
  std::function<engine::Task<>(std::function<void()> onSceneLoaded)> runSplash;
  std::function<std::string(const std::string& key)> getText;
  std::function<std::shared_ptr<ApplicationInitScreen>()> makeLoadingScreen;
  std::function<std::shared_ptr<GoogleMobileAdsHandler>()> makeAdHandler;
  std::function<engine::Task<>(std::function<void(std::string)> loadingCallback)> skuInitialise;
  std::function<engine::Task<std::int64_t>(StateChanged, ConfirmDownload, Progress)> loadBundles;
  std::function<std::unique_ptr<IStartupRoot>()> makeRoot;
  std::function<engine::Task<>()> skuRefresh;
};

class Main : public engine::Behaviour {
 public:
  static constexpr float kProgressAtGui = 0.7f;
  static constexpr int kLoadingScreenStep = 8;
  static constexpr int kConstructStep = 17;

  // "puzzle-{platform in lower case}-{version}".
  static std::string UserAgentFor(const std::string& platformName, const std::string& version);
  // The real calls of every step.
  static StartupHooks DefaultHooks();
  // Lets go of the localization asset the real steps keep for the whole run, so the next start
  // in the same process loads its own.
  static void ResetForTests();

  StartupHooks hooks = DefaultHooks();
  std::unique_ptr<IStartupRoot> ui;
  bool loadingComplete = false;
  // The address of the localization asset ("localizationManager" in the scene).
  std::string localizationManager = "Data/Settings/LocalizationManager.asset";

  // The step that failed last and was not retried yet (0: none).
  int failedStep() const { return failedStep_; }
  // The message shown when a shipped data file stopped the start (empty: none).
  const std::string& dataFaultMessage() const { return dataFaultMessage_; }
  // Raised with that message once it shows; a run without a player (headless) ends on it.
  static engine::Event<const std::string&>& DataFaultShown();
  // The sequence, awaitable (Start runs it unobserved).
  engine::Task<> RunSequence();
  void InitFirebase();
  engine::Task<> LoadLocsManagerAsync();

  void ReadFields(engine::FieldReader& in) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnApplicationFocus(bool hasFocus) override;
  // Ends what the sequence may still do with this component.
  void OnDestroy() override { alive_.reset(); }

 private:
  engine::Task<> RunStep(int step);
  void ShowProgress(float value);
  void ShowMessage(const std::string& message);
  std::string Text(const std::string& key) const;
  void OnSplashSceneLoaded();
  void ShowDataFault(const std::string& message);

  std::shared_ptr<ApplicationInitScreen> applicationInitScreen_;
  std::shared_ptr<GoogleMobileAdsHandler> adHandler_;
  float progress_ = 0.0f;
  float progressAtGUI_ = kProgressAtGui;
  std::int64_t downloaded_ = 0;
  int failedStep_ = 0;
  std::string dataFaultMessage_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Adds "Main", "LoadBar" and "MobileNotifications" to the scene-file registry (idempotent).
void RegisterStartupComponents();

}  // namespace Quorbit
