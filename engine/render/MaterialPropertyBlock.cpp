/*
 * Stores per-renderer overrides as a list of ids with four floats each, and derives colour,
 * additive mode and fill from the names it knows. Names become ids through one table shared by the
 * whole program, so a name means the same property in every block. Setters go through Set and
 * getters through Find, both searching by id.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
struct Ids {
  std::map<std::string, int, std::less<>> byName;
  std::vector<std::string> names;
};
Ids& TheIds() {
  static Ids ids;
  return ids;
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
  auto& ids = TheIds();
  if (auto it = ids.byName.find(name); it != ids.byName.end()) return it->second;
  // The id is the name's index in names, starting at 0, so entries must not be removed or
  // reordered.
  const int id = static_cast<int>(ids.names.size());
  ids.names.emplace_back(name);
  ids.byName.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  static const std::string none;
  auto& ids = TheIds();
  return id >= 0 && id < static_cast<int>(ids.names.size()) ? ids.names[static_cast<std::size_t>(id)] : none;
}

const MaterialPropertyBlock::Value* MaterialPropertyBlock::Find(int id) const {
  for (const auto& v : values_)
    if (v.id == id) return &v;
  return nullptr;
}

// Keeps one entry per id: setting again replaces both kind and value, so a colour can overwrite a
// float.
void MaterialPropertyBlock::Set(int id, Kind kind, const Vector4& v) {
  for (auto& e : values_)
    if (e.id == id) {
      e.kind = kind;
      e.v = v;
      return;
    }
  values_.push_back({id, kind, v});
}

void MaterialPropertyBlock::SetFloat(int id, float v) { Set(id, Kind::Float, Vector4(v, 0, 0, 0)); }
void MaterialPropertyBlock::SetInt(int id, int v) { Set(id, Kind::Int, Vector4(static_cast<float>(v), 0, 0, 0)); }
void MaterialPropertyBlock::SetColor(int id, const Color& c) { Set(id, Kind::Color, Vector4(c.r, c.g, c.b, c.a)); }
void MaterialPropertyBlock::SetVector(int id, const Vector4& v) { Set(id, Kind::Vector, v); }

// Reads x whatever kind was set; for a colour that is its red component.
float MaterialPropertyBlock::GetFloat(int id) const {
  const Value* v = Find(id);
  return v ? v->v.x : 0.0f;
}
int MaterialPropertyBlock::GetInt(int id) const {
  const Value* v = Find(id);
  // Truncates towards zero, so 2.7 set as a float reads as 2.
  return v ? static_cast<int>(v->v.x) : 0;
}
Color MaterialPropertyBlock::GetColor(int id) const {
  const Value* v = Find(id);
  return v ? Color(v->v.x, v->v.y, v->v.z, v->v.w) : Color::clear();
}
Vector4 MaterialPropertyBlock::GetVector(int id) const {
  const Value* v = Find(id);
  return v ? v->v : Vector4();
}
bool MaterialPropertyBlock::HasProperty(int id) const { return Find(id) != nullptr; }

Color MaterialPropertyBlock::ApplyTint(const Color& base) const {
  static const int color = Shader::PropertyToID("_Color");
  static const int tint = Shader::PropertyToID("_Tint");
  static const int alpha = Shader::PropertyToID("_Alpha");
  static const int blendColor = Shader::PropertyToID("_BlendColor");
  static const int blendAmount = Shader::PropertyToID("_BlendAmount");
  static const int flashAmount = Shader::PropertyToID("_FlashAmount");
  Color c = base;
  for (int id : {color, tint})
    if (HasProperty(id)) {
      const Color t = GetColor(id);
      c = Color(c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a);
    }
  if (HasProperty(alpha)) c.a *= std::clamp(GetFloat(alpha), 0.0f, 1.0f);
  if (HasProperty(blendColor)) {
    // _FlashAmount counts when _BlendAmount is unset; with neither, k is 0 and the colour stays as
    // it was. Red 0.2 blended towards 1.0 with k = 0.5 gives 0.6. Alpha is left out of the blend.
    const float k = std::clamp(HasProperty(blendAmount) ? GetFloat(blendAmount) : GetFloat(flashAmount), 0.0f, 1.0f);
    const Color b = GetColor(blendColor);
    c = Color(c.r + (b.r - c.r) * k, c.g + (b.g - c.g) * k, c.b + (b.b - c.b) * k, c.a);
  }
  return c;
}

bool MaterialPropertyBlock::additive() const {
  static const int id = Shader::PropertyToID("_Additive");
  return GetFloat(id) > 0.5f;
}

float MaterialPropertyBlock::fill() const {
  static const int id = Shader::PropertyToID("Fill");
  // Checks for presence first because an unset value reads 0, which would show none of the sprite.
  return HasProperty(id) ? std::clamp(GetFloat(id), 0.0f, 1.0f) : 1.0f;
}

}  // namespace engine
