#pragma once
// Immediate draw requests. Code asks for a mesh to be drawn this frame; the calls are recorded
// and the backend's draw step renders them (headless, nothing reads them). The list holds only
// the current frame's calls (Time::frameCount): the first call of a new frame drops the old ones,
// so nothing piles up when no backend drains it. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Mesh;
class Material;

struct DrawMeshCall {
  Ref<const Mesh> mesh;
  Matrix4x4 matrix;
  Ref<const Material> material;
  int layer = 0;
};

class Graphics {
 public:
  static void DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, int layer);

  // The calls recorded during the current frame, in order.
  static const std::vector<DrawMeshCall>& FrameDrawCalls();
  static void ClearDrawCalls();
};

}  // namespace engine
