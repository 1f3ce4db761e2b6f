#pragma once
// The base of the widgets that take pointer input: an interactable flag, a state (normal,
// highlighted under the pointer, pressed, disabled) and a transition that shows the state on a
// target graphic: a colour tint, or a sprite swap on an Image. A selectable is interactable
// when its own flag is on and every canvas group above allows interaction.
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
  Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
  Color selectedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
  Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
  float colorMultiplier = 1.0f;
};

// Sprite addresses per state; empty keeps the image's own sprite.
struct SpriteState {
  std::string highlightedSprite;
  std::string pressedSprite;
  std::string selectedSprite;
  std::string disabledSprite;
};

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
  // Only None is acted on (no keyboard or pad navigation); the others are kept for scene files.
  enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

  Selectable() = default;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // Own flag, active and enabled, and allowed by the canvas groups above.
  bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  const SpriteState& spriteState() const { return spriteState_; }
  void SetSpriteState(const SpriteState& s);
  Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* g);
  NavigationMode navigation() const { return navigation_; }
  void SetNavigation(NavigationMode m) { navigation_ = m; }

  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;
  void RemapReferences(const ObjectRemap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override { ApplyTransition(); }
  void OnDisable() override;
  // Canvas groups can change without telling anyone, so the state is re-shown every frame.
  void Update() override { ApplyTransition(); }
  void ApplyTransition();

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  Ref<Graphic> targetGraphic_;
  NavigationMode navigation_ = NavigationMode::Automatic;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace engine
