#pragma once
// The common base of every screen: a node of the view tree that implements the view contract.
// Construct is the screen's own (as a rule UiViewUtil::LoadViewAssetFromScene, then binding its
// widgets); the base shows and hides the root object, keeps the metadata, answers back requests
// with Default and switches its buttons' interactable flags.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "src/shell/views/IUiView.h"
#include "src/shell/views/UiNode.h"

namespace Quorbit {

class RedererBallButton;

class UiViewBase : public UiNode, public IUiView {
 public:
  engine::GameObject* Root() const override { return root_.Get(); }
  void SetRoot(engine::GameObject* root) override { root_ = root; }
  const engine::AsyncOperationHandle<engine::SceneInstance>& SceneHandle() const override { return sceneHandle_; }
  void SetSceneHandle(engine::AsyncOperationHandle<engine::SceneInstance> handle) override {
    sceneHandle_ = std::move(handle);
  }
  bool IsInteractable() const override { return isInteractable_; }
  bool IsRevealed() const override { return isRevealed_; }
  bool IsConstructed() const override { return static_cast<bool>(root_); }

  engine::Task<> Construct(engine::Transform* container) override = 0;
  // Destroys the root object and releases the scene handle; the revealed flag is left alone.
  void Unload() override;
  void Hide(Callback onCompleteCallback) override;
  engine::Task<> Reveal(Callback onCompleteCallback) override;
  // The back key's reaction: one step back through the shared transition manager.
  virtual void OnGoBack();
  // The buttons are collected on the first call only; later calls reuse that list.
  void SetInteractable(bool s) override;
  void SetMetadata(std::shared_ptr<IUIViewMetadata> m) override { metadata = std::move(m); }
  CustomBackBehaviour ApplyCustomBackBehaviour() override { return CustomBackBehaviour::Default; }

  std::shared_ptr<IUIViewMetadata> metadata;
  std::vector<engine::Ref<RedererBallButton>> buttonList;

 protected:
  void SetRevealed(bool revealed) { isRevealed_ = revealed; }

 private:
  engine::Ref<engine::GameObject> root_;
  engine::AsyncOperationHandle<engine::SceneInstance> sceneHandle_;
  bool isInteractable_ = false;
  bool isRevealed_ = false;
  bool buttonsCollected_ = false;
};

}  // namespace Quorbit
