#pragma once
// Built-in resources: the catalogue's files under a folder named "Resources" (any letter case,
// at any depth), loaded by the path after the last such folder without the file's extensions:
// "Fonts/Arabic/Body" is Resources/Fonts/Arabic/Body.asset, and a material's
// "Resources/Fonts/Arabic/Body Material.mat.json" is "Fonts/Arabic/Body Material". Where several
// files share a path, the first one in catalogue order that T can be read from is taken.
//
// LoadAsync reads through the asset store's reader for T and completes at a later main-thread
// pump (the next frame), never inside the call. A path without a file gives a done request
// without an asset; a file its reader refuses is logged and gives none too. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/log/Log.h"

namespace engine {

template <typename T>
class ResourceRequest {
 public:
  bool isDone() const { return done_; }
  const std::shared_ptr<T>& asset() const { return asset_; }

 private:
  friend class Resources;
  bool done_ = false;
  std::shared_ptr<T> asset_;
};

class Resources {
 public:
  template <typename T>
  static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest<T>>();
    std::string address = FindAddress(path, detail::ReaderInfoFor<T>().accepts);
    MainThread::Post([request, address = std::move(address)] {
      request->asset_ = address.empty() ? nullptr : LoadOrLog<T>(address);
      request->done_ = true;
    });
    return request;
  }
  // At once; none when there is no such file or it cannot be read.
  template <typename T>
  static std::shared_ptr<T> Load(std::string_view path) {
    const std::string address = FindAddress(path, detail::ReaderInfoFor<T>().accepts);
    return address.empty() ? nullptr : LoadOrLog<T>(address);
  }

  // The resource path of a catalogue path ("Resources/Loc/English.csv" -> "Loc/English"), or
  // empty when it lies in no Resources folder.
  static std::string ResourcePathOf(std::string_view dataPath);
  // The address of the first entry at the resource path whose type `accepts` takes; empty for none.
  static std::string FindAddress(std::string_view path, bool (*accepts)(AssetType));

 private:
  template <typename T>
  static std::shared_ptr<T> LoadOrLog(const std::string& address) {
    try {
      return AssetStore::LoadNow<T>(address);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Resources: ") + e.what());
      return nullptr;
    }
  }
};

}  // namespace engine
