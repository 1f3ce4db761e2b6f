#pragma once
// A label on a canvas: a string laid out in its rect transform (see TextGenerator for wrapping,
// the colour tag and direction). The font is referenced by name ("DejaVuSans", "NotoSans", ...);
// the backend maps names to font files. Draws as text runs, not as a mesh.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Text : public Graphic {
 public:
  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  const std::string& font() const { return font_; }
  void SetFont(std::string name) { font_ = std::move(name); }
  int fontSize() const { return fontSize_; }
  // At least 1.
  void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }
  bool supportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool v) { supportRichText_ = v; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float v) { lineSpacing_ = v; }
  TextDirection direction() const { return direction_; }
  void SetDirection(TextDirection d) { direction_ = d; }

  // The settings the layout uses (the colour is drawColor()).
  TextSettings settings() const;
  // The lines as placed in the rect transform's local rect.
  TextLayout GenerateLayout() const;
  float preferredWidth() const;
  // Height of the text wrapped at the current rect width.
  float preferredHeight() const;

  static constexpr const char* kDefaultFont = "DejaVuSans";

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 private:
  std::string text_;
  std::string font_ = kDefaultFont;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool supportRichText_ = true;
  float lineSpacing_ = 1.0f;
  TextDirection direction_ = TextDirection::Auto;
};

}  // namespace engine
