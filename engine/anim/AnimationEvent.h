#pragma once
// A named call placed at a time in a clip, with optional arguments. The object argument is an
// asset address, resolved through the asset store when the event fires (ResolveObject), so a
// clip holds no loaded asset.
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"

namespace engine {

class AnimationClip;

struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
  std::string objectReferenceParameter;

  // The object at objectReferenceParameter as a T; none when there is no address, the store does
  // not have it or it is of another type (the last two are logged).
  template <typename T>
  std::shared_ptr<T> ResolveObject() const {
    if (objectReferenceParameter.empty()) return nullptr;
    try {
      return AssetStore::LoadNow<T>(objectReferenceParameter);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Animation event ") + functionName + ": " + e.what());
      return nullptr;
    }
  }
};

}  // namespace engine
