// Loading and unloading scenes: modes, events, the don't-destroy-on-load scene.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>

#include "SceneTestSupport.h"
#include "engine/async/Task.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/scene/TextHolder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Drives SceneManager through single, additive, failed and async loads and checks both its scene
// list and the events it raises. SetUp runs the base fixture first, which resets the manager, and
// only then sets the fixture folder and subscribes two handlers. These turn each event into a
// string such as "loaded Menu single" in the shared events list, which tests compare as a whole,
// so order and count both matter. Lifecycle calls go to a separate list, filled by Recorder and
// emptied by Take.
class SceneManagerTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    SceneManager::SetScenesFolder(QUORBIT_FIXTURES_DIR "/scenes");
    loadedToken = SceneManager::sceneLoaded().Subscribe([this](Scene s, LoadSceneMode m) {
      events.push_back("loaded " + s.name() + (m == LoadSceneMode::Single ? " single" : " additive"));
    });
    unloadedToken = SceneManager::sceneUnloaded().Subscribe([this](Scene s) {
      // The suffix appears if the scene still reports loaded inside the handler. Expected lists
      // hold plain "unloaded X", so they also check that isLoaded is already false by then.
      events.push_back("unloaded " + s.name() + (s.isLoaded() ? " (still loaded)" : ""));
    });
  }
  std::vector<std::string> events;
  EventToken loadedToken, unloadedToken;
};

TEST_F(SceneManagerTest, SingleLoadReplacesScenesAndRaisesEvents) {
  Scene menu = SceneManager::LoadScene("Menu");
  EXPECT_TRUE(menu.IsValid());
  EXPECT_EQ(menu.name(), "Menu");
  EXPECT_EQ(SceneManager::GetActiveScene(), menu);
  auto roots = menu.GetRootGameObjects();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "Canvas");
  EXPECT_EQ(roots[1]->name(), "Music");
  EXPECT_FALSE(roots[1]->activeSelf());
  EXPECT_EQ(roots[0]->layer(), LayerMask::NameToLayer("UI"));
  EXPECT_EQ(GameObject::Find("Title")->GetComponent<TextHolder>()->text(), "Quorbit");
  // Taken while Canvas is alive, so that it can report the object's destruction after the next
  // load. The raw pointers in roots must not be used from then on.
  Ref<GameObject> canvas(roots[0]);

  Scene level = SceneManager::LoadScene("Level");
  EXPECT_FALSE(canvas);
  EXPECT_FALSE(menu.IsValid());
  EXPECT_EQ(menu.name(), "Menu");  // handles stay readable
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetSceneAt(0), level);
  // The first load has no scene to replace and gives a single event. The second reports the old
  // scene's end before its own load.
  EXPECT_THAT(events, ElementsAre("loaded Menu single", "unloaded Menu", "loaded Level single"));
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsOthersAndTheActiveScene) {
  Scene menu = SceneManager::LoadScene("Menu");
  Scene level = SceneManager::LoadScene("Level", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene(), menu);
  EXPECT_EQ(SceneManager::GetSceneByName("Level"), level);
  EXPECT_EQ(GameObject::Find("Launcher")->scene(), level);
  EXPECT_TRUE(SceneManager::SetActiveScene(level));
  EXPECT_EQ(GameObject::Create("New")->scene(), level);

  EXPECT_TRUE(SceneManager::UnloadScene(level));
  // The second call finds nothing to unload: it returns false and adds no event to the list
  // checked below.
  EXPECT_FALSE(SceneManager::UnloadScene(level));
  // Level was the active scene when it was unloaded, so the role passes back to the scene that is
  // left.
  EXPECT_EQ(SceneManager::GetActiveScene(), menu);
  EXPECT_THAT(events, ElementsAre("loaded Menu single", "loaded Level additive", "unloaded Level"));
}

TEST_F(SceneManagerTest, LoadedObjectsWakeAfterTheWholeSceneIsBuiltAndDieOnUnload) {
  ComponentRegistry::Register<Recorder>("Recorder");
  // The process id in the name keeps test processes that run at the same time from sharing the
  // file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("recorded-" + std::to_string(::getpid()) + ".scene.json")).string();
  SceneManager::RegisterSceneFile("Recorded", path);
  SceneSerializer::SaveFile(path, R"({ "name": "Recorded", "roots": [
      { "name": "A", "components": [ { "type": "Recorder" } ],
        "children": [ { "name": "A1", "components": [ { "type": "Recorder" } ] } ] },
      { "name": "B", "components": [ { "type": "Recorder" } ] } ] })");
  // A value no scene can report, so the check below fails if the handler never runs.
  int rootsSeen = -1;
  auto token = SceneManager::sceneLoaded().Subscribe([&](Scene s, LoadSceneMode) {
    calls.push_back("sceneLoaded");
    rootsSeen = static_cast<int>(s.rootCount());
  });
  Scene s = SceneManager::LoadScene("Recorded", LoadSceneMode::Additive);
  std::filesystem::remove(path);
  // Awake and OnEnable run as a pair for each object, parent before child and root after root,
  // with sceneLoaded after them all.
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake", "B.OnEnable",
                                  "sceneLoaded"));
  EXPECT_EQ(rootsSeen, 2);
  SceneManager::UnloadScene(s);
  // Teardown goes root by root: the whole tree under A is disabled, then destroyed, before B is
  // touched.
  EXPECT_THAT(Take(), ElementsAre("A.OnDisable", "A1.OnDisable", "A.OnDestroy", "A1.OnDestroy", "B.OnDisable",
                                  "B.OnDestroy"));
}

TEST_F(SceneManagerTest, DontDestroyOnLoadSurvivesSingleLoads) {
  SceneManager::LoadScene("Menu");
  GameObject* keeper = GameObject::Create("Keeper");
  auto* r = keeper->AddComponent<Recorder>();
  DontDestroyOnLoad(r);  // a component on a root moves its object
  Ref<GameObject> ref(keeper);
  // Drops the calls made while Keeper was set up, so the empty check further down covers just the
  // two loads.
  Take();
  SceneManager::LoadScene("Level");
  SceneManager::LoadScene("Menu");
  EXPECT_TRUE(ref);
  EXPECT_TRUE(keeper->activeInHierarchy());
  EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_THAT(Take(), ::testing::IsEmpty());  // not even disabled on the way

  ScopedLogCapture capture;
  // Child has a parent, so it is not a root: the call below leaves it in Menu and logs one
  // warning.
  GameObject* child = GameObject::Create("Child", GameObject::Find("Canvas")->transform());
  DontDestroyOnLoad(child);
  EXPECT_EQ(child->scene().name(), "Menu");
  EXPECT_EQ(capture.sink().Count(LogType::Warning), 1u);
}

TEST_F(SceneManagerTest, FailedLoadChangesNothing) {
  Scene menu = SceneManager::LoadScene("Menu");
  struct Case {
    const char* name;
    const char* message;
  };
  // Broken fails while its objects are built, Missing when its file is looked up, and the last two
  // on the form of the name. The default mode is Single, so unloading Menu before the new scene is
  // known to be good would show up in the checks after the loop.
  for (const Case& c : {Case{"Broken", "Broken.scene.json: object \"Canvas/Panel\": unknown component type \"Foo\""},
                        Case{"Missing", "Scene \"Missing\" couldn't be loaded: no scene file"},
                        Case{"../scenes/Menu", "not a scene name"}, Case{"", "not a scene name"}}) {
    try {
      SceneManager::LoadScene(c.name);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const SceneLoadException& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
    }
  }
  EXPECT_TRUE(menu.IsValid());
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_THAT(events, ElementsAre("loaded Menu single"));
}

TEST_F(SceneManagerTest, AsyncLoadAndUnloadHappenAtTheNextPump) {
  Task<Scene> load = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
  EXPECT_FALSE(load.IsCompleted());
  EXPECT_FALSE(SceneManager::GetSceneByName("Level").IsValid());
  MainThread::Pump();
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  Scene level = load.Result();
  EXPECT_TRUE(level.isLoaded());

  Task<> unload = SceneManager::UnloadSceneAsync("Level");
  EXPECT_TRUE(level.isLoaded());
  MainThread::Pump();
  EXPECT_TRUE(unload.IsCompletedSuccessfully());
  EXPECT_FALSE(level.isLoaded());

  // These failures are known when the call is made: the task comes back already faulted, with no
  // pump and no exception thrown at the caller.
  EXPECT_TRUE(SceneManager::LoadSceneAsync("Missing").IsFaulted());
  EXPECT_TRUE(SceneManager::UnloadSceneAsync("Level").IsFaulted());
}

TEST_F(SceneManagerTest, CreateSceneAndMoveObjectsBetweenScenes) {
  Scene a = SceneManager::CreateScene("A");
  Scene b = SceneManager::CreateScene("B");
  EXPECT_THROW(SceneManager::CreateScene("A"), std::invalid_argument);
  // A became active because no scene was active before it. Creating B does not take that over, so
  // Go starts in A.
  EXPECT_EQ(SceneManager::GetActiveScene(), a);
  GameObject* go = GameObject::Create("Go");
  SceneManager::MoveGameObjectToScene(go, b);
  EXPECT_EQ(go->scene(), b);
  EXPECT_EQ(a.rootCount(), 0u);
  EXPECT_EQ(b.GetRootGameObjects().front(), go);
}

}  // namespace
}  // namespace engine::testing
