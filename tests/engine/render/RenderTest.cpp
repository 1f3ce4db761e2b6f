// Meshes, recorded draw calls, renderer bounds and the orthographic camera.
#include <gmock/gmock.h>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneGraph.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Camera maths runs through rotations: compare to a thousandth of a unit.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_LT(Vector3::Distance(actual, expected), 1e-3f) << actual << " vs " << expected;
}

// These tests load no sprites, so they do without the decoder and caches of RenderFixture and
// reset just what they touch.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // The scenes, the clock and the recorded draw calls are static state shared by all tests in the
  // process. Resetting before and after keeps a test independent of the one that ran earlier, even
  // when that one failed halfway.
  static void Reset() {
    SceneManager::ResetForTests();
    Application::ResetForTests();
    Time::Reset();
    Graphics::ClearDrawCalls();
  }
  ScopedLogCapture log;
};

TEST_F(RenderTest, MeshRefusesInconsistentData) {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}});
  mesh.SetTriangles({0, 1, 2});
  // The bounds follow from the vertices: the largest x is 1 and the largest y is 2.
  EXPECT_EQ(mesh.bounds().max(), Vector3(1, 2, 0));

  struct Case {
    const char* what;
    std::function<void(Mesh&)> change;
  };
  // With three vertices the valid indices are 0 to 2. The last case cuts the mesh to two vertices,
  // which would leave index 2 of the existing triangle pointing at nothing.
  const Case refused[] = {
      {"index past the vertices", [](Mesh& m) { m.SetTriangles({0, 1, 3}); }},
      {"negative index", [](Mesh& m) { m.SetTriangles({0, -1, 2}); }},
      {"not whole triangles", [](Mesh& m) { m.SetTriangles({0, 1}); }},
      {"other submesh", [](Mesh& m) { m.SetTriangles({0, 1, 2}, 1); }},
      {"colours of another count", [](Mesh& m) { m.SetColors({Color::red()}); }},
      {"vertices the triangles outgrow", [](Mesh& m) { m.SetVertices({{0, 0, 0}, {1, 1, 1}}); }},
  };
  // One mesh serves all the cases, because a refused change must leave it as it was. A case that
  // did alter it would also disturb those after it.
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    // Emptied per case, so that the single error counted below belongs to this change.
    log.sink().entries.clear();
    c.change(mesh);
    EXPECT_EQ(log.sink().Count(LogType::Error), 1u);
    EXPECT_EQ(mesh.vertexCount(), 3);
    EXPECT_EQ(mesh.triangles().size(), 3u);
    EXPECT_TRUE(mesh.colors().empty());
  }
  mesh.Clear();
  EXPECT_EQ(mesh.vertexCount(), 0);
  EXPECT_TRUE(mesh.triangles().empty());
}

TEST_F(RenderTest, DrawCallsBelongToTheFrameTheyWereMadeIn) {
  Mesh mesh;
  Material material("Coloured");
  EXPECT_EQ(material.shaderName(), "Coloured");
  Graphics::DrawMesh(mesh, Matrix4x4::identity(), material, 3);
  ASSERT_EQ(Graphics::FrameDrawCalls().size(), 1u);
  EXPECT_EQ(Graphics::FrameDrawCalls()[0].layer, 3);
  // Moving the frame counter on is enough to retire the recorded calls; nothing clears them
  // explicitly.
  Time::Mutable().frameCount++;
  EXPECT_TRUE(Graphics::FrameDrawCalls().empty());
  Graphics::DrawMesh(mesh, Matrix4x4::identity(), material, 0);
  // One and not two: the call from the earlier frame does not come back when a new one is
  // recorded.
  EXPECT_EQ(Graphics::FrameDrawCalls().size(), 1u);
}

TEST_F(RenderTest, RendererBoundsFollowTheTransform) {
  GameObject* go = GameObject::Create("Sprite");
  go->transform()->SetPosition({10, 0, 0});
  go->transform()->SetLocalScale({2, 1, 1});
  go->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
  auto* r = go->AddComponent<Renderer>();
  // Bounds takes a centre and a full size, not two corners: centre x 1 with size 2 spans 0 to 2.
  r->SetLocalBounds(Bounds({1, 0, 0}, {2, 2, 0}));  // x 0..2, y -1..1
  const Bounds b = r->bounds();
  // Scaled to x 0..4, turned a quarter: y 0..4, x -1..1, then moved by 10.
  EXPECT_EQ(b.min(), Vector3(9, 0, 0));
  // The local corner (2, -1) is scaled to (4, -1), turned to (1, 4) and moved to (11, 4). The box
  // is again aligned to the axes after the turn.
  EXPECT_EQ(b.max(), Vector3(11, 4, 0));
}

TEST_F(RenderTest, OrthographicCameraMapsWorldToScreenAndBack) {
  Screen::SetSize(800, 600);
  GameObject* go = GameObject::Create("Camera");
  go->transform()->SetPosition({100, 50, -10});
  auto* cam = go->AddComponent<Camera>();
  // The orthographic size is half the view height: 300 units up and 300 down cover the 600 pixels.
  cam->SetOrthographicSize(300);  // 1 world unit per pixel
  EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 600.0f);
  // The camera's own x and y land in the middle of the screen. The z of a screen point is the
  // distance in front of the camera: 0 - (-10) = 10.
  EXPECT_EQ(cam->WorldToScreenPoint({100, 50, 0}), Vector3(400, 300, 10));
  // Screen (0, 0) is the bottom left: 100 - 400 = -300 and 50 - 300 = -250. The depth is 5 + 10 =
  // 15.
  EXPECT_EQ(cam->WorldToScreenPoint({-300, -250, 5}), Vector3(0, 0, 15));
  // The z passed in is a depth, not a world z: 10 in front of a camera at -10 gives 0.
  EXPECT_EQ(cam->ScreenToWorldPoint({800, 600, 10}), Vector3(500, 350, 0));
  for (const Vector3 p : {Vector3(1, 2, 3), Vector3(-40, 7, 0)})
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);

  cam->SetAspect(2.0f);
  // Aspect 2 makes the half width 300 * 2 = 600, so 600 to the right of the camera is the right
  // edge, viewport x 1.
  EXPECT_EQ(cam->WorldToViewportPoint({100 + 600, 50, 0}), Vector3(1, 0.5f, 10));
  go->transform()->SetRotation(Quaternion::Euler(0, 0, 90));  // screen right is world up
  // The aspect follows the screen again, so the half width is back to 400 and one unit is one
  // pixel. The point 100 above the camera then shows 100 to the right of the centre, at x 500.
  cam->ResetAspect();
  ExpectNear(cam->WorldToScreenPoint({100, 150, 0}), Vector3(500, 300, 10));
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledOneTaggedSo) {
  EXPECT_EQ(Camera::main(), nullptr);
  // The two cameras that must not be chosen are created first, so a lookup that ignored the tag or
  // the enabled flag would return one of them.
  GameObject* untagged = GameObject::Create("Untagged");
  untagged->AddComponent<Camera>();
  GameObject* off = GameObject::Create("Off");
  off->SetTag("MainCamera");
  off->AddComponent<Camera>()->SetEnabled(false);
  GameObject* main = GameObject::Create("Main");
  main->SetTag("MainCamera");
  auto* cam = main->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  // The disabled camera is not listed; the untagged one is.
  EXPECT_EQ(Camera::allCameras().size(), 2u);
}

}  // namespace
}  // namespace engine
