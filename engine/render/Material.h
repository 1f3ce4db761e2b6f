#pragma once
// What a mesh is drawn with: a shader, named ("Coloured" draws vertex colours), and a main colour
// that tints it. The backend maps shader names onto its own drawing paths.
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

class Material final : public Object {
 public:
  explicit Material(std::string shaderName);

  const std::string& shaderName() const { return shaderName_; }
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }

 private:
  std::string shaderName_;
  Color color_ = Color::white();
};

}  // namespace engine
