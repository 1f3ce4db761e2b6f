/*
 * Shows and closes the gift popup. Reveal stores the gift source and activates the panel; the
 * buttons and the back action start Close, which triggers the animation, plays the rewards, waits
 * and then hides the panel. Init must have been given a container, or Reveal returns false.
 */
#include "src/economy/GiftPopup.h"

#include "engine/anim/Animator.h"
#include "engine/async/Delay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/economy/Gifting.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

void GiftPopup::Init(engine::Transform* container, IHubRewardsHost* host) {
  rewardAnimator = host;
  panel = container ? container->gameObject() : nullptr;
  if (!container) return;
  animator = container->gameObject()->GetComponent<engine::Animator>();
  std::weak_ptr<const int> alive = alive_;
  for (const char* name : {"CloseBg", "ClaimButton"})
    UiUtil::AttachClick(container, name, [this, alive] {
      if (!alive.expired()) Close().Forget();
    });
}

bool GiftPopup::IsShown() const { return panel && panel->activeSelf(); }

bool GiftPopup::Reveal(IGifting* shownGifting) {
  engine::GameObject* go = panel.Get();
  if (!go) return false;
  gifting = shownGifting;
  go->SetActive(true);
  return true;
}

void GiftPopup::Hide() {
  if (engine::GameObject* go = panel.Get()) go->SetActive(false);
}

bool GiftPopup::OnGoBack() {
  if (!IsShown()) return false;
  Close().Forget();
  return true;
}

engine::Task<> GiftPopup::Close() {
  // The flag stays set through the wait, so a second click cannot play the rewards twice.
  if (closing_ || !IsShown()) co_return;
  closing_ = true;
  // Copied into the coroutine before the wait, because the members may no longer exist after it.
  std::weak_ptr<const int> alive = alive_;
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Close");
  // The rewards belong to Gifting, not to the interface; with another source, or none, the popup
  // closes without a reward animation.
  auto* inbox = dynamic_cast<Gifting*>(gifting);
  SceneRewardAnimationHandler* handler = rewardAnimator ? rewardAnimator->RewardAnimator() : nullptr;
  if (inbox && handler) handler->PlayRewardAnimations(std::shared_ptr<const RewardPackage>(inbox->rewards));
  auto waiting = engine::Delay(kCloseMilliseconds);  // named first: see Task.h
  co_await waiting;
  // The hub may have gone while the popup faded.
  if (alive.expired()) co_return;
  Hide();
  closing_ = false;
}

}  // namespace Quorbit
