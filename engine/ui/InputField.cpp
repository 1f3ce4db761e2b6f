/*
 * Keeps an edited string as UTF-8 in text_ and edits a decoded copy, so the caret counts code
 * points rather than bytes. Text set by code goes through Set, which filters the whole value;
 * typed text goes through Insert, which checks one character at a time, and both it and the
 * removal keys finish in Replace. Set and Replace store the text, refresh the label and only then
 * raise onValueChanged, so a handler finds text and label in step. Update handles keys only while
 * the field has focus, which begins in ActivateInputField and ends in DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
std::string Encode(std::u32string_view chars) {
  std::string out;
  for (char32_t c : chars) out += utf8::Encode(c);
  return out;
}

// One element per code point, so an index here means the same as caret_: U+00E9 takes two bytes in
// text_ but one caret step.
std::u32string Decode(std::string_view s) {
  const auto v = utf8::Decode(s);
  return {v.begin(), v.end()};
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
}  // namespace

// The caret starts at 0 in the copy as well. Both component references still name the original's
// components until RemapReferences maps them.
InputField::InputField(const InputField& other)
    : Selectable(other),
      text_(other.text_),
      characterLimit_(other.characterLimit_),
      contentType_(other.contentType_),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_),
      readOnly_(other.readOnly_) {}

// Judges ch against the text as it stands before the insertion. Length is not checked here; Filter
// and Insert apply characterLimit themselves.
bool InputField::IsValidChar(ContentType type, std::u32string_view text, int pos, char32_t ch) {
  // Control characters never go in: a one-line field has no line breaks or tabs.
  if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) return false;
  // With "-5", a 3 at position 0 is refused, since it would give "3-5"; at position 1 it gives
  // "-35".
  const bool hasMinus = !text.empty() && text.front() == U'-';
  switch (type) {
    case ContentType::Standard:
      return true;
    case ContentType::Alphanumeric:
      return IsDigit(ch) || (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
    case ContentType::IntegerNumber:
    case ContentType::DecimalNumber:
      // Nothing goes in front of a minus sign.
      if (hasMinus && pos == 0) return false;
      if (IsDigit(ch)) return true;
      if (ch == U'-') return pos == 0 && !hasMinus;
      if (ch == U'.' && type == ContentType::DecimalNumber)
        return text.find(U'.') == std::u32string_view::npos;
      return false;
  }
  return false;
}

// Rebuilds the value from the left, testing each character against what has been kept so far, not
// against its place in the input. For IntegerNumber, "a-1-2" gives "-12": the a is dropped, so the
// first minus still lands at position 0, and the second is refused.
std::u32string InputField::Filter(std::u32string_view value) const {
  std::u32string out;
  for (char32_t c : value) {
    if (characterLimit_ > 0 && static_cast<int>(out.size()) >= characterLimit_) break;
    if (IsValidChar(contentType_, out, static_cast<int>(out.size()), c)) out.push_back(c);
  }
  return out;
}

void InputField::Set(std::string_view value, bool notify) {
  const std::u32string chars = Filter(Decode(value));
  std::string next = Encode(chars);
  // Clamped before onValueChanged runs, so a handler that reads the caret gets a position inside
  // the new text.
  caret_ = std::min(caret_, static_cast<int>(chars.size()));
  if (next == text_) return;
  text_ = std::move(next);
  UpdateLabel();
  if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  Set(text_, true);
}

void InputField::SetContentType(ContentType t) {
  contentType_ = t;
  Set(text_, true);
}

void InputField::SetTextComponent(Text* t) {
  textComponent_ = t;
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
  UpdateLabel();
}

void InputField::SetCaretPosition(int position) {
  const int length = static_cast<int>(utf8::Decode(text_).size());
  caret_ = std::clamp(position, 0, length);
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || focused_) return;
  focused_ = true;
  SetCaretPosition(static_cast<int>(utf8::Decode(text_).size()));
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a handler or a later OnDeselect that comes back here returns at
  // once and onEndEdit is raised once per edit.
  focused_ = false;
  onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Replace(std::u32string chars, int caret) {
  std::string next = Encode(chars);
  caret_ = std::clamp(caret, 0, static_cast<int>(chars.size()));
  if (next == text_) return;
  text_ = std::move(next);
  UpdateLabel();
  onValueChanged_.Invoke(text_);
}

void InputField::Insert(std::string_view typed) {
  // One change per character, as if each had been its own keystroke.
  for (char32_t c : Decode(typed)) {
    // Read again for each character, because a handler called by Replace may have changed the text
    // or the caret.
    std::u32string chars = Decode(text_);
    const int caret = std::clamp(caret_, 0, static_cast<int>(chars.size()));
    // A full field ends the loop, while a refused character is only skipped: typing "1x2" into an
    // empty integer field leaves "12".
    if (characterLimit_ > 0 && static_cast<int>(chars.size()) >= characterLimit_) break;
    if (!IsValidChar(contentType_, chars, caret, c)) continue;
    chars.insert(chars.begin() + caret, c);
    Replace(std::move(chars), caret + 1);
  }
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // A frame does not say in which order its keys and typed text came: removals go first, so
  // Backspace followed by a letter replaces the last character.
  if (!readOnly_) {
    std::u32string chars = Decode(text_);
    int caret = std::clamp(caret_, 0, static_cast<int>(chars.size()));
    // Backspace wins if both keys go down in one frame, but at caret 0 it has nothing to remove
    // and Delete gets its turn.
    if (Input::GetKeyDown(KeyCode::Backspace) && caret > 0) {
      chars.erase(chars.begin() + (caret - 1));
      Replace(chars, caret - 1);
    } else if (Input::GetKeyDown(KeyCode::Delete) && caret < static_cast<int>(chars.size())) {
      chars.erase(chars.begin() + caret);
      Replace(chars, caret);
    }
    if (!Input::inputString().empty()) Insert(Input::inputString());
  }
  // Counted after the edits above, since they and their handlers may have changed the length.
  const int length = static_cast<int>(utf8::Decode(text_).size());
  if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(caret_ - 1);
  if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(caret_ + 1);
  if (Input::GetKeyDown(KeyCode::Home)) SetCaretPosition(0);
  if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(length);
  if (Input::GetKeyDown(KeyCode::Return)) {
    DeactivateInputField();
    // The edit is over: a later click on the field focuses it again.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  }
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent_.Get()) t->SetText(text_);
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ReadFields(FieldReader& in) {
  Selectable::ReadFields(in);
  int v = 0;
  // contentType and characterLimit are read before the text because Filter uses both: with a limit
  // of 3, "12345" loads as "123". No event is raised and the label is not touched here; OnEnable
  // brings it up to date.
  if (in.Read("contentType", v) && v >= 0 && v <= 3) contentType_ = static_cast<ContentType>(v);
  if (in.Read("characterLimit", v)) characterLimit_ = v < 0 ? 0 : v;
  in.Read("readOnly", readOnly_);
  std::string t;
  if (in.Read("text", t)) text_ = Encode(Filter(Decode(t)));
  in.ReadComponent("textComponent", textComponent_);
  in.ReadComponent("placeholder", placeholder_);
}

void InputField::WriteFields(FieldWriter& out) const {
  Selectable::WriteFields(out);
  out.Write("contentType", static_cast<int>(contentType_));
  out.Write("characterLimit", characterLimit_);
  out.Write("readOnly", readOnly_);
  out.Write("text", text_);
  out.WriteComponent("textComponent", textComponent_);
  out.WriteComponent("placeholder", placeholder_);
}

void InputField::RemapReferences(const ObjectRemap& map) {
  Selectable::RemapReferences(map);
  map.Remap(textComponent_);
  map.Remap(placeholder_);
}

}  // namespace engine
