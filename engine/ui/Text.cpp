/*
 * Holds a label's string, font and layout options and leaves measuring and line placement to
 * TextGenerator. The layout and preferred-size methods all start from settings(), a fresh snapshot
 * of the members, so they agree and a setter needs no invalidation step.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/RectTransform.h"

namespace engine {

namespace {
// Clamps instead of rejecting: 12 with a max of 8 becomes 8. `max` must be the last enumerator's
// value, so it has to follow any change to the enum.
template <typename E>
void ReadEnum(FieldReader& in, std::string_view key, E& out, int max) {
  int v = 0;
  if (in.Read(key, v)) out = static_cast<E>(std::clamp(v, 0, max));
}
}  // namespace

Text::Text() {
  SetColor({50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f});
  SetFontAsset(FontAsset::DefaultFontAsset());
}

void Text::SetFont(std::string name) { SetFontAsset(FontAsset::ForBackendFont(name)); }

// Keeps the file name, material and asset in step, replacing a material set earlier. The move
// comes last because the lines before it still read `font`.
void Text::SetFontAsset(std::shared_ptr<FontAsset> font) {
  if (!font) font = FontAsset::DefaultFontAsset();
  font_ = font->fontFile();
  fontMaterial_ = font->material();
  fontAsset_ = std::move(font);
}

TextSettings Text::settings() const {
  TextSettings s;
  s.font = font_;
  s.fontSize = fontSize_;
  s.color = drawColor();
  s.alignment = alignment_;
  s.horizontalOverflow = horizontalOverflow_;
  s.verticalOverflow = verticalOverflow_;
  s.richText = supportRichText_;
  s.lineSpacing = lineSpacing_;
  s.direction = direction_;
  return s;
}

TextLayout Text::GenerateLayout() const {
  const RectTransform* rt = rectTransform();
  const Rect rect = rt ? rt->rect() : Rect{};
  TextSettings s = settings();
  TextLayout layout = TextGenerator::Layout(text_, s, rect);
  // Shrinks a copy of the settings, so fontSize_ is untouched. With size 14 and minimum 10 it
  // tries 14, 13, 12, 11 and 10, and keeps 10 even if that does not fit. A minimum at or above the
  // size means no shrinking.
  while (bestFit_ && s.fontSize > minFontSize_ && !TextGenerator::Fits(text_, s, rect, layout)) {
    --s.fontSize;
    layout = TextGenerator::Layout(text_, s, rect);
  }
  layout.fontSize = s.fontSize;
  return layout;
}

// Measured at the full fontSize_, even when bestFit_ would shrink the drawn text.
float Text::preferredWidth() const { return TextGenerator::PreferredWidth(text_, settings()); }

float Text::preferredHeight() const {
  const RectTransform* rt = rectTransform();
  // A negative width turns wrapping off in TextGenerator, so only explicit line breaks add height.
  const float width = horizontalOverflow_ == HorizontalWrapMode::Wrap && rt ? rt->rect().width : -1.0f;
  return TextGenerator::PreferredHeight(text_, settings(), width);
}

void Text::ReadFields(FieldReader& in) {
  Graphic::ReadFields(in);
  in.Read("text", text_);
  std::string fontName;
  // Read before "fontAsset", so that a named asset overrides the font name when both are present.
  if (in.Read("font", fontName)) SetFont(std::move(fontName));
  std::string fontAddress;
  if (in.Read("fontAsset", fontAddress) && !fontAddress.empty()) {
    try {
      SetFontAsset(AssetStore::LoadNow<FontAsset>(fontAddress));
    } catch (const std::exception& e) {
      // A failed load is reported against the field with its address and cause; the font chosen so
      // far stays in place.
      in.FailMember("fontAsset", "\"" + fontAddress + "\": " + e.what());
    }
  }
  int size = fontSize_;
  // Goes through the setter, so a saved 0 or negative size becomes 1.
  if (in.Read("fontSize", size)) SetFontSize(size);
  ReadEnum(in, "alignment", alignment_, 8);
  ReadEnum(in, "horizontalOverflow", horizontalOverflow_, 1);
  ReadEnum(in, "verticalOverflow", verticalOverflow_, 1);
  in.Read("supportRichText", supportRichText_);
  in.Read("lineSpacing", lineSpacing_);
  ReadEnum(in, "direction", direction_, 2);
  in.Read("bestFit", bestFit_);
  int minSize = minFontSize_;
  if (in.Read("minFontSize", minSize)) SetMinFontSize(minSize);
}

void Text::WriteFields(FieldWriter& out) const {
  Graphic::WriteFields(out);
  out.Write("text", text_);
  out.Write("font", font_);
  out.Write("fontSize", fontSize_);
  out.Write("alignment", static_cast<int>(alignment_));
  out.Write("horizontalOverflow", static_cast<int>(horizontalOverflow_));
  out.Write("verticalOverflow", static_cast<int>(verticalOverflow_));
  out.Write("supportRichText", supportRichText_);
  out.Write("lineSpacing", lineSpacing_);
  out.Write("direction", static_cast<int>(direction_));
  // Left out while off, in which case a new text keeps its defaults of false and 10 on loading.
  if (bestFit_) {
    out.Write("bestFit", bestFit_);
    out.Write("minFontSize", minFontSize_);
  }
}

}  // namespace engine
