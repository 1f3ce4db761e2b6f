// Helpers over objects, transforms and rect transforms.
#include <gmock/gmock.h>

#include "EngineWorldFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TextHolder.h"
#include "engine/ui/Canvas.h"
#include "src/foundation/AnimationUtils.h"
#include "src/foundation/DisplayListUtils.h"
#include "src/foundation/GameObjectExtensions.h"
#include "src/foundation/RectTransformExtensions.h"
#include "src/foundation/TransformExtensions.h"

namespace Quorbit::testing {
namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using ::testing::ElementsAre;

// Records activation calls.
class ActivationProbe : public engine::Behaviour {
 public:
  int enables = 0, disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// Makes "Menu" the active scene before each test, so objects created afterwards belong to it and
// scene paths start with that name. The base SetUp has to run first.
class ObjectExtensionsTest : public EngineWorldTest {
 protected:
  void SetUp() override {
    EngineWorldTest::SetUp();
    engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("Menu"));
  }
};

TEST_F(ObjectExtensionsTest, GetComponentOrAddAddsOnlyWhenMissing) {
  GameObject* go = GameObject::Create("Go");
  engine::TextHolder* text = GameObjectExtensions::GetComponentOrAdd<engine::TextHolder>(go);
  ASSERT_NE(text, nullptr);
  // A second call must return the component already there, and the typeid form must find the same
  // one.
  EXPECT_EQ(GameObjectExtensions::GetComponentOrAdd<engine::TextHolder>(go), text);
  EXPECT_EQ(GameObjectExtensions::GetComponentOrAdd(go, typeid(engine::TextHolder)), text);

  GameObject* other = GameObject::Create("Other");
  engine::Component* made = GameObjectExtensions::GetComponentOrAdd(other, typeid(engine::TextHolder));
  EXPECT_NE(dynamic_cast<engine::TextHolder*>(made), nullptr);
  // Two components: the transform that the object starts with and the added TextHolder.
  EXPECT_EQ(other->componentCount(), 2u);

  // A type the registry cannot make.
  EXPECT_EQ(GameObjectExtensions::GetComponentOrAdd(other, typeid(ActivationProbe)), nullptr);
  // The failed request returns null and logs one error. The null object below is tried after this
  // count, so the test does not say whether it logs.
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_EQ(GameObjectExtensions::GetComponentOrAdd<engine::TextHolder>(nullptr), nullptr);
}

TEST_F(ObjectExtensionsTest, LayersAreSetAndVisitedInPreOrderIncludingInactive) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root->transform());
  GameObject* a1 = GameObject::Create("A1", a->transform());
  GameObject* b = GameObject::Create("B", root->transform());
  // Switched off before the layer is set, so A and A1 show that inactive objects are reached as
  // well.
  a->SetActive(false);
  GameObjectExtensions::SetLayerRecursively(root, 5);
  for (GameObject* g : {root, a, a1, b}) EXPECT_EQ(g->layer(), 5) << g->name();

  a1->SetLayer(8);
  b->SetLayer(8);
  std::vector<std::string> visited;
  GameObjectExtensions::ForEachChildInLayer(root, 8, [&](GameObject* g) { visited.push_back(g->name()); });
  // A1 is deeper than B yet comes first, because A's branch is finished before B is visited. A
  // level-by-level walk would give B, A1.
  EXPECT_THAT(visited, ElementsAre("A1", "B"));
}

TEST_F(ObjectExtensionsTest, SetActiveIfNotAlreadyLeavesAMatchingObjectAlone) {
  GameObject* go = GameObject::Create("Go");
  auto* probe = go->AddComponent<ActivationProbe>();
  GameObjectExtensions::SetActiveIfNotAlready(go, true);
  // The one enable comes from adding the probe to an active object; asking for the state it
  // already has adds none.
  EXPECT_EQ(probe->enables, 1);
  GameObjectExtensions::SetActiveIfNotAlready(go, false);
  GameObjectExtensions::SetActiveIfNotAlready(go, false);
  // The second call finds the object already off, so there is one OnDisable for two calls.
  EXPECT_EQ(probe->disables, 1);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(ObjectExtensionsTest, ScenePathNamesTheSceneThenTheObjectPath) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", root->transform());
  GameObject* leaf = GameObject::Create("Leaf", mid->transform());
  EXPECT_EQ(GameObjectExtensions::ScenePath(root->transform()), "Menu:Root");
  EXPECT_EQ(GameObjectExtensions::ScenePath(leaf->transform()), "Menu:Root/Mid/Leaf");
  EXPECT_EQ(GameObjectExtensions::SceneName(leaf->transform()), "Menu");
  // The animation path is the same chain of names without the scene prefix, and a null object
  // gives an empty string.
  EXPECT_EQ(AnimationUtils::GetHeirarchyPathToGameObject(leaf), "Root/Mid/Leaf");
  EXPECT_EQ(AnimationUtils::GetHeirarchyPathToGameObject(nullptr), "");
}

TEST_F(ObjectExtensionsTest, DestroyAllChildrenEmptiesNowAndDestroysAtFrameEnd) {
  GameObject* list = GameObject::Create("List");
  // A Ref turns false once its object is destroyed, so it can be tested after the frame, where a
  // raw pointer would dangle.
  engine::Ref<GameObject> a = GameObject::Create("A", list->transform());
  engine::Ref<GameObject> b = GameObject::Create("B", list->transform());
  TransformExtensions::DestroyAllChildren(list->transform());
  // The children are detached at once but stay alive until the frame ends, so the list can be
  // refilled straight away without counting old items.
  EXPECT_EQ(list->transform()->childCount(), 0);
  EXPECT_TRUE(a);
  loop->RunFrame(0.016f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);

  // The display-list form keeps them attached until then.
  engine::Ref<GameObject> c = GameObject::Create("C", list->transform());
  DisplayListUtils::DestroyChildren(list->transform());
  // This form leaves the child in place until the frame ends, so code that reads childCount right
  // after the call still sees it.
  EXPECT_EQ(list->transform()->childCount(), 1);
  loop->RunFrame(0.016f);
  EXPECT_FALSE(c);
  EXPECT_EQ(list->transform()->childCount(), 0);
}

TEST_F(ObjectExtensionsTest, ChildrenOfAHiddenListDoNotWakeOnTheWayOut) {
  GameObject* list = GameObject::Create("List");
  list->SetActive(false);
  GameObject* item = GameObject::Create("Item", list->transform());
  // The item is active itself but its parent is not, so adding the probe does not enable it.
  auto* probe = item->AddComponent<ActivationProbe>();
  TransformExtensions::DestroyAllChildren(list->transform());
  // Detaching the item from its hidden parent could make it active in the hierarchy and fire
  // OnEnable just before it is destroyed. The count must stay 0.
  EXPECT_EQ(probe->enables, 0);
  loop->RunFrame(0.016f);
  EXPECT_EQ(list->transform()->childCount(), 0);
}

TEST_F(ObjectExtensionsTest, LocalBoundsIgnoreTheRotationAndInactiveRenderers) {
  GameObject* root = GameObject::Create("Root");
  root->transform()->SetPosition({10.0f, 20.0f, 0.0f});
  const Quaternion turned = Quaternion::Euler(0.0f, 0.0f, 45.0f);
  // Measured with the 45 degree turn, the 2 by 4 part would have a box about 4.24 wide, so the
  // exact limits below show that the rotation is left out.
  root->transform()->SetRotation(turned);
  GameObject* part = GameObject::Create("Part", root->transform());
  part->transform()->SetLocalPosition({3.0f, 0.0f, 0.0f});
  // Centred on x 3 and 2 wide, the part covers x 2 to 4; 4 high, it covers y -2 to 2.
  part->AddComponent<engine::Renderer>()->SetLocalBounds(Bounds(Vector3::zero(), {2.0f, 4.0f, 0.0f}));
  GameObject* off = GameObject::Create("Off", root->transform());
  off->AddComponent<engine::Renderer>()->SetLocalBounds(Bounds({-50.0f, 0.0f, 0.0f}, Vector3::one()));
  // If it were counted, this renderer would pull the left edge out to x -50.5.
  off->SetActive(false);

  const Bounds box = TransformExtensions::CalculateLocalBounds(root->transform());
  // From the root's own position (x 0) to the part's right edge (x 4), y -2..2.
  EXPECT_EQ(box.min(), Vector3(0.0f, -2.0f, 0.0f));
  EXPECT_EQ(box.max(), Vector3(4.0f, 2.0f, 0.0f));
  // The root must keep its rotation after the call.
  EXPECT_EQ(root->transform()->rotation(), turned);
}

TEST_F(ObjectExtensionsTest, RectHelpersMapNormalisedPointsCornersAndCanvases) {
  GameObject* canvasGo = GameObject::CreateUI("Canvas");
  auto* canvas = canvasGo->AddComponent<engine::Canvas>();
  GameObject* inner = GameObject::CreateUI("Inner", canvasGo->transform());
  auto* nested = inner->AddComponent<engine::Canvas>();
  GameObject* box = GameObject::CreateUI("Box", inner->transform());
  auto* rt = dynamic_cast<engine::RectTransform*>(box->transform());
  rt->SetSizeDelta({200.0f, 100.0f});
  rt->SetPosition({500.0f, 400.0f, 0.0f});

  // The rect is 200 by 100 and centred on (500, 400), so its bottom left corner is (400, 350). The
  // next point is 400 + 0.25 * 200 = 450 across and 350 + 100 = 450 up.
  EXPECT_EQ(RectTransformExtensions::NormalisedToWorldPoint(rt, {0.0f, 0.0f}), Vector3(400.0f, 350.0f, 0.0f));
  EXPECT_EQ(RectTransformExtensions::NormalisedToWorldPoint(rt, {0.25f, 1.0f}), Vector3(450.0f, 450.0f, 0.0f));
  // Inner has a canvas of its own that is nearer to the box, yet the outermost one is returned.
  EXPECT_EQ(RectTransformExtensions::GetRootCanvas(rt), canvas);
  EXPECT_EQ(nested->rootCanvas(), canvas);
  EXPECT_EQ(RectTransformExtensions::GetRootCanvas(dynamic_cast<engine::RectTransform*>(canvasGo->transform())), canvas);

  Vector3 corners[4];
  RectTransformExtensions::GetScreenCorners(rt, nullptr, corners);
  // With no camera the world corners are used unchanged. Index 2 is the top right corner and index
  // 0 the bottom left.
  EXPECT_EQ(corners[2], Vector3(600.0f, 450.0f, 0.0f));
  // Through a camera 10 units high over a 1080 x 1920 screen centred on (500, 400).
  GameObject* camGo = GameObject::Create("Camera");
  camGo->transform()->SetPosition({500.0f, 400.0f, -10.0f});
  auto* cam = camGo->AddComponent<engine::Camera>();
  // The orthographic size is half the view height, so 960 makes one unit one pixel on a screen
  // 1920 high.
  cam->SetOrthographicSize(960.0f);
  RectTransformExtensions::GetScreenCorners(rt, cam, corners);
  // The camera's centre lands on pixel (540, 960). The corner is 100 left and 50 below it, which
  // gives (440, 910), and z is its distance of 10 from the camera.
  EXPECT_EQ(corners[0], Vector3(440.0f, 910.0f, 10.0f));
}

}  // namespace
}  // namespace Quorbit::testing
