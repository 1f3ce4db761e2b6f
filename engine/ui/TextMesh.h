#pragma once
// Text drawn in the world: a string centred on its object, fontSize in world units at scale 1,
// with a font asset and material like the canvas Text. A renderer, so it draws in the sorting
// order of sprites. Scene fields: "text", "font" (backend font name), "fontSize", "color",
// "fontAsset" (a font asset's address), "width" (wrap width in world units, 0 for no wrapping), "direction" (0 auto, 1 left-to-right:
// drawn as written, without reordering right-to-left runs).
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class TextMesh : public Renderer, public IFontText {
 public:
  TextMesh();

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  const std::string& font() const { return font_; }
  void SetFont(std::string name) { SetFontAsset(FontAsset::ForBackendFont(name)); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float s) { fontSize_ = s > 0.0f ? s : 0.0f; }
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  TextDirection direction() const { return direction_; }
  void SetDirection(TextDirection d) { direction_ = d; }

  GameObject* textObject() const override { return gameObject(); }
  const std::shared_ptr<FontAsset>& fontAsset() const override { return fontAsset_; }
  void SetFontAsset(std::shared_ptr<FontAsset> font) override;
  const std::shared_ptr<Material>& fontSharedMaterial() const override { return fontMaterial_; }
  void SetFontSharedMaterial(std::shared_ptr<Material> m) override { fontMaterial_ = std::move(m); }
  void SetTextString(std::string t) override { SetText(std::move(t)); }
  const std::string& textString() const override { return text_; }
  void SetTextDirection(TextDirection d) override { SetDirection(d); }

  void AppendDrawCommands(DrawList& list) const override;
  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 private:
  std::string text_;
  std::string font_;
  std::shared_ptr<FontAsset> fontAsset_;
  std::shared_ptr<Material> fontMaterial_;
  float fontSize_ = 1.0f;
  float width_ = 0.0f;
  Color color_ = Color::white();
  TextDirection direction_ = TextDirection::Auto;
};

}  // namespace engine
