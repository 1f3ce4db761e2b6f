/*
 * Keeps mesh draw requests in one program-wide list stamped with a frame number. Recording and
 * reading both pass through Current(), which empties a stale list first, so whichever comes first
 * in a new frame starts with no calls.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
struct FrameCalls {
  std::vector<DrawMeshCall> calls;
  std::int32_t frame = 0;
};

FrameCalls& Calls() {
  static FrameCalls f;
  return f;
}

// Drops the calls of an earlier frame.
FrameCalls& Current() {
  FrameCalls& f = Calls();
  if (f.frame != Time::frameCount()) {
    f.calls.clear();
    f.frame = Time::frameCount();
  }
  return f;
}
}  // namespace

void Graphics::DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, int layer) {
  Current().calls.push_back(DrawMeshCall{Ref<const Mesh>(&mesh), matrix, Ref<const Material>(&material), layer});
}

// Refers to the live list, so a later DrawMesh may move its elements.
const std::vector<DrawMeshCall>& Graphics::FrameDrawCalls() { return Current().calls; }

void Graphics::ClearDrawCalls() { Calls().calls.clear(); }

}  // namespace engine
