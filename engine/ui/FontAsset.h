#pragma once
// A font as text components use it: a name (what languages swap by: every language's font
// folder holds its own asset under the same name), the backend font file it draws with
// ("NotoSansArabic" -> noto/NotoSansArabic-Regular.ttf) and its own material.
//
// Asset form (a "*.asset" data file): { "$type": "FontAsset", "name": "Body", "fontFile":
// "NotoSansArabic", "material": { "name": "Body Material", "shader": "Text" } }. "name" defaults
// to the file's stem, "fontFile" to the default font, and "material" to one named after the font.
//
// ForBackendFont gives one shared asset per backend font name, so a scene file's "font" name
// keeps working; the global default font asset is the one for Text::kDefaultFont until
// SetDefaultFontAsset. Main thread only.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/assets/AssetReader.h"
#include "engine/core/Object.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Material;
class GameObject;

class FontAsset final : public Object {
 public:
  FontAsset(std::string name, std::string fontFile, std::shared_ptr<Material> material = nullptr);

  const std::string& fontFile() const { return fontFile_; }
  // Never null: a font without one gets a material named after it.
  const std::shared_ptr<Material>& material() const { return material_; }

  // Throws std::invalid_argument naming the member.
  static std::shared_ptr<FontAsset> FromJson(const nlohmann::json& j, std::string_view defaultName);

  static std::shared_ptr<FontAsset> ForBackendFont(std::string_view fontFile);
  static std::shared_ptr<FontAsset> DefaultFontAsset();
  static void SetDefaultFontAsset(std::shared_ptr<FontAsset> font);
  static void ResetForTests();

 private:
  std::string fontFile_;
  std::shared_ptr<Material> material_;
};

// Font asset files: a JSON object with "$type": "FontAsset" (usually "*.asset").
template <>
struct AssetReader<FontAsset> {
  static constexpr const char* kKind = "FontAsset";
  static bool Accepts(AssetType t) { return t == AssetType::Json || t == AssetType::TextAsset; }
  static std::shared_ptr<Object> Read(const AssetSource& source);
};

// What the localization swaps on a text component, canvas or world-space.
class IFontText {
 public:
  virtual ~IFontText() = default;
  virtual GameObject* textObject() const = 0;
  virtual const std::shared_ptr<FontAsset>& fontAsset() const = 0;
  virtual void SetFontAsset(std::shared_ptr<FontAsset> font) = 0;
  // The material drawn with: the font's own unless another was set.
  virtual const std::shared_ptr<Material>& fontSharedMaterial() const = 0;
  virtual void SetFontSharedMaterial(std::shared_ptr<Material> material) = 0;
  virtual void SetTextString(std::string text) = 0;
  virtual const std::string& textString() const = 0;
  virtual void SetTextDirection(TextDirection d) = 0;
};

}  // namespace engine
