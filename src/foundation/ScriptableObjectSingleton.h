#pragma once
// Base of settings assets (data assets of the store) that exist once (the localization manager, the analytics settings).
// Every T constructed and not yet destroyed counts as loaded; Instance() caches the first loaded
// one it finds and searches again on every call while there is none (or the cached one is gone).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/AssetReader.h"

namespace Quorbit {

template <typename T>
class ScriptableObjectSingleton : public engine::ScriptableObject {
 public:
  static T* Instance() {
    if (!_instance) {
      for (ScriptableObjectSingleton* o : Loaded()) {
        if (!o->IsAlive()) continue;
        _instance = static_cast<T*>(o);
        break;
      }
    }
    return _instance.Get();
  }

 protected:
  ScriptableObjectSingleton() { Loaded().push_back(this); }
  explicit ScriptableObjectSingleton(std::string name) : engine::ScriptableObject(std::move(name)) {
    Loaded().push_back(this);
  }
  ~ScriptableObjectSingleton() override {
    auto& v = Loaded();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }

 private:
  // In construction order. Never destroyed: assets still held by the asset store's own static state
  // are destroyed at exit after a function-local list would have been, and their destructors
  // remove themselves from this list.
  static std::vector<ScriptableObjectSingleton*>& Loaded() {
    static auto* loaded = new std::vector<ScriptableObjectSingleton*>();
    return *loaded;
  }
  static inline engine::Ref<T> _instance;
};

}  // namespace Quorbit
