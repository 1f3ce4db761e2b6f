#pragma once
// Per-renderer shader values that override the material's without copying it. Properties are
// named (or by the id PropertyToID gives the name); a renderer's look follows these names:
//   "_Color" / "_Tint" (colour)     multiplies the renderer's colour
//   "_Alpha" (float)                multiplies its alpha
//   "_BlendColor" (colour) with "_BlendAmount" or "_FlashAmount" (float 0..1)
//                                   lerps the colour towards the blend colour
//   "_Additive" (float > 0.5)       draws additively
//   "Fill" (float 0..1)             shows that part of a sprite, from the left
// Other names are kept and readable but change nothing on screen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Shader {
 public:
  // The same id for the same name, for the whole run.
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);
};

class MaterialPropertyBlock {
 public:
  MaterialPropertyBlock() = default;

  void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int id, float v);
  void SetInt(std::string_view name, int v) { SetInt(Shader::PropertyToID(name), v); }
  void SetInt(int id, int v);
  void SetColor(std::string_view name, const Color& v) { SetColor(Shader::PropertyToID(name), v); }
  void SetColor(int id, const Color& v);
  void SetVector(std::string_view name, const Vector4& v) { SetVector(Shader::PropertyToID(name), v); }
  void SetVector(int id, const Vector4& v);

  // Unset properties read as zero (white for colours is NOT assumed: clear).
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const;
  int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
  int GetInt(int id) const;
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const;
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  Vector4 GetVector(int id) const;
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
  bool HasProperty(int id) const;

  bool isEmpty() const { return values_.empty(); }
  void Clear() { values_.clear(); }

  // The renderer's colour after the block's tint and blend properties.
  Color ApplyTint(const Color& base) const;
  bool additive() const;
  // The "Fill" fraction in 0..1 (1 when unset).
  float fill() const;

 private:
  enum class Kind { Float, Int, Color, Vector };
  struct Value {
    int id;
    Kind kind;
    Vector4 v;
  };
  const Value* Find(int id) const;
  void Set(int id, Kind kind, const Vector4& v);
  std::vector<Value> values_;
};

}  // namespace engine
