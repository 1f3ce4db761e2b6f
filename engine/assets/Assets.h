#pragma once
// Loading of text and data assets by address through the asset catalogue.
//
// Loads read the file synchronously and hand back a finished task, so awaiting one continues
// inline. A key is looked up exactly in the catalogue (an address, or an asset GUID), never
// joined onto a path. A key the catalogue does not know fails with AssetNotFoundException
// ("Asset not found: \"<key>\""); a file that cannot be read, or JSON that does not parse,
// fails with AssetLoadException naming the file.
//
// Loaded texts are cached by address until Release. Until Initialise or SetCatalog, the first
// use builds the catalogue of $QUORBIT_DATA, else of the data folder found from the running
// program (DataFolderBesideExecutable; AssetCatalog::Build).
//
// JSON results are nlohmann::json; include engine/assets/JsonAssets.h to use them.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/async/Task.h"

namespace engine {

class AssetNotFoundException : public std::runtime_error {
 public:
  explicit AssetNotFoundException(std::string_view key);
  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

class AssetLoadException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Assets {
 public:
  // Builds the catalogue of a data folder and uses it; throws AssetCatalogException.
  static void Initialise(const std::filesystem::path& dataRoot);
  // Uses a catalogue (tests); drops the cache. nullptr goes back to the default on next use.
  static void SetCatalog(std::shared_ptr<const AssetCatalog> catalog);
  static std::shared_ptr<const AssetCatalog> Catalog();

  static Task<std::string> LoadTextAsync(std::string_view key);
  static Task<std::shared_ptr<TextAsset>> LoadTextAssetAsync(std::string_view key);
  static Task<nlohmann::json> LoadJsonAsync(std::string_view key);

  // The text, or nothing when the key is unknown or the file unreadable (the latter is logged).
  static std::optional<std::string> TryLoadText(std::string_view key);
  // Throwing forms of the loads above.
  static std::shared_ptr<TextAsset> LoadTextAsset(std::string_view key);
  static nlohmann::json LoadJson(std::string_view key);

  // Drops a cached text (by address or GUID); assets already handed out stay valid.
  static void Release(std::string_view key);
  static void ReleaseAll();
  static bool IsLoaded(std::string_view key);
  static std::size_t LoadedCount();
};

}  // namespace engine
