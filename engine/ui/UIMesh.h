#pragma once
// The geometry a widget draws: vertices in the widget's local space (pixels of its rect
// transform, around the pivot) with texture coordinates in 0..1 of the sprite, and triangles
// as index triples.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

struct UIVertex {
  Vector2 position;
  Vector2 uv;
  Color color = Color::white();
};

struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // Two triangles over the corners bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br) {
    const int b = static_cast<int>(vertices.size());
    vertices.push_back(bl);
    vertices.push_back(tl);
    vertices.push_back(tr);
    vertices.push_back(br);
    indices.insert(indices.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
  }
  // Sum of the triangles' areas, for checks.
  float Area() const {
    float a = 0.0f;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vector2 p = vertices[indices[i]].position, q = vertices[indices[i + 1]].position,
                    r = vertices[indices[i + 2]].position;
      const float cross = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
      a += cross < 0.0f ? -cross * 0.5f : cross * 0.5f;
    }
    return a;
  }
};

}  // namespace engine
