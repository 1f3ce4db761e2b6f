// Instantiate: deep copies, reference remapping, placement and waking order.
#include <gmock/gmock.h>

#include "SceneTestSupport.h"
#include "engine/scene/TextHolder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps references to objects, to check they are remapped into the copy.
class Linker : public Component {
 public:
  // In the test this points into the copied tree, outside points beyond it, and label points to a
  // component instead of an object.
  Ref<GameObject> inside;
  Ref<GameObject> outside;
  Ref<TextHolder> label;
  int value = 0;
  // A component with references has to pass them on here, or its copy would go on pointing at the
  // original's objects. Targets that were not copied come through unchanged, so outside can be
  // passed as well.
  void RemapReferences(const ObjectRemap& map) override {
    map.Remap(inside);
    map.Remap(outside);
    map.Remap(label);
  }
};

// Has a member that cannot be copied.
class Uncopyable : public Component {
 public:
  // Declaring the deleted copy constructor removes the implicit default one, which AddComponent
  // needs here.
  Uncopyable() = default;
  Uncopyable(const Uncopyable&) = delete;
  std::unique_ptr<int> data;
};

using InstantiateTest = SceneTest;

TEST_F(InstantiateTest, CopiesTheWholeTreeWithFieldsAndRemapsInnerReferences) {
  // The template is owned by this pointer and belongs to no scene, which is why it is passed on
  // with get().
  auto tmpl = GameObject::CreateDetached("Dot");
  tmpl->SetLayer(8);
  tmpl->SetTag("Ball");
  GameObject* icon = GameObject::Create("Icon", tmpl->transform());
  icon->transform()->SetLocalPosition({1, 2, 3});
  auto* label = icon->AddComponent<TextHolder>();
  label->SetText("hi");
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  auto* link = tmpl->AddComponent<Linker>();
  link->inside = icon;
  link->outside = elsewhere;
  link->label = label;
  link->value = 7;

  GameObject* copy = Instantiate(tmpl.get());
  // The copied root alone gets the "(Clone)" suffix; the child below keeps its plain name.
  EXPECT_EQ(copy->name(), "Dot(Clone)");
  EXPECT_EQ(copy->layer(), 8);
  EXPECT_EQ(copy->tag(), "Ball");
  ASSERT_EQ(copy->transform()->childCount(), 1);
  GameObject* iconCopy = copy->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(iconCopy->name(), "Icon");
  EXPECT_NE(iconCopy, icon);
  EXPECT_EQ(iconCopy->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(iconCopy->GetComponent<TextHolder>()->text(), "hi");

  auto* linkCopy = copy->GetComponent<Linker>();
  ASSERT_NE(linkCopy, nullptr);
  EXPECT_EQ(linkCopy->value, 7);
  EXPECT_EQ(linkCopy->inside.Get(), iconCopy);
  EXPECT_EQ(linkCopy->label.Get(), iconCopy->GetComponent<TextHolder>());
  EXPECT_EQ(linkCopy->outside.Get(), elsewhere);
  // The template belongs to no scene, so the copy goes to the active one. The template itself
  // stays detached.
  EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
  EXPECT_TRUE(tmpl->isDetached());
}

TEST_F(InstantiateTest, WakesOnlyAfterTheWholeCopyIsBuilt) {
  auto tmpl = GameObject::CreateDetached("Root");
  tmpl->AddComponent<Recorder>();
  GameObject* child = GameObject::Create("Child", tmpl->transform());
  child->AddComponent<Recorder>();
  EXPECT_THAT(Take(), IsEmpty());  // templates never wake

  // No child count is -1, so the check at the end also fails if Awake never runs.
  int childrenSeenInAwake = -1;
  // The callback is set on the template's component but runs on the copy's, so it is copied along
  // with the other fields. Here self is the copy.
  tmpl->GetComponent<Recorder>()->onAwake = [&](Recorder& self) {
    childrenSeenInAwake = self.transform()->childCount();
  };
  Instantiate(tmpl.get());
  // The parent wakes before the child, and each object gets Awake and OnEnable together before the
  // next one starts.
  EXPECT_THAT(Take(), ElementsAre("Root(Clone).Awake", "Root(Clone).OnEnable", "Child.Awake", "Child.OnEnable"));
  EXPECT_EQ(childrenSeenInAwake, 1);
}

TEST_F(InstantiateTest, InactiveTemplateStaysInactiveUntilActivated) {
  auto tmpl = GameObject::CreateDetached("Popup");
  tmpl->AddComponent<Recorder>();
  tmpl->SetActive(false);
  GameObject* copy = Instantiate(tmpl.get());
  EXPECT_FALSE(copy->activeSelf());
  // Running the passes must not wake the inactive copy, so not even Awake is recorded.
  RunPasses();
  EXPECT_THAT(Take(), IsEmpty());
  // Awake was held back until this first activation; the passes after it then deliver Start,
  // Update and LateUpdate.
  copy->SetActive(true);
  RunPasses();
  EXPECT_THAT(Take(), ElementsAre("Popup(Clone).Awake", "Popup(Clone).OnEnable", "Popup(Clone).Start",
                                  "Popup(Clone).Update", "Popup(Clone).LateUpdate"));
}

TEST_F(InstantiateTest, PlacementUnderParentIsLocalUnlessWorldPositionStays) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({100, 0, 0});
  GameObject* original = GameObject::Create("Original");
  original->transform()->SetPosition({1, 2, 0});

  // The original's position (1, 2) is taken as local to the parent, so in the world it becomes 100
  // + 1 = 101.
  GameObject* local = Instantiate(original, parent->transform());
  EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(local->transform()->position(), Vector3(101, 2, 0));

  GameObject* world = Instantiate(original, parent->transform(), true);
  EXPECT_EQ(world->transform()->position(), Vector3(1, 2, 0));

  // An explicit position is a world position even with a parent given: the result is at 5, not at
  // 105.
  GameObject* placed = Instantiate(original, Vector3(5, 5, 0), Quaternion::Euler(0, 0, 45), parent->transform());
  EXPECT_EQ(placed->transform()->position(), Vector3(5, 5, 0));
  EXPECT_NEAR(placed->transform()->eulerAngles().z, 45.0f, 1e-3f);

  // A child instantiated without a parent keeps its world placement as a root.
  GameObject* nested = GameObject::Create("Nested", parent->transform());
  nested->transform()->SetLocalPosition({0, 3, 0});
  GameObject* loose = Instantiate(nested);
  EXPECT_EQ(loose->transform()->parent(), nullptr);
  // The parent's 100 and the local 3 are combined, although the copy has no parent.
  EXPECT_EQ(loose->transform()->position(), Vector3(100, 3, 0));
}

TEST_F(InstantiateTest, CopiesRectTransformsAndReturnsMatchingComponent) {
  GameObject* canvas = GameObject::CreateUI("Canvas");
  auto* panel = GameObject::CreateUI("Panel", canvas->transform());
  auto* rt = static_cast<RectTransform*>(panel->transform());
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 0.5f});
  rt->SetSizeDelta({-10, 4});
  auto* text = panel->AddComponent<TextHolder>();
  text->SetText("copy me");

  // Given a component, Instantiate copies its whole object and returns the component of the copy
  // that matches the one passed in.
  TextHolder* copied = Instantiate(text, canvas->transform());
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, text);
  EXPECT_EQ(copied->text(), "copy me");
  // Checked at run time, because a copy that came out with a plain Transform would lose the
  // anchors and the size.
  auto* crt = dynamic_cast<RectTransform*>(copied->transform());
  ASSERT_NE(crt, nullptr);
  EXPECT_EQ(crt->anchorMax(), Vector2(1, 0.5f));
  EXPECT_EQ(crt->sizeDelta(), Vector2(-10, 4));
}

TEST_F(InstantiateTest, UncopyableComponentFailsWithoutLeavingAPartialCopy) {
  GameObject* go = GameObject::Create("Holder");
  go->AddComponent<Uncopyable>();
  std::size_t roots = SceneManager::GetActiveScene().rootCount();
  // The copy fails while the tree is being built. The unchanged root count shows that no half-made
  // object is left in the scene.
  EXPECT_THROW(Instantiate(go), std::logic_error);
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), roots);
  // A null original is an error of its own kind. The cast picks the GameObject version, since a
  // bare nullptr carries no type.
  EXPECT_THROW(Instantiate(static_cast<const GameObject*>(nullptr)), std::invalid_argument);
}

}  // namespace
}  // namespace engine::testing
