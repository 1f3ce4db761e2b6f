#pragma once
// Development aid: coloured lines, filled circles and filled rectangles drawn in the scene for a
// lifetime, fading out as it runs down. Callers queue shapes through the static Draw calls;
// once per frame, after the updates, the renderer rebuilds pooled meshes of at most
// nMaxMeshVerts vertices from every live shape and draws them with its "Coloured" material,
// its own transform and layer 0. Lifetimes run on scaled frame time, so a paused game keeps its
// shapes. One renderer exists, on the scene object "DebugRenderer", created on first use.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace Quorbit {

class DebugRenderer : public engine::Behaviour {
 public:
  static constexpr int nMaxMeshVerts = 2000;
  static constexpr int nLineMeshVerts = 4;
  static constexpr int nLineMeshIndices = 6;
  static constexpr int nRectMeshVerts = 4;
  static constexpr int nRectMeshIndices = 6;
  static constexpr int nCircleSubDivs = 16;
  static constexpr int nCircleMeshVerts = 17;

  enum class CapStyle { None = 0, Square = 1 };

  // Shapes: `time` is the lifetime left in seconds; `alphaStep` the alpha lost per second.
  struct LineData {
    engine::Vector3 start, end;
    float width;
    engine::Color color;
    float time;
    float alphaStep;
    LineData(const engine::Vector3& s, const engine::Vector3& e, float w, const engine::Color& c, float t)
        : start(s), end(e), width(w), color(c), time(t), alphaStep(AlphaStep(t)) {}
  };
  struct CircleData {
    engine::Vector3 pos;
    float radius;
    engine::Color color;
    float time;
    float alphaStep;
    CircleData(const engine::Vector3& p, float r, const engine::Color& c, float t)
        : pos(p), radius(r), color(c), time(t), alphaStep(AlphaStep(t)) {}
  };
  struct RectData {
    engine::Vector3 pos;  // the centre
    float width, height;
    engine::Color color;
    float time;
    float alphaStep;
    RectData(const engine::Vector3& p, float w, float h, const engine::Color& c, float t)
        : pos(p), width(w), height(h), color(c), time(t), alphaStep(AlphaStep(t)) {}
  };
  struct ColouredMesh {
    std::unique_ptr<engine::Mesh> mesh;
    std::vector<engine::Vector3> verts;  // nMaxMeshVerts
    std::vector<engine::Color> colors;   // nMaxMeshVerts
    std::vector<int> indices;            // as many as the last build needed
  };

  // Applies to lines queued from then on: Square lengthens a line by half its width at each end.
  static inline CapStyle capStyle = CapStyle::Square;

  DebugRenderer();
  ~DebugRenderer() override;
  DebugRenderer(const DebugRenderer&) = delete;
  DebugRenderer& operator=(const DebugRenderer&) = delete;

  // The renderer, created when missing.
  static DebugRenderer* Instance();
  static bool DoesExist();
  // Its object is active and the component enabled (creates the renderer when missing).
  static bool IsEnabled();
  static void SetCapStyle(CapStyle style) { capStyle = style; }

  // Queue a shape for `time` seconds (0: one frame). Nothing while the renderer is not enabled.
  static void DrawLine(const engine::Vector3& start, const engine::Vector3& end, float width,
                       const engine::Color& color, float time = 0.0f);
  static void DrawCircle(const engine::Vector3& pos, float radius, const engine::Color& color, float time = 0.0f);
  static void DrawRect(const engine::Vector3& pos, float width, float height, const engine::Color& color,
                       float time = 0.0f);

  // What the last frame built (for tools and tests).
  const std::vector<ColouredMesh>& meshes() const { return m_Meshes; }
  int reservedMeshes() const { return m_Reserved; }
  const std::vector<LineData>& lines() const { return m_Lines; }
  const std::vector<CircleData>& circles() const { return m_Circles; }
  const std::vector<RectData>& rects() const { return m_Rects; }
  const engine::Material* material() const { return m_DebugMaterial.get(); }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  static float AlphaStep(float time) { return time > 0.0f ? 1.0f / time : 1.0f; }

  void Rebuild(float deltaTime);
  void DrawReserved();
  // Fills the next free meshes of the pool with `shapes` (vertsPer / indicesPer each) and ages
  // them by `deltaTime`; Rebuild removes the expired ones afterwards.
  template <typename Shape, typename Fill>
  void BuildKind(std::vector<Shape>& shapes, int vertsPer, int indicesPer, float deltaTime, Fill fill);
  ColouredMesh NewMesh() const;

  static engine::Ref<DebugRenderer> m_Instance;

  std::vector<ColouredMesh> m_Meshes;
  std::vector<LineData> m_Lines;
  std::vector<CircleData> m_Circles;
  std::vector<RectData> m_Rects;
  int m_Reserved = 0;
  std::unique_ptr<engine::Material> m_DebugMaterial;
};

}  // namespace Quorbit
