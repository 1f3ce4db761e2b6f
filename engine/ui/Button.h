#pragma once
// A selectable that raises onClick when clicked while interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Button() = default;
  // Handlers are not copied with the object.
  Button(const Button& other) : Selectable(other) {}

  Event<>& onClick() { return onClick_; }
  void OnPointerClick(PointerEventData& eventData) override;

 private:
  Event<> onClick_;
};

}  // namespace engine
