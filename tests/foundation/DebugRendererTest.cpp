// Debug shapes: queueing, mesh pooling and geometry, fading and expiry, and the draw calls.
#include <gmock/gmock.h>

#include "EngineWorldFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "src/foundation/DebugRenderer.h"

namespace Quorbit::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using ::testing::ElementsAre;

class DebugRendererTest : public EngineWorldTest {
 protected:
  void SetUp() override {
    EngineWorldTest::SetUp();
    // The cap style is set through a static call and outlives a test, so every test starts from
    // Square.
    DebugRenderer::SetCapStyle(DebugRenderer::CapStyle::Square);
  }
  void TearDown() override {
    // One test below leaves the style at None; it is put back so that code run later does not
    // inherit it.
    DebugRenderer::SetCapStyle(DebugRenderer::CapStyle::Square);
    EngineWorldTest::TearDown();
  }
  // One frame of `dt` seconds; returns the renderer.
  DebugRenderer& Frame(float dt = 0.1f) {
    // The static Draw calls only queue shapes. Meshes are built while the frame runs, so tests
    // queue first and inspect the meshes after this call.
    loop->RunFrame(dt);
    return *DebugRenderer::Instance();
  }
  // Reads just the first reservedMeshes() entries, the ones used by the last frame; the pool
  // behind them can be longer and hold old geometry. Each count is three per triangle.
  static std::vector<std::size_t> IndexCounts(const DebugRenderer& r) {
    std::vector<std::size_t> out;
    for (int i = 0; i < r.reservedMeshes(); ++i) out.push_back(r.meshes()[i].mesh->triangles().size());
    return out;
  }
};

TEST_F(DebugRendererTest, ShapesSpreadOverMeshesOfAtMost2000Vertices) {
  // A line takes 4 vertices, so 500 lines fill a mesh of 2000 and 100 spill over. A circle takes
  // 17, a centre and 16 rim points: 117 circles make 1989 vertices, and one more would make 2006.
  for (int i = 0; i < 600; ++i) DebugRenderer::DrawLine({0, 0, 0}, {1, 0, 0}, 1.0f, Color::red());
  for (int i = 0; i < 118; ++i) DebugRenderer::DrawCircle({0, 0, 0}, 1.0f, Color::green());
  DebugRenderer::DrawRect({0, 0, 0}, 1.0f, 1.0f, Color::blue());
  DebugRenderer& r = Frame();
  // Lines 500 + 100, circles 117 + 1, one rectangle: each kind starts a mesh of its own.
  EXPECT_THAT(IndexCounts(r), ElementsAre(500u * 6, 100u * 6, 117u * 48, 48u, 6u));
  for (const auto& cm : r.meshes()) EXPECT_LE(cm.mesh->vertexCount(), DebugRenderer::nMaxMeshVerts);

  // The pool keeps its meshes when fewer are needed.
  DebugRenderer::DrawLine({0, 0, 0}, {1, 0, 0}, 1.0f, Color::red());
  Frame();
  // The earlier shapes are gone by now, so the single new line needs one mesh, while the other
  // four stay in the pool.
  EXPECT_EQ(r.reservedMeshes(), 1);
  EXPECT_EQ(r.meshes().size(), 5u);
  // This mesh held 3000 indices a frame ago. The list must shrink to 6, or triangles of the old
  // lines would remain in it.
  EXPECT_EQ(r.meshes()[0].indices.size(), 6u);
}

TEST_F(DebugRendererTest, SquareCapsLengthenLinesByHalfTheirWidth) {
  DebugRenderer::DrawLine({0, 0, 0}, {10, 0, 0}, 2.0f, Color::white());
  // The style applies to lines queued after it is set. The first line keeps its square caps and
  // runs from -1 to 11, although the style is None by the time the mesh is built.
  DebugRenderer::SetCapStyle(DebugRenderer::CapStyle::None);
  DebugRenderer::DrawLine({0, 5, 0}, {10, 5, 0}, 2.0f, Color::white());
  DebugRenderer& r = Frame();
  const auto& v = r.meshes()[0].verts;
  // start + n, end + n, end - n, start - n with n = (0, -1).
  EXPECT_THAT(std::vector<Vector3>(v.begin(), v.begin() + 4),
              ElementsAre(Vector3(-1, -1, 0), Vector3(11, -1, 0), Vector3(11, 1, 0), Vector3(-1, 1, 0)));
  EXPECT_EQ(v[4], Vector3(0, 4, 0));
  EXPECT_EQ(v[5], Vector3(10, 4, 0));
  const auto& tris = r.meshes()[0].mesh->triangles();
  // Both lines share one mesh, so the second quad repeats the pattern of the first with 4 added to
  // each index.
  EXPECT_THAT(std::vector<int>(tris.begin(), tris.begin() + 12), ElementsAre(0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6));
  // Bounds cover the vertices written, not the rest of the pool's array.
  EXPECT_EQ(r.meshes()[0].mesh->bounds().min(), Vector3(-1, -1, 0));
  // The 11 comes from the cap of the first line, the 6 from the second line at y 5 plus half its
  // width.
  EXPECT_EQ(r.meshes()[0].mesh->bounds().max(), Vector3(11, 6, 0));
}

TEST_F(DebugRendererTest, CirclesAndRectanglesHaveTheirDocumentedVertices) {
  DebugRenderer::DrawCircle({5, 5, 1}, 2.0f, Color::white());
  DebugRenderer::DrawRect({0, 0, 3}, 4.0f, 2.0f, Color::white());
  DebugRenderer& r = Frame();
  const auto& c = r.meshes()[0];
  // Vertex 0 is the centre and the rim starts at vertex 1. With 16 rim points a step is 22.5
  // degrees, so vertex 5 is a quarter turn on and vertex 9 half a turn.
  EXPECT_EQ(c.verts[0], Vector3(5, 5, 1));
  EXPECT_EQ(c.verts[1], Vector3(7, 5, 1));
  EXPECT_EQ(c.verts[5], Vector3(5, 3, 1));  // a quarter turn about -z goes clockwise
  EXPECT_EQ(c.verts[9], Vector3(3, 5, 1));
  const auto& ct = c.mesh->triangles();
  EXPECT_THAT(std::vector<int>(ct.begin(), ct.begin() + 3), ElementsAre(0, 1, 2));
  // The last triangle goes back to rim vertex 1, which closes the fan.
  EXPECT_THAT(std::vector<int>(ct.end() - 3, ct.end()), ElementsAre(0, 16, 1));
  const auto& q = r.meshes()[1].verts;
  EXPECT_THAT(std::vector<Vector3>(q.begin(), q.begin() + 4),
              ElementsAre(Vector3(-2, -1, 3), Vector3(2, -1, 3), Vector3(2, 1, 3), Vector3(-2, 1, 3)));
}

TEST_F(DebugRendererTest, ShapesFadeOverTheirLifetimeAndThenGo) {
  DebugRenderer::DrawLine({0, 0, 0}, {1, 0, 0}, 1.0f, Color(1, 1, 1, 1), 0.5f);
  std::vector<float> alphas;
  for (int i = 0; i < 3; ++i) {
    DebugRenderer& r = Frame(0.25f);
    // The -1 marks a frame that used no mesh. The check has to come first, because a pooled mesh
    // could still show its old colours.
    alphas.push_back(r.reservedMeshes() ? r.meshes()[0].mesh->colors()[0].a : -1.0f);
  }
  EXPECT_THAT(alphas, ElementsAre(1.0f, 0.5f, -1.0f));  // drawn at 1, then 0.5, then removed
}

TEST_F(DebugRendererTest, ZeroLifetimeShapesLastOneFrameExceptCirclesWhilePaused) {
  DebugRenderer::DrawLine({0, 0, 0}, {1, 0, 0}, 1.0f, Color::white(), 0.0f);
  DebugRenderer::DrawRect({0, 0, 0}, 1, 1, Color::white(), 0.0f);
  DebugRenderer::DrawCircle({0, 0, 0}, 1, Color::white(), 0.0f);
  // With the time scale at zero a frame subtracts nothing from a lifetime, so these shapes stay
  // exactly at zero. Lines and rectangles expire there, a circle only once time moves.
  engine::Time::SetTimeScale(0.0f);
  DebugRenderer& r = Frame();
  // All three shapes are drawn once, even those already removed from their lists when the frame
  // ends.
  EXPECT_EQ(r.reservedMeshes(), 3);
  EXPECT_TRUE(r.lines().empty());
  EXPECT_TRUE(r.rects().empty());
  EXPECT_EQ(r.circles().size(), 1u);
  Frame();
  EXPECT_EQ(r.circles().size(), 1u);  // time does not move: it stays
  engine::Time::SetTimeScale(1.0f);
  Frame();
  EXPECT_TRUE(r.circles().empty());
}

TEST_F(DebugRendererTest, QueueingIsIgnoredWhileTheRendererIsOff) {
  DebugRenderer* r = DebugRenderer::Instance();
  // There are two ways to be off: an inactive object here, a disabled component below. Shapes
  // queued meanwhile are dropped, not kept until the renderer is back on.
  r->gameObject()->SetActive(false);
  EXPECT_FALSE(DebugRenderer::IsEnabled());
  DebugRenderer::DrawLine({0, 0, 0}, {1, 0, 0}, 1.0f, Color::white());
  r->gameObject()->SetActive(true);
  r->SetEnabled(false);
  DebugRenderer::DrawCircle({0, 0, 0}, 1.0f, Color::white());
  DebugRenderer::DrawRect({0, 0, 0}, 1.0f, 1.0f, Color::white());
  EXPECT_TRUE(r->lines().empty());
  EXPECT_TRUE(r->circles().empty());
  EXPECT_TRUE(r->rects().empty());
}

TEST_F(DebugRendererTest, EachBuiltMeshIsDrawnWithTheColouredMaterialOnLayerZero) {
  DebugRenderer* r = DebugRenderer::Instance();
  // Away from the origin the renderer's matrix is not the identity, so the matrix check below can
  // tell the two apart.
  r->transform()->SetPosition({0, 0, 5});
  // One line more than a mesh holds, which gives two meshes and so two draw calls.
  for (int i = 0; i < 501; ++i) DebugRenderer::DrawLine({0, 0, 0}, {1, 0, 0}, 1.0f, Color::white());
  Frame();
  const auto& calls = engine::Graphics::FrameDrawCalls();
  ASSERT_EQ(calls.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(calls[i].mesh.Get(), r->meshes()[i].mesh.get());
    EXPECT_EQ(calls[i].material->shaderName(), "Coloured");
    EXPECT_EQ(calls[i].layer, 0);
    EXPECT_EQ(calls[i].matrix, r->transform()->localToWorldMatrix());
  }
  Frame();  // nothing left to draw
  EXPECT_TRUE(engine::Graphics::FrameDrawCalls().empty());
}

TEST_F(DebugRendererTest, InstanceAdoptsTheSceneObjectAndIsRemadeAfterDestruction) {
  EXPECT_FALSE(DebugRenderer::DoesExist());
  // A plain object with the right name and no renderer on it; Instance() must attach to it instead
  // of creating a second one.
  GameObject* placed = GameObject::Create("DebugRenderer");
  DebugRenderer* r = DebugRenderer::Instance();
  EXPECT_EQ(r->gameObject(), placed);
  EXPECT_TRUE(DebugRenderer::DoesExist());
  // Destruction takes effect at once, so r dangles from here on and must not be used again.
  engine::DestroyImmediate(placed);
  EXPECT_FALSE(DebugRenderer::DoesExist());
  DebugRenderer* again = DebugRenderer::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject()->name(), "DebugRenderer");
}

}  // namespace
}  // namespace Quorbit::testing
