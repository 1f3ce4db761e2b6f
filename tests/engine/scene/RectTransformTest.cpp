// Rect transforms: rects from anchors and parent size, offsets, corners.
#include <gmock/gmock.h>

#include "SceneTestSupport.h"

namespace engine::testing {
namespace {

using RectTransformTest = SceneTest;

// The cast is unchecked, so pass only objects made by CreateUI, whose transform is a
// RectTransform. One from plain Create would give undefined behaviour.
RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// Got is a reference to an array of exactly four, so want must not hold more than four entries;
// with fewer, the remaining corners go unchecked. The tolerance allows for rounding in scaled and
// rotated corners.
void ExpectCorners(const Vector3 (&got)[4], std::initializer_list<Vector3> want) {
  int i = 0;
  for (const Vector3& w : want) {
    EXPECT_NEAR(got[i].x, w.x, 1e-4f) << "corner " << i;
    EXPECT_NEAR(got[i].y, w.y, 1e-4f) << "corner " << i;
    EXPECT_NEAR(got[i].z, w.z, 1e-4f) << "corner " << i;
    ++i;
  }
}

TEST_F(RectTransformTest, RootRectIsItsSizeAroundThePivot) {
  auto* r = Rt(GameObject::CreateUI("Canvas"));
  r->SetSizeDelta({800, 600});
  r->SetPivot({0, 0});
  EXPECT_EQ(r->rect(), Rect(0, 0, 800, 600));
  r->SetPivot({0.5f, 0.5f});
  // The rect is given relative to the pivot, so its lower-left corner is minus pivot times size:
  // -0.5 * 800 = -400 and -0.5 * 600 = -300.
  EXPECT_EQ(r->rect(), Rect(-400, -300, 800, 600));
}

struct ChildCase {
  const char* name;
  // The inputs, in the order of the setters that take them; the fields after these are the
  // expected results.
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect rect;
  Vector3 localPosition;
  Vector2 offsetMin, offsetMax;
};

class RectChildTest : public SceneTest, public ::testing::WithParamInterface<ChildCase> {};

// Parent: 200 x 100 with its pivot in the middle, so its rect spans (-100,-50)..(100,50).
TEST_P(RectChildTest, ChildRectAndPositionFollowAnchorsAndParent) {
  // Size is the anchor span times the parent size plus sizeDelta. For StretchedInset that is 200 -
  // 20 = 180 by 100 - 10 = 90. The offsets are the anchored position minus pivot times sizeDelta,
  // 5 + 10 = 15 for the left edge, and plus the remaining share, 5 - 10 = -5 for the right.
  const auto& c = GetParam();
  auto* parent = Rt(GameObject::CreateUI("Parent"));
  parent->SetSizeDelta({200, 100});
  auto* child = Rt(GameObject::CreateUI("Child", parent));
  child->SetAnchorMin(c.anchorMin);
  child->SetAnchorMax(c.anchorMax);
  child->SetPivot(c.pivot);
  child->SetAnchoredPosition(c.anchoredPosition);
  child->SetSizeDelta(c.sizeDelta);
  EXPECT_EQ(child->rect(), c.rect);
  EXPECT_EQ(child->localPosition(), c.localPosition);
  EXPECT_EQ(child->offsetMin(), c.offsetMin);
  EXPECT_EQ(child->offsetMax(), c.offsetMax);
  // Setting the local position back gives the same anchored position.
  child->SetLocalPosition(c.localPosition);
  // The way back subtracts the anchor point: for BottomLeftCorner, (-90, -40) less the parent
  // corner (-100, -50) is (10, 10).
  EXPECT_EQ(child->anchoredPosition(), c.anchoredPosition);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectChildTest,
    ::testing::Values(
        ChildCase{"CentredFixedSize", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {40, 20},
                  Rect(-20, -10, 40, 20), {10, 5, 0}, {-10, -5}, {30, 15}},
        ChildCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, Rect(-100, -50, 200, 100), {0, 0, 0},
                  {0, 0}, {0, 0}},
        ChildCase{"StretchedInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -10}, Rect(-90, -45, 180, 90),
                  {5, 0, 0}, {15, 5}, {-5, -5}},
        ChildCase{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {30, 20}, Rect(0, 0, 30, 20),
                  {-90, -40, 0}, {10, 10}, {40, 30}},
        ChildCase{"TopRightPivot", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {30, 20}, Rect(-30, -20, 30, 20),
                  {90, 40, 0}, {-40, -30}, {-10, -10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOther) {
  auto* parent = Rt(GameObject::CreateUI("Parent"));
  parent->SetSizeDelta({200, 100});
  auto* child = Rt(GameObject::CreateUI("Child", parent));
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 1});
  child->SetSizeDelta({0, 0});
  // Moves the lower-left corner inwards, leaving 200 - 10 = 190 by 100 - 20 = 80. The upper-right
  // offset must stay at zero, so size and position have to change together.
  child->SetOffsetMin({10, 20});
  EXPECT_EQ(child->rect().size(), Vector2(190, 80));
  EXPECT_EQ(child->offsetMax(), Vector2(0, 0));
  child->SetOffsetMax({-30, -10});
  EXPECT_EQ(child->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(child->rect().size(), Vector2(160, 70));
  // The anchors still span the parent's 200, so the size delta must become -150 to give a width of
  // 50.
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
  EXPECT_EQ(child->rect().width, 50.0f);
}

TEST_F(RectTransformTest, CornersGoBottomLeftTopLeftTopRightBottomRight) {
  auto* canvas = Rt(GameObject::CreateUI("Canvas"));
  canvas->SetSizeDelta({400, 200});
  canvas->SetAnchoredPosition({200, 100});  // lower-left corner at the origin
  canvas->SetLocalScale({0.5f, 0.5f, 1});
  auto* panel = Rt(GameObject::CreateUI("Panel", canvas));
  panel->SetSizeDelta({100, 40});
  panel->SetAnchoredPosition({20, 0});

  Vector3 local[4];
  panel->GetLocalCorners(local);
  // Clockwise from the bottom left, relative to the panel's own pivot, so neither its position nor
  // the canvas scale shows here.
  ExpectCorners(local, {{-50, -20, 0}, {-50, 20, 0}, {50, 20, 0}, {50, -20, 0}});

  Vector3 world[4];
  panel->GetWorldCorners(world);
  // Panel centre in canvas space is (20, 0); the canvas maps (x, y) to (200 + x/2, 100 + y/2).
  ExpectCorners(world, {{185, 90, 0}, {185, 110, 0}, {235, 110, 0}, {235, 90, 0}});

  // A quarter turn maps (x, y) to (-y, x), so the first corner (-50, -20) becomes (20, -50), then
  // (40, -50) in the canvas and (220, 75) in the world. The order follows the panel's own corners:
  // its bottom left now lies at the bottom right.
  panel->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  panel->GetWorldCorners(world);
  ExpectCorners(world, {{220, 75, 0}, {200, 75, 0}, {200, 125, 0}, {220, 125, 0}});
}

TEST_F(RectTransformTest, ChildOfPlainTransformMeasuresAgainstNothing) {
  // A plain transform has no rect, so the stretched anchors span nothing and the size is just the
  // size delta, 30 by 10, centred on the pivot.
  GameObject* world = GameObject::Create("World");
  auto* r = Rt(GameObject::CreateUI("Label", world->transform()));
  r->SetAnchorMin({0, 0});
  r->SetAnchorMax({1, 1});
  r->SetSizeDelta({30, 10});
  EXPECT_EQ(r->rect(), Rect(-15, -5, 30, 10));
}

}  // namespace
}  // namespace engine::testing
