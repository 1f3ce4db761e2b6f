#pragma once
// Handles through which the localization code loads table files, font assets and font
// materials, from the built-in resources or from the addressable assets. Creating a handle
// (LocalizationUtils::LoadAssetAsync) starts its load at once; Task() is its awaitable and
// Completed() says the load has finished, with or without an asset. A missing asset is not an
// error of the handle: it completes without one. Only a failure of the addressable load itself
// (an unreadable file, a wrong type) faults Task().
//
// Handles are shared: the load keeps its handle alive until it finishes, so dropping one early
// is safe. Main thread only.
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Resources.h"
#include "engine/async/Delay.h"
#include "engine/async/Task.h"
#include "src/localization/LocalizationUtils.h"

namespace Quorbit {

template <typename T>
class LocAssetHandle : public std::enable_shared_from_this<LocAssetHandle<T>> {
 public:
  virtual ~LocAssetHandle() = default;

  bool Completed() const { return completed_; }
  const engine::Task<>& Task() const { return task_; }

  virtual std::shared_ptr<T> Asset() const { return nullptr; }
  virtual engine::Task<> Load(std::string address) = 0;
  virtual void Release() {}

  // Makes a handle of type H and starts its load.
  template <typename H>
  static std::shared_ptr<LocAssetHandle<T>> Create(std::string address) {
    std::shared_ptr<LocAssetHandle<T>> h = std::make_shared<H>();
    h->task_ = h->Load(std::move(address));
    return h;
  }

 protected:
  LocAssetHandle() = default;
  void MarkCompleted() { completed_ = true; }

 private:
  bool completed_ = false;
  engine::Task<> task_;
};

template <typename T>
class LocAssetHandle_Resources final : public LocAssetHandle<T> {
 public:
  std::shared_ptr<T> Asset() const override { return asset; }

  engine::Task<> Load(std::string address) override {
    auto keep = this->shared_from_this();
    auto request = engine::Resources::LoadAsync<T>(LocalizationUtils::ResourcesLocation(address));
    while (!request->isDone()) co_await engine::Yield();
    asset = request->asset();
    this->MarkCompleted();
  }

  std::shared_ptr<T> asset;
};

template <typename T>
class LocAssetHandle_Addressable final : public LocAssetHandle<T> {
 public:
  std::shared_ptr<T> Asset() const override { return handle.IsValid() ? handle.Result() : nullptr; }

  engine::Task<> Load(std::string address) override {
    auto keep = this->shared_from_this();
    auto locations = engine::AssetStore::LoadResourceLocationsAsync(address);
    // An unknown address is no failure: the handle completes without an asset.
    bool found = false;
    try {
      const auto list = co_await locations.Task();
      found = !list.empty();
    } catch (...) {
      found = false;
    }
    locations.Release();
    if (found) {
      handle = engine::AssetStore::LoadAssetAsync<T>(address);
      try {
        co_await handle.Task();
      } catch (...) {
        this->MarkCompleted();
        throw;
      }
    }
    this->MarkCompleted();
  }

  void Release() override {
    if (handle.IsValid()) handle.Release();
  }

  engine::AsyncOperationHandle<T> handle;
};

template <typename T>
std::shared_ptr<LocAssetHandle<T>> LocalizationUtils::LoadAssetAsync(std::string address) {
  if (IsResourcesLocation(address)) return LocAssetHandle<T>::template Create<LocAssetHandle_Resources<T>>(std::move(address));
  return LocAssetHandle<T>::template Create<LocAssetHandle_Addressable<T>>(std::move(address));
}

}  // namespace Quorbit
