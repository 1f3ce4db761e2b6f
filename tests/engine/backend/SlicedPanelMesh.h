#pragma once
// A panel as a sliced image emits it for a 12x12 picture: nine quads over `r`, corners of 4
// pixels and 4 texels, the middle stretched.
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace engine::backend_test {

inline void AddSlicedPanel(DrawList& list, const Rect& r, const Color& tint, const std::shared_ptr<Texture2D>& tex,
                           BlendMode blend = BlendMode::Normal) {
  const float xs[4] = {r.x, r.x + 4, r.x + r.width - 4, r.x + r.width};
  const float ys[4] = {r.y, r.y + 4, r.y + r.height - 4, r.y + r.height};
  const float us[4] = {0.0f, 4.0f / 12, 8.0f / 12, 1.0f};
  std::vector<DrawVertex> v;
  std::vector<int> idx;
  auto at = [&](int i, int j) { return DrawVertex{{xs[i], ys[j]}, tint, {us[i], us[j]}}; };
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const int b = static_cast<int>(v.size());
      v.push_back(at(i, j));
      v.push_back(at(i, j + 1));
      v.push_back(at(i + 1, j + 1));
      v.push_back(at(i + 1, j));
      idx.insert(idx.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
    }
  list.AddMesh(Matrix4x4::identity(), v, idx, tex, blend);
}

}  // namespace engine::backend_test
