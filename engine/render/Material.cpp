/*
 * Holds a shader name with its colour and float inputs, and builds such a material from JSON.
 * AssetReader parses the file's text and hands it to FromJson, which checks each member before
 * using it; a std::invalid_argument from there becomes an AssetLoadException carrying the asset's
 * key and file. Names are found by linear search, and every name in floats_ also stands in
 * properties_.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

// Named after its shader, as a material made in code is.
Material::Material(std::string shaderName) : Object(shaderName), shaderName_(std::move(shaderName)) {}

Material::Material(std::string shaderName, std::string name, std::vector<std::string> properties)
    : Object(std::move(name)), shaderName_(std::move(shaderName)), properties_(std::move(properties)) {}

bool Material::HasProperty(std::string_view name) const {
  for (const std::string& p : properties_)
    if (p == name) return true;
  return false;
}

// Compares through the shared id table, so a declared name not seen before is given an id here as
// a side effect.
bool Material::HasProperty(int nameId) const {
  for (const std::string& p : properties_)
    if (Shader::PropertyToID(p) == nameId) return true;
  return false;
}

void Material::SetFloat(std::string_view name, float value) {
  for (auto& [key, v] : floats_)
    if (key == name) {
      v = value;
      return;
    }
  // Appending keeps the first-set order. The early return above can skip the declaration check
  // because the name was declared when it was first added.
  floats_.emplace_back(std::string(name), value);
  if (!HasProperty(name)) properties_.emplace_back(name);
}

float Material::GetFloat(std::string_view name) const {
  for (const auto& [key, v] : floats_)
    if (key == name) return v;
  // Reads the same as a float set to 0; HasFloat tells them apart.
  return 0.0f;
}

bool Material::HasFloat(std::string_view name) const {
  for (const auto& entry : floats_)
    if (entry.first == name) return true;
  return false;
}

std::shared_ptr<Material> Material::Copy(const Material& source) {
  // The constructor carries shader, name and properties, the lines below the rest; a field added
  // to the class must be copied here too.
  auto copy = std::make_shared<Material>(source.shaderName_, source.name(), source.properties_);
  copy->color_ = source.color_;
  copy->floats_ = source.floats_;
  return copy;
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& j, std::string_view defaultName) {
  // Throws, so the code after each check can rely on it having passed.
  auto fail = [](const std::string& m) { throw std::invalid_argument("Material: " + m); };
  if (!j.is_object()) fail("not a JSON object");
  auto shader = j.find("shader");
  if (shader == j.end() || !shader->is_string()) fail("member \"shader\" is missing or not a string");
  std::string name(defaultName);
  // An explicit null counts as absent for the optional members, while a null shader fails the
  // string check above.
  if (auto it = j.find("name"); it != j.end() && !it->is_null()) {
    if (!it->is_string()) fail("member \"name\" is not a string");
    name = it->get<std::string>();
  }
  std::vector<std::string> props;
  if (auto it = j.find("properties"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) fail("member \"properties\" is not an array");
    for (const auto& p : *it) {
      if (!p.is_string()) fail("member \"properties\" holds a value that is not a string");
      props.push_back(p.get<std::string>());
    }
  }
  auto m = std::make_shared<Material>(shader->get<std::string>(), std::move(name), std::move(props));
  if (auto it = j.find("color"); it != j.end() && !it->is_null()) {
    if (!it->is_string()) fail("member \"color\" is not a colour string");
    Color c;
    if (!ColorUtility::TryParseHtmlString(it->get<std::string>(), c)) fail("member \"color\" is not a colour");
    m->SetColor(c);
  }
  if (auto it = j.find("floats"); it != j.end() && !it->is_null()) {
    if (!it->is_object()) fail("member \"floats\" is not an object");
    for (const auto& [key, value] : it->items()) {
      if (!value.is_number()) fail("float \"" + key + "\" is not a number");
      m->SetFloat(key, value.get<float>());
    }
  }
  return m;
}

std::shared_ptr<Object> AssetReader<Material>::Read(const AssetSource& source) {
  const std::string text = source.ReadText();
  // With exceptions switched off, bad JSON comes back as a discarded value, which the next line
  // reports with the asset's key.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) throw AssetLoadException("\"" + source.key + "\" (" + source.file.string() + "): not JSON");
  std::string stem = source.file.filename().string();
  // Cuts at the first dot, so glow.mat.json gives glow; a name without a dot is kept whole.
  stem = stem.substr(0, stem.find('.'));
  try {
    return Material::FromJson(j, stem);
  } catch (const std::invalid_argument& e) {
    throw AssetLoadException("\"" + source.key + "\" (" + source.file.string() + "): " + e.what());
  }
}

}  // namespace engine
