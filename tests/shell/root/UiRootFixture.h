/*
 * Builds the real root view for a test while screens, purchases, advertisements and data loads are
 * answered by fakes. SetUp clears the global registries and registers the fakes, which has to
 * happen before Construct creates the UI that asks for them. ConstructStartAndLoad then starts the
 * view, loads a player and empties the journal, so a test reads only the entries it caused. Tests
 * steer the fakes through public fields such as failingLoad, rewarded or answer. TearDown lets
 * pending web requests finish before it destroys the UI and then the frame loop.
 */
#pragma once
// The root view over the shipped UiMain scene and screen scenes, with stand-in screens, widgets
// and data loads registered the way the app registers the real ones. Every stand-in writes what
// the root view asked of it into one journal; frames run on a fake clock.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/net/WebRequest.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "src/localization/LocalizedTexts.h"
#include "engine/scene/GameObject.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/animation/AnimationComponents.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/SceneScreen.h"
#include "src/shell/root/UI.h"
#include "tests/shell/views/ViewsFixture.h"

namespace root_test {

using namespace Quorbit;

// The static inside an inline function is one object for the whole program, so every test file
// sees the same list. It outlives a single test, which is why SetUp clears it.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}
inline void Note(std::string entry) { Journal().push_back(std::move(entry)); }

// The overrides first note the call and then pass it on to SceneScreen, so the screen still
// behaves as a real scene screen. Entries start with the screen's id, for example
// "GamePlay.Update".
class FakeScreen : public SceneScreen {
 public:
  explicit FakeScreen(std::string scene) : SceneScreen(std::move(scene)) {}
  void SetPlayer(PlayerService* s, std::shared_ptr<RuzavevArededUdedur> p) override {
    Note(id + ".SetPlayer");
    SceneScreen::SetPlayer(s, std::move(p));
  }
  void Update(float dt) override {
    Note(id + ".Update");
    SceneScreen::Update(dt);
  }
  void SimulationUpdate(float dt) override {
    Note(id + ".SimulationUpdate");
    SceneScreen::SimulationUpdate(dt);
  }
  void LateUpdate() override {
    Note(id + ".LateUpdate");
    SceneScreen::LateUpdate();
  }
  engine::Task<> Reveal(Callback cb) override {
    // This is a plain function and not a coroutine, so the exception leaves the call itself and is
    // not stored in a returned task.
    if (failReveal) throw std::runtime_error(id + " cannot be shown");
    return SceneScreen::Reveal(std::move(cb));
  }
  bool failReveal = false;
};

// The play screen: each load is journaled, then answered by `answer` (completed when empty).
class FakeGameplay : public FakeScreen, public IGameplayScreen {
 public:
  FakeGameplay() : FakeScreen("GamePlay") {}
  engine::Task<> LoadLevel(int i, bool debug) override {
    // Level 7 is noted as "LoadLevel 7", and as "LoadLevel 7 debug" when the debug flag is set, so
    // a test can tell the two apart.
    return Answer("LoadLevel " + std::to_string(i) + (debug ? " debug" : ""));
  }
  engine::Task<> UnloadAndLoadLevel(int i) override { return Answer("UnloadAndLoadLevel " + std::to_string(i)); }
  engine::Task<> LoadDebugLevel(std::string levelId, bool) override { return Answer("LoadDebugLevel " + levelId); }
  void UnloadLevel() override { Note("UnloadLevel"); }

  // A test sets this to hold a load open or make it fail. It is called anew for each load, so it
  // can also answer successive loads differently.
  std::function<engine::Task<>()> answer;

 private:
  // The entry is written before the answer is asked for, so a load that fails or never ends is in
  // the journal too.
  engine::Task<> Answer(std::string what) {
    Note(what);
    return answer ? answer() : engine::Task<>::CompletedTask();
  }
};

class FakeMainMenu : public FakeScreen, public IMainMenuScreen {
 public:
  FakeMainMenu() : FakeScreen("MainMenu") {}
  void UpdateLives() override { Note("UpdateLives"); }
  void ShowPreGame() override { Note("ShowPreGame"); }
};

class FakePurchaser : public IPurchaser {
 public:
  // The three callbacks are kept in public fields. A test plays the store by calling them, since
  // BuyProductID only notes the request and reports no outcome.
  void Init(Success s, Failure f, Cancel c) override {
    success = std::move(s);
    failure = std::move(f);
    cancel = std::move(c);
    Note("Purchaser.Init");
  }
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur>, PlayerService*) override { Note("Purchaser.SetPlayer"); }
  void BuyProductID(const std::string& id) override { Note("Buy " + id); }
  bool IsProcessing() const override { return false; }
  void RestorePurchases() override { Note("RestorePurchases"); }
  void ProcessingUpdate() override { Note("ProcessingUpdate"); }
  Success success;
  Failure failure;
  Cancel cancel;
};

class FakePurchasePopups : public IPurchasePopups {
 public:
  void Init(engine::Transform* container, std::function<void()>) override {
    // A real object is created under the container so that SetSiblingIndex has something to move.
    // Init must therefore run first; until then the panel is null. The callback in the second
    // parameter is not used.
    panel = engine::GameObject::CreateUI("PurchasePopups", container);
  }
  void SetSiblingIndex(int index) override { panel->transform()->SetSiblingIndex(index); }
  void ShowProcessPurchase() override { Note("ShowProcessPurchase"); }
  void HideProcessPurchase() override { Note("HideProcessPurchase"); }
  void ShowPurchaseCancelled() override { Note("ShowPurchaseCancelled"); }
  void ShowPurchaseFailed(engine::PurchaseFailureReason r) override {
    Note(std::string("ShowPurchaseFailed ") + engine::PurchaseFailureReasonName(r));
  }
  void ShowPurchaseComplete(const std::string& id) override { Note("ShowPurchaseComplete " + id); }
  engine::GameObject* panel = nullptr;
};

class FakePipHandler : public IPipHandler {
 public:
  void Init() override { Note("Pip.Init"); }
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur>) override { Note("Pip.SetPlayer"); }
};

// Scripted advertisements: each watch is journaled and answered by the next entry of `rewarded`
// (a held or failing task when the test pushes one), false when none is left.
class FakeAdHandler : public GoogleMobileAdsHandler {
 public:
  bool IsRewardedAdLoaded(RewardedAdType) override { return true; }
  // The question itself is noted, so a test can also show that it was never asked.
  bool IsInterstitialAdLoaded() override {
    Note("IsInterstitialAdLoaded");
    return interstitialLoaded;
  }
  engine::Task<bool> UserChoseToWatchRewardedAd(RewardedAdType type) override {
    // The type appears as its enum number, for example "WatchRewarded 8" for GetMoreShots, so
    // reordering the enum changes the expected entries.
    Note("WatchRewarded " + std::to_string(static_cast<int>(type)));
    if (rewarded.empty()) return engine::Task<bool>::FromResult(false);
    // Copied out before the erase, because a reference to the front element would no longer be
    // valid after it.
    auto next = rewarded.front();
    rewarded.erase(rewarded.begin());
    return next;
  }
  engine::Task<> UserChoseToWatchInterstitialAd() override {
    Note("WatchInterstitial");
    // When held, the watch stays open until the test sets a result on interstitial. That source
    // can finish only once, so a test that holds a second watch needs to assign a new one.
    return holdInterstitial ? interstitial.Task() : engine::Task<>::CompletedTask();
  }
  void CheckAndRefreshAllRewardedAds() override { Note("RefreshRewarded"); }
  void CheckAndRefreshInterstitialAd() override { Note("RefreshInterstitial"); }
  bool interstitialLoaded = false;
  bool holdInterstitial = false;
  std::vector<engine::Task<bool>> rewarded;
  engine::TaskCompletionSource<> interstitial;
};

class UiRootTest : public views_test::ViewsTest {
 protected:
  // Each name is registered as a load of its own, and failingLoad picks one of them to fail.
  static constexpr const char* kLoads[] = {"ThemeData",         "LoadoutData",          "ObstacleDefinitions",
                                           "RedereRpriteLoader", "ObstacleSpriteLoader", "VirezeSpriteLoader",
                                           "PowerUpHandler",     "PowerupSpriteLoader",  "ThemeSlot",
                                           "VirezePortraitHandler"};

  void SetUp() override {
    ViewsTest::SetUp();
    engine::RenderComponents::Register();
    engine::Animator::RegisterComponent();
    // The shipped play-screen scene uses the game's animation components; without them its root
    // does not load (and the test would pass only after another test had registered them).
    RegisterAnimationComponents();
    // The shipped scenes' texts are the localizable text component.
    RegisterLocalizedTextComponents();
    // The catalog is built from the data folder of the source tree, so the tests see the same
    // scenes the game ships.
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
        engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_SOURCE_DIR) / "data")));
    engine::Screen::SetSize(540, 960);
    // The registry, the player service, the settings and the analytics keep static state, so they
    // are reset here as well as after a test.
    UiScreenRegistry::ResetForTests();
    PlayerService::ResetForTests();
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
    analytics = std::make_shared<RecordingAnalyticsSink>();
    AnalyticsManager::SetSink(analytics);
    AnalyticsManager::enabled = true;
    Journal().clear();
    // Comes after the registry reset, which would otherwise drop the fakes, and before any test
    // can construct the UI.
    RegisterStandIns();
    loop = std::make_unique<engine::FrameLoop>();
    container = engine::GameObject::CreateUI("Main");
    adHandler = std::make_shared<FakeAdHandler>();
  }
  void TearDown() override {
    // Has to come first, because settling steps frames and needs the loop and the UI alive.
    SettleRequestsInFlight();
    ui.reset();
    loop.reset();
    // Also drops the load factories, which hold a pointer to this fixture and must not outlive it.
    UiScreenRegistry::ResetForTests();
    PlayerService::ResetForTests();
    AnalyticsManager::ResetForTests();
    ViewsTest::TearDown();
  }

  // A request still in flight when the test ends (a loopback fake answers on its own thread, late
  // on a loaded machine) leaves coroutines waiting on frames; dropping the main thread's queue
  // then strands them, and the sanitizers report the stranded frames as leaks. So the frames run
  // on until no request has run for a few frames (bounded in real time).
  void SettleRequestsInFlight() {
    // The loop is created late in SetUp, so it can be null when the set up stopped early.
    if (!loop) return;
    // Real time is used here because the requests are answered on another thread, which the fake
    // clock does not drive.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int quiet = 0; quiet < 10 && std::chrono::steady_clock::now() < until;) {
      // Ten quiet frames in a row are needed, and one running request sets the count back to zero.
      // A single quiet frame could fall between one request and the follow-up it starts.
      quiet = engine::WebRequest::RunningCount() == 0 ? quiet + 1 : 0;
      loop->RunFrames(1, 1.0f / 60.0f, *clock);
      if (quiet == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Factories are registered instead of objects, so a test that constructs the UI a second time
  // gets new screens with no state from the first.
  void RegisterStandIns() {
    for (const char* screenId : {"Title", "Options", "MainMenuTutorial", "SceneIntro", "Store", "SceneStore",
                                 "ThemeSelect", "Dedoreziziza", "Goals"}) {
      // The string is captured by value, because the factory runs long after this loop has ended.
      const std::string scene = screenId;
      UiScreenRegistry::RegisterScreen(scene, [scene] { return std::make_unique<FakeScreen>(scene); });
    }
    UiScreenRegistry::RegisterScreen("Events", [] { return std::make_unique<FakeScreen>("Events"); });
    UiScreenRegistry::RegisterScreen("MainMenu", [] { return std::make_unique<FakeMainMenu>(); });
    UiScreenRegistry::RegisterScreen("GamePlay", [] { return std::make_unique<FakeGameplay>(); });
    UiScreenRegistry::RegisterPurchaser([] { return std::make_unique<FakePurchaser>(); });
    UiScreenRegistry::RegisterPurchasePopups([] { return std::make_unique<FakePurchasePopups>(); });
    UiScreenRegistry::RegisterPipHandler([] { return std::make_unique<FakePipHandler>(); });
    for (const char* name : kLoads) {
      const std::string n = name;
      UiScreenRegistry::RegisterLoad(n, [this, n]() -> engine::Task<> {
        Note("load " + n);
        // The name is compared when the load runs and not at registration, so a test can still
        // choose it after SetUp. The failure comes back as a faulted task and is not thrown.
        if (n == failingLoad) return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error(n + " broke")));
        return engine::Task<>::CompletedTask();
      });
    }
  }

  // Frames of `dt` until the task is done or `seconds` have passed.
  template <typename T>
  void RunUntil(const engine::Task<T>& task, double seconds = 5.0, float dt = 1.0f / 60.0f) {
    // With the defaults this is about 300 frames. Running out of time is no failure here, so the
    // caller has to check the task afterwards.
    for (int i = 0; i < static_cast<int>(seconds / dt) && !task.IsCompleted(); ++i) loop->RunFrames(1, dt, *clock);
    // One more frame lets work that waits for the finished task take its turn before the test
    // looks.
    loop->RunFrames(1, dt, *clock);
  }
  // The half rounds to the nearest frame. 0.1 seconds at 60 frames a second come out just under 6
  // in floating point, and cutting that off would give 5 frames.
  void Run(double seconds, float dt = 1.0f / 60.0f) { loop->RunFrames(static_cast<int>(seconds / dt + 0.5), dt, *clock); }

  // For failed assertions only: the stream after ASSERT_TRUE is evaluated when the check fails, so
  // a successful task does not get here. Rethrowing is how the message is read out of the stored
  // exception.
  static std::string ConstructionError(const engine::Task<>& building) {
    if (!building.IsCompleted()) return "still running";
    try {
      std::rethrow_exception(building.Exception());
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "unknown error";
    }
  }
  engine::Task<> Construct(UI::ProgressReporter reporter = nullptr) {
    ui = std::make_unique<UI>();
    auto building = ui->Construct(container->transform(), adHandler, std::move(reporter));
    // Stops after 120 frames, two seconds of game time, and returns the task even if it failed or
    // still runs, so a test can examine a failed construction.
    for (int i = 0; i < 120 && !building.IsCompleted(); ++i) loop->RunFrames(1, 1.0f / 60.0f, *clock);
    return building;
  }
  // Constructed, started and with a loaded player whose profile the test may change.
  void ConstructStartAndLoad() {
    auto building = Construct();
    // A failing assert returns from this helper only, and the calling test goes on without a
    // loaded player.
    ASSERT_TRUE(building.IsCompletedSuccessfully()) << ConstructionError(building);
    ui->Start();
    Run(0.1);
    auto loading = ui->LoadPlayer();
    RunUntil(loading);
    ASSERT_TRUE(loading.IsCompletedSuccessfully());
    // Construction and loading fill the journal with entries of their own. Tests that compare the
    // whole journal rely on it being empty here.
    Journal().clear();
  }
  // Refers to the live profile, so changes are seen by the UI at once. It needs a loaded player.
  PlayerProfileData& Profile() { return ui->player->Data(); }
  FakeGameplay& Gameplay() { return *dynamic_cast<FakeGameplay*>(ui->gameplay); }
  // A null reference counts as not shown. Only the object's own flag is read, not those of its
  // parents.
  bool Shown(const engine::Ref<engine::GameObject>& go) const { return go && go->activeSelf(); }
  // Matches whole entries, so "LoadLevel 7" does not find "LoadLevel 7 debug".
  bool Noted(const std::string& entry) const {
    return std::find(Journal().begin(), Journal().end(), entry) != Journal().end();
  }

  std::unique_ptr<engine::FrameLoop> loop;
  engine::GameObject* container = nullptr;
  std::shared_ptr<FakeAdHandler> adHandler;
  std::shared_ptr<RecordingAnalyticsSink> analytics;
  std::unique_ptr<UI> ui;
  // Takes one of the names in kLoads and has to be set before Construct runs the loads.
  std::string failingLoad;
};

}  // namespace root_test
