// Walks keep their stacks between calls, so walks started from inside a visitor (of the same
// tree, of every scene, stopped early, or left by a throw) must each see the whole of their own
// order, and a visitor that creates a scene must not disturb the walk over the scenes.
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/scene/SceneManager.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class NestedWalkTest : public SceneTest {
 protected:
  // Root
  //   A
  //     A1
  //   B
  void BuildTree() {
    root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject::Create("A1", a->transform());
    GameObject::Create("B", root->transform());
  }
  std::vector<std::string> Walk(GameObject* from) {
    std::vector<std::string> out;
    from->WalkPreOrder(false, [&](GameObject* go) {
      out.push_back(go->name());
      return true;
    });
    return out;
  }
  GameObject* root = nullptr;
};

TEST_F(NestedWalkTest, AWalkInsideAWalkSeesItsWholeOrderAndLeavesTheOuterOneIntact) {
  BuildTree();
  std::vector<std::string> outer;
  std::vector<std::vector<std::string>> inner;
  root->WalkPreOrder(false, [&](GameObject* go) {
    outer.push_back(go->name());
    inner.push_back(Walk(root));
    // A third level that stops at once.
    int seen = 0;
    go->WalkPreOrder(false, [&](GameObject*) {
      ++seen;
      return false;
    });
    EXPECT_EQ(seen, 1);
    return true;
  });
  EXPECT_THAT(outer, ElementsAre("Root", "A", "A1", "B"));
  ASSERT_EQ(inner.size(), 4u);
  for (const auto& names : inner) EXPECT_THAT(names, ElementsAre("Root", "A", "A1", "B"));
}

TEST_F(NestedWalkTest, AVisitorThatThrowsLeavesLaterWalksWhole) {
  BuildTree();
  EXPECT_THROW(root->WalkPreOrder(false,
                                  [&](GameObject* go) -> bool {
                                    if (go->name() == "A") throw std::runtime_error("visitor failed");
                                    return true;
                                  }),
               std::runtime_error);
  EXPECT_THAT(Walk(root), ElementsAre("Root", "A", "A1", "B"));
  std::vector<std::string> nested;
  root->WalkPreOrder(false, [&](GameObject* go) {
    if (go->name() == "B") nested = Walk(root);
    return true;
  });
  EXPECT_THAT(nested, ElementsAre("Root", "A", "A1", "B"));
}

TEST_F(NestedWalkTest, SceneWalksNestAndASceneMadeDuringOneIsLeftToTheNext) {
  BuildTree();
  std::vector<std::string> outer;
  std::vector<std::size_t> innerCounts;
  bool made = false;
  GameObject::ForEachSceneObject(false, [&](GameObject* go) {
    outer.push_back(go->name());
    if (!made) {
      made = true;
      SceneManager::SetActiveScene(SceneManager::CreateScene("Later"));
      GameObject::Create("InLater");
    }
    std::size_t n = 0;
    GameObject::ForEachSceneObject(false, [&](GameObject*) {
      ++n;
      return true;
    });
    innerCounts.push_back(n);
    return true;
  });
  EXPECT_THAT(outer, ElementsAre("Root", "A", "A1", "B")) << "the walk keeps the scenes it started with";
  ASSERT_EQ(innerCounts.size(), 4u);
  for (std::size_t n : innerCounts) EXPECT_EQ(n, 5u) << "walks started later see the new scene";
}

}  // namespace
}  // namespace engine::testing
