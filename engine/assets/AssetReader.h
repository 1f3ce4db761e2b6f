#pragma once
// How the asset store turns a catalogue entry into an object of type T.
//
// Every loadable type has an AssetReader<T> specialisation, declared beside the type (Sprite.h,
// AudioClip.h, ...), so naming a type without a reader fails to compile rather than loading the
// wrong way. Data assets (JSON files with "$type") derive from ScriptableObject and share one
// reader: the "$type" registry (DataAssets.h).
//
// A reader throws (any std::exception) for a file it cannot use; the store turns that into a
// failed operation whose error names the key and the file.
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// What a reader gets: the entry, its file, and the key it was asked by.
struct AssetSource {
  std::string key;
  AssetEntry entry;
  std::filesystem::path file;
  // The whole file; throws AssetLoadException naming the key and file.
  std::string ReadText() const;
};

// The base of data assets: plain records read from JSON by the "$type" registry.
class ScriptableObject : public Object {
 public:
  using Object::Object;
};

template <typename T>
struct AssetReader;  // no reader: a compile error at the load

namespace detail {
std::shared_ptr<Object> ReadDataAsset(const AssetSource& source);
}  // namespace detail

// Read is defined in the class: clang 14 rejects an out-of-line member of a constrained
// partial specialisation.
template <typename T>
  requires std::is_base_of_v<ScriptableObject, T>
struct AssetReader<T> {
  static constexpr const char* kKind = "DataAsset";
  static bool Accepts(AssetType t) { return t == AssetType::TextAsset || t == AssetType::Json; }
  static std::shared_ptr<Object> Read(const AssetSource& source) { return detail::ReadDataAsset(source); }
};

template <>
struct AssetReader<TextAsset> {
  static constexpr const char* kKind = "TextAsset";
  static bool Accepts(AssetType) { return true; }  // any file reads as text
  static std::shared_ptr<Object> Read(const AssetSource& source);
};

// Object templates (prefab files): the detached root, owned by the store.
template <>
struct AssetReader<GameObject> {
  static constexpr const char* kKind = "Prefab";
  static bool Accepts(AssetType t) { return t == AssetType::Prefab; }
  static std::shared_ptr<Object> Read(const AssetSource& source);
};

namespace detail {

struct ReaderInfo {
  std::shared_ptr<Object> (*read)(const AssetSource&);
  bool (*accepts)(AssetType);
  const char* kind;
};

// One ReaderInfo per type, shared by every translation unit; its address keys the store's loads.
// Every data asset type shares one: a file is read once whichever type asks for it.
template <typename T>
const ReaderInfo& ReaderInfoFor() {
  if constexpr (std::is_base_of_v<ScriptableObject, T> && !std::is_same_v<T, ScriptableObject>) {
    return ReaderInfoFor<ScriptableObject>();
  } else {
    static const ReaderInfo info{&AssetReader<T>::Read, &AssetReader<T>::Accepts, AssetReader<T>::kKind};
    return info;
  }
}

}  // namespace detail

}  // namespace engine
