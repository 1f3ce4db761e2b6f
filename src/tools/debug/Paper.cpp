/*
 * Keeps a colour array in row order, pixel (x, y) at x + y * width, and copies it to a texture
 * that a sprite shows. Drawing calls change only the array, so a batch of them needs a single
 * Flush at the end. Lines of either slope end in Plot, which does the clipping pixel by pixel.
 */
#include "src/tools/debug/Paper.h"

#include <cstdlib>
#include <utility>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"

namespace Quorbit {

Paper::Paper(int width, int height, float pixelsPerUnit, engine::Transform* container) {
  // Zero and negative sizes become 1, so the array and the texture have at least one pixel.
  width = std::max(1, width);
  height = std::max(1, height);
  texture = std::make_shared<engine::Texture2D>(width, height, "Paper");
  texture->SetFilterMode(engine::FilterMode::Point);
  colors.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), engine::Color(0, 0, 0, 1));
  material = std::make_shared<engine::Material>("Transparent/Diffuse");
  engine::GameObject* go = engine::GameObject::Create("Paper", container);
  go->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
  // The sprite is one unit per pixelsPerUnit pixels; the quad's scale gives the canvas its size.
  go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(engine::Sprite::Create(texture, {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
                                             {0.5f, 0.5f}, ppu));
  quad = go;
  quadMeshRenderer = renderer;
  // Has to be set before Flush, whose loops run over it.
  size = Geom::Size(width, height);
  Clear(engine::Color(0, 0, 0, 1));
  Flush();
}

Paper::~Paper() {
  if (engine::GameObject* go = quad.Get()) engine::Destroy(go);
}

void Paper::Clear(const engine::Color& colour) { std::fill(colors.begin(), colors.end(), colour); }

void Paper::Plot(int x, int y, const engine::Color& colour) {
  if (x < 0 || y < 0 || x >= size.w || y >= size.h) return;
  colors[static_cast<std::size_t>(x + y * size.w)] = colour;
}

void Paper::PlotLine(int x0, int y0, int x1, int y1, const engine::Color& colour) {
  if (std::abs(y1 - y0) < std::abs(x1 - x0)) {
    // The two line walkers only count upwards, so the ends are swapped when they run the other
    // way. A 45-degree line or a single point takes the High branch below.
    if (x0 > x1) PlotLineLow(x1, y1, x0, y0, colour);
    else PlotLineLow(x0, y0, x1, y1, colour);
  } else {
    if (y0 > y1) PlotLineHigh(x1, y1, x0, y0, colour);
    else PlotLineHigh(x0, y0, x1, y1, colour);
  }
}

void Paper::PlotLineLow(int x0, int y0, int x1, int y1, const engine::Color& colour) {
  const int dx = x1 - x0;
  int dy = y1 - y0;
  int s = 1;
  if (dy < 0) {
    s = -1;
    dy = -dy;
  }
  // The sign of d tells when y must step. From (0, 0) to (4, 2) d starts at 0 and alternates
  // between 0 and 4, which plots (0, 0), (1, 0), (2, 1), (3, 1) and (4, 2).
  int d = 2 * dy - dx;
  int y = y0;
  for (int x = x0; x <= x1; ++x) {
    Plot(x, y, colour);
    if (d > 0) {
      y += s;
      d -= 2 * dx;
    }
    d += 2 * dy;
  }
}

// The same walk with the axes exchanged: y advances by one per pixel and d decides when x moves.
void Paper::PlotLineHigh(int x0, int y0, int x1, int y1, const engine::Color& colour) {
  int dx = x1 - x0;
  const int dy = y1 - y0;
  int s = 1;
  if (dx < 0) {
    s = -1;
    dx = -dx;
  }
  int d = 2 * dx - dy;
  int x = x0;
  for (int y = y0; y <= y1; ++y) {
    Plot(x, y, colour);
    if (d > 0) {
      x += s;
      d -= 2 * dy;
    }
    d += 2 * dx;
  }
}

void Paper::Flush() {
  for (int y = 0; y < size.h; ++y)
    for (int x = 0; x < size.w; ++x) texture->SetPixel(x, y, colors[static_cast<std::size_t>(x + y * size.w)]);
  texture->Apply();
}

}  // namespace Quorbit
