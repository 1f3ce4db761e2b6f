// Scene loads and unloads started from inside an unload: OnDestroy hooks and sceneUnloaded
// handlers that load or unload scenes, at once and through the async forms.
#include <gmock/gmock.h>

#include <functional>
#include <optional>

#include "SceneTestSupport.h"
#include "engine/async/Task.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAreArray;

// Checks what happens when scene work starts while other scene work is running. Each table case
// builds scenes with SceneWith, whose hook fires from OnDestroy, then triggers an outer load or
// unload that sets the hook off. The handlers from SetUp record the resulting events, while async
// hooks leave their tasks in pending or pendingLoad. The table test then pumps the main thread,
// checks those tasks and compares the events and the remaining scenes with the case. Helpers and
// lists are public because the cases are lambdas outside the class.
class SceneReentryTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    SceneManager::SetScenesFolder(QUORBIT_FIXTURES_DIR "/scenes");
    loadedToken = SceneManager::sceneLoaded().Subscribe([this](Scene s, LoadSceneMode m) {
      events.push_back("loaded " + s.name() + (m == LoadSceneMode::Single ? " single" : " additive"));
    });
    unloadedToken = SceneManager::sceneUnloaded().Subscribe([this](Scene s) {
      events.push_back("unloaded " + s.name() + (s.isLoaded() ? " (still loaded)" : ""));
    });
  }
  void TearDown() override {
    pending.clear();
    SceneTest::TearDown();
  }

 public:
  // A new loaded scene whose one root runs `onDestroy` from its OnDestroy.
  Scene SceneWith(const std::string& name, std::function<void()> onDestroy = {}) {
    Scene s = SceneManager::CreateScene(name);
    GameObject* go = GameObject::Create(name + "Root");
    // Create puts the object in the active scene, which may be an earlier one. With A active,
    // BRoot would otherwise stay in A and its hook would fire when A goes.
    SceneManager::MoveGameObjectToScene(go, s);
    // The function is copied into the hook, since it runs long after this call has returned.
    // Without an action no Recorder is added.
    if (onDestroy) go->AddComponent<Recorder>()->onDestroy = [onDestroy](Recorder&) { onDestroy(); };
    return s;
  }
  std::vector<std::string> LoadedNames() const {
    std::vector<std::string> out;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) out.push_back(SceneManager::GetSceneAt(i).name());
    return out;
  }

  std::vector<std::string> events;
  EventToken loadedToken, unloadedToken, extraToken;
  std::vector<Task<>> pending;
  std::optional<Task<Scene>> pendingLoad;
};

struct ReentryCase {
  // Also used as the test's name suffix, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  // Sets up scenes and hooks, then does the outer load or unload.
  std::function<void(SceneReentryTest&)> run;
  std::vector<std::string> events;
  std::vector<std::string> scenes;  // loaded at the end, in order
  friend void PrintTo(const ReentryCase& c, std::ostream* os) { *os << c.name; }
};

// Joins the fixture to the parameter, so that a case can be handed the running test itself as a
// SceneReentryTest.
class ReentryTableTest : public SceneReentryTest, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(ReentryTableTest, EachSceneUnloadsOnceAndLoadsRunInOrder) {
  GetParam().run(*this);
  // The first pump runs the queued async work and the second gives a turn to anything queued
  // meanwhile. A scene handled twice would then show up in events.
  MainThread::Pump();
  MainThread::Pump();
  for (auto& t : pending) {
    EXPECT_TRUE(t.IsCompletedSuccessfully());
  }
  if (pendingLoad) {
    EXPECT_TRUE(pendingLoad->IsCompletedSuccessfully());
  }
  EXPECT_THAT(events, ElementsAreArray(GetParam().events));
  EXPECT_THAT(LoadedNames(), ElementsAreArray(GetParam().scenes));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReentryTableTest,
    ::testing::Values(
        ReentryCase{"OnDestroyLoadsSingleDuringASingleLoad",
                    [](SceneReentryTest& f) {
                      // The inner single load waits for the outer one, then replaces its result.
                      // Both are finished when the outer call returns, which is why Level is
                      // already gone there.
                      f.SceneWith("A", [] { SceneManager::LoadScene("Menu"); });
                      Scene level = SceneManager::LoadScene("Level");
                      // The outer load ended with its own scene before the requested one ran.
                      EXPECT_FALSE(level.isLoaded());
                      EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
                    },
                    {"unloaded A", "loaded Level single", "unloaded Level", "loaded Menu single"},
                    {"Menu"}},
        ReentryCase{"OnDestroyLoadsAdditiveDuringASingleLoad",
                    [](SceneReentryTest& f) {
                      Scene menu;
                      // Captured by reference because the hook fills it in during the load below.
                      // The handle exists before its scene is loaded and reports loaded once the
                      // queued request has run.
                      f.SceneWith("A", [&menu] {
                        menu = SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
                        EXPECT_FALSE(menu.isLoaded());  // not yet: it runs after the load under way
                      });
                      Scene level = SceneManager::LoadScene("Level");
                      EXPECT_TRUE(menu.isLoaded());
                      EXPECT_EQ(SceneManager::GetActiveScene(), level);
                    },
                    {"unloaded A", "loaded Level single", "loaded Menu additive"},
                    {"Level", "Menu"}},
        ReentryCase{"LoadsRequestedDuringTheUnloadRunInOrder",
                    [](SceneReentryTest& f) {
                      // Three loads end up in a row: the outer Menu, the additive Menu asked for
                      // by A, then Level asked for by B. Two scenes named Menu are loaded side by
                      // side until Level replaces both, hence two "unloaded Menu" events.
                      f.SceneWith("A", [] { SceneManager::LoadScene("Menu", LoadSceneMode::Additive); });
                      f.SceneWith("B", [] { SceneManager::LoadScene("Level"); });
                      SceneManager::LoadScene("Menu");
                    },
                    {"unloaded A", "unloaded B", "loaded Menu single", "loaded Menu additive", "unloaded Menu",
                     "unloaded Menu", "loaded Level single"},
                    {"Level"}},
        ReentryCase{"UnloadedHandlerUnloadsAnotherSceneDuringASingleLoad",
                    [](SceneReentryTest& f) {
                      f.SceneWith("A");
                      Scene b = f.SceneWith("B");
                      // B is due to be unloaded by the outer load as well. The handler gets there
                      // first and receives true, and the outer load must then pass over B, so
                      // "unloaded B" is recorded once.
                      f.extraToken = SceneManager::sceneUnloaded().Subscribe([b](Scene s) {
                        if (s.name() == "A") {
                          EXPECT_TRUE(SceneManager::UnloadScene(b));
                        }
                      });
                      SceneManager::LoadScene("Level");
                    },
                    {"unloaded A", "unloaded B", "loaded Level single"},
                    {"Level"}},
        ReentryCase{"OnDestroyUnloadsItsOwnScene",
                    [](SceneReentryTest& f) {
                      // Declared before it is assigned, because the hook needs the handle that
                      // SceneWith has yet to return. The hook reads it through the reference when
                      // A is destroyed.
                      Scene a;
                      a = f.SceneWith("A", [&a] { EXPECT_FALSE(SceneManager::UnloadScene(a)); });
                      f.SceneWith("B");
                      // The outer call does the work and returns true. The nested call gets false
                      // because A is already on its way out, and so does the later call.
                      EXPECT_TRUE(SceneManager::UnloadScene(a));
                      EXPECT_FALSE(SceneManager::UnloadScene(a));
                    },
                    {"unloaded A"},
                    {"B"}},
        ReentryCase{"OnDestroyUnloadsItsOwnSceneDuringASingleLoad",
                    [](SceneReentryTest& f) {
                      Scene a;
                      // Here A is going because a load replaces it, not because of an unload call.
                      // The nested request is still turned down and A is reported once.
                      a = f.SceneWith("A", [&a] { EXPECT_FALSE(SceneManager::UnloadScene(a)); });
                      SceneManager::LoadScene("Level");
                    },
                    {"unloaded A", "loaded Level single"},
                    {"Level"}},
        ReentryCase{"OnDestroyCreatesASceneDuringASingleLoad",
                    [](SceneReentryTest& f) {
                      // Creating a scene is not put off as a load is: Made exists at once, and the
                      // unloading still under way takes it too. Level is left alone at the end.
                      f.SceneWith("A", [] { SceneManager::CreateScene("Made"); });
                      SceneManager::LoadScene("Level");
                    },
                    {"unloaded A", "unloaded Made", "loaded Level single"},
                    {"Level"}},
        ReentryCase{"OnDestroyLoadsAsyncDuringASingleLoad",
                    [](SceneReentryTest& f) {
                      f.SceneWith("A", [&f] { f.pendingLoad.emplace(SceneManager::LoadSceneAsync("Menu")); });
                      SceneManager::LoadScene("Level");
                      // The async request has not run yet, so Level is the one scene here. Menu
                      // replaces it when the table test pumps.
                      EXPECT_EQ(SceneManager::sceneCount(), 1);
                    },
                    {"unloaded A", "loaded Level single", "unloaded Level", "loaded Menu single"},
                    {"Menu"}},
        ReentryCase{"OnDestroyUnloadsItsOwnSceneAsync",
                    [](SceneReentryTest& f) {
                      Scene a;
                      // Unlike the direct call, which returns false in this position, the task
                      // must complete successfully, though without a second "unloaded A".
                      a = f.SceneWith("A", [&f, &a] { f.pending.push_back(SceneManager::UnloadSceneAsync(a)); });
                      f.SceneWith("B");
                      SceneManager::UnloadScene(a);
                    },
                    {"unloaded A"},
                    {"B"}},
        ReentryCase{"TwoAsyncUnloadsOfOneSceneInOneFrame",
                    [](SceneReentryTest& f) {
                      f.SceneWith("A");
                      f.SceneWith("B");
                      // Both requests are made while A is still loaded, so neither faults at the
                      // call. One of them finds A gone when it runs and must count that as
                      // success.
                      f.pending.push_back(SceneManager::UnloadSceneAsync("A"));
                      f.pending.push_back(SceneManager::UnloadSceneAsync("A"));
                    },
                    {"unloaded A"},
                    {"B"}},
        ReentryCase{"AsyncSingleLoadRacesAnAsyncUnloadOfTheSceneItReplaces",
                    [](SceneReentryTest& f) {
                      f.SceneWith("A");
                      // Both jobs want A gone. Whichever reaches it first, the other must accept
                      // that it is gone, so both tasks succeed and A is reported once.
                      f.pendingLoad.emplace(SceneManager::LoadSceneAsync("Level"));
                      f.pending.push_back(SceneManager::UnloadSceneAsync("A"));
                    },
                    {"unloaded A", "loaded Level single"},
                    {"Level"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
