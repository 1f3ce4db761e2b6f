/*
 * LoadBundlesAsync runs the other steps in order: list, clean-up, size, confirmation, connection,
 * download, mount. The state they share is a static LoaderState: the shipped list, which the
 * download is checked against, and the fresh-install answer. That answer has to be taken before a
 * clean-up or download changes the cache, which is why the public steps that touch the cache begin
 * with FirstUse. Failures travel as exceptions out of the single steps, and the two loops in
 * LoadBundlesAsync turn them into a pause and another try.
 */
#include "src/assets/BundleLoader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/async/Delay.h"
#include "engine/log/Log.h"
#include "src/assets/ResourceLoader.h"
#include "src/assets/bundles/AddressableBundles.h"
#include "src/assets/bundles/BundleCache.h"

namespace Quorbit {

namespace {

struct LoaderState {
  // Empty until first asked. Once set it stays for the run, so bundles downloaded later do not
  // turn a fresh install into an old one.
  std::optional<bool> wasFreshInstall;
  BundleInfoMap shipped;
};

LoaderState& Loader() {
  static LoaderState s;
  return s;
}

std::vector<std::string> CachedEntries() {
  std::vector<std::string> out;
  for (const auto& folder : BundleCache::CacheFolders()) {
    std::vector<std::string> entries;
    std::error_code ec;
    // The error code keeps an unreadable folder from throwing: the loop ends and the entries found
    // so far count.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      entries.push_back(it->path().string());
    // Directory iteration has no defined order, so each folder's entries are sorted to make the
    // result repeatable.
    std::sort(entries.begin(), entries.end());
    out.insert(out.end(), entries.begin(), entries.end());
  }
  return out;
}

// In asset-database mode the answer is false whatever the disk holds, so WasFreshInstall is true
// there.
bool AnyCached() { return !ResourceLoader::IsInAssetDBMode() && !CachedEntries().empty(); }

// Set the first time the class is used in a run, before any clean-up of that run.
void FirstUse() {
  auto& s = Loader();
  if (!s.wasFreshInstall) s.wasFreshInstall = !AnyCached();
}

}  // namespace

bool BundleLoader::WasFreshInstall() {
  FirstUse();
  return *Loader().wasFreshInstall;
}

bool BundleLoader::HasBundlesCached() {
  FirstUse();
  return AnyCached();
}

std::vector<std::string> BundleLoader::CachedBundles() {
  FirstUse();
  return CachedEntries();
}

engine::Task<BundleInfoMap> BundleLoader::GetBundleInfosAsync(std::string path) {
  FirstUse();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read the bundle list \"" + path + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  // This catches a read that breaks off midway. An empty file passes here and fails in the parser
  // instead.
  if (in.bad()) throw std::runtime_error("Cannot read the bundle list \"" + path + "\"");
  const nlohmann::json doc = nlohmann::json::parse(text.str());  // the parser's failure ends the task
  if (!doc.is_object()) throw std::runtime_error("The bundle list \"" + path + "\" is not a JSON object");
  BundleInfoMap out;
  for (const auto& [name, value] : doc.items()) {
    auto hash = value.is_object() ? value.find("hash") : value.end();
    auto size = value.is_object() ? value.find("size") : value.end();
    // The order of the tests matters: an iterator is dereferenced only after it is known not to be
    // the end. One bad entry fails the whole list, so no partial list can reach the clean-up,
    // which would then delete bundles still in use.
    if (!value.is_object() || hash == value.end() || !hash->is_string() || size == value.end() ||
        !size->is_number_integer())
      throw std::runtime_error("The bundle list \"" + path + "\": \"" + name + "\" needs a text \"hash\" and an integer \"size\"");
    out[name] = BundleInfo{hash->get<std::string>(), size->get<std::int64_t>()};
  }
  co_return out;
}

engine::Task<> BundleLoader::ClearBundleCacheAsync(BundleInfoMap infos) {
  FirstUse();
  // Only the hashes count: a version moved to another bundle name stays.
  std::set<std::string> current;
  for (const auto& [name, info] : infos) current.insert(info.hash);
  for (const std::string& entry : CachedEntries()) {
    // The last part of the cache path is the bundle name: an entry "cache/ui" gives "ui".
    const std::string name = std::filesystem::path(entry).filename().string();
    if (name.empty()) continue;
    // With hash "a1" in the list and versions "a1" and "b2" cached, only "b2" is cleared. An empty
    // list leaves nothing to match, so all versions found are cleared.
    for (const std::string& version : BundleCache::CachedVersions(name))
      if (!current.count(version)) BundleCache::ClearCachedVersion(name, version);
  }
  auto frame = engine::Yield();  // named first: see Task.h
  co_await frame;
}

engine::Task<std::int64_t> BundleLoader::GetDownloadSizeAsync(std::vector<std::string> keys, BundleInfoMap) {
  FirstUse();
  co_return AddressableBundles::GetDownloadSize(keys);
}

engine::Task<> BundleLoader::WaitUntilUserIsOnlineAsync() {
  FirstUse();
  while (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    auto pause = WaitForSecondsAsync(1.0f);  // named first: see Task.h
    co_await pause;
  }
}

engine::Task<> BundleLoader::DownloadDependenciesAsync(std::vector<std::string> keys, Progress updateProgress) {
  FirstUse();
  if (updateProgress) updateProgress(0.0f);
  const auto download = AddressableBundles::DownloadDependencies(keys, Loader().shipped);
  for (;;) {
    // Tested before progress is reported, so the last fraction reported may be below 1, and a
    // download that is done at once reports only the 0.
    if (download->isDone()) {
      if (download->succeeded()) co_return;
      throw std::runtime_error(download->error());
    }
    if (updateProgress) updateProgress(download->percentComplete());
    auto frame = engine::Yield();  // named first: see Task.h
    co_await frame;
  }
}

engine::Task<> BundleLoader::WaitForSecondsAsync(float seconds) {
  // 1.5 seconds becomes 1500 ms, while 0.0005 seconds is cut to 0 ms.
  auto pause = engine::Delay(static_cast<int>(seconds * 1000.0f));  // named first: see Task.h
  co_await pause;
}

engine::Task<std::int64_t> BundleLoader::LoadBundlesAsync(StateChanged stateChanged,
                                                         ConfirmDownload confirmDownloadAsync,
                                                         Progress updateProgress) {
  FirstUse();
  std::int64_t missing = 0;
  // Read before it is overridden; the normal end and the outer catch both put this value back.
  const int sleepTimeout = engine::Screen::sleepTimeout();
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  // Capturing by reference holds across the waits, because the parameter lives in the coroutine's
  // frame until the task is finished.
  auto announce = [&stateChanged](State s) {
    if (stateChanged) stateChanged(s);
  };
  try {
    announce(State::Initialising);
    const std::vector<std::string> keys = AddressableBundles::Initialise();
    if (!ResourceLoader::IsInAssetDBMode()) {
      for (;;) {
        // C++ allows no co_await inside a catch block, so the failure is carried out of it and the
        // pause happens below.
        std::exception_ptr failure;
        try {
          auto reading = GetBundleInfosAsync(AddressableBundles::RuntimePath() + kBundleInfosFile);  // named first
          BundleInfoMap infos = co_await reading;
          auto clearing = ClearBundleCacheAsync(infos);  // named first: see Task.h
          co_await clearing;
          auto sizing = GetDownloadSizeAsync(keys, infos);  // named first: see Task.h
          missing = co_await sizing;
          // Done last, so an attempt that fails leaves the earlier list in place, and so the steps
          // above get their copies before infos is moved from.
          Loader().shipped = std::move(infos);
        } catch (...) {
          failure = std::current_exception();
        }
        if (!failure) break;
        engine::Debug::LogException(failure);
        announce(State::FailedWaitingForRetry);
        auto pause = WaitForSecondsAsync(5.0f);  // named first: see Task.h
        co_await pause;
      }
      // With nothing missing, the confirmation, connection and download states are skipped and the
      // cached bundles are mounted straight away.
      if (missing > 0) {
        announce(State::WaitingForConfirmation);
        if (confirmDownloadAsync) {
          // This await stands outside the retry loops: an exception from the confirmation goes to
          // the outer catch and ends the whole sequence.
          auto confirming = confirmDownloadAsync(missing);  // named first: see Task.h
          co_await confirming;
        }
        announce(State::WaitingForConnection);
        auto online = WaitUntilUserIsOnlineAsync();  // named first: see Task.h
        co_await online;
        for (;;) {
          announce(State::Downloading);
          // A flag again moves the pause out of the catch block. A retry repeats only the
          // download; the player is not asked a second time.
          bool failed = false;
          try {
            auto downloading = DownloadDependenciesAsync(keys, updateProgress);  // named first: see Task.h
            co_await downloading;
          } catch (const std::exception& e) {
            failed = true;
            engine::Debug::LogWarning(std::string("Bundle download failed, retrying in 5 s: ") + e.what());
          }
          if (!failed) break;
          announce(State::FailedWaitingForRetry);
          auto pause = WaitForSecondsAsync(5.0f);  // named first: see Task.h
          co_await pause;
        }
      }
      // Reached only once the download has succeeded or nothing was missing, so mounting follows a
      // complete set.
      AddressableBundles::MountCachedBundles();
    }
    announce(State::Done);
  } catch (...) {
    engine::Screen::SetSleepTimeout(sleepTimeout);
    throw;
  }
  engine::Screen::SetSleepTimeout(sleepTimeout);
  // The size measured before the download, not what remains afterwards.
  co_return missing;
}

void BundleLoader::SetShippedList(BundleInfoMap infos) { Loader().shipped = std::move(infos); }

void BundleLoader::ResetForTests() {
  // This also forgets the fresh-install answer, so the next use looks at the cache again.
  Loader() = LoaderState{};
  AddressableBundles::ResetForTests();
}

}  // namespace Quorbit
