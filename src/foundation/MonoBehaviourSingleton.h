#pragma once
// Base of engine components that exist once. Instance() hands out the one live T, creating it
// on first use on a new object named "<T>_Singleton_DDOL" that survives scene changes. A T
// placed in a scene that wakes before the first Instance() call is adopted instead (and is not
// moved out of its scene); any further T destroys itself (the component only) when it wakes.
// Once the application quits (a T hears OnApplicationQuit, or Application::Quit was called
// before any T existed) Instance() answers nullptr for the rest of the run, so nothing is
// created during shutdown.
//
// Derived classes put their wake-up and quit code in SingletonAwake / SingletonApplicationQuit:
// Awake and OnApplicationQuit are sealed here so the adoption rule cannot be skipped.
#include <atomic>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/app/Application.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"

namespace Quorbit {

namespace detail {
// The unqualified name of a type ("CoroutineRunner" for Quorbit::CoroutineRunner).
std::string SimpleTypeName(const std::type_info& type);
}  // namespace detail

template <typename T>
class MonoBehaviourSingleton : public engine::Behaviour {
 public:
  static T* Instance() {
    if (IsApplicationQuitting()) return nullptr;
    // Recursive: a T whose SingletonAwake asks for Instance() must not deadlock.
    std::lock_guard<std::recursive_mutex> lock(_lock);
    if (!_instance) {
      engine::GameObject* go = engine::GameObject::Create(detail::SimpleTypeName(typeid(T)) + "_Singleton_DDOL");
      _instance = go->AddComponent<T>();
      engine::DontDestroyOnLoad(go);
    }
    return _instance.Get();
  }

  static bool IsApplicationQuitting() { return applicationIsQuitting.load() || engine::Application::isQuitting(); }
  // Forgets the instance and the quit notification.
  static void ResetForTests() {
    std::lock_guard<std::recursive_mutex> lock(_lock);
    _instance = nullptr;
    applicationIsQuitting = false;
  }

 protected:
  MonoBehaviourSingleton() = default;

  void Awake() final {
    T* self = static_cast<T*>(this);
    {
      std::lock_guard<std::recursive_mutex> lock(_lock);
      if (_instance && _instance.Get() != self) {
        engine::DestroyImmediate(this);
        return;
      }
      _instance = self;
    }
    SingletonAwake();
  }
  void OnApplicationQuit() final {
    applicationIsQuitting = true;
    SingletonApplicationQuit();
  }

  virtual void SingletonAwake() {}
  virtual void SingletonApplicationQuit() {}

 private:
  static inline std::recursive_mutex _lock;
  static inline engine::Ref<T> _instance;
  static inline std::atomic<bool> applicationIsQuitting{false};
};

}  // namespace Quorbit
