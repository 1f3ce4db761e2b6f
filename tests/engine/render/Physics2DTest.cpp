// Picking with 2D colliders: hits in distance order, the nearest, layer masks, triggers, and
// rays from a camera through a screen point.
#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/scene/ObjectLifetime.h"

namespace engine {
namespace {

// Places circle and box colliders at known spots and queries them by point, by 2D ray and by 3D
// camera ray. The two helpers build a game object, place it and return the collider, whose address
// is then compared with the collider in a hit. Distances are worked out by hand from the shapes'
// edges. Where order matters, the farther collider is created first, so creation order cannot pass
// for distance order.
class Physics2DTest : public RenderFixture {
 protected:
  CircleCollider2D* Circle(const char* name, Vector3 pos, float r, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->SetLayer(layer);
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(r);
    return c;
  }
  BoxCollider2D* Box(const char* name, Vector3 pos, Vector2 size, float zDegrees = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetRotation(Quaternion::Euler(0, 0, zDegrees));
    auto* b = go->AddComponent<BoxCollider2D>();
    b->SetSize(size);
    return b;
  }
};

TEST_F(Physics2DTest, RaycastAllListsHitsNearestFirstAndRaycastGivesTheNearest) {
  auto* far = Circle("Far", {10, 0, 0}, 1);
  auto* near = Box("Near", {4, 0, 0}, {2, 2});
  Circle("Off the line", {5, 5, 0}, 1);
  const auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, near);
  // The box is 2 wide around x = 4, so its near face is at 3; the circle of radius 1 around x = 10
  // starts at 9.
  EXPECT_FLOAT_EQ(hits[0].distance, 3.0f);
  EXPECT_EQ(hits[0].normal, Vector2(-1, 0));
  EXPECT_EQ(hits[1].collider, far);
  EXPECT_FLOAT_EQ(hits[1].distance, 9.0f);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, near);
  EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1, 0}, 2.5f).empty()) << "short of everything";
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0})) << "pointing away";
  // A hit kept for later does not point at a collider that is gone.
  const RaycastHit2D kept = Physics2D::Raycast({0, 0}, {1, 0});
  // Destruction is immediate, so the very next line can check that the kept hit has become false.
  DestroyImmediate(near->gameObject());
  EXPECT_FALSE(kept);
  EXPECT_EQ(kept.collider.Get(), nullptr);
}

TEST_F(Physics2DTest, MasksTriggersAndDisabledCollidersAreLeftOut) {
  auto* onLayer8 = Circle("PlayArea", {0, 0, 0}, 1, 8);
  auto* other = Circle("Default", {0, 0, 0}, 1, 0);
  EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0}).size(), 2u);
  // The mask has one bit per layer, so 1 << 8 leaves out the collider on layer 0.
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}, 1 << 8), onLayer8);
  other->SetIsTrigger(true);
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0}).size(), 1u);
  onLayer8->SetEnabled(false);
  EXPECT_TRUE(Physics2D::OverlapPointAll({0.5f, 0}).empty());
  // With triggers allowed again, the trigger collider would be found, so the empty result below
  // comes from its inactive object alone.
  Physics2D::SetQueriesHitTriggers(true);
  other->gameObject()->SetActive(false);
  EXPECT_TRUE(Physics2D::OverlapPointAll({0.5f, 0}).empty());
}

TEST_F(Physics2DTest, ShapesFollowScaleRotationAndOffset) {
  auto* box = Box("Turned", {0, 0, 0}, {4, 1}, 90);  // now 1 wide, 4 tall
  EXPECT_TRUE(box->OverlapPoint({0, 1.9f}));
  EXPECT_FALSE(box->OverlapPoint({1.9f, 0}));
  auto hit = box->Raycast(Ray2D({-5, 1}, {1, 0}), 100);
  ASSERT_TRUE(hit);
  // After the turn the box reaches from x = -0.5 to 0.5, so a ray starting at x = -5 travels 4.5.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  auto* circle = Circle("Scaled", {10, 0, 0}, 0.5f);
  circle->transform()->SetLocalScale({1, 3, 1});
  circle->SetOffset({0, 1});
  // The larger scale axis sets the radius, 0.5 * 3 = 1.5. The offset is scaled as well, from 1 to
  // 3, so the circle spans y from 1.5 to 4.5 and contains 4.4.
  EXPECT_FLOAT_EQ(circle->worldRadius(), 1.5f);
  EXPECT_TRUE(circle->OverlapPoint({10, 4.4f}));
  EXPECT_FALSE(circle->OverlapPoint({10, -1}));
}

TEST_F(Physics2DTest, ARayFromTheCameraHitsWhatIsUnderTheScreenPoint) {
  Screen::SetSize(400, 800);
  GameObject* camGo = GameObject::Create("Cam");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(4);  // 100 px a unit, screen centre (200, 400) is world (0, 0)
  auto* back = Circle("Back", {1, 1, 5}, 0.5f);
  auto* front = Circle("Front", {1, 1, 0}, 0.5f);
  // The point is 100 px right of and above the centre, which is world (1, 1), where both circles
  // lie.
  const Ray ray = cam->ScreenPointToRay({300, 500, 0});
  const auto all = Physics2D::GetRayIntersectionAll(ray);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, front);
  // Distance runs along z from the camera at -10: 10 to the front circle and 15 to the back one,
  // so the limit of 12 used below falls between them.
  EXPECT_FLOAT_EQ(all[0].distance, 10.0f);
  EXPECT_EQ(all[1].collider, back);
  EXPECT_EQ(Physics2D::GetRayIntersection(ray).collider, front);
  EXPECT_FALSE(Physics2D::GetRayIntersection(cam->ScreenPointToRay({10, 10, 0})));
  EXPECT_FALSE(Physics2D::GetRayIntersection(ray, 12.0f).collider == back);
  EXPECT_EQ(Physics2D::GetRayIntersectionAll(ray, 12.0f).size(), 1u) << "the back one is past the distance";
}

}  // namespace
}  // namespace engine
