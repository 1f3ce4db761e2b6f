#include "engine/render/Renderer.h"

#include "engine/scene/Transform.h"

namespace engine {

Bounds Renderer::bounds() const {
  const Bounds local = localBounds();
  const Transform* t = transform();
  if (!t) return local;
  const Matrix4x4 m = t->localToWorldMatrix();
  const Vector3 lo = local.min(), hi = local.max();
  Bounds out(m.MultiplyPoint3x4(lo), Vector3::zero());
  for (int i = 1; i < 8; ++i) {
    Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    out.Encapsulate(m.MultiplyPoint3x4(corner));
  }
  return out;
}

}  // namespace engine
