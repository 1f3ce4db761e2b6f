#pragma once
// The game's button: the engine's canvas button with a click sound that can be muted, its own
// pointer events (raised only while interactable), look children switched by a transition style,
// focus groups in which one button is focused at a time, and an enabled look.
//
// Scene fields (besides the selectable's): "IsClickable" (bool), "MuteButton" (bool), "style"
// ("Swap", "Highlight", "Lock" or 0..2). Look children are found by name: "ButtonActive" and
// "ButtonInactive" when the button is created (either may be missing), the style's own when
// SetButtonTransitionStyle binds it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Quorbit {

// Swap: focus shows active and hides inactive. Highlight: focus shows highlighted. Lock: focus
// changes nothing; the style binds the lock badge.
enum class ButtonTransitionStyle { Swap = 0, Highlight = 1, Lock = 2 };

class RedererBallButton : public engine::Button {
 public:
  RedererBallButton() = default;
  // Fields and looks are copied; listeners and group membership are not.
  RedererBallButton(const RedererBallButton& other);

  bool IsClickable() const { return isClickable_; }
  void SetIsClickable(bool v) { isClickable_ = v; }
  bool MuteButton() const { return muteButton_; }
  void SetMuteButton(bool v) { muteButton_ = v; }
  bool IsFocused() const { return isFocused_; }

  engine::Event<> onPointerEnter;
  engine::Event<> onPointerExit;
  engine::Event<> onPointerDown;
  engine::Event<> onPointerUp;

  engine::Ref<engine::GameObject> active;
  engine::Ref<engine::GameObject> inactive;
  engine::Ref<engine::GameObject> locked;
  engine::Ref<engine::GameObject> highlighted;
  ButtonTransitionStyle style = ButtonTransitionStyle::Swap;
  std::string groupId;

  // The press: the click sound unless muted, then the click event (every attached action).
  void Click(std::uint32_t clickSound);
  // Click01 at the origin, volume 0.65, whatever the argument.
  void SwitchClickSound(std::uint32_t clickSound);
  void SetButtonTransitionStyle(ButtonTransitionStyle newStyle);
  // Appends this button to the group (twice when added twice).
  void AddToGroup(std::string id);
  // Unfocuses the whole group first, then shows this button's focus look.
  void Focus();
  void Unfocus();
  // Every live button of the group in its unfocused look (Lock buttons skipped); an unknown id
  // does nothing.
  static void HideButtonGroup(const std::string& id);
  // Forgets the group; its buttons keep their groupId.
  static void ClearGroup(const std::string& id);
  virtual void SetEnabled(bool enabled);
  virtual bool IsEnabled();
  void SetLocked(bool isLocked);

  static const std::map<std::string, std::vector<engine::Ref<RedererBallButton>>>& buttonGroups();
  static void ResetGroupsForTests();

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

  void ReadFields(engine::FieldReader& in) override;
  void WriteFields(engine::FieldWriter& out) const override;
  void RemapReferences(const engine::ObjectRemap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The unfocused look of `style` (shared by Unfocus and the group's unfocus).
  void ShowUnfocused();
  engine::GameObject* BindChild(const char* name, bool logMissing) const;

  bool isClickable_ = true;
  bool muteButton_ = false;
  bool isFocused_ = false;
};

}  // namespace Quorbit
