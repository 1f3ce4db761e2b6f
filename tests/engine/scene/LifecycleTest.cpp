// Lifecycle order of behaviours: creation, activation, enabling, Start, destroy.
#include <gmock/gmock.h>

#include <algorithm>

#include "SceneTestSupport.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifecycleTest = SceneTest;

// Take hands back the recorded calls and empties the log, so each expectation sees just what
// happened since the one before. Awake and OnEnable come out of AddComponent itself, while Start
// waits for a pass. The second pass shows that Start is not repeated.
TEST_F(LifecycleTest, AddingToActiveObjectAwakesAndEnablesAtOnceAndStartsAtNextPass) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));
  RunPasses();
  EXPECT_THAT(Take(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
  RunPasses();
  EXPECT_THAT(Take(), ElementsAre("A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivatedAndDisablesOnDeactivation) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  // A full pass over an inactive object must leave no trace: Awake is held back as well as Start
  // and Update.
  RunPasses();
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(r->isActiveAndEnabled());

  go->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));
  // Switched off and on before any pass has run, so Start is still owed. It must survive the
  // toggle and come exactly once in the next pass, while Awake is not repeated.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("A.OnDisable", "A.OnEnable"));
  RunPasses();
  EXPECT_THAT(Take(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButNeitherEnablesNorStartsUntilEnabled) {
  GameObject* go = GameObject::Create("A");
  // The object has to be inactive before the component is added. On an active one AddComponent
  // would record OnEnable at once, before SetEnabled(false) could prevent it.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->SetEnabled(false);
  go->SetActive(true);
  // The object is active now but the behaviour is off, so the pass adds neither Start nor Update
  // to the lone Awake.
  RunPasses();
  EXPECT_THAT(Take(), ElementsAre("A.Awake"));
  r->SetEnabled(true);
  // One pass while enabled and one after disabling. The single Update in the list below shows that
  // the second pass skipped the behaviour.
  RunPasses();
  r->SetEnabled(false);
  RunPasses();
  EXPECT_THAT(Take(), ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable"));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenButNotInactiveOnes) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent->transform());
  GameObject* off = GameObject::Create("Off", parent->transform());
  off->SetActive(false);
  parent->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  off->AddComponent<Recorder>();
  // Drops the Awake and OnEnable calls of P and C. Off is inactive on its own account, so its
  // recorder has not woken and must stay silent through both switches of the parent.
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched by the parent. That is how reactivating the parent can bring
  // C back while Off, whose own flag is false, stays inactive.
  EXPECT_TRUE(child->activeSelf());
  // The order matters here: the parent is told before the child, both on the way down and on the
  // way up.
  EXPECT_THAT(Take(), ElementsAre("P.OnDisable", "C.OnDisable"));
  parent->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("P.OnEnable", "C.OnEnable"));
}

TEST_F(LifecycleTest, StartRunsBeforeFirstUpdateEvenWhenAddedDuringUpdate) {
  GameObject* spawner = GameObject::Create("Spawner");
  auto* r = spawner->AddComponent<Recorder>();
  r->onUpdate = [](Recorder& self) {
    // The counter already reads 1 inside the first Update, so the hook spawns in that frame alone.
    // Without the condition each later pass would add another Late.
    if (self.updates == 1) GameObject::Create("Late")->AddComponent<Recorder>();
  };
  Take();
  RunPasses();
  // Late wakes in the middle of the Update pass but gets no Update or LateUpdate in this frame,
  // because its Start has not run yet.
  EXPECT_THAT(Take(), ElementsAre("Spawner.Start", "Spawner.Update", "Late.Awake", "Late.OnEnable",
                                  "Spawner.LateUpdate"));
  RunPasses();
  // The owed Start runs ahead of every Update of the frame, even that of Spawner, which is the
  // older object.
  EXPECT_THAT(Take(), ElementsAre("Late.Start", "Spawner.Update", "Late.Update", "Spawner.LateUpdate",
                                  "Late.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyWaitsForEndOfFrameThenEveryHandleReadsAsNone) {
  GameObject* go = GameObject::Create("A");
  GameObject* child = GameObject::Create("Child", go->transform());
  auto* r = child->AddComponent<Recorder>();
  RunPasses();
  Take();
  // One handle for each kind of thing that goes with the tree: the root, its child, a component of
  // the child and the child's transform. Only the root is passed to Destroy below.
  Ref<GameObject> goRef(go);
  Ref<GameObject> childRef(child);
  Ref<Recorder> rRef(r);
  Ref<Transform> tRef(child->transform());

  // Destroy just queues the object. Until ProcessDestroys runs, handles still read as alive and
  // the child still gets its Update.
  Destroy(go);
  EXPECT_TRUE(goRef);
  EXPECT_EQ(go->name(), "A");  // still readable for the rest of the frame
  SceneRuntime::RunUpdate();
  EXPECT_THAT(Take(), ElementsAre("Child.Update"));

  SceneRuntime::ProcessDestroys();
  EXPECT_THAT(Take(), ElementsAre("Child.OnDisable", "Child.OnDestroy"));
  for (bool alive : {static_cast<bool>(goRef), static_cast<bool>(childRef), static_cast<bool>(rRef),
                     static_cast<bool>(tRef)})
    EXPECT_FALSE(alive);
  // A handle to a dead object compares equal to nullptr, and going through it throws instead of
  // reaching the object.
  EXPECT_TRUE(goRef == nullptr);
  EXPECT_THROW((void)goRef->name(), MissingReferenceException);
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0u);
}

// OnDestroy (or OnDisable) of a dying object making a child under it: the child goes too, with a
// lifecycle that ends as it began, instead of living on awake under a parent that reads as none.
class MadeWhileDyingTest : public LifecycleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MadeWhileDyingTest, ObjectMadeUnderADyingTreeGoesWithIt) {
  // The parameter picks which hook of C does the spawning; both happen inside the DestroyImmediate
  // call below.
  const std::string hook = GetParam();
  GameObject* parent = GameObject::Create("P");
  auto* r = GameObject::Create("C", parent->transform())->AddComponent<Recorder>();
  Ref<GameObject> made;
  auto spawn = [&made](Recorder& self) {
    // The handle is true while Late is alive, so a repeated call of the hook does not make a
    // second one. It is captured by reference, which means it must outlive the destruction that
    // runs the hook.
    if (made) return;
    GameObject* late = GameObject::Create("Late", self.transform());
    late->AddComponent<Recorder>();
    made = late;
  };
  (hook == "OnDestroy" ? r->onDestroy : r->onDisable) = spawn;
  Take();
  DestroyImmediate(parent);
  EXPECT_FALSE(made);
  auto calls = Take();
  // Counts are compared instead of a whole sequence, which leaves open how Late's calls interleave
  // with those of C. One Awake matched by one OnDestroy is the rule being held.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Late.Awake"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Late.OnDestroy"), 1);
  // Once it is gone, nothing can be made under it (its memory lasts until the end of the frame).
  EXPECT_THROW(GameObject::Create("Orphan", parent->transform()), std::invalid_argument);
  // A further pass shows that Late left no Start or Update behind in the queues.
  RunPasses();
  EXPECT_THAT(Take(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Hooks, MadeWhileDyingTest, ::testing::Values("OnDestroy", "OnDisable"));

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  GameObject* go = GameObject::Create("A");
  Ref<GameObject> ref(go);
  Destroy(go, 1.0f);
  // The clock is set by hand, so nothing really waits. Counting from zero, a delay of 1 is not due
  // at 0.5 but is due at exactly 1.0, so the limit itself counts as elapsed.
  Time::Mutable().time = 0.5;
  SceneRuntime::ProcessDestroys();
  EXPECT_TRUE(ref);
  Time::Mutable().time = 1.0;
  SceneRuntime::ProcessDestroys();
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateOfComponentRemovesItAndOnlyAwokenOnesGetOnDestroy) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  // Added while the object is inactive, so this one is destroyed without having been awoken.
  auto* never = go->AddComponent<Recorder>();
  DestroyImmediate(never);
  // The component is gone from the object as soon as DestroyImmediate returns; no ProcessDestroys
  // is needed.
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  go->SetActive(true);
  auto* awake = go->AddComponent<Recorder>();
  Ref<Recorder> ref(awake);
  Take();
  DestroyImmediate(awake);
  EXPECT_THAT(Take(), ElementsAre("A.OnDisable", "A.OnDestroy"));
  EXPECT_FALSE(ref);
  // Both recorders are gone, and the one component left is the transform.
  EXPECT_EQ(go->componentCount(), 1u);
}

TEST_F(LifecycleTest, TransformCannotBeDestroyedAndTemplateRootIsRefused) {
  ScopedLogCapture capture;
  GameObject* go = GameObject::Create("A");
  Ref<Transform> t(go->transform());
  // An object cannot exist without its transform, so both ways of destroying it are refused with a
  // logged error, and the later ProcessDestroys finds nothing to do.
  Destroy(go->transform());
  DestroyImmediate(go->transform());
  SceneRuntime::ProcessDestroys();
  EXPECT_TRUE(t);
  auto tmpl = GameObject::CreateDetached("T");
  // The unique_ptr owns the detached root. If the call went through, the object would be destroyed
  // behind its owner's back, so it is refused too. This is the third of the three errors counted
  // below.
  DestroyImmediate(tmpl.get());
  EXPECT_TRUE(tmpl->IsAlive());
  EXPECT_EQ(capture.sink().Count(LogType::Error), 3u);
}

TEST_F(LifecycleTest, SelfDestroyInsideUpdateIsSafeAndStopsLaterCalls) {
  GameObject* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  r->onUpdate = [](Recorder& self) {
    // OnDisable and OnDestroy run inside this call, while the behaviour's own Update is still on
    // the stack. LateUpdate of the same frame must then skip it.
    DestroyImmediate(self.gameObject());
    // The object's memory lives until the end of the frame: reading it here is fine.
    EXPECT_EQ(self.gameObject()->name(), "A");
  };
  Take();
  RunPasses();
  EXPECT_THAT(Take(), ElementsAre("A.Start", "A.Update", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(LifecycleTest, ExceptionInHookIsLoggedAndOthersStillRun) {
  ScopedLogCapture capture;
  // The recorder logs Update before it calls the hook, so Bad.Update appears in the list even
  // though the hook throws.
  GameObject::Create("Bad")->AddComponent<Recorder>()->onUpdate = [](Recorder&) {
    throw std::runtime_error("boom");
  };
  GameObject::Create("Good")->AddComponent<Recorder>();
  Take();
  SceneRuntime::RunPendingStarts();
  SceneRuntime::RunUpdate();
  // Bad comes first in the order, so Good.Update shows that the exception was caught per behaviour
  // and did not end the pass.
  EXPECT_THAT(Take(), ElementsAre("Bad.Start", "Good.Start", "Bad.Update", "Good.Update"));
  EXPECT_TRUE(capture.sink().Contains(LogType::Exception, "boom"));
}

TEST_F(LifecycleTest, ApplicationQuitReachesEveryAwokenBehaviour) {
  GameObject::Create("A")->AddComponent<Recorder>();
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  off->AddComponent<Recorder>();  // never awoken
  GameObject* later = GameObject::Create("Later");
  later->AddComponent<Recorder>();
  later->SetActive(false);  // awoken, then deactivated
  Take();
  SceneRuntime::SendApplicationQuit();
  // Having been awoken is what counts, not being active: Later is inactive and still hears of the
  // quit, Off does not.
  EXPECT_THAT(Take(), ElementsAre("A.OnApplicationQuit", "Later.OnApplicationQuit"));
}

// --- routines ---

Routine Ticker(int* ticks) {
  // The loop has no end of its own, so a count that stops growing means that the routine was
  // stopped from outside. The pointer is kept across suspensions, so the int must outlive the last
  // resume.
  for (;;) {
    ++*ticks;
    co_yield WaitForNextFrame{};
  }
}

// The action is applied after the first tick, and keepsRunning tells whether the routine must
// survive it.
struct RoutineCase {
  const char* name;
  std::function<void(GameObject*, Recorder*)> act;
  bool keepsRunning;
};

class RoutineStopTest : public SceneTest, public ::testing::WithParamInterface<RoutineCase> {};

TEST_P(RoutineStopTest, RoutinesStopWithTheirObjectNotWithTheBehaviour) {
  GameObject* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  int ticks = 0;
  ASSERT_TRUE(r->StartCoroutine(Ticker(&ticks)));
  // StartCoroutine runs the body up to its first co_yield before it returns, hence one tick
  // without any frame.
  EXPECT_EQ(ticks, 1);
  GetParam().act(go, r);
  for (int i = 0; i < 3; ++i) {
    // No pass is run here, so the frame count is advanced by hand before each resume.
    Time::Mutable().frameCount += 1;
    RoutineScheduler::Main().ResumeFrame();
  }
  // A surviving routine has the tick from the start plus one for each of three frames, 1 + 3 = 4.
  // A stopped one stays at 1.
  EXPECT_EQ(ticks, GetParam().keepsRunning ? 4 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineStopTest,
    ::testing::Values(RoutineCase{"Nothing", [](GameObject*, Recorder*) {}, true},
                      RoutineCase{"BehaviourDisabled", [](GameObject*, Recorder* r) { r->SetEnabled(false); }, true},
                      RoutineCase{"ObjectDeactivated", [](GameObject* g, Recorder*) { g->SetActive(false); }, false},
                      RoutineCase{"ObjectDestroyed", [](GameObject* g, Recorder*) {
                                    Destroy(g);
                                    // Destroy alone would leave the object alive through the
                                    // frames that follow, and the routine with it.
                                    SceneRuntime::ProcessDestroys();
                                  }, false},
                      RoutineCase{"BehaviourDestroyed", [](GameObject*, Recorder* r) { DestroyImmediate(r); }, false},
                      RoutineCase{"StopAll", [](GameObject*, Recorder* r) { r->StopAllCoroutines(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, StartCoroutineOnInactiveObjectIsRefused) {
  ScopedLogCapture capture;
  GameObject* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  go->SetActive(false);
  int ticks = 0;
  EXPECT_FALSE(r->StartCoroutine(Ticker(&ticks)));
  // Not even the part before the first co_yield may run when the start is refused, unlike the
  // accepted start, which ticks at once.
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(capture.sink().Contains(LogType::Error, "inactive"));
}

}  // namespace
}  // namespace engine::testing
