/*
 * Keeps a world-space string with its font, size, wrap width and colour, and hands it to the draw
 * list as one centred text command. Every font change, whether from the constructor, SetFont or a
 * scene field, goes through SetFontAsset, which refreshes the backend font name and the material
 * together.
 */
#include "engine/ui/TextMesh.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/Transform.h"

namespace engine {

TextMesh::TextMesh() { SetFontAsset(FontAsset::DefaultFontAsset()); }

// Null selects the default asset. The material is replaced too, so a custom one must be set after
// the font.
void TextMesh::SetFontAsset(std::shared_ptr<FontAsset> font) {
  if (!font) font = FontAsset::DefaultFontAsset();
  font_ = font->fontFile();
  fontMaterial_ = font->material();
  fontAsset_ = std::move(font);
}

void TextMesh::AppendDrawCommands(DrawList& list) const {
  if (text_.empty() || !(fontSize_ > 0.0f)) return;
  const MaterialPropertyBlock& block = propertyBlock();
  const Color c = block.ApplyTint(color_);
  // A box around the origin; unwrapped text may run past it, centred.
  const float w = width_ > 0.0f ? width_ : fontSize_ * 64.0f;
  // With size 0.5 and no wrap width, w is 32 and the box spans -16 to 16 across and -4 to 4
  // vertically.
  const Rect r(-w * 0.5f, -fontSize_ * 8.0f, w, fontSize_ * 16.0f);
  list.AddText(transform()->localToWorldMatrix(), r, text_, font_, fontSize_, c, TextHorizontalAlign::Center,
               TextVerticalAlign::Middle, width_ > 0.0f, 1.0f, direction_ == TextDirection::LeftToRight);
}

void TextMesh::ReadFields(FieldReader& in) {
  Renderer::ReadFields(in);
  in.Read("text", text_);
  std::string fontName;
  if (in.Read("font", fontName)) SetFont(std::move(fontName));
  std::string fontAddress;
  // Read after "font", so an asset address overrides the font name. If loading throws, the field
  // is reported and the font set so far stays.
  if (in.Read("fontAsset", fontAddress) && !fontAddress.empty()) {
    try {
      SetFontAsset(AssetStore::LoadNow<FontAsset>(fontAddress));
    } catch (const std::exception& e) {
      in.FailMember("fontAsset", "\"" + fontAddress + "\": " + e.what());
    }
  }
  float size = fontSize_;
  if (in.Read("fontSize", size)) SetFontSize(size);
  in.Read("width", width_);
  in.Read("color", color_);
  int dir = 0;
  // Clamping keeps a stray number inside the enum: 7 becomes 2, RightToLeft.
  if (in.Read("direction", dir)) direction_ = static_cast<TextDirection>(std::clamp(dir, 0, 2));
}

void TextMesh::WriteFields(FieldWriter& out) const {
  Renderer::WriteFields(out);
  out.Write("text", text_);
  out.Write("font", font_);
  out.Write("fontSize", fontSize_);
  out.Write("width", width_);
  out.Write("color", color_);
  out.Write("direction", static_cast<int>(direction_));
}

}  // namespace engine
