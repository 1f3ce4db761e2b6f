/*
 * Turns pointer events, the interactable flag and the canvas groups into one selection state and
 * shows it on the target graphic. The pointer handlers and the setters here each change one input
 * and then call ApplyTransition, which works the state out afresh instead of storing it. Loading
 * fields only fills the members; the next OnEnable or Update shows them.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
  // A graphic that is already assigned is kept. If this object has none either, the reference
  // stays null and ApplyTransition does nothing.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

// Both flags are cleared first, since a release or exit missed while disabled would otherwise
// bring the widget back pressed or highlighted.
void Selectable::OnDisable() {
  pointerInside_ = false;
  pointerDown_ = false;
  ApplyTransition();
}

void Selectable::SetInteractable(bool v) {
  interactable_ = v;
  ApplyTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::SetTransition(Transition t) {
  transition_ = t;
  ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  ApplyTransition();
}

void Selectable::SetSpriteState(const SpriteState& s) {
  spriteState_ = s;
  ApplyTransition();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  // The graphic being let go returns to a white tint, or it would keep the colour of the last
  // state shown. Setting the same graphic again skips this.
  if (Graphic* old = targetGraphic_.Get(); old && old != g) old->SetTint(Color::white());
  targetGraphic_ = g;
  ApplyTransition();
}

// The order of the tests is the priority: Disabled beats the pointer, and a press counts only
// while the pointer is inside. Sliding off a held widget gives Normal, and sliding back gives
// Pressed again.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyTransition() {
  Graphic* g = targetGraphic_.Get();
  if (!g) return;
  // IsInteractable is false on an inactive object, so asking for the state there would give
  // Disabled; Normal is used instead.
  const SelectionState state = isActiveAndEnabled() ? currentSelectionState() : SelectionState::Normal;
  if (transition_ == Transition::ColorTint) {
    Color c = colors_.normalColor;
    switch (state) {
      case SelectionState::Highlighted: c = colors_.highlightedColor; break;
      case SelectionState::Pressed: c = colors_.pressedColor; break;
      case SelectionState::Selected: c = colors_.selectedColor; break;
      case SelectionState::Disabled: c = colors_.disabledColor; break;
      case SelectionState::Normal: break;
    }
    g->SetTint(c * colors_.colorMultiplier);
  } else if (transition_ == Transition::SpriteSwap) {
    // Only an Image can swap sprites; other graphics are left alone. In the Normal state the
    // string stays empty, which selects the image's own sprite.
    if (auto* image = dynamic_cast<Image*>(g)) {
      std::string sprite;
      switch (state) {
        case SelectionState::Highlighted: sprite = spriteState_.highlightedSprite; break;
        case SelectionState::Pressed: sprite = spriteState_.pressedSprite; break;
        case SelectionState::Selected: sprite = spriteState_.selectedSprite; break;
        case SelectionState::Disabled: sprite = spriteState_.disabledSprite; break;
        case SelectionState::Normal: break;
      }
      image->SetOverrideSprite(std::move(sprite));
    }
  }
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyTransition();
}

void Selectable::OnPointerDown(PointerEventData&) {
  // A press that starts while not interactable is not recorded, so enabling the widget mid-press
  // does not make it look pressed.
  if (!IsInteractable()) return;
  pointerDown_ = true;
  ApplyTransition();
}

// Unlike the press, the release has no interactable check: a widget disabled while held must still
// drop its flag.
void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  ApplyTransition();
}

void Selectable::ReadFields(FieldReader& in) {
  in.Read("interactable", interactable_);
  int v = 0;
  // A number outside the enum's range is ignored and the current value stays, so 5 leaves
  // transition_ unchanged.
  if (in.Read("transition", v) && v >= 0 && v <= 2) transition_ = static_cast<Transition>(v);
  if (in.Read("navigation", v) && v >= 0 && v <= 4) navigation_ = static_cast<NavigationMode>(v);
  in.Read("normalColor", colors_.normalColor);
  in.Read("highlightedColor", colors_.highlightedColor);
  in.Read("pressedColor", colors_.pressedColor);
  in.Read("selectedColor", colors_.selectedColor);
  in.Read("disabledColor", colors_.disabledColor);
  in.Read("colorMultiplier", colors_.colorMultiplier);
  in.Read("highlightedSprite", spriteState_.highlightedSprite);
  in.Read("pressedSprite", spriteState_.pressedSprite);
  in.Read("selectedSprite", spriteState_.selectedSprite);
  in.Read("disabledSprite", spriteState_.disabledSprite);
  in.ReadComponent("targetGraphic", targetGraphic_);
}

void Selectable::WriteFields(FieldWriter& out) const {
  out.Write("interactable", interactable_);
  // Enums are saved as their integer values, so renumbering the enumerators would change the
  // meaning of saved scenes.
  out.Write("transition", static_cast<int>(transition_));
  out.Write("navigation", static_cast<int>(navigation_));
  out.Write("normalColor", colors_.normalColor);
  out.Write("highlightedColor", colors_.highlightedColor);
  out.Write("pressedColor", colors_.pressedColor);
  out.Write("selectedColor", colors_.selectedColor);
  out.Write("disabledColor", colors_.disabledColor);
  out.Write("colorMultiplier", colors_.colorMultiplier);
  out.Write("highlightedSprite", spriteState_.highlightedSprite);
  out.Write("pressedSprite", spriteState_.pressedSprite);
  out.Write("selectedSprite", spriteState_.selectedSprite);
  out.Write("disabledSprite", spriteState_.disabledSprite);
  out.WriteComponent("targetGraphic", targetGraphic_);
}

// A subclass with references of its own calls this as well as remapping them, as Slider does.
void Selectable::RemapReferences(const ObjectRemap& map) { map.Remap(targetGraphic_); }

}  // namespace engine
