#pragma once
// Makes sure every content bundle the game needs is on the device before the view tree is built:
// reads the shipped bundle list, removes cached versions it no longer names, asks how many bytes
// are missing and, if any are, asks the player, waits for a connection and downloads them,
// retrying failures every 5 seconds without limit. Progress is reported through the state and
// progress callbacks. Static, main thread only.
//
// A download is kept only when its size and hash match the shipped list (see
// AddressableBundles); download failures are logged as warnings. The screen's sleep timeout is
// restored however the sequence ends.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "src/assets/bundles/BundleInfo.h"

namespace Quorbit {

class BundleLoader {
 public:
  enum class State { Initialising = 0, WaitingForConfirmation = 1, WaitingForConnection = 2, Downloading = 3,
                     FailedWaitingForRetry = 4, Done = 5 };
  using StateChanged = std::function<void(State)>;
  using ConfirmDownload = std::function<engine::Task<>(std::int64_t bytes)>;
  using Progress = std::function<void(float)>;

  static constexpr const char* kBundleInfosFile = "/bundle_infos.json";

  // The whole sequence; the bytes that had to be downloaded (0 when nothing was missing). Any
  // callback may be empty.
  static engine::Task<std::int64_t> LoadBundlesAsync(StateChanged stateChanged, ConfirmDownload confirmDownloadAsync,
                                                     Progress updateProgress);
  // Whether no bundle was cached when the class was first used in this run.
  static bool WasFreshInstall();
  static bool HasBundlesCached();
  // Every cache folder's entries (paths), in folder order.
  static std::vector<std::string> CachedBundles();
  // The shipped list at the path; fails with the read's or the parser's failure.
  static engine::Task<BundleInfoMap> GetBundleInfosAsync(std::string path);
  // Clears every cached version whose hash no entry of the list has (under any name), then
  // waits a frame.
  static engine::Task<> ClearBundleCacheAsync(BundleInfoMap infos);
  static engine::Task<std::int64_t> GetDownloadSizeAsync(std::vector<std::string> keys, BundleInfoMap infos);
  // Tests reachability at once, then every second while there is none.
  static engine::Task<> WaitUntilUserIsOnlineAsync();
  // Reports 0, then the download's fraction once a frame until it is done; fails when it failed.
  // Checks against the list last read by LoadBundlesAsync (or SetShippedList).
  static engine::Task<> DownloadDependenciesAsync(std::vector<std::string> keys, Progress updateProgress);
  // A real-time delay of the seconds, truncated to whole milliseconds.
  static engine::Task<> WaitForSecondsAsync(float seconds);

  static void SetShippedList(BundleInfoMap infos);
  static void ResetForTests();
};

}  // namespace Quorbit
