#pragma once
// A texture canvas on a quad: pixels are plotted into a colour array and become visible on
// Flush. Lines are drawn with integer steps (Bresenham). The engine's materials carry no
// texture, so the quad shows the canvas as a sprite of the texture; the material is kept for
// its shader name.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "src/tools/authoring/Geometry.h"

namespace engine {
class GameObject;
class Material;
class SpriteRenderer;
class Texture2D;
class Transform;
}  // namespace engine

namespace Quorbit {

class Paper {
 public:
  Paper(int width, int height, float pixelsPerUnit, engine::Transform* container);
  ~Paper();
  Paper(const Paper&) = delete;
  Paper& operator=(const Paper&) = delete;

  void Clear(const engine::Color& colour);
  void Plot(int x, int y, const engine::Color& colour);
  void PlotLine(int x0, int y0, int x1, int y1, const engine::Color& colour);
  void PlotLineLow(int x0, int y0, int x1, int y1, const engine::Color& colour);
  void PlotLineHigh(int x0, int y0, int x1, int y1, const engine::Color& colour);
  void Flush();

  const engine::Color& At(int x, int y) const { return colors[static_cast<std::size_t>(x + y * size.w)]; }

  engine::Ref<engine::GameObject> quad;
  engine::Ref<engine::SpriteRenderer> quadMeshRenderer;
  std::shared_ptr<engine::Texture2D> texture;
  std::shared_ptr<engine::Material> material;
  std::vector<engine::Color> colors;
  Geom::Size size;
};

}  // namespace Quorbit
