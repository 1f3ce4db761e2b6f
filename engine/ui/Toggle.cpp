/*
 * Flips a boolean, shows or hides a graphic with it, and keeps a group exclusive. The setters and
 * clicks end in Toggle::Set, which checks the group's rule, stores the value, has the group turn
 * the others off and then raises the event. A group lists only toggles that registered while
 * active and enabled, and disabling removes them, so a disabled toggle neither counts nor gets
 * switched.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Listeners of onValueChanged_ are not copied, and the copy is absent from the group's list until
// it registers itself.
Toggle::Toggle(const Toggle& other)
    : Selectable(other), isOn_(other.isOn_), graphic_(other.graphic_), group_(other.group_) {}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  // Leave the old group before the reference is overwritten, or it would go on listing this
  // toggle. An inactive toggle only stores the new group; OnEnable registers it.
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = group;
  if (group && isActiveAndEnabled()) {
    group->Register(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) {
    g->Register(this);
    // The latest enabled wins: if A and B both load as on, enabling B after A turns A off and
    // raises A's event.
    if (isOn_) g->NotifyToggleOn(this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(this);
  Selectable::OnDisable();
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  ToggleGroup* g = group_.Get();
  // The last one on in a group that needs one stays on.
  if (!value && g && isActiveAndEnabled() && !g->allowSwitchOff()) {
    const auto on = g->ActiveToggles();
    if (on.size() == 1 && on.front() == this) return;
  }
  // Stored before the group is told, so the others' callbacks already see this toggle on. With A
  // on and B clicked, A raises its event first, then B.
  isOn_ = value;
  if (value && g && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

// Assigns isOn_ directly, without event or group check; OnEnable applies the graphic and
// exclusivity.
void Toggle::ReadFields(FieldReader& in) {
  Selectable::ReadFields(in);
  in.Read("isOn", isOn_);
  in.ReadComponent("graphic", graphic_);
  in.ReadComponent("group", group_);
}

void Toggle::WriteFields(FieldWriter& out) const {
  Selectable::WriteFields(out);
  out.Write("isOn", isOn_);
  out.WriteComponent("graphic", graphic_);
  out.WriteComponent("group", group_);
}

void Toggle::RemapReferences(const ObjectRemap& map) {
  Selectable::RemapReferences(map);
  map.Remap(graphic_);
  map.Remap(group_);
}

void ToggleGroup::Register(Toggle* t) {
  for (const auto& r : toggles_)
    if (r.Get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  // Also sweeps out references whose toggle is gone.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [t](const Ref<Toggle>& r) { return !r || r.Get() == t; }),
                 toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

// Builds a separate list in registration order, so callbacks that change toggles_ do not disturb a
// caller's loop.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_)
    if (Toggle* t = r.Get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  // Set refuses to turn off the last one on, so the rule is lifted during the loop; otherwise one
  // member would remain on.
  const bool old = allowSwitchOff_;
  allowSwitchOff_ = true;
  for (Toggle* t : ActiveToggles()) t->Set(false, sendCallback);
  allowSwitchOff_ = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  const bool old = allowSwitchOff_;
  allowSwitchOff_ = true;  // the others may go off: one stays on
  for (Toggle* t : ActiveToggles())
    if (t != toggle) t->Set(false, sendCallback);
  allowSwitchOff_ = old;
}

void ToggleGroup::ReadFields(FieldReader& in) { in.Read("allowSwitchOff", allowSwitchOff_); }

void ToggleGroup::WriteFields(FieldWriter& out) const { out.Write("allowSwitchOff", allowSwitchOff_); }

}  // namespace engine
