// Hierarchy walks, lookups and placement of Transform.
#include <gmock/gmock.h>

#include "SceneTestSupport.h"
#include "engine/scene/TextHolder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class HierarchyTest : public SceneTest {
 protected:
  // Root
  //   A (inactive)
  //     A1
  //   B
  //     B1
  void BuildTree() {
    // Parents come first, and siblings keep the order of creation, so A stands before B in the
    // expected lists.
    root = GameObject::Create("Root");
    a = GameObject::Create("A", root->transform());
    a1 = GameObject::Create("A1", a->transform());
    b = GameObject::Create("B", root->transform());
    b1 = GameObject::Create("B1", b->transform());
    // Just A is switched off; A1 is inactive through its parent and not by its own flag.
    a->SetActive(false);
    // Each holder carries its object's name, so a list of found components can be compared as a
    // list of names.
    for (GameObject* g : {root, a, a1, b, b1}) g->AddComponent<TextHolder>()->SetText(g->name());
  }
  static std::vector<std::string> Names(const std::vector<TextHolder*>& v) {
    std::vector<std::string> out;
    for (auto* t : v) out.push_back(t->text());
    return out;
  }
  GameObject *root = nullptr, *a = nullptr, *a1 = nullptr, *b = nullptr, *b1 = nullptr;
};

TEST_F(HierarchyTest, PreOrderWalksIncludeInactiveObjects) {
  BuildTree();
  std::vector<std::string> names;
  // A parent is visited before its children, and a child's whole subtree before the next sibling.
  root->transform()->ForEachPreOrder([&](Transform* t) { names.push_back(t->gameObject()->name()); });
  EXPECT_THAT(names, ElementsAre("Root", "A", "A1", "B", "B1"));
  EXPECT_EQ(root->transform()->PreOrder().size(), 5u);
}

TEST_F(HierarchyTest, ComponentSearchesSkipInactiveUnlessAsked) {
  BuildTree();
  // The inactive A takes its whole subtree out of the search, so A1 is missing too.
  EXPECT_THAT(Names(root->GetComponentsInChildren<TextHolder>()), ElementsAre("Root", "B", "B1"));
  EXPECT_THAT(Names(root->GetComponentsInChildren<TextHolder>(true)), ElementsAre("Root", "A", "A1", "B", "B1"));
  // The search starts at the object itself, and A is inactive, so even its own component is not
  // found.
  EXPECT_EQ(a->GetComponentInChildren<TextHolder>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<TextHolder>(true)->text(), "A");
  EXPECT_EQ(b1->GetComponentInParent<TextHolder>()->text(), "B1");
  EXPECT_EQ(a1->GetComponentInParent<TextHolder>()->text(), "Root");  // inactive ones are passed over
  EXPECT_EQ(a1->GetComponentInParent<TextHolder>(true)->text(), "A1");
  // The search over the whole scene follows the same rule and the same order as the one below
  // Root.
  EXPECT_THAT(Names(GameObject::FindObjectsOfType<TextHolder>()), ElementsAre("Root", "B", "B1"));
  EXPECT_EQ(GameObject::FindObjectsOfType<TextHolder>(true).size(), 5u);
}

TEST_F(HierarchyTest, FindReturnsOnlyActiveObjectsAndFollowsPaths) {
  BuildTree();
  EXPECT_EQ(GameObject::Find("B1"), b1);
  EXPECT_EQ(GameObject::Find("A1"), nullptr);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  // A slash makes the name a path, followed level by level. A plain name such as "B1" above is
  // found at any depth.
  EXPECT_EQ(GameObject::Find("Root/B/B1"), b1);
  // The path exists, but it passes through an inactive object, so the result is null.
  EXPECT_EQ(GameObject::Find("Root/A/A1"), nullptr);
  EXPECT_EQ(GameObject::Find("Nope"), nullptr);
  // Transform::Find sees inactive children.
  EXPECT_EQ(root->transform()->Find("A/A1"), a1->transform());
  EXPECT_EQ(root->transform()->Find("A1"), nullptr);  // direct children only
}

TEST_F(HierarchyTest, FindLooksThroughEveryLoadedSceneThenDontDestroyOnLoad) {
  GameObject* first = GameObject::Create("Same");
  // The second scene becomes the active one, so the next "Same" is created there. Find still
  // returns the first, which shows that it does not start from the active scene.
  SceneManager::SetActiveScene(SceneManager::CreateScene("Second"));
  GameObject::Create("Same");
  GameObject* kept = GameObject::Create("Kept");
  // Moves the object out of "Second" into a scene of its own, which Find also searches.
  DontDestroyOnLoad(kept);
  EXPECT_EQ(GameObject::Find("Same"), first);
  EXPECT_EQ(GameObject::Find("Kept"), kept);
  EXPECT_EQ(kept->scene().name(), "DontDestroyOnLoad");
}

TEST_F(HierarchyTest, SiblingOrderCanBeChanged) {
  GameObject* p = GameObject::Create("P");
  for (const char* n : {"0", "1", "2", "3"}) GameObject::Create(n, p->transform());
  auto order = [&] {
    std::string s;
    for (int i = 0; i < p->transform()->childCount(); ++i) s += p->transform()->GetChild(i)->gameObject()->name();
    return s;
  };
  p->transform()->GetChild(3)->SetAsFirstSibling();
  EXPECT_EQ(order(), "3012");
  p->transform()->GetChild(0)->SetAsLastSibling();
  EXPECT_EQ(order(), "0123");
  // The index counts after the child is taken out: "0123" without 0 is "123", and putting it back
  // at 2 gives "1203".
  p->transform()->GetChild(0)->SetSiblingIndex(2);
  EXPECT_EQ(order(), "1203");
  EXPECT_EQ(p->transform()->Find("0")->GetSiblingIndex(), 2);
  // An index past the last child gives null and does not throw.
  EXPECT_EQ(p->transform()->GetChild(9), nullptr);
}

TEST_F(HierarchyTest, SetParentKeepsWorldPlacementOnlyWhenAsked) {
  GameObject* p = GameObject::Create("P");
  p->transform()->SetPosition({10, 0, 0});
  p->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  p->transform()->SetLocalScale({2, 2, 2});
  GameObject* kept = GameObject::Create("Kept");
  kept->transform()->SetPosition({10, 4, 0});
  GameObject* local = GameObject::Create("Local");
  local->transform()->SetPosition({1, 0, 0});

  // World placement is kept by default. Kept lies (0, 4) from P; turned back by 90 degrees that is
  // (4, 0), and divided by the scale of 2 it gives the local (2, 0, 0).
  kept->transform()->SetParent(p->transform());
  EXPECT_EQ(kept->transform()->position(), Vector3(10, 4, 0));
  EXPECT_EQ(kept->transform()->localPosition(), Vector3(2, 0, 0));
  EXPECT_EQ(kept->transform()->lossyScale(), Vector3(1, 1, 1));
  // The local scale becomes 1 / 2, so that the parent's 2 brings the world scale back to 1.
  EXPECT_EQ(kept->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(kept->transform()->rotation(), Quaternion::identity());

  // With false the local values stay and the object moves in the world: (1, 0) is doubled to (2,
  // 0), turned to (0, 2) and added to P at (10, 0).
  local->transform()->SetParent(p->transform(), false);
  EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(local->transform()->position(), Vector3(10, 2, 0));

  kept->transform()->SetParent(nullptr);
  EXPECT_EQ(kept->transform()->position(), Vector3(10, 4, 0));
  EXPECT_EQ(kept->transform()->parent(), nullptr);
  // P and Kept are the roots; Local is still below P.
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 2u);
}

TEST_F(HierarchyTest, SetParentRefusesCyclesAndReparentingWakesOrSleeps) {
  ScopedLogCapture capture;
  BuildTree();
  // B1 is a descendant of Root, so the move would close a loop. It is refused with one logged
  // error and Root stays a root.
  root->transform()->SetParent(b1->transform());
  EXPECT_EQ(root->transform()->parent(), nullptr);
  EXPECT_EQ(capture.sink().Count(LogType::Error), 1u);

  GameObject* mover = GameObject::Create("Mover");
  mover->AddComponent<Recorder>();
  // Discards the events of creation, so the list below starts with the moves.
  Take();
  mover->transform()->SetParent(a->transform());  // under an inactive parent
  mover->transform()->SetParent(b->transform());
  // Moving under the inactive A disables the component and moving under B enables it. Awake does
  // not run a second time.
  EXPECT_THAT(Take(), ElementsAre("Mover.OnDisable", "Mover.OnEnable"));
}

TEST_F(HierarchyTest, WorldPointAndDirectionConversions) {
  GameObject* p = GameObject::Create("P");
  Transform* t = p->transform();
  t->SetPosition({1, 2, 0});
  t->SetRotation(Quaternion::Euler(0, 0, 90));
  t->SetLocalScale({2, 2, 1});
  // The point is scaled, then turned, then moved: (1, 0) to (2, 0) to (0, 2) to (1, 4).
  EXPECT_EQ(t->TransformPoint({1, 0, 0}), Vector3(1, 4, 0));
  EXPECT_EQ(t->InverseTransformPoint({1, 4, 0}), Vector3(1, 0, 0));
  // A direction is turned but neither scaled nor moved, so its length stays 1.
  EXPECT_EQ(t->TransformDirection({1, 0, 0}), Vector3(0, 1, 0));
  // A vector is turned and scaled but not moved, which gives length 2.
  EXPECT_EQ(t->TransformVector({1, 0, 0}), Vector3(0, 2, 0));
  EXPECT_EQ(t->InverseTransformDirection({0, 1, 0}), Vector3(1, 0, 0));
  t->Translate({1, 0, 0});  // along its own x, which points up
  // The step follows the object's rotation but not its scale of 2: y goes from 2 to 3, not to 4.
  EXPECT_EQ(t->position(), Vector3(1, 3, 0));
  t->Translate({1, 0, 0}, Space::World);
  EXPECT_EQ(t->position(), Vector3(2, 3, 0));
  t->Rotate(Vector3::forward(), 90.0f, Space::World);
  // The turn adds to the 90 degrees already there.
  EXPECT_NEAR(t->eulerAngles().z, 180.0f, 1e-3f);
  // LookAt sets the rotation anew, so the 180 degrees are gone.
  t->LookAt(t->position() + Vector3::forward());
  EXPECT_EQ(t->forward(), Vector3::forward());
  EXPECT_EQ(t->root(), t);
}

TEST_F(HierarchyTest, DetachChildrenMakesThemRootsInPlace) {
  GameObject* p = GameObject::Create("P");
  p->transform()->SetPosition({5, 0, 0});
  GameObject* c = GameObject::Create("C", p->transform());
  c->transform()->SetLocalPosition({1, 0, 0});
  p->transform()->DetachChildren();
  EXPECT_EQ(p->transform()->childCount(), 0);
  EXPECT_EQ(c->transform()->parent(), nullptr);
  // The world position is kept: the parent's 5 plus the local 1.
  EXPECT_EQ(c->transform()->position(), Vector3(6, 0, 0));
}

TEST_F(HierarchyTest, ComponentsAreFoundAddedOnceAndNamedAfterTheirObject) {
  GameObject* go = GameObject::Create("Holder");
  auto* t = go->GetOrAddComponent<TextHolder>();
  EXPECT_EQ(go->GetOrAddComponent<TextHolder>(), t);
  EXPECT_EQ(t->name(), "Holder");
  EXPECT_EQ(t->transform(), go->transform());
  EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
  // The transform counts as a component, so TextHolder makes two.
  EXPECT_EQ(go->GetComponents<Component>().size(), 2u);
  // Asking for a RectTransform converts the plain one and keeps the placement.
  go->transform()->SetLocalPosition({3, 4, 5});
  auto* rect = go->AddComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  // An object has one transform: the RectTransform takes the place of the plain one instead of
  // being added beside it.
  EXPECT_EQ(go->transform(), rect);
  EXPECT_EQ(rect->localPosition(), Vector3(3, 4, 5));
}

TEST(LayerMaskTest, NamesNumbersAndMasks) {
  // The layer table is static and this test has no fixture, so it resets the table itself, here
  // and again at the end.
  LayerMask::ResetForTests();
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("PlayArea"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::LayerToName(4), "Water");
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  // The unknown name adds no bit: layers 5 and 8 give 32 + 256 = 288.
  EXPECT_EQ(LayerMask::GetMask("UI", "PlayArea", "Nope"), (1 << 5) | (1 << 8));
  LayerMask::Register("Balls", 9);
  EXPECT_EQ(LayerMask::NameToLayer("Balls"), 9);
  // Registration refuses a number in use, then a name in use, then a number beyond the 32 bits of
  // a mask, then the number of the built-in UI layer.
  EXPECT_THROW(LayerMask::Register("Other", 9), std::invalid_argument);
  EXPECT_THROW(LayerMask::Register("UI", 10), std::invalid_argument);
  EXPECT_THROW(LayerMask::Register("X", 32), std::invalid_argument);
  EXPECT_THROW(LayerMask::Register("X", 5), std::invalid_argument);
  LayerMask::ResetForTests();
  EXPECT_EQ(LayerMask::NameToLayer("Balls"), -1);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// The name is looked up when the message is logged, through the component's object, so a rename
// after AddComponent still shows.
TEST_F(SceneTest, ComponentAsLogContextReportsItsObjectsCurrentName) {
  auto* go = GameObject::Create("Before");
  auto* holder = go->AddComponent<TextHolder>();
  go->SetName("After");
  ScopedLogCapture log;
  Debug::Log("hello", holder);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].contextName, "After");
}

}  // namespace
}  // namespace engine::testing
