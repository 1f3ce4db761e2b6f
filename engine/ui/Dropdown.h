#pragma once
// A button that shows its current option (caption text and image) and, when clicked, opens a
// list of all options to pick from. The list is built from `template`, an inactive child: on
// opening it is made active and its item (the first object under it with a Toggle) is copied
// once per option, each copy showing its option's text and image, the current one switched on,
// and placed one item height below the previous. Picking an item sets the value and closes the
// list; so does a click anywhere outside it (the drop-down losing the selection), or clicking
// the drop-down again. The copies are destroyed on closing.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;
class Image;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
 public:
  struct OptionData {
    std::string text;
    std::string image;  // sprite address; empty for none
    bool operator==(const OptionData&) const = default;
  };

  Dropdown() = default;
  // Handlers and an open list are not copied with the object.
  Dropdown(const Dropdown& other);

  const std::vector<OptionData>& options() const { return options_; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<OptionData>& options);
  void AddOptions(const std::vector<std::string>& texts);
  // Empties the list and sets the value to 0 without a callback.
  void ClearOptions();

  int value() const { return value_; }
  // Clamped to the options; raises onValueChanged on a change. Does nothing without options.
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  Event<int>& onValueChanged() { return onValueChanged_; }
  // Shows the current option in the caption (call after changing options in place).
  void RefreshShownValue();

  RectTransform* templateRect() const { return template_.Get(); }
  void SetTemplate(RectTransform* t) { template_ = t; }
  Text* captionText() const { return captionText_.Get(); }
  void SetCaptionText(Text* t);
  Image* captionImage() const { return captionImage_.Get(); }
  void SetCaptionImage(Image* i);
  Text* itemText() const { return itemText_.Get(); }
  void SetItemText(Text* t) { itemText_ = t; }
  Image* itemImage() const { return itemImage_.Get(); }
  void SetItemImage(Image* i) { itemImage_ = i; }

  void Show();
  void Hide();
  bool IsExpanded() const { return expanded_; }
  // The item copies of the open list, in option order (empty when closed).
  std::vector<GameObject*> items() const;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect() override {}
  void OnDeselect() override;

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;
  void RemapReferences(const ObjectRemap& map) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Set(int v, bool notify);
  void OnSelectItem(int index);

  std::vector<OptionData> options_;
  int value_ = 0;
  Event<int> onValueChanged_;
  Ref<RectTransform> template_;
  Ref<Text> captionText_;
  Ref<Image> captionImage_;
  Ref<Text> itemText_;
  Ref<Image> itemImage_;
  bool expanded_ = false;
  std::vector<Ref<GameObject>> items_;
};

}  // namespace engine
