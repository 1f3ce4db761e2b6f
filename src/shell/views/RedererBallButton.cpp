/*
 * Turns pointer input into sound and events, and switches the look children that show a button's
 * state. The look references are shared by two paths: focus, which follows the style, and
 * SetEnabled, which drives the active and inactive pair directly. Groups live in one static table
 * of references, through which focusing a button first unfocuses the others. Awake binds only the
 * active and inactive looks; the highlight and the lock badge need SetButtonTransitionStyle.
 */
#include "src/shell/views/RedererBallButton.h"

#include <nlohmann/json.hpp>

#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/ui/Graphic.h"
#include "src/foundation/FindUtil.h"
#include "src/presentation/Sound.h"

namespace Quorbit {

namespace {

using Groups = std::map<std::string, std::vector<engine::Ref<RedererBallButton>>>;

// Function-local, so the table is built on first use, whatever the order in which other statics
// are initialised.
Groups& GroupTable() {
  static Groups groups;
  return groups;
}

// A reference that resolves to nothing is skipped, so callers need not check whether a look
// exists.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* o = go.Get()) o->SetActive(shown);
}

// Indexed by the value of ButtonTransitionStyle in both reading and writing; a change to the
// enum's order must be made here too.
constexpr const char* kStyleNames[] = {"Swap", "Highlight", "Lock"};

}  // namespace

// The look references are copied as they stand, and RemapReferences can redirect them afterwards.
// The copy starts with isFocused_ false and an empty groupId.
RedererBallButton::RedererBallButton(const RedererBallButton& other)
    : engine::Button(other),
      active(other.active),
      inactive(other.inactive),
      locked(other.locked),
      highlighted(other.highlighted),
      style(other.style),
      isClickable_(other.isClickable_),
      muteButton_(other.muteButton_) {}

// Does not check interactable() itself; OnPointerClick does that before calling. The sound starts
// before the listeners run.
void RedererBallButton::Click(std::uint32_t clickSound) {
  if (!muteButton_) SwitchClickSound(clickSound);
  onClick().Invoke();
}

void RedererBallButton::SwitchClickSound(std::uint32_t) {
  Sound::Play(Sound::Fx::Click01, engine::Vector3::zero(), 0.65f, false, 0.0f, -1, 0);
}

engine::GameObject* RedererBallButton::BindChild(const char* name, bool logMissing) const {
  engine::Transform* t = FindUtil::Child(transform(), name, logMissing);
  return t ? t->gameObject() : nullptr;
}

// Binds references only and shows or hides nothing. Looks bound for another style are kept, while
// a child that is not found leaves its own reference empty.
void RedererBallButton::SetButtonTransitionStyle(ButtonTransitionStyle newStyle) {
  style = newStyle;
  switch (newStyle) {
    case ButtonTransitionStyle::Swap:
      active = BindChild("ButtonActive", true);
      inactive = BindChild("ButtonInactive", true);
      break;
    case ButtonTransitionStyle::Highlight:
      highlighted = BindChild("Highlighted", true);
      break;
    case ButtonTransitionStyle::Lock:
      locked = BindChild("ButtonLocked", true);
      break;
  }
}

void RedererBallButton::AddToGroup(std::string id) {
  // Copied before the move in the next statement empties id. A second call replaces groupId, but
  // the earlier group still lists the button.
  groupId = id;
  GroupTable()[std::move(id)].emplace_back(this);
}

void RedererBallButton::Focus() {
  // Must come before the look is shown: this button is normally in the group itself, so unfocusing
  // afterwards would undo its own focus.
  if (!groupId.empty()) HideButtonGroup(groupId);
  switch (style) {
    case ButtonTransitionStyle::Highlight:
      Show(highlighted, true);
      isFocused_ = true;
      break;
    case ButtonTransitionStyle::Swap:
      Show(active, true);
      Show(inactive, false);
      isFocused_ = true;
      break;
    // isFocused_ is left alone too, so a Lock button does not report focus from this call, though
    // the rest of its group has been unfocused.
    case ButtonTransitionStyle::Lock:
      break;
  }
}

void RedererBallButton::ShowUnfocused() {
  switch (style) {
    case ButtonTransitionStyle::Highlight:
      Show(highlighted, false);
      isFocused_ = false;
      break;
    case ButtonTransitionStyle::Swap:
      Show(active, false);
      Show(inactive, true);
      isFocused_ = false;
      break;
    case ButtonTransitionStyle::Lock:
      break;
  }
}

void RedererBallButton::Unfocus() { ShowUnfocused(); }

void RedererBallButton::HideButtonGroup(const std::string& id) {
  auto it = GroupTable().find(id);
  if (it == GroupTable().end()) return;
  // A copy: a button may be destroyed, or the group changed, by what the looks trigger.
  const auto members = it->second;
  for (const auto& ref : members)
    if (RedererBallButton* b = ref.Get()) b->ShowUnfocused();
}

void RedererBallButton::ClearGroup(const std::string& id) { GroupTable().erase(id); }

// Uses the same two looks as the Swap style's focus, so whichever call comes last decides which of
// them is visible.
void RedererBallButton::SetEnabled(bool enabled) {
  Show(active, enabled);
  Show(inactive, !enabled);
  SetInteractable(enabled);
}

// Answers from the active look's own flag, not from interactable(); without a bound active look
// the answer is false.
bool RedererBallButton::IsEnabled() {
  engine::GameObject* a = active.Get();
  return a && a->activeSelf();
}

void RedererBallButton::SetLocked(bool isLocked) { Show(locked, isLocked); }

const Groups& RedererBallButton::buttonGroups() { return GroupTable(); }
void RedererBallButton::ResetGroupsForTests() { GroupTable().clear(); }

// The base handler runs first in all four pointer overrides, even when the button is not
// interactable; only this class's own event is held back.
void RedererBallButton::OnPointerEnter(engine::PointerEventData& eventData) {
  Selectable::OnPointerEnter(eventData);
  if (interactable()) onPointerEnter.Invoke();
}

void RedererBallButton::OnPointerExit(engine::PointerEventData& eventData) {
  Selectable::OnPointerExit(eventData);
  if (interactable()) onPointerExit.Invoke();
}

void RedererBallButton::OnPointerDown(engine::PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (interactable()) onPointerDown.Invoke();
}

void RedererBallButton::OnPointerUp(engine::PointerEventData& eventData) {
  Selectable::OnPointerUp(eventData);
  if (interactable()) onPointerUp.Invoke();
}

// Goes through Click so that a pointer press gets the same mute rule and order of sound and
// listeners as a press made from code.
void RedererBallButton::OnPointerClick(engine::PointerEventData&) {
  if (interactable()) Click(1);
}

void RedererBallButton::Awake() {
  SetNavigation(NavigationMode::None);
  // Pointer input needs a raycast target; the plain graphic takes it and draws nothing.
  if (!GetComponent<engine::Graphic>()) gameObject()->AddComponent<engine::Graphic>();
  Selectable::Awake();
  // Looked up without logging, since a button may lack either look. This replaces whatever the two
  // references held before.
  active = BindChild("ButtonActive", false);
  inactive = BindChild("ButtonInactive", false);
}

void RedererBallButton::OnDestroy() {
  Selectable::OnDestroy();
  // Drops the listeners, and with them whatever their callbacks captured.
  onPointerEnter.Clear();
  onPointerExit.Clear();
  onPointerDown.Clear();
  onPointerUp.Clear();
  onClick().Clear();
}

void RedererBallButton::ReadFields(engine::FieldReader& in) {
  Selectable::ReadFields(in);
  in.Read("IsClickable", isClickable_);
  in.Read("MuteButton", muteButton_);
  // Accepts a name or its number: "Highlight" and 1 both give Highlight. Anything else, such as 3
  // or "highlight", is reported and leaves the style unchanged; null or an absent member leaves it
  // unchanged without a report.
  if (const nlohmann::json* v = in.Member("style")) {
    if (v->is_string()) {
      const std::string name = v->get<std::string>();
      bool known = false;
      for (int i = 0; i < 3; ++i)
        if (name == kStyleNames[i]) {
          style = static_cast<ButtonTransitionStyle>(i);
          known = true;
        }
      if (!known) in.FailMember("style", "must be Swap, Highlight or Lock");
    } else if (v->is_number_integer() && v->get<std::int64_t>() >= 0 && v->get<std::int64_t>() <= 2) {
      style = static_cast<ButtonTransitionStyle>(v->get<int>());
    } else if (!v->is_null()) {
      in.FailMember("style", "must be Swap, Highlight or Lock");
    }
  }
}

void RedererBallButton::WriteFields(engine::FieldWriter& out) const {
  Selectable::WriteFields(out);
  out.Write("IsClickable", isClickable_);
  out.Write("MuteButton", muteButton_);
  // Always written as a name, so a style read as 2 is saved as "Lock".
  out.Write("style", kStyleNames[static_cast<int>(style)]);
}

// Covers the four look references; a new object reference in this class must be added here, or it
// keeps pointing at the old object.
void RedererBallButton::RemapReferences(const engine::ObjectRemap& map) {
  Selectable::RemapReferences(map);
  map.Remap(active);
  map.Remap(inactive);
  map.Remap(locked);
  map.Remap(highlighted);
}

}  // namespace Quorbit
