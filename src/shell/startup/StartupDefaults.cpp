// The real calls behind the start-up sequence's steps.
#include <cstdint>
#include <memory>
#include <string_view>
#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "src/assets/BundleLoader.h"
#include "src/assets/DataFileError.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/backend/transport/HttpRequestFactory.h"
#include "src/localization/LocalizationManager.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/services/analytics/TXAnalytics.h"
#include "src/shell/root/UI.h"
#include "src/shell/startup/ApplicationInitScreen.h"
#include "src/shell/startup/BuildNumber.h"
#include "src/shell/startup/Main.h"
#include "src/shell/startup/TXSplashScreen.h"

namespace Quorbit {

namespace {

// Adapter that lets the start-up sequence drive the real view tree through IStartupRoot. It owns
// its UI from construction on and adds no state or checks of its own, so the order of calls is up
// to the caller.
class UiRoot final : public IStartupRoot {
 public:
  engine::Task<> Construct(engine::Transform* container, std::shared_ptr<GoogleMobileAdsHandler> handler,
                           Reporter reporter) override {
    return ui_->Construct(container, std::move(handler), std::move(reporter));
  }
  void Start() override { ui_->Start(); }
  void Update(float deltaTime) override { ui_->Update(deltaTime); }
  void LateUpdate() override { ui_->LateUpdate(); }
  void SimulationUpdate(float deltaTime) override { ui_->SimulationUpdate(deltaTime); }
  void ApplicationFocus(bool hasFocus) override { ui_->ApplicationFocus(hasFocus); }

 private:
  std::unique_ptr<UI> ui_ = std::make_unique<UI>();
};

// Kept for the whole run: the manager is the game's one localization asset.
engine::AsyncOperationHandle<LocalizationManager>& LocalizationAsset() {
  static engine::AsyncOperationHandle<LocalizationManager> asset;
  return asset;
}

// Loads the localization asset unless a manager already exists, then its tables, and checks that
// the English one is usable. The address is taken by value because the coroutine still needs it
// after its suspensions, for the error messages. Failures leave as exceptions: runtime_error when
// no manager appears, DataFileError when the English table is missing or incomplete.
engine::Task<> LoadLocalization(std::string address) {
  LocalizationManager* manager = LocalizationManager::Instance();
  if (!manager) {
    auto& asset = LocalizationAsset();
    // Stored in the static handle instead of a local one, so the asset is still held after this
    // coroutine ends and ResetForTests can release it.
    asset = engine::AssetStore::LoadAssetAsync<LocalizationManager>(address);
    auto loading = asset.Task();  // named first: see Task.h
    co_await loading;
    // Asked for again because the pointer read above was null; the check below catches a load that
    // produced no manager.
    manager = LocalizationManager::Instance();
  }
  if (!manager) throw std::runtime_error("Main: no localization asset at \"" + address + "\"");
  manager->Initialise(false);
  auto loadingTables = manager->LoadAsync(Language::Unknown);  // named first: see Task.h
  co_await loadingTables;
  // Every language falls back to English: a table that lacks even the start's own texts would
  // leave every screen showing its keys.
  const auto& english = manager->defaultTable();
  // Starts false when there is no table at all, and the && in the loop then keeps the empty
  // optional from being dereferenced. One missing key is enough to fail: with "Task UI" and "Task
  // failed" present but "Retry" absent, the last pass turns it false.
  bool readable = english.has_value();
  for (const char* key : {"Task UI", "Task failed", "Retry"})
    readable = readable && english->find(key) != english->end();
  if (!readable) {
    // Picks the file to blame: the English table when the asset names a location for it, otherwise
    // the asset itself.
    LanguageResource resource;
    if (manager->TryGetLanguageResource(Language::English, resource) && !resource.locsLocation.empty())
      throw DataFileError::ForAddress(resource.locsLocation, "the English table lacks the start's texts");
    throw DataFileError::ForAddress(address, "the localization asset names no English table");
  }
}

// The manager is looked up on each call, so a text requested before localization is loaded comes
// back as its key and later requests are translated.
std::string LocalizedText(std::string_view key) {
  const LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->GetText(std::string(key)) : std::string(key);
}

// The remote settings, their loading texts localized; the shipped settings seed the stored
// copies, so a first start without a network still gets settings.
engine::Task<> SkuInitialise(std::function<void(std::string)> loadingCallback) {
  // Set before Initialise runs, so that even the first loading text it reports can be localized.
  SkuSettings::SetTextLookup(LocalizedText);
  auto loading = SkuSettings::Initialise([loadingCallback](const std::string& text) {  // named first: see Task.h
    if (loadingCallback) loadingCallback(text);
  });
  co_await loading;
}

// LoadBundles passes states across by number, so both enums must keep the same order and values.
// The build stops unless the loader's Done is 5 and its FailedWaitingForRetry is 4, as they are
// here.
static_assert(static_cast<int>(StartupBundleState::Done) == static_cast<int>(BundleLoader::State::Done) &&
              static_cast<int>(StartupBundleState::FailedWaitingForRetry) ==
                  static_cast<int>(BundleLoader::State::FailedWaitingForRetry));

// Not a coroutine itself: it adapts the state callback and hands back the loader's own task, whose
// result is the sequence's result.
engine::Task<std::int64_t> LoadBundles(StartupHooks::StateChanged stateChanged, StartupHooks::ConfirmDownload confirm,
                                       StartupHooks::Progress progress) {
  BundleLoader::StateChanged forward;
  // An empty callback stays empty for the loader. Wrapping it regardless would give a function
  // that looks set but throws bad_function_call when invoked. A set one gets the state with its
  // number unchanged, so Downloading arrives as 3.
  if (stateChanged) {
    forward = [stateChanged](BundleLoader::State state) {
      stateChanged(static_cast<StartupBundleState>(static_cast<int>(state)));
    };
  }
  return BundleLoader::LoadBundlesAsync(std::move(forward), std::move(confirm), std::move(progress));
}

}  // namespace

// Releases the asset and then replaces the static handle with an empty one, so nothing refers to
// the released asset through it.
void Main::ResetForTests() {
  auto& asset = LocalizationAsset();
  asset.Release();
  asset = {};
}

StartupHooks Main::DefaultHooks() {
  StartupHooks h;
  h.initialiseResources = [] { return ResourceLoader::InitialiseAsync(); };
  h.setUserAgent = [](std::string agent) { Tessaro::Config::USER_AGENT = std::move(agent); };
  h.buildId = [] { return BuildNumber::GetBuildID(); };
  h.initialiseAnalytics = [](bool staging, std::string id) {
    // The singleton asset is loaded first; without it analytics does nothing and the game runs on.
    if (!TXAnalytics::Instance()) TXAnalytics::LoadShipped();
    TXAnalytics::Initialise(staging, std::move(id));
  };
  h.loadLocalizationAsset = [](std::string address) { return LoadLocalization(std::move(address)); };
  h.runSplash = [](std::function<void()> onLoaded) { return TXSplashScreen::Run(std::move(onLoaded)); };
  h.getText = [](const std::string& key) {
    const LocalizationManager* manager = LocalizationManager::Instance();
    return manager ? manager->GetText(key) : key;
  };
  h.makeLoadingScreen = [] { return std::make_shared<ApplicationInitScreen>(); };
  h.makeAdHandler = [] { return std::make_shared<GoogleMobileAdsHandler>(); };
  h.skuInitialise = SkuInitialise;
  h.loadBundles = LoadBundles;
  // Each call builds a new UiRoot with a UI of its own; the caller becomes the sole owner.
  h.makeRoot = [] { return std::unique_ptr<IStartupRoot>(std::make_unique<UiRoot>()); };
  h.skuRefresh = [] { return SkuSettings::Refresh(); };
  return h;
}

}  // namespace Quorbit
