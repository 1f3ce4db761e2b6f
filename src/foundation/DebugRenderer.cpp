/*
 * Batches queued shapes into pooled meshes and submits them for drawing. The static Draw calls
 * append to one vector per shape kind on the shared instance; LateUpdate then has Rebuild turn
 * those vectors into geometry and DrawReserved draw it. m_Reserved links the two: Rebuild resets
 * it, BuildKind advances it for each kind, and DrawReserved draws that many meshes from the front
 * of m_Meshes. Lines, circles and rectangles therefore never share a mesh.
 */
#include "src/foundation/DebugRenderer.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Quorbit {

using engine::Color;
using engine::Vector3;

engine::Ref<DebugRenderer> DebugRenderer::m_Instance;

namespace {
// Two triangles over a quad of four vertices, as lines and rectangles use them.
void QuadIndices(std::vector<int>& indices, int i, int v) {
  // Corners must be written in order around the quad, since both triangles share the diagonal 0-2.
  // With v = 4 the indices are 4, 6, 5 and 4, 7, 6.
  const int tri[6] = {0, 2, 1, 0, 3, 2};
  for (int k = 0; k < 6; ++k) indices[i + k] = v + tri[k];
}

void Paint(std::vector<Color>& colors, int v, int count, const Color& c) {
  std::fill(colors.begin() + v, colors.begin() + v + count, c);
}
}  // namespace

DebugRenderer::DebugRenderer() {
  m_Lines.reserve(100);
  m_Circles.reserve(100);
  m_Rects.reserve(100);
}

DebugRenderer::~DebugRenderer() = default;

DebugRenderer* DebugRenderer::Instance() {
  // The scene is searched only while no renderer is registered; an existing object of that name is
  // reused before a new one is made.
  if (m_Instance) return m_Instance.Get();
  engine::GameObject* go = engine::GameObject::Find("DebugRenderer");
  if (!go) go = engine::GameObject::Create("DebugRenderer");
  DebugRenderer* renderer = go->GetOrAddComponent<DebugRenderer>();
  m_Instance = renderer;
  return renderer;
}

// Reads the reference without going through Instance, so asking never creates a renderer.
bool DebugRenderer::DoesExist() { return static_cast<bool>(m_Instance); }

bool DebugRenderer::IsEnabled() { return Instance()->isActiveAndEnabled(); }

void DebugRenderer::DrawLine(const Vector3& start, const Vector3& end, float width, const Color& color, float time) {
  if (!IsEnabled()) return;
  Vector3 s = start, e = end;
  if (capStyle == CapStyle::Square) {
    // A line of width 2 from x = 0 to x = 10 is stored as -1 to 11. The cap is applied at queueing
    // time, so later style changes leave stored lines alone.
    const Vector3 cap = (e - s).normalized() * (width * 0.5f);
    s -= cap;
    e += cap;
  }
  Instance()->m_Lines.emplace_back(s, e, width, color, time);
}

void DebugRenderer::DrawCircle(const Vector3& pos, float radius, const Color& color, float time) {
  if (!IsEnabled()) return;
  Instance()->m_Circles.emplace_back(pos, radius, color, time);
}

void DebugRenderer::DrawRect(const Vector3& pos, float width, float height, const Color& color, float time) {
  if (!IsEnabled()) return;
  Instance()->m_Rects.emplace_back(pos, width, height, color, time);
}

void DebugRenderer::Start() { m_DebugMaterial = std::make_unique<engine::Material>("Coloured"); }

void DebugRenderer::LateUpdate() {
  // Rebuild must come first: it sets the m_Reserved count and the mesh contents that DrawReserved
  // uses.
  Rebuild(engine::Time::deltaTime());
  DrawReserved();
}

void DebugRenderer::OnDestroy() {
  // A renderer destroyed while a different one is registered leaves that registration in place.
  if (!m_Instance || m_Instance.GetUnchecked() == this) m_Instance = nullptr;
}

DebugRenderer::ColouredMesh DebugRenderer::NewMesh() const {
  ColouredMesh cm;
  cm.mesh = std::make_unique<engine::Mesh>("DebugRenderer");
  // Full size from the start, because the fill functions write by index and never grow these
  // arrays.
  cm.verts.assign(nMaxMeshVerts, Vector3::zero());
  cm.colors.assign(nMaxMeshVerts, Color::clear());
  return cm;
}

template <typename Shape, typename Fill>
void DebugRenderer::BuildKind(std::vector<Shape>& shapes, int vertsPer, int indicesPer, float deltaTime, Fill fill) {
  if (shapes.empty()) return;
  // Whole shapes only, so none is split across meshes: 500 quads fit in 2000 vertices, and 117
  // circles use 1989.
  const int perMesh = nMaxMeshVerts / vertsPer;
  const int count = static_cast<int>(shapes.size());
  // Rounds up: 1001 lines at 500 per mesh give (1001 + 499) / 500 = 3 meshes, the last holding a
  // single line.
  const int needed = (count + perMesh - 1) / perMesh;
  while (static_cast<int>(m_Meshes.size()) < m_Reserved + needed) m_Meshes.push_back(NewMesh());
  for (int m = 0; m < needed; ++m) {
    ColouredMesh& cm = m_Meshes[m_Reserved + m];
    const int first = m * perMesh;
    const int n = std::min(perMesh, count - first);
    const std::size_t indexCount = static_cast<std::size_t>(n) * indicesPer;
    // An unchanged size needs no clearing, as the fills overwrite every index of their shapes.
    if (cm.indices.size() != indexCount) cm.indices.assign(indexCount, 0);
    for (int k = 0; k < n; ++k) {
      Shape& s = shapes[first + k];
      // The shape is written before it ages, so its first frame shows the full queued colour. With
      // a lifetime of 2 seconds alphaStep is 0.5, and a frame of 0.1 seconds takes 0.05 off the
      // alpha.
      fill(s, cm, k * vertsPer, k * indicesPer);
      s.color.a -= deltaTime * s.alphaStep;
      s.time -= deltaTime;
    }
    const int written = n * vertsPer;
    // Only the vertices written in this build count; the rest of the array holds zeros or
    // positions from earlier builds and would stretch the bounds. At least one shape is present
    // here, so verts[0] is current.
    Vector3 lo = cm.verts[0], hi = cm.verts[0];
    for (int v = 1; v < written; ++v) {
      lo = Vector3::Min(lo, cm.verts[v]);
      hi = Vector3::Max(hi, cm.verts[v]);
    }
    cm.mesh->SetVertices(cm.verts);
    cm.mesh->SetColors(cm.colors);
    cm.mesh->SetTriangles(cm.indices, 0, false);
    engine::Bounds box;
    box.SetMinMax(lo, hi);
    cm.mesh->SetBounds(box);
  }
  m_Reserved += needed;
}

void DebugRenderer::Rebuild(float deltaTime) {
  for (ColouredMesh& cm : m_Meshes) {
    cm.mesh->Clear();
    cm.mesh->SetVertices(cm.verts);
    cm.mesh->SetColors(cm.colors);
    cm.mesh->SetTriangles(cm.indices, 0, false);
  }
  // Hands every pooled mesh back for reuse; the pool itself never shrinks.
  m_Reserved = 0;

  BuildKind(m_Lines, nLineMeshVerts, nLineMeshIndices, deltaTime, [](const LineData& l, ColouredMesh& cm, int v, int i) {
    Vector3 d = l.end - l.start;
    // Dropping z keeps the width offset in the XY plane, while the end points keep their own z.
    // For a line along +x, n is (0, -width / 2, 0).
    d.z = 0.0f;
    d = d.normalized();
    const Vector3 n = Vector3(d.y, -d.x, 0.0f) * l.width * 0.5f;
    cm.verts[v + 0] = l.start + n;
    cm.verts[v + 1] = l.end + n;
    cm.verts[v + 2] = l.end - n;
    cm.verts[v + 3] = l.start - n;
    Paint(cm.colors, v, nLineMeshVerts, l.color);
    QuadIndices(cm.indices, i, v);
  });

  BuildKind(m_Circles, nCircleMeshVerts, nCircleSubDivs * 3, deltaTime,
            [](const CircleData& c, ColouredMesh& cm, int v, int i) {
              const float step = 360.0f / static_cast<float>(nCircleSubDivs);
              const Vector3 axis(0.0f, 0.0f, -1.0f);
              cm.verts[v] = c.pos;
              for (int k = 0; k < nCircleSubDivs; ++k)
                cm.verts[v + 1 + k] = c.pos + engine::Quaternion::AngleAxis(step * static_cast<float>(k), axis) *
                                                  Vector3(c.radius, 0.0f, 0.0f);
              Paint(cm.colors, v, nCircleMeshVerts, c.color);
              for (int k = 0; k < nCircleSubDivs; ++k) {
                cm.indices[i + 3 * k + 0] = v;
                cm.indices[i + 3 * k + 1] = v + 1 + k;
                // The modulo closes the fan: for k = 15 it yields v + 1, the first rim vertex.
                cm.indices[i + 3 * k + 2] = v + 1 + (k + 1) % nCircleSubDivs;
              }
            });

  BuildKind(m_Rects, nRectMeshVerts, nRectMeshIndices, deltaTime, [](const RectData& r, ColouredMesh& cm, int v, int i) {
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    cm.verts[v + 0] = r.pos + Vector3(-hw, -hh, 0.0f);
    cm.verts[v + 1] = r.pos + Vector3(hw, -hh, 0.0f);
    cm.verts[v + 2] = r.pos + Vector3(hw, hh, 0.0f);
    cm.verts[v + 3] = r.pos + Vector3(-hw, hh, 0.0f);
    Paint(cm.colors, v, nRectMeshVerts, r.color);
    QuadIndices(cm.indices, i, v);
  });

  // Expiry runs after the build, so a line queued with time 0 still gets its geometry drawn once.
  std::erase_if(m_Lines, [](const LineData& l) { return l.time <= 0.0f; });
  std::erase_if(m_Circles, [](const CircleData& c) { return c.time < 0.0f; });
  std::erase_if(m_Rects, [](const RectData& r) { return r.time <= 0.0f; });
}

void DebugRenderer::DrawReserved() {
  if (!m_DebugMaterial) m_DebugMaterial = std::make_unique<engine::Material>("Coloured");
  // Queued positions are local to the renderer's transform, so moving its object moves every
  // shape.
  const engine::Matrix4x4 matrix = transform()->localToWorldMatrix();
  // Meshes past m_Reserved may still hold shapes from a busier frame and must not be drawn.
  for (int i = 0; i < m_Reserved; ++i) engine::Graphics::DrawMesh(*m_Meshes[i].mesh, matrix, *m_DebugMaterial, 0);
}

}  // namespace Quorbit
