#pragma once
// The catalogue of loadable content: every asset under the data folder, by address.
//
// catalog.json, at the top of the data folder:
//   { "entries": [ { "address": "Scenes/Sample", "path": "Scenes/Sample.scene.json",
//                    "guid": "<32 hex digits>", "type": "Scene", "labels": ["Scenes"] } ] }
// "path" is relative to the data folder, '/'-separated, and may not leave it: absolute paths
// and "." or ".." segments are rejected when the catalogue is loaded. "guid" is derived from the
// path when absent, "type" from the file name, "labels" default to none.
//
// Lookups are exact: a key is never turned into a file path. A key is an address or, like an
// asset reference, the asset's GUID.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class AssetType {
  TextAsset,
  Json,
  Scene,
  Prefab,
  Sprite,
  SpriteAtlas,
  Texture,
  AudioClip,
  Font,
  AnimatorController,
  AnimationClip,
  Material,
  Video,
};

const char* AssetTypeName(AssetType t);
std::optional<AssetType> ParseAssetType(std::string_view name);

struct AssetEntry {
  std::string address;
  std::string path;  // relative to the data folder
  std::string guid;  // 32 lower-case hex digits
  AssetType type = AssetType::TextAsset;
  std::vector<std::string> labels;
  // The folder `path` is relative to when it is not the data folder: the unpacked version of a
  // downloaded content bundle.
  std::filesystem::path root{};
};

// A catalogue that cannot be used: bad JSON, a bad entry, a duplicate address or GUID.
class AssetCatalogException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AssetCatalog {
 public:
  static constexpr std::string_view kFileName = "catalog.json";

  AssetCatalog() = default;
  explicit AssetCatalog(std::filesystem::path dataRoot) : dataRoot_(std::move(dataRoot)) {}

  // Reads a catalogue file; its folder is the data root. Throws AssetCatalogException.
  static AssetCatalog Load(const std::filesystem::path& catalogFile);
  // The same from text; `source` names it in error messages.
  static AssetCatalog Parse(std::string_view json, std::filesystem::path dataRoot, std::string_view source);
  // The catalogue of a data folder: the entries of its catalog.json when there is one, plus
  // every other file under the folder (hidden files excepted) with its relative path as the
  // address (Scenes/Title.scene.json), a GUID derived from the path, the type guessed from the
  // name and no labels. A generated address that is already taken is skipped with a warning. Throws AssetCatalogException for a bad catalog.json.
  static AssetCatalog Build(const std::filesystem::path& dataRoot);

  // Adds one entry after checking it; throws AssetCatalogException. An empty GUID is derived.
  void Add(AssetEntry entry);

  // Exact lookups (GUIDs ignore the case of their hex digits); the pointers stay valid until
  // the next Add.
  const AssetEntry* Find(std::string_view address) const;
  const AssetEntry* FindByGuid(std::string_view guid) const;
  // An address first, then a GUID.
  const AssetEntry* Resolve(std::string_view key) const;
  // Every entry with the label, in catalogue order.
  std::vector<const AssetEntry*> ListByLabel(std::string_view label) const;

  const std::vector<AssetEntry>& entries() const { return entries_; }
  const std::filesystem::path& dataRoot() const { return dataRoot_; }
  std::filesystem::path FullPath(const AssetEntry& e) const { return (e.root.empty() ? dataRoot_ : e.root) / e.path; }

  // A relative path that stays inside its root: not empty, not absolute, '/'-separated
  // segments that are neither empty, "." nor "..", no backslash, colon or NUL.
  static bool IsSafeRelativePath(std::string_view path);
  static std::string AddressFor(std::string_view relativePath);
  static std::string GuidFor(std::string_view relativePath);
  static AssetType TypeFor(std::string_view relativePath);

 private:
  std::filesystem::path dataRoot_;
  std::vector<AssetEntry> entries_;
  std::unordered_map<std::string, std::size_t> byAddress_;
  std::unordered_map<std::string, std::size_t> byGuid_;
  std::unordered_map<std::string, std::size_t> byPath_;
};

}  // namespace engine
