#pragma once
// A one-line text box. A click (or becoming the event system's selection) focuses it; while
// focused it takes the text typed each frame (Input::inputString), Backspace and Delete remove
// the code point before or after the caret, Left/Right/Home/End move the caret, and Return ends
// the edit. Losing the selection ends the edit too; onEndEdit then gets the text.
//
// contentType limits what may be typed (and what SetText keeps): Standard takes any printable
// text, IntegerNumber digits with one leading minus, DecimalNumber that plus one decimal point,
// Alphanumeric ASCII letters and digits. characterLimit (0: none) counts code points. The text
// shows in textComponent; the placeholder graphic shows while the text is empty.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
 public:
  enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3 };

  InputField() = default;
  // Handlers and focus are not copied with the object.
  InputField(const InputField& other);

  const std::string& text() const { return text_; }
  // Keeps what contentType allows, up to characterLimit; raises onValueChanged on a change.
  void SetText(std::string_view value) { Set(value, true); }
  void SetTextWithoutNotify(std::string_view value) { Set(value, false); }
  int characterLimit() const { return characterLimit_; }
  // Negative reads as 0 (no limit); a shorter limit cuts the current text.
  void SetCharacterLimit(int limit);
  ContentType contentType() const { return contentType_; }
  // Re-filters the current text.
  void SetContentType(ContentType t);
  Text* textComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* t);
  Graphic* placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* g);
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }

  // In code points from the start of the text, 0..length.
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int position);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit (raising onEndEdit when it was focused).
  void DeactivateInputField();

  Event<const std::string&>& onValueChanged() { return onValueChanged_; }
  Event<const std::string&>& onEndEdit() { return onEndEdit_; }

  // Whether contentType lets `ch` go in at code point `pos` of `text`.
  static bool IsValidChar(ContentType type, std::u32string_view text, int pos, char32_t ch);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;
  void RemapReferences(const ObjectRemap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Set(std::string_view value, bool notify);
  // The filtered, limited form of `value`.
  std::u32string Filter(std::u32string_view value) const;
  void Insert(std::string_view typed);
  void Replace(std::u32string chars, int caret);
  void UpdateLabel();

  std::string text_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool readOnly_ = false;
  int caret_ = 0;
  bool focused_ = false;
  Event<const std::string&> onValueChanged_;
  Event<const std::string&> onEndEdit_;
};

}  // namespace engine
