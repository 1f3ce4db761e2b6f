#pragma once
// The content-bundle side of the asset system: which catalogue keys live in which bundle, where
// bundles are fetched from, how many bytes of a set of keys are still missing, and the download
// of what they depend on.
//
// Data/Settings/Bundles.json (under the data folder; a missing or empty file: no bundles):
//   { "remoteRoot": "https://cdn.example/bundles",
//     "bundles": { "<name>": { "hash": "<32 hex>", "size": 1234, "keys": ["Levels/A", ...] } } }
// A bundle version is fetched from <remoteRoot>/<name>/<hash>.tar. The remote root must be https
// (plain http only for a loopback host); a malformed file is logged naming it and gives no
// remote and no bundles.
//
// A download is kept only when the file's size and hash match the shipped list's entry for the
// bundle (bundle_infos.json); it is then unpacked into its version folder of the BundleCache.
// Anything else fails that bundle, naming it, and nothing is kept. Cached versions are added to
// the asset catalogue by MountCachedBundles. Main thread only.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "src/assets/bundles/BundleInfo.h"

namespace engine {
class WebRequest;
}

namespace Quorbit {

struct BundleDefinition {
  std::string name;
  std::string hash;
  std::int64_t size = 0;
  std::vector<std::string> keys;
};

struct BundleCatalogue {
  static constexpr std::string_view kAddress = "Data/Settings/Bundles.json";
  std::string remoteRoot;
  std::vector<BundleDefinition> bundles;
  // Throws std::runtime_error naming `source` for text that is not such a document; blank text
  // is an empty catalogue.
  static BundleCatalogue Parse(std::string_view json, std::string_view source);
  // https, or http to 127.0.0.1, ::1 or localhost.
  static bool IsAllowedRemote(std::string_view url);
};

// The download of the missing bundles of a set of keys, all at once.
class BundleDownload {
 public:
  bool isDone() const;
  bool succeeded() const { return isDone() && error_.empty(); }
  // The first failure's text; empty while none.
  const std::string& error() const { return error_; }
  // 0 to 1 of the bytes to fetch; 1 when there was nothing to fetch.
  float percentComplete() const;

 private:
  friend class AddressableBundles;
  struct Item {
    BundleDefinition bundle;
    BundleInfo expected;
    std::shared_ptr<engine::WebRequest> request;
    bool finished = false;
  };
  void Fail(std::string error);
  void Finish(Item& item);

  std::vector<Item> items_;
  std::string error_;
};

class AddressableBundles {
 public:
  // Reads the bundle catalogue of the data folder and returns every key of the catalogue: the
  // data folder's addresses, then the bundles' keys not among them.
  static std::vector<std::string> Initialise();
  // The folder that ships inside the game (the data folder).
  static std::string RuntimePath();
  static const BundleCatalogue& Catalogue();
  // Uses this catalogue (tests).
  static void SetCatalogue(BundleCatalogue catalogue);

  // The catalogue sizes of the bundles holding any of the keys whose version is not cached.
  static std::int64_t GetDownloadSize(const std::vector<std::string>& keys);
  // Starts fetching every bundle holding any of the keys whose version is not cached, checked
  // against `shipped`.
  static std::shared_ptr<BundleDownload> DownloadDependencies(const std::vector<std::string>& keys,
                                                              const BundleInfoMap& shipped);

  // Adds the files of every catalogue bundle whose version is cached to the asset catalogue,
  // addressed by their paths inside the bundle, so they load like shipped content. An address
  // the catalogue already has keeps its file (the bundle's is skipped with a warning). Returns
  // how many files were added.
  static std::size_t MountCachedBundles();

  static void ResetForTests();

 private:
  static std::vector<const BundleDefinition*> MissingBundles(const std::vector<std::string>& keys);
};

}  // namespace Quorbit
