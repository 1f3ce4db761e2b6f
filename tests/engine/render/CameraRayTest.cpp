// Camera conversions, the camera's view matrix and rays from screen points.
#include "RenderFixture.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Puts an orthographic camera on a new object and compares its conversions with each other and
// with points worked out by hand. The screen size is set first, because pixels per world unit
// follow from the screen height and the orthographic size. The first test goes from screen to
// world and back, so it needs no expected world values; the second pins absolute positions.
class CameraRayTest : public RenderFixture {};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-3f) {
  EXPECT_LT(Vector3::Distance(actual, expected), tol) << actual << " vs " << expected;
}

TEST_F(CameraRayTest, ScreenAndWorldRoundTripAndAgreeWithTheViewMatrix) {
  struct Case {
    const char* what;
    Vector3 position;
    float zDegrees;
    float size;
    int w, h;
  };
  const Case cases[] = {
      {"portrait at origin", {0, 0, -10}, 0, 5, 540, 960},
      {"moved and zoomed", {3.5f, -2, -10}, 0, 2.25f, 1080, 1920},
      {"turned", {1, 1, -5}, 30, 8, 800, 600},
      {"odd size", {-7, 4, 0}, 180, 0.5f, 333, 777},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::SetSize(c.w, c.h);
    GameObject* go = GameObject::Create("Cam");
    go->transform()->SetPosition(c.position);
    go->transform()->SetRotation(Quaternion::Euler(0, 0, c.zDegrees));
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(c.size);
    const Matrix4x4 view = cam->worldToScreenMatrix();
    // The z of a screen point must survive the round trip too, so two depths, 10 and 3, are tried.
    for (const Vector3 screen : {Vector3(0, 0, 10), Vector3(12, 700, 10), Vector3(c.w, c.h, 3)}) {
      const Vector3 world = cam->ScreenToWorldPoint(screen);
      ExpectNear(cam->WorldToScreenPoint(world), screen, 2e-2f);
      const Vector3 viaMatrix = view.MultiplyPoint3x4(world);
      EXPECT_NEAR(viaMatrix.x, screen.x, 2e-2f);
      EXPECT_NEAR(viaMatrix.y, screen.y, 2e-2f);
    }
    DestroyImmediate(go);
  }
}

TEST_F(CameraRayTest, ScreenPointRayStartsUnderThePointAndLooksForward) {
  Screen::SetSize(400, 800);
  GameObject* go = GameObject::Create("Cam");
  go->transform()->SetPosition({2, 0, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->SetOrthographicSize(4);  // 100 px a unit
  const Ray ray = cam->ScreenPointToRay({300, 600, 0});
  // The point lies 100 px right of and 200 px above the centre (200, 400), so the origin moves 1
  // and 2 units from the camera's x and y.
  ExpectNear(ray.origin, {3, 2, -10});
  ExpectNear(ray.direction, {0, 0, 1});
  ExpectNear(cam->ViewportPointToRay({0.5f, 0.5f, 0}).origin, {2, 0, -10});
}

}  // namespace
}  // namespace engine
