/*
 * Shows a win streak as an animator state and a text line, both derived from one clamped step.
 * Init must bind the container before the other calls have anything to act on.
 */
#include "src/shell/hub/MainMenuFireMeter.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizationManager.h"

namespace Quorbit {

void MainMenuFireMeter::Init(engine::Transform* newContainer) {
  container = newContainer;
  animator = FindUtil::Child<engine::Animator>(newContainer, "Container", true);
  description = FindUtil::Child<engine::Text>(newContainer, "Description", true);
}

void MainMenuFireMeter::UpdateMeter(int winStreak) {
  // Clamping keeps the animator state and the text key within the five steps: a streak of 7 gives
  // step 4 and "OnFireLevel4", and -2 gives step 0.
  step_ = std::clamp(winStreak, 0, kTopStep);
  if (engine::Animator* a = animator.Get()) a->SetInteger("StreakState", step_);
  const std::string key = "OnFireLevel" + std::to_string(step_);
  if (engine::Text* text = description.Get()) {
    LocalizationManager* manager = LocalizationManager::Instance();
    // Without a localization manager the raw key is shown.
    text->SetText(manager ? manager->GetText(key) : key);
  }
}

void MainMenuFireMeter::Show() {
  if (engine::Transform* t = container.Get()) t->gameObject()->SetActive(true);
}

void MainMenuFireMeter::Hide() {
  if (engine::Transform* t = container.Get()) t->gameObject()->SetActive(false);
}

bool MainMenuFireMeter::IsShown() const {
  engine::Transform* t = container.Get();
  // Reads the container's own switch, the one Show and Hide set; an unbound container counts as
  // hidden.
  return t && t->gameObject()->activeSelf();
}

}  // namespace Quorbit
