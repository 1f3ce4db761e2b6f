// Loading, refreshing and seeding the remote settings, and the service clock.
#include <exception>

#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/async/Delay.h"
#include "engine/log/Log.h"
#include "src/backend/endpoints/Api.h"
#include "src/backend/settings/DataLoaders.h"
#include "src/backend/settings/SkuDocumentWriter.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/backend/settings/SkuSettingsHelper.h"
#include "src/backend/settings/TheRealDorvekCypher.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/backend/transport/HashUtilities.h"
#include "src/backend/transport/InternetException.h"
#include "src/foundation/TXTimer.h"

namespace Quorbit {

namespace {

struct LoadState {
  std::unique_ptr<Tessaro::SkuSettingsHelper> helper;
  std::function<std::string(std::string_view)> lookup;
  std::optional<std::string> buildName;
};

LoadState& State() {
  static LoadState state;
  return state;
}

constexpr std::string_view kSeedAddress = "Data/Settings/SkuSettings.json";
constexpr int kRetryMilliseconds = 5000;

std::string Text(std::string_view key) {
  const auto& lookup = State().lookup;
  return lookup ? lookup(key) : std::string(key);
}

void Report(const std::function<void(const std::string&)>& callback, std::string_view key) {
  if (callback) callback(Text(key));
}

// The settings as shipped with the game, or null when none ship or they cannot be read.
std::shared_ptr<const Sku> ShippedSettings() {
  const auto shipped = engine::Assets::TryLoadText(kSeedAddress);
  if (!shipped) return nullptr;
  try {
    return SkuSettings::ParseDocument(*shipped);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("SkuSettings:: the shipped settings cannot be read: ") + e.what());
    return nullptr;
  }
}

}  // namespace

Tessaro::SkuSettingsHelper& SkuSettings::Helper() {
  auto& helper = State().helper;
  if (!helper) {
    // The body of the player service's CreateSkuSettingsHelper: this build's ids and secret.
    const auto& backend = Tessaro::BackendSettings::Current();
    Tessaro::TheRealDorvekCypher::SetOffsets(backend.scramblerAddend, backend.scramblerPeriod);
    helper = std::make_unique<Tessaro::SkuSettingsHelper>(backend.appID, backend.skuID, backend.skuSignature,
                                                          Tessaro::Environments::PRODUCTION, TimeSpan::Zero);
  }
  return *helper;
}

void SkuSettings::SetTextLookup(std::function<std::string(std::string_view)> lookup) { State().lookup = std::move(lookup); }

void SkuSettings::SetBuildName(std::string buildName) { State().buildName = std::move(buildName); }

TimeSpan SkuSettings::GetCacheLife() {
  const auto sku = Instance();
  return sku ? TimeSpan::FromSeconds(sku->settings.cacheLifeInSec) : TimeSpan::FromSeconds(5.0);
}

engine::Task<std::optional<std::string>> SkuSettings::Download(bool returnNullIfUnchanged) {
  const std::string build = State().buildName.value_or(engine::Application::version());
  const float minutes = static_cast<float>(GetCacheLife().TotalMinutes());
  return Helper().RetrieveByBuild(build, minutes, true, returnNullIfUnchanged);
}

bool SkuSettings::SeedStoredCopies() {
  const auto shipped = engine::Assets::TryLoadText(kSeedAddress);
  if (!shipped) {
    engine::Debug::LogWarning("SkuSettings:: no shipped settings to seed from");
    return false;
  }
  auto& helper = Helper();
  const std::string secret = Tessaro::BackendSettings::Current().skuSignature;
  Tessaro::LocalStorageBackedHttpDataLoader store("", engine::Application::persistentDataPath());
  const std::string fileName = Tessaro::SkuDocumentWriter::FileName(helper.AppID(), helper.SkuID(), "");
  const std::string redirect = Tessaro::SkuDocumentWriter::RedirectDocument(R"({"Default":{"branch":""}})", secret);
  // The shipped settings seeded last are remembered by their digest: settings shipped by a game
  // update differ from them and are newer than any copy stored before the update, so they replace
  // it. A download after that (a real entity tag) replaces the stored copy again and wins until
  // the next update.
  const std::string settingsKey = helper.SettingsKey(fileName);
  const std::string markerKey = settingsKey + ".shipped";
  const std::string digest = Tessaro::HashUtilities::HexMD5(*shipped);
  bool shippedIsNew = true;
  try {
    const auto marker = store.LoadStored(markerKey);
    shippedIsNew = !marker || !marker->Data || std::string(marker->Data->begin(), marker->Data->end()) != digest;
  } catch (const std::exception&) {
    // An unreadable marker counts as none.
  }
  const struct {
    std::string key;
    Tessaro::Bytes bytes;
    bool replace;
  } seeds[] = {
      {helper.RedirectKey(), Tessaro::Bytes(redirect.begin(), redirect.end()), false},
      {settingsKey, Tessaro::SkuDocumentWriter::SettingsDocument(*shipped, secret), shippedIsNew},
      {markerKey, Tessaro::Bytes(digest.begin(), digest.end()), shippedIsNew},
  };
  bool stored = true;
  for (const auto& seed : seeds) {
    try {
      if (seed.replace || !store.LoadStored(seed.key))
        store.Store(seed.key, Tessaro::DataAndEtag{seed.bytes, std::nullopt});
    } catch (const std::exception& e) {
      engine::Debug::LogWarning("SkuSettings:: seeding " + seed.key + " failed: " + e.what());
      stored = false;
    }
  }
  return stored;
}

engine::Task<> SkuSettings::Initialise(std::function<void(const std::string&)> loadingCallback) {
  const bool seeded = Instance() || SeedStoredCopies();
  while (!Instance()) {
    Report(loadingCallback, "Task SKU");
    std::shared_ptr<const Sku> sku;
    bool offline = false;
    std::exception_ptr failure;
    try {
      auto download = Download(false);  // named first: see Task.h
      const std::optional<std::string> text = co_await download;
      sku = ParseDocument(text.value_or("null"));
    } catch (const Tessaro::NetworkException&) {
      offline = true;
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      Report(loadingCallback, "Task failed");
      std::rethrow_exception(failure);
    }
    if (sku) {
      SetInstance(std::move(sku));
      break;
    }
    if (offline && !seeded) {
      // The shipped settings could not be stored (a data folder that cannot be written): no
      // download will ever find a copy, so they are used as they ship and the start goes on to
      // the title, which tells the player that progress cannot be saved.
      if (auto shipped = ShippedSettings()) {
        engine::Debug::LogWarning("SkuSettings:: no stored copy could be written; the shipped settings are used");
        SetInstance(std::move(shipped));
        break;
      }
    }
    if (offline) {
      Report(loadingCallback, "Internet Connection Required Message");
    } else {
      // A null document: nothing to install; wait as after a network failure rather than spin.
      engine::Debug::LogWarning("SkuSettings:: the settings document is null; trying again");
    }
    auto pause = engine::Delay(kRetryMilliseconds);  // named first: see Task.h
    co_await pause;
  }
}

engine::Task<DateTime> SkuSettings::GetVantuTime() {
  const auto& backend = Tessaro::BackendSettings::Current();
  // The anonymous analytics id: a fixed prefix and this device's id.
  auto api = std::make_unique<Tessaro::Api>("no_vantu" + engine::Application::deviceUniqueIdentifier(), backend.appID, backend.skuID,
                                            backend.skuSignature, Tessaro::Environments::PRODUCTION);
  auto call = api->Utils_GetTime->Call();  // named first: see Task.h
  const std::int64_t ms = co_await call;
  co_return DateTime::UnixEpoch.AddMilliseconds(static_cast<double>(ms));
}

engine::Task<> SkuSettings::Refresh() {
  try {
    auto serverTime = GetVantuTime();
    auto refresh = TXTimer::RefreshServerDateTime(serverTime);  // named first: see Task.h
    co_await refresh;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("SkuSettings:: time refresh failed: ") + e.what());
  }
  try {
    auto download = Download(true);  // named first: see Task.h
    const std::optional<std::string> text = co_await download;
    if (!text || text->empty()) co_return;
    auto sku = ParseDocument(*text);
    if (sku) SetInstance(std::move(sku));  // a null document keeps the settings
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("SkuSettings:: refresh failed, keeping the settings: ") + e.what());
  }
}

void SkuSettings::ResetForTests() {
  SetInstance(nullptr);
  State() = LoadState{};
}

}  // namespace Quorbit
