#pragma once
// The view contract that navigation works through, the marker of navigation metadata, and a
// view's answer to a back request.
#include <functional>
#include <memory>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace Quorbit {

// Records handed to a screen by the navigation that reveals it; the screen casts to its own type.
class IUIViewMetadata {
 public:
  virtual ~IUIViewMetadata() = default;
};

// Default: nothing of the view's own, the back stack steps back. Custom: the view handled it.
// Disabled: going back is not allowed now.
enum class CustomBackBehaviour { Default = 0, Custom = 1, Disabled = 2 };

class IUiView {
 public:
  using Callback = std::function<void()>;
  virtual ~IUiView() = default;

  virtual engine::GameObject* Root() const = 0;
  virtual void SetRoot(engine::GameObject* root) = 0;
  virtual const engine::AsyncOperationHandle<engine::SceneInstance>& SceneHandle() const = 0;
  virtual void SetSceneHandle(engine::AsyncOperationHandle<engine::SceneInstance> handle) = 0;
  virtual bool IsInteractable() const = 0;
  virtual bool IsRevealed() const = 0;
  virtual bool IsConstructed() const = 0;

  virtual engine::Task<> Construct(engine::Transform* container) = 0;
  virtual void Unload() = 0;
  virtual engine::Task<> Reveal(Callback onCompleteCallback) = 0;
  virtual void Hide(Callback onCompleteCallback) = 0;
  virtual void SetInteractable(bool s) = 0;
  virtual void SetMetadata(std::shared_ptr<IUIViewMetadata> m) = 0;
  virtual CustomBackBehaviour ApplyCustomBackBehaviour() = 0;
};

}  // namespace Quorbit
