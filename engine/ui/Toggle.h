#pragma once
// An on/off selectable. A click flips isOn; its graphic (the check mark) shows only while on.
// In a ToggleGroup at most one member is on, and unless the group allows switching off, the
// one that is on stays on when clicked.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& other);

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  Event<bool>& onValueChanged() { return onValueChanged_; }
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* g);
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& eventData) override;

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;
  void RemapReferences(const ObjectRemap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic();

  bool isOn_ = true;
  Event<bool> onValueChanged_;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other) : Behaviour(other), allowSwitchOff_(other.allowSwitchOff_) {}

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Turns the other members off (with their callbacks) when `toggle` is on.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
