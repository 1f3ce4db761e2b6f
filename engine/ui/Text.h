#pragma once
// A label on a canvas: a string laid out in its rect transform (see TextGenerator for wrapping,
// the colour tag and direction). The font is referenced by name ("DejaVuSans", "NotoSans", ...);
// the backend maps names to font files. Draws as text runs, not as a mesh.
//
// A text also has a font asset (FontAsset: the name languages swap by, the backend file and the
// font's own material) and the material it draws with. Setting a font name picks the shared
// asset of that backend font; setting a font asset takes its file and its own material. A new
// text uses the global default font asset. Scene fields "font" (a backend font name) and
// "fontAsset" (a font asset's address), "bestFit" and "minFontSize" (shrinking to fit). A text set left-to-right is drawn as written, without
// reordering right-to-left runs (for text that is already in visual order).
#include <memory>
#include <string>

#include "engine/ui/FontAsset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Material;

class Text : public Graphic, public IFontText {
 public:
  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  // The backend font name.
  const std::string& font() const { return font_; }
  void SetFont(std::string name);

  // IFontText
  GameObject* textObject() const override { return gameObject(); }
  const std::shared_ptr<FontAsset>& fontAsset() const override { return fontAsset_; }
  void SetFontAsset(std::shared_ptr<FontAsset> font) override;
  const std::shared_ptr<Material>& fontSharedMaterial() const override { return fontMaterial_; }
  void SetFontSharedMaterial(std::shared_ptr<Material> material) override { fontMaterial_ = std::move(material); }
  void SetTextString(std::string t) override { SetText(std::move(t)); }
  const std::string& textString() const override { return text_; }
  void SetTextDirection(TextDirection d) override { SetDirection(d); }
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
  // A text that shrinks to fit is laid out at the largest size from its own down to
  // minFontSize at which it fits its box (a caption longer in another language stays whole).
  bool bestFit() const { return bestFit_; }
  void SetBestFit(bool v) { bestFit_ = v; }
  int minFontSize() const { return minFontSize_; }
  void SetMinFontSize(int size) { minFontSize_ = size < 1 ? 1 : size; }

  // The settings the layout uses (the colour is drawColor()).
  TextSettings settings() const;
  // The lines as placed in the rect transform's local rect (its fontSize is the size they take).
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
  std::shared_ptr<FontAsset> fontAsset_;
  std::shared_ptr<Material> fontMaterial_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool supportRichText_ = true;
  float lineSpacing_ = 1.0f;
  TextDirection direction_ = TextDirection::Auto;
  bool bestFit_ = false;
  int minFontSize_ = 10;
};

}  // namespace engine
