/*
 * Keeps a list of options with a current index, mirrors the current one in the caption, and opens
 * a pick list made of copies of a template item. A click runs Show, which builds the copies and
 * hooks a handler to each toggle; a pick goes through OnSelectItem to SetValue and then Hide,
 * which discards the copies. expanded_ guards this cycle, so repeated calls to Show or Hide do
 * nothing. The index stays within the options, or at 0 when there are none.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
// Child indices leading from `ancestor` down to `go`; nullopt when `go` is not under it.
std::optional<std::vector<int>> PathBelow(const GameObject* ancestor, const GameObject* go) {
  if (!ancestor || !go) return std::nullopt;
  std::vector<int> path;
  // Indices are gathered from the bottom up, hence the reverse. A label that is child 1 of the
  // item's child 0 gives {0, 1}; the item itself gives an empty path, which Follow resolves to the
  // root it is handed.
  for (Transform* t = go->transform(); t; t = t->parent()) {
    if (t == ancestor->transform()) {
      std::reverse(path.begin(), path.end());
      return path;
    }
    path.push_back(t->GetSiblingIndex());
  }
  return std::nullopt;
}

GameObject* Follow(GameObject* root, const std::vector<int>& path) {
  Transform* t = root->transform();
  for (int i : path) {
    if (i < 0 || i >= t->childCount()) return nullptr;
    t = t->GetChild(i);
  }
  return t->gameObject();
}

// In `copy` (of `item`), the component matching `original`, which sits somewhere under `item`.
template <typename T>
T* InCopy(GameObject* item, GameObject* copy, const T* original) {
  if (!original) return nullptr;
  // References point into the original item, so the same place in the copy is found by sibling
  // indices. This relies on the copy having the same child order as the original.
  auto path = PathBelow(item, original->gameObject());
  GameObject* go = path ? Follow(copy, *path) : nullptr;
  return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

// expanded_ and items_ keep their defaults, so the copy starts closed and its Hide cannot destroy
// the items of `other`.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      options_(other.options_),
      value_(other.value_),
      template_(other.template_),
      captionText_(other.captionText_),
      captionImage_(other.captionImage_),
      itemText_(other.itemText_),
      itemImage_(other.itemImage_) {}

void Dropdown::Awake() {
  Selectable::Awake();
  if (RectTransform* t = template_.Get()) t->gameObject()->SetActive(false);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // Closes the list first, so that no item copies are left behind by a disabled drop-down.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  // Shrinking the options can move the value without raising onValueChanged: value 4 with only two
  // options left becomes 1.
  value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  // value_ is left alone, so the first options added to an empty drop-down make option 0 the one
  // shown.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options_.push_back({t, {}});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
  if (options_.empty()) return;
  v = std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
  if (v == value_) return;
  value_ = v;
  // Value and caption are updated before the callback, so handlers see the new state.
  RefreshShownValue();
  if (notify) onValueChanged_.Invoke(value_);
}

void Dropdown::SetCaptionText(Text* t) {
  captionText_ = t;
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
  captionImage_ = i;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // Without a valid option the caption text is emptied and the caption image switched off.
  const OptionData* shown =
      value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[static_cast<std::size_t>(value_)] : nullptr;
  if (Text* t = captionText_.Get()) t->SetText(shown ? shown->text : std::string());
  if (Image* i = captionImage_.Get()) {
    i->SetSprite(shown ? shown->image : std::string());
    i->SetEnabled(shown && !shown->image.empty());
  }
}

std::vector<GameObject*> Dropdown::items() const {
  std::vector<GameObject*> out;
  for (const auto& r : items_)
    if (GameObject* go = r.Get()) out.push_back(go);
  return out;
}

void Dropdown::Show() {
  RectTransform* list = template_.Get();
  if (expanded_ || !IsInteractable() || !list) return;
  GameObject* listGo = list->gameObject();
  auto* toggle = listGo->GetComponentInChildren<Toggle>(true);
  // The item must sit below the list object, because the copies are added under the item's parent.
  // A toggle on the list object itself would put them outside the list.
  if (!toggle || toggle->gameObject() == listGo) {
    Debug::LogError("Dropdown: the template needs a child object with a Toggle to serve as the item", this);
    return;
  }
  GameObject* item = toggle->gameObject();
  auto* itemRt = dynamic_cast<RectTransform*>(item->transform());
  item->SetActive(false);  // the original only serves as the pattern
  listGo->SetActive(true);
  expanded_ = true;
  const float step = itemRt ? itemRt->rect().height : 0.0f;
  // The handlers hold a Ref, not a raw pointer, so one that fires after the drop-down is gone
  // finds null and does nothing.
  Ref<Dropdown> self(this);
  for (std::size_t i = 0; i < options_.size(); ++i) {
    GameObject* copy = Instantiate(item, item->transform()->parent());
    const int index = static_cast<int>(i);
    copy->SetName("Item " + std::to_string(i) + ": " + options_[i].text);
    if (auto* rt = dynamic_cast<RectTransform*>(copy->transform()); rt && itemRt)
      rt->SetAnchoredPosition(itemRt->anchoredPosition() - Vector2(0.0f, step * static_cast<float>(i)));
    if (Text* t = InCopy(item, copy, itemText_.Get())) t->SetText(options_[i].text);
    if (Image* img = InCopy(item, copy, itemImage_.Get())) {
      img->SetSprite(options_[i].image);
      img->SetEnabled(!options_[i].image.empty());
    }
    auto* t = copy->GetComponent<Toggle>();
    // Set without notifying, since showing the current option is not a pick.
    t->SetIsOnWithoutNotify(index == value_);
    // Any change picks the item, also a click on the one already on.
    t->onValueChanged().Add([self, index](bool) {
      if (Dropdown* d = self.Get()) d->OnSelectItem(index);
    });
    items_.emplace_back(copy);
    // Activated last, once text, image, toggle state and handler are in place.
    copy->SetActive(true);
  }
}

void Dropdown::Hide() {
  if (!expanded_) return;
  // Cleared before the items are switched off, so a nested Hide or OnSelectItem returns at once.
  expanded_ = false;
  // Deferred: Hide runs inside an item's own click.
  for (const auto& r : items_)
    if (GameObject* go = r.Get()) {
      // Switched off now so the item disappears immediately, ahead of its destruction.
      go->SetActive(false);
      Destroy(go);
    }
  items_.clear();
  if (RectTransform* t = template_.Get()) t->gameObject()->SetActive(false);
}

void Dropdown::OnSelectItem(int index) {
  if (!expanded_) return;
  // Picking the current option raises no event, as Set returns early, but the list still closes.
  // If a handler closes the list itself, the Hide below does nothing.
  SetValue(index);
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (expanded_)
    Hide();
  else
    Show();
}

// The list stays open only when the pointer's current hit lies in it; with no template, event
// system or hit object it closes.
void Dropdown::OnDeselect() {
  // A press on the open list moves the selection away too; only a press elsewhere closes it.
  if (RectTransform* list = template_.Get())
    if (EventSystem* es = EventSystem::current())
      if (GameObject* hit = es->pointer().pointerCurrentRaycast.gameObject.Get();
          hit && hit->transform()->IsChildOf(list))
        return;
  Hide();
}

void Dropdown::ReadFields(FieldReader& in) {
  Selectable::ReadFields(in);
  in.ReadComponent("template", template_);
  in.ReadComponent("captionText", captionText_);
  in.ReadComponent("captionImage", captionImage_);
  in.ReadComponent("itemText", itemText_);
  in.ReadComponent("itemImage", itemImage_);
  // A missing or null member keeps the present options, while an array replaces them all. An entry
  // is either a plain string, taken as the text, or an object in which both text and image are
  // optional.
  if (const nlohmann::json* list = in.Member("options"); list && !list->is_null()) {
    if (!list->is_array()) in.FailMember("options", "must be an array");
    options_.clear();
    for (const nlohmann::json& o : *list) {
      OptionData d;
      if (o.is_string()) {
        d.text = o.get<std::string>();
      } else if (o.is_object()) {
        const auto text = o.find("text"), image = o.find("image");
        if ((text != o.end() && !text->is_string()) || (image != o.end() && !image->is_string()))
          in.FailMember("options", "entries need string \"text\" and \"image\"");
        if (text != o.end()) d.text = text->get<std::string>();
        if (image != o.end()) d.image = image->get<std::string>();
      } else {
        in.FailMember("options", "entries must be strings or objects");
      }
      options_.push_back(std::move(d));
    }
  }
  in.Read("value", value_);
  // Clamped only after the options are in, since they set the range: value 7 with three options
  // becomes 2. No event is raised and the caption is not refreshed here; Awake does that.
  value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::WriteFields(FieldWriter& out) const {
  Selectable::WriteFields(out);
  out.WriteComponent("template", template_);
  out.WriteComponent("captionText", captionText_);
  out.WriteComponent("captionImage", captionImage_);
  out.WriteComponent("itemText", itemText_);
  out.WriteComponent("itemImage", itemImage_);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const OptionData& o : options_) {
    nlohmann::ordered_json e = nlohmann::ordered_json::object();
    e["text"] = o.text;
    // An empty image is left out, and ReadFields gives an entry without one an empty image again.
    if (!o.image.empty()) e["image"] = o.image;
    list.push_back(std::move(e));
  }
  out.raw()["options"] = std::move(list);
  out.Write("value", value_);
}

// Covers the references the copy constructor takes over. items_ needs no remapping, because a copy
// starts with none.
void Dropdown::RemapReferences(const ObjectRemap& map) {
  Selectable::RemapReferences(map);
  map.Remap(template_);
  map.Remap(captionText_);
  map.Remap(captionImage_);
  map.Remap(itemText_);
  map.Remap(itemImage_);
}

}  // namespace engine
