/*
 * Shows, hides and unloads a screen through one weak spot, the root object, which other code sets
 * with SetRoot once the screen is built. Hide and Reveal record the revealed flag even with no
 * root; Unload ends the cycle, and back requests go to the shared transition manager.
 */
#include "src/shell/views/UiViewBase.h"

#include "engine/scene/ObjectLifetime.h"
#include "src/assets/ResourceLoader.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/TransitionManager.h"

namespace Quorbit {

void UiViewBase::Unload() {
  engine::GameObject* root = root_.Get();
  if (!root) return;
  // After a first Unload the root is null, so a second call returns early and does not release the
  // scene handle twice.
  engine::Destroy(root);
  ResourceLoader::Release(sceneHandle_);
  root_ = nullptr;
}

void UiViewBase::Hide(Callback onCompleteCallback) {
  isRevealed_ = false;
  if (engine::GameObject* root = root_.Get()) root->SetActive(false);
  if (onCompleteCallback) onCompleteCallback();
}

engine::Task<> UiViewBase::Reveal(Callback onCompleteCallback) {
  isRevealed_ = true;
  if (engine::GameObject* root = root_.Get()) {
    root->SetActive(true);
    if (onCompleteCallback) onCompleteCallback();
  }
  return engine::Task<>::CompletedTask();
}

void UiViewBase::OnGoBack() {
  if (UI::transitionManager) UI::transitionManager->Back();
}

void UiViewBase::SetInteractable(bool s) {
  isInteractable_ = s;
  if (!buttonsCollected_) {
    buttonsCollected_ = true;
    if (engine::GameObject* root = root_.Get())
      for (RedererBallButton* b : root->GetComponentsInChildren<RedererBallButton>(false)) buttonList.emplace_back(b);
  }
  for (const auto& ref : buttonList)
    if (RedererBallButton* b = ref.Get()) b->SetInteractable(s);
}

}  // namespace Quorbit
