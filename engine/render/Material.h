#pragma once
// What a mesh is drawn with: a shader, named ("Coloured" draws vertex colours), a main colour
// that tints it and the shader's named float inputs. The backend maps shader names onto its own
// drawing paths.
//
// Material assets ("*.mat.json"): { "name": "Glow", "shader": "Sprites/Glow", "color": "#FFFFFFFF",
// "properties": ["_Glow", "_Fade"], "floats": { "_Glow": 0.5 } }. "shader" is required; "name"
// defaults to the file's stem. The declared properties are what HasProperty answers (the
// shader's own inputs); a float the file sets counts as declared.
//
// A loaded material is shared by everything that names it: an object that changes its own values
// first takes a copy (Material::Copy), as a canvas image with a per-object fill does.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetReader.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

class Material final : public Object {
 public:
  explicit Material(std::string shaderName);
  Material(std::string shaderName, std::string name, std::vector<std::string> properties = {});

  const std::string& shaderName() const { return shaderName_; }
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }

  const std::vector<std::string>& properties() const { return properties_; }
  bool HasProperty(std::string_view name) const;
  // By Shader::PropertyToID.
  bool HasProperty(int nameId) const;

  // Named floats, in the order first set; an unset float reads 0. Setting one the shader does not
  // declare declares it (the copy made for one object may carry inputs the asset left out).
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasFloat(std::string_view name) const;
  const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

  // A new material with the same name, shader, colour, properties and floats; changing either
  // afterwards leaves the other alone.
  static std::shared_ptr<Material> Copy(const Material& source);

  // Throws std::invalid_argument naming the member.
  static std::shared_ptr<Material> FromJson(const nlohmann::json& j, std::string_view defaultName);

 private:
  std::string shaderName_;
  Color color_ = Color::white();
  std::vector<std::string> properties_;
  std::vector<std::pair<std::string, float>> floats_;
};

// "*.mat.json" files.
template <>
struct AssetReader<Material> {
  static constexpr const char* kKind = "Material";
  static bool Accepts(AssetType t) { return t == AssetType::Material; }
  static std::shared_ptr<Object> Read(const AssetSource& source);
};

}  // namespace engine
