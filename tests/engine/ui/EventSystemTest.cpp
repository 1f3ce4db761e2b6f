// Canvas layout and the event system's raycasts over widgets.
#include <gmock/gmock.h>

#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture for a screen of 1000 by 2000 pixels, so the middle of an overlay canvas at scale 1 is
// (500, 1000), and a widget placed at {0, 0} directly under one is centred on that pixel. The
// tests probe points worked out from that.
class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resets before as well as after each test, because the scene, application and event system
    // state is static: an event system left by earlier code could otherwise be the current one.
    Reset();
    Screen::SetSize(1000, 2000);
    system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  void TearDown() override { Reset(); }
  static void Reset() {
    SceneManager::ResetForTests();
    Application::ResetForTests();
    EventSystem::ResetForTests();
  }

  Canvas* MakeCanvas(const char* name, int sortingOrder = 0) {
    auto* c = GameObject::CreateUI(name)->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    return c;
  }
  // A widget of `size` centred at `pos` in its parent's space.
  Graphic* Widget(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go->AddComponent<Graphic>();
  }
  std::vector<std::string> HitsAt(Vector2 screen) {
    PointerEventData data(system);
    data.position = screen;
    std::vector<RaycastResult> results(3);  // stale entries must go
    system->RaycastAll(data, results);
    std::vector<std::string> names;
    for (const auto& r : results) names.push_back(r.gameObject->name());
    return names;
  }

  EventSystem* system = nullptr;
};

TEST_F(EventSystemTest, OverlayCanvasCoversTheScreenAtItsScale) {
  Canvas* c = MakeCanvas("Canvas");
  c->SetScaleFactor(2.0f);
  auto* rt = dynamic_cast<RectTransform*>(c->transform());
  // The size is in canvas units, pixels divided by the scale: 1000 / 2 by 2000 / 2. The world
  // corners checked below stay in pixels.
  EXPECT_EQ(rt->sizeDelta(), Vector2(500, 1000));
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  EXPECT_EQ(corners[0], Vector3(0, 0, 0));
  EXPECT_EQ(corners[2], Vector3(1000, 2000, 0));
  c->SetScaleFactor(0.0f);  // refused
  EXPECT_FLOAT_EQ(c->scaleFactor(), 2.0f);
  // A new screen size is picked up before the next raycast.
  Screen::SetSize(400, 800);
  Widget("Full", c->transform(), {0, 0}, {200, 400});
  // At scale 2 the 200 by 400 widget covers all 400 by 800 pixels, so a point one pixel inside the
  // top right corner hits it.
  EXPECT_THAT(HitsAt({399, 799}), ElementsAre("Full"));
  EXPECT_EQ(c->pixelRect().width, 400.0f);
}

TEST_F(EventSystemTest, HitsAreOrderedTopmostFirst) {
  Canvas* back = MakeCanvas("Back", 0);
  Canvas* front = MakeCanvas("Front", 5);
  Widget("BackPanel", back->transform(), {0, 0}, {1000, 2000});
  Graphic* panel = Widget("Panel", front->transform(), {0, 0}, {400, 400});
  Widget("Icon", panel->transform(), {0, 0}, {100, 100});
  Widget("Label", panel->transform(), {150, 0}, {100, 100});
  Widget("Later", front->transform(), {0, 0}, {50, 50});

  // The canvas with the higher sorting order comes first. Within a canvas a later sibling precedes
  // an earlier one and a child precedes its parent. Label covers x 600 to 700, so it is missed
  // here.
  EXPECT_THAT(HitsAt({500, 1000}), ElementsAre("Later", "Icon", "Panel", "BackPanel"));
  // x 650 lies in Label (600 to 700) and Panel (300 to 700), but outside Icon (450 to 550) and
  // Later (475 to 525).
  EXPECT_THAT(HitsAt({650, 1000}), ElementsAre("Label", "Panel", "BackPanel"));
  EXPECT_THAT(HitsAt({10, 10}), ElementsAre("BackPanel"));
  EXPECT_THAT(HitsAt({-1, 10}), IsEmpty());
}

// All four widgets share one rect, so position cannot explain a miss: only the flag, the component
// or the object being switched off can.
TEST_F(EventSystemTest, OnlyEnabledRaycastTargetsOnEnabledCanvasesAreHit) {
  Canvas* c = MakeCanvas("Canvas");
  Widget("Target", c->transform(), {0, 0}, {100, 100});
  Widget("Decoration", c->transform(), {0, 0}, {100, 100})->SetRaycastTarget(false);
  Widget("Disabled", c->transform(), {0, 0}, {100, 100})->SetEnabled(false);
  Widget("Hidden", c->transform(), {0, 0}, {100, 100})->gameObject()->SetActive(false);
  EXPECT_THAT(HitsAt({500, 1000}), ElementsAre("Target"));
  c->SetEnabled(false);
  EXPECT_THAT(HitsAt({500, 1000}), IsEmpty());
  // Off a canvas nothing is a target.
  GameObject* loose = GameObject::CreateUI("Loose");
  loose->AddComponent<Graphic>();
  EXPECT_THAT(HitsAt({0, 0}), IsEmpty());
}

TEST_F(EventSystemTest, CameraCanvasesAreHitThroughTheirCamera) {
  GameObject* camGo = GameObject::Create("Camera");
  // Away from the origin, so world positions differ from pixel positions: pixel (100, 100) is 4
  // units left of and 9 below the view's centre, at world (46, 41).
  camGo->transform()->SetPosition({50, 50, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(10);  // 100 pixels per world unit
  // Order 100 against the overlay's 0, so sorting order alone would put this canvas first.
  Canvas* c = MakeCanvas("Canvas", 100);
  c->SetRenderMode(RenderMode::ScreenSpaceCamera);
  c->SetWorldCamera(cam);
  Widget("Corner", c->transform(), {-400, -900}, {200, 200});  // canvas units are pixels
  Canvas* overlay = MakeCanvas("Overlay", 0);
  Widget("Cover", overlay->transform(), {-400, -900}, {200, 200});
  // Overlay canvases draw above camera canvases whatever their order.
  EXPECT_THAT(HitsAt({100, 100}), ElementsAre("Cover", "Corner"));
  EXPECT_EQ(c->eventCamera(), cam);
  EXPECT_EQ(overlay->eventCamera(), nullptr);
}

TEST_F(EventSystemTest, CurrentIsTheFirstEnabledSystem) {
  EXPECT_EQ(EventSystem::current(), system);
  auto* second = GameObject::Create("Second")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), system);
  system->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), second);
  // Destroyed at once, so the next line already sees it gone. The first system is still disabled
  // and does not step in, which leaves null.
  DestroyImmediate(second->gameObject());
  EXPECT_EQ(EventSystem::current(), nullptr);
}

}  // namespace
}  // namespace engine
