/*
 * Builds font assets from JSON or from a bare backend font name, and holds the shared ones.
 * AssetReader checks the file's type and passes the object to FromJson, while ForBackendFont fills
 * a cache by name. The default slot is filled from that cache on first use, so both hand out the
 * same object until another default is set.
 */
#include "engine/ui/FontAsset.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<FontAsset>, std::less<>>& Backed() {
  static std::map<std::string, std::shared_ptr<FontAsset>, std::less<>> fonts;
  return fonts;
}
std::shared_ptr<FontAsset>& DefaultSlot() {
  static std::shared_ptr<FontAsset> font;
  return font;
}

// A missing or null member gives the fallback; any other non-string throws.
std::string StringMember(const nlohmann::json& j, const char* key, std::string fallback) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  if (!it->is_string()) throw std::invalid_argument(std::string("FontAsset: member \"") + key + "\" is not a string");
  return it->get<std::string>();
}

}  // namespace

FontAsset::FontAsset(std::string name, std::string fontFile, std::shared_ptr<Material> material)
    : Object(std::move(name)), fontFile_(std::move(fontFile)), material_(std::move(material)) {
  if (fontFile_.empty()) fontFile_ = Text::kDefaultFont;
  // Uses this->name() because the parameter of that name was moved into the base.
  if (!material_) material_ = std::make_shared<Material>("Text", this->name() + " Material");
}

std::shared_ptr<FontAsset> FontAsset::FromJson(const nlohmann::json& j, std::string_view defaultName) {
  if (!j.is_object()) throw std::invalid_argument("FontAsset: not a JSON object");
  std::string name = StringMember(j, "name", std::string(defaultName));
  std::string file = StringMember(j, "fontFile", Text::kDefaultFont);
  // Stays null when the member is absent or null, and the constructor then makes the material.
  std::shared_ptr<Material> material;
  if (auto it = j.find("material"); it != j.end() && !it->is_null()) {
    try {
      material = Material::FromJson(*it, name + " Material");
    } catch (const std::invalid_argument& e) {
      throw std::invalid_argument(std::string("FontAsset: member \"material\": ") + e.what());
    }
  }
  return std::make_shared<FontAsset>(std::move(name), std::move(file), std::move(material));
}

std::shared_ptr<FontAsset> FontAsset::ForBackendFont(std::string_view fontFile) {
  // Replaced before the lookup, so an empty name shares the default font's entry.
  if (fontFile.empty()) fontFile = Text::kDefaultFont;
  auto& fonts = Backed();
  if (auto it = fonts.find(fontFile); it != fonts.end()) return it->second;
  auto font = std::make_shared<FontAsset>(std::string(fontFile), std::string(fontFile));
  fonts.emplace(std::string(fontFile), font);
  return font;
}

std::shared_ptr<FontAsset> FontAsset::DefaultFontAsset() {
  // Also refills the slot after SetDefaultFontAsset(nullptr), which thus restores the backend
  // default.
  if (!DefaultSlot()) DefaultSlot() = ForBackendFont(Text::kDefaultFont);
  return DefaultSlot();
}

void FontAsset::SetDefaultFontAsset(std::shared_ptr<FontAsset> font) { DefaultSlot() = std::move(font); }

void FontAsset::ResetForTests() {
  Backed().clear();
  DefaultSlot().reset();
}

std::shared_ptr<Object> AssetReader<FontAsset>::Read(const AssetSource& source) {
  // With exceptions off, bad JSON comes back as a discarded value, tested below.
  const nlohmann::json j = nlohmann::json::parse(source.ReadText(), nullptr, false);
  auto fail = [&](const std::string& why) -> std::shared_ptr<Object> {
    throw AssetLoadException("\"" + source.key + "\" (" + source.file.string() + "): " + why);
  };
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  auto type = j.find("$type");
  if (type == j.end() || !type->is_string() || type->get<std::string>() != "FontAsset")
    return fail("member \"$type\" is not \"FontAsset\"");
  std::string stem = source.file.filename().string();
  // Cuts at the first dot, so "Body.ar.asset" gives "Body".
  stem = stem.substr(0, stem.find('.'));
  try {
    return FontAsset::FromJson(j, stem);
  } catch (const std::invalid_argument& e) {
    return fail(e.what());
  }
}

}  // namespace engine
