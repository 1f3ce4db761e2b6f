// Name lookups over hierarchies and scenes, and the texts logged when they fail.
#include <gmock/gmock.h>

#include "EngineWorldFixture.h"
#include "engine/scene/TextHolder.h"
#include "src/foundation/FindUtil.h"

namespace Quorbit::testing {
namespace {

using engine::GameObject;
using engine::TextHolder;
using engine::Transform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds one small tree in a scene of its own. Names that differ only in case, an inactive branch
// and a shared prefix let the tests tell the matching rules of the lookups apart.
class FindUtilTest : public EngineWorldTest {
 protected:
  // Panel
  //   Header
  //     Icon
  //   Hidden (inactive)
  //     icon
  //     Deep
  //   Slot
  //   Slot1
  //   slotB
  void SetUp() override {
    // The base class empties the world, so it has to run before the scene and its objects are
    // made.
    EngineWorldTest::SetUp();
    scene = engine::SceneManager::CreateScene("Menu");
    // An object created without a parent goes into the active scene, so this must come before
    // Panel is created.
    engine::SceneManager::SetActiveScene(scene);
    panel = GameObject::Create("Panel");
    // Siblings keep their creation order, and the tests rely on it: Header comes before Hidden, so
    // a walk from Panel meets Icon before icon.
    header = GameObject::Create("Header", panel->transform());
    icon = GameObject::Create("Icon", header->transform());
    hidden = GameObject::Create("Hidden", panel->transform());
    lowerIcon = GameObject::Create("icon", hidden->transform());
    deep = GameObject::Create("Deep", hidden->transform());
    slot = GameObject::Create("Slot", panel->transform());
    slot1 = GameObject::Create("Slot1", panel->transform());
    slotB = GameObject::Create("slotB", panel->transform());
    // Only Hidden itself is switched off. Its children keep their own active flag but count as
    // inactive through their parent.
    hidden->SetActive(false);
    // The only TextHolder in the tree sits on an inactive object, so a search by type that skips
    // inactive objects finds none until a test adds another.
    lowerIcon->AddComponent<TextHolder>();
    // Drops whatever the setup logged, so Errors() starts with the messages of the lookups under
    // test.
    ClearLog();
  }

 public:  // the failure table reaches into the tree
  engine::Scene scene;
  GameObject *panel, *header, *icon, *hidden, *lowerIcon, *deep, *slot, *slot1, *slotB;
};

TEST_F(FindUtilTest, ChildMatchesIgnoringCaseInPreOrderIncludingInactive) {
  Transform* p = panel->transform();
  EXPECT_EQ(FindUtil::Child(p, "PANEL"), p);           // the transform itself
  EXPECT_EQ(FindUtil::Child(p, "icon"), icon->transform());  // met before the exact match
  EXPECT_EQ(FindUtil::Child(p, "deep"), deep->transform());  // under an inactive object
  // Starting at the inactive object itself works too, and the upper case name still matches.
  EXPECT_EQ(FindUtil::Child(hidden->transform(), "ICON"), lowerIcon->transform());
  EXPECT_EQ(FindUtil::Child(panel, "header"), header);
  EXPECT_EQ(FindUtil::FindTopLevelChild(p, "SLOTB"), slotB->transform());
  EXPECT_EQ(FindUtil::ChildRecursive(p, "Deep"), deep->transform());
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(FindUtilTest, ChildOfComponentTypeReturnsTheComponentOrSaysWhy) {
  // The name is settled first and the component looked up on that one object. The walk stops at
  // Icon, which has no TextHolder, and does not go on to icon, which has one.
  EXPECT_EQ(FindUtil::Child<TextHolder>(panel->transform(), "ICON", true), nullptr);  // Icon comes first
  EXPECT_THAT(Errors(), ElementsAre("Found object with name: ICON, but could not find a component with the "
                                    "specified typeengine::TextHolder"));
  ClearLog();
  EXPECT_EQ(FindUtil::Child<TextHolder>(hidden->transform(), "icon"), lowerIcon->GetComponent<TextHolder>());
  // Passing false silences the message but does not change the search: Icon is still the object
  // chosen, so the result is null.
  EXPECT_EQ(FindUtil::Child<TextHolder>(panel->transform(), "Icon", false), nullptr);
  EXPECT_THAT(Errors(), IsEmpty());
}

// One failing lookup: a label for the trace, a call that also checks its own result, and the exact
// errors expected. An empty list means that the lookup must stay silent.
struct FailureCase {
  const char* what;
  std::function<void(FindUtilTest&)> call;
  std::vector<std::string> logged;
};

TEST_F(FindUtilTest, FailedLookupsReturnNoneAndLogTheirTexts) {
  // The lambdas capture nothing and receive the fixture as an argument, which is how they reach
  // the tree. Where null is passed to Child without a template argument, the cast chooses between
  // the Transform and GameObject overloads.
  const std::vector<FailureCase> cases = {
      {"Child, expected", [](FindUtilTest& t) { EXPECT_EQ(FindUtil::Child(t.panel->transform(), "Nope", true), nullptr); },
       {"Could not find child with name: Nope in object: Panel"}},
      {"Child, not expected", [](FindUtilTest& t) { EXPECT_EQ(FindUtil::Child(t.panel->transform(), "Nope", false), nullptr); },
       {}},
      {"Child, null transform",
       [](FindUtilTest&) { EXPECT_EQ(FindUtil::Child(static_cast<Transform*>(nullptr), "Icon", true), nullptr); },
       {"Attempting to find child with name: Icon inside null container."}},
      {"Child, null object",
       [](FindUtilTest&) { EXPECT_EQ(FindUtil::Child(static_cast<GameObject*>(nullptr), "Icon"), nullptr); },
       {"Attempting to find child with name: Icon inside null container."}},
      {"Child<T>, null parent",
       [](FindUtilTest&) { EXPECT_EQ(FindUtil::Child<TextHolder>(nullptr, "Icon"), nullptr); },
       {"Attempting to find child with name: Icon inside null container."}},
      {"Child<T>, no object",
       [](FindUtilTest& t) { EXPECT_EQ(FindUtil::Child<TextHolder>(t.panel->transform(), "Nope"), nullptr); },
       {"Could not find child with name: Nope in object: Panel"}},
      {"FindTopLevelChild", [](FindUtilTest& t) { EXPECT_EQ(FindUtil::FindTopLevelChild(t.panel->transform(), "Nope"), nullptr); },
       {}},
      {"FindTopLevelChild, null", [](FindUtilTest&) { EXPECT_EQ(FindUtil::FindTopLevelChild(nullptr, "Nope"), nullptr); },
       {}},
      {"ChildRecursive, null", [](FindUtilTest&) { EXPECT_EQ(FindUtil::ChildRecursive(nullptr, "Icon"), nullptr); },
       {"Attempting to find child with name: Icon inside null container."}},
      {"FindAllStartsWith, null",
       [](FindUtilTest&) { EXPECT_THAT(FindUtil::FindAllStartsWith(nullptr, "Slot", true), IsEmpty()); },
       {"Attempting to find child with name: Slot inside null container."}},
      {"Find, expected", [](FindUtilTest&) { EXPECT_EQ(FindUtil::Find("Nope", true), nullptr); },
       {"Could not find object with name: Nope"}},
      {"Find, not expected", [](FindUtilTest&) { EXPECT_EQ(FindUtil::Find("Nope", false), nullptr); }, {}},
      {"Find<T>(name), no object", [](FindUtilTest&) { EXPECT_EQ(FindUtil::Find<TextHolder>("Nope"), nullptr); },
       {"Could not find object with name: Nope"}},
      {"Find<T>(name), no component", [](FindUtilTest&) { EXPECT_EQ(FindUtil::Find<TextHolder>("Header"), nullptr); },
       {"Could not component of specified type on container with name: Header"}},
      {"Find<T>(), inactive only", [](FindUtilTest&) { EXPECT_EQ(FindUtil::Find<TextHolder>(), nullptr); },
       {"Could not component of specified type"}},
      {"FindInScene", [](FindUtilTest& t) { EXPECT_EQ(FindUtil::FindInScene(t.scene, "Nope", true), nullptr); },
       {"Could not find child with name: Nope"}},
      {"FindInScene, unknown scene", [](FindUtilTest&) { EXPECT_EQ(FindUtil::FindInScene("Shop", "Panel", true), nullptr); },
       {"FindUtil.FindInScene() - could not load find loaded scene: Shop"}},
      {"FindInScenes, logged once", [](FindUtilTest&) { EXPECT_EQ(FindUtil::FindInScenes("Nope", true), nullptr); },
       {"Could not find child with name: Nope"}},
      {"FindComponentInScene, no object",
       [](FindUtilTest& t) { EXPECT_EQ(FindUtil::FindComponentInScene<TextHolder>(t.scene, "Nope", true), nullptr); },
       {"Could not find child with name: Nope"}},
      {"FindComponentInScene, no component",
       [](FindUtilTest&) { EXPECT_EQ(FindUtil::FindComponentInScene<TextHolder>("Menu", "Header"), nullptr); },
       {"Could not find Component with name: Header"}},
  };
  engine::SceneManager::CreateScene("Other");  // FindInScenes walks both and still logs once
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case is compared with the whole list of errors, so messages from the case before must
    // go first.
    ClearLog();
    c.call(*this);
    EXPECT_EQ(Errors(), c.logged);
  }
}

TEST_F(FindUtilTest, FindAllStartsWithIsCaseSensitiveAndSkipsInactiveUnlessAsked) {
  // Reduces the results to names, so the comparisons below check order as well as content.
  auto names = [](const std::vector<Transform*>& v) {
    std::vector<std::string> out;
    for (auto* t : v) out.push_back(t->name());
    return out;
  };
  // The prefix is case sensitive: Slot and Slot1 match, slotB does not.
  EXPECT_THAT(names(FindUtil::FindAllStartsWith(panel->transform(), "Slot", false)), ElementsAre("Slot", "Slot1"));
  // Skipping inactive objects loses the whole branch under Hidden, including icon and Deep, whose
  // own flags are still on.
  EXPECT_THAT(names(FindUtil::FindAllStartsWith(panel->transform(), "", false)),
              ElementsAre("Panel", "Header", "Icon", "Slot", "Slot1", "slotB"));
  // With inactive objects included, Hidden and its two children appear between Icon and Slot,
  // their place in the walk.
  EXPECT_THAT(names(FindUtil::FindAllStartsWith(panel->transform(), "", true)),
              ElementsAre("Panel", "Header", "Icon", "Hidden", "icon", "Deep", "Slot", "Slot1", "slotB"));
  // The rule covers the starting object too: from an inactive root nothing is returned, though a
  // child has exactly this name.
  EXPECT_THAT(FindUtil::FindAllStartsWith(hidden->transform(), "icon", false), IsEmpty());
}

TEST_F(FindUtilTest, GlobalFindSeesActiveObjectsOnly) {
  EXPECT_EQ(FindUtil::Find("Icon"), icon->transform());
  // Deep is active by its own flag, but its parent is not, so the global search passes over it.
  EXPECT_EQ(FindUtil::Find("Deep", false), nullptr);
  // This holder is on an active object, so the search by type now succeeds where the one on icon
  // is not seen.
  TextHolder* text = header->AddComponent<TextHolder>();
  EXPECT_EQ(FindUtil::Find<TextHolder>("Header"), text);
  EXPECT_EQ(FindUtil::Find<TextHolder>(), text);
}

TEST_F(FindUtilTest, SceneSearchesMatchExactlyAndSeeInactiveOnlyWhenAsked) {
  // Exact matching keeps icon and Icon apart. Child, which ignores case, returns Icon for both
  // names when it starts at Panel.
  EXPECT_EQ(FindUtil::FindInScene(scene, "icon", true), lowerIcon);
  EXPECT_EQ(FindUtil::FindInScene(scene, "Icon", true), icon);
  EXPECT_EQ(FindUtil::FindInScene("Menu", "Deep", true), deep);
  EXPECT_EQ(FindUtil::FindComponentInScene<TextHolder>("Menu", "icon", true), lowerIcon->GetComponent<TextHolder>());
  EXPECT_THAT(Errors(), IsEmpty());
  // Without inactive objects the answer is null; the search does not fall back to Icon.
  EXPECT_EQ(FindUtil::FindInScene(scene, "icon", false), nullptr);
  // Leaving the flag out has the same effect as false.
  EXPECT_EQ(FindUtil::FindInScene(scene, "Deep"), nullptr);
}

TEST_F(FindUtilTest, SceneSearchesGoOverRootsAndScenesInOrder) {
  // Menu is still the active scene here, so this becomes its second root, after Panel.
  GameObject* secondRoot = GameObject::Create("Second");
  GameObject* dupe = GameObject::Create("Icon", secondRoot->transform());
  engine::Scene later = engine::SceneManager::CreateScene("Later");
  // Roots created from here on belong to Later, which is why Elsewhere and another Second end up
  // there.
  engine::SceneManager::SetActiveScene(later);
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  GameObject::Create("Second");

  EXPECT_EQ(FindUtil::FindInScene(scene, "Second"), secondRoot);
  // The search stays within the scene it is given: Menu holds two objects named Icon, Later none.
  EXPECT_EQ(FindUtil::FindInScene(later, "Icon"), nullptr);
  EXPECT_EQ(FindUtil::FindInScenes("Icon"), icon);  // the first root's subtree before the second root
  // Both scenes have a root with this name. Menu is walked first, although Later is the active
  // scene.
  EXPECT_EQ(FindUtil::FindInScenes("Second"), secondRoot);
  // A scene without a match does not end the search; it moves on to the next one.
  EXPECT_EQ(FindUtil::FindInScenes("Elsewhere"), elsewhere);
  (void)dupe;
}

}  // namespace
}  // namespace Quorbit::testing
