/*
 * Checks interactability at click time, so a refused click invokes no handler.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  onClick_.Invoke();
}

}  // namespace engine
