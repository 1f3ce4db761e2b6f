// Animators playing controllers read from data: transitions, callbacks, clips, events, playables.
#include <gmock/gmock.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimatable.h"
#include "engine/anim/PlayableGraph.h"
#include "engine/scene/SceneGraph.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// AddStateBehaviour gets just the state name in these tests, so the target vector is passed
// through a static pointer that every instance shares. It must point at a live vector before a
// state with this behaviour is entered.
class EnterLog : public StateMachineBehaviour {
 public:
  static inline std::vector<std::string>* log = nullptr;
  void OnStateEnter(Animator*, const AnimatorStateInfo& info, int) override { log->push_back(info.name); }
};

// Stands in for a renderer: it receives sprite and colour changes through the two animatable
// interfaces and keeps them for the test to read.
class SpriteSlot : public Component, public IAnimatableSprite, public IAnimatableColor {
 public:
  std::vector<std::string> sprites;
  Color color = Color::white();
  void SetAnimatedSprite(std::string_view address) override {
    // Repeats in a row are recorded once, so sampling the same sprite on several frames adds one
    // entry, while A, B, A gives three.
    if (sprites.empty() || sprites.back() != address) sprites.emplace_back(address);
  }
  Color GetAnimatedColor() const override { return color; }
  void SetAnimatedColor(const Color& c) override { color = c; }
};

class Listener : public Behaviour, public AnimationEventReceiver {
 public:
  // Ties the event names used in clip data to methods. OnStep takes the event and its parameters,
  // OnDone takes nothing, so both handler shapes are covered.
  Listener() {
    RegisterAnimationEvent("OnStep", &Listener::OnStep);
    RegisterAnimationEvent("OnDone", &Listener::OnDone);
  }
  void OnStep(const AnimationEvent& e) { calls.push_back("step " + e.stringParameter + " " + std::to_string(e.intParameter)); }
  void OnDone() { calls.push_back("done"); }
  std::vector<std::string> calls;
};

// Closed and Opening follow the Open flag, Knock sends Closed to Rattle, and Damage above 2 sends
// any state to Broken. The order matters: the cross-fade test edits states[0] and its first
// transition and curve by index. Rattle and Broken have no clip.
const char* kDoor = R"({
  "name": "Door",
  "parameters": [ { "name": "Open", "type": "Bool" }, { "name": "Knock", "type": "Trigger" },
                  { "name": "Damage", "type": "Int" } ],
  "defaultState": "Closed",
  "states": [
    { "name": "Closed", "clip": { "length": 1, "curves": [ { "path": "Leaf", "property": "localPosition.x",
                                                              "keys": [[0, 0], [1, 0]] } ] },
      "transitions": [ { "to": "Opening", "conditions": [ { "mode": "If", "parameter": "Open" } ] },
                       { "to": "Rattle", "conditions": [ { "mode": "If", "parameter": "Knock" } ] } ] },
    { "name": "Opening", "clip": { "length": 2, "wrap": "Once",
                                   "curves": [ { "path": "Leaf", "property": "localPosition.x", "keys": [[0, 0], [2, 4]] } ] },
      "transitions": [ { "to": "Closed", "conditions": [ { "mode": "IfNot", "parameter": "Open" } ] } ] },
    { "name": "Rattle", "transitions": [ { "to": "Closed", "hasExitTime": true, "exitTime": 0.5 } ] },
    { "name": "Broken" } ],
  "anyStateTransitions": [ { "to": "Broken", "canTransitionToSelf": false,
                             "conditions": [ { "mode": "Greater", "parameter": "Damage", "threshold": 2 } ] } ]
})";

// Builds a door whose child "Leaf" matches the curve path in kDoor, and logs each state entry into
// entered.
class AnimatorControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::ResetForTests();
    EnterLog::log = &entered;
    root = GameObject::Create("Door");
    leaf = GameObject::Create("Leaf", root->transform());
    animator = root->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(AnimatorController::FromJson(nlohmann::json::parse(kDoor), "door"));
    for (const char* s : {"Closed", "Opening", "Rattle", "Broken"}) animator->AddStateBehaviour<EnterLog>(s);
  }
  void TearDown() override {
    // The static pointer outlives the fixture, so it is cleared before the vector it points at
    // goes away.
    EnterLog::log = nullptr;
    SceneManager::ResetForTests();
  }
  std::string Current() const { return animator->GetCurrentAnimatorStateInfo().name; }

  std::vector<std::string> entered;
  GameObject* root = nullptr;
  GameObject* leaf = nullptr;
  Animator* animator = nullptr;
};

// Checks one transition per Update and shows when a trigger is used up.
TEST_F(AnimatorControllerTest, FollowsBoolAndTriggerTransitionsAndConsumesTriggers) {
  animator->Update(0.1f);
  EXPECT_EQ(Current(), "Closed");
  animator->SetBool("Open", true);
  animator->Update(0.1f);
  EXPECT_EQ(Current(), "Opening");
  // Opening began at time 0 on the Update that switched to it, so one second is half of its two
  // second clip, and the curve from 0 to 4 gives 2.
  animator->Update(1.0f);
  EXPECT_NEAR(leaf->transform()->localPosition().x, 2.0f, 1e-4f);
  animator->SetBool("Open", false);
  // Opening has no transition on Knock, so this trigger can't act until the door is back in
  // Closed. Taking the Closed to Rattle transition is what clears it, one Update later.
  animator->SetTrigger("Knock");
  animator->Update(0.1f);  // back to Closed; the trigger waits there
  EXPECT_EQ(Current(), "Closed");
  EXPECT_TRUE(animator->IsTriggerSet("Knock"));
  animator->Update(0.1f);
  EXPECT_EQ(Current(), "Rattle");
  EXPECT_FALSE(animator->IsTriggerSet("Knock"));
  EXPECT_THAT(entered, ElementsAre("Closed", "Opening", "Closed", "Rattle"));
  // The state's nameHash has to agree with StringToHash, as callers may compare states by hash.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().nameHash, Animator::StringToHash("Rattle"));
}

TEST_F(AnimatorControllerTest, ExitTimeTransitionWaitsForItsNormalizedTime) {
  animator->Play("Rattle");
  animator->Update(0.3f);
  EXPECT_EQ(Current(), "Rattle");
  // With a length of one second, normalized time equals elapsed seconds: 0.3 is short of the exit
  // time of 0.5, and the next step takes it to 0.6.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.3f, 1e-5f);
  animator->Update(0.3f);  // a state without a clip lasts one second
  EXPECT_EQ(Current(), "Closed");
}

TEST_F(AnimatorControllerTest, AnyStateTransitionFiresOnceAndNotIntoItself) {
  animator->Update(0.1f);
  // 3 passes the "Greater than 2" condition, and an integer isn't consumed the way a trigger is,
  // so the condition still holds on the next Update. Only canTransitionToSelf being false keeps
  // Broken from being entered a second time, which the log would show.
  animator->SetInteger("Damage", 3);
  animator->Update(0.1f);
  animator->Update(0.1f);
  EXPECT_EQ(Current(), "Broken");
  EXPECT_THAT(entered, ElementsAre("Closed", "Broken"));
}

TEST_F(AnimatorControllerTest, UnknownParametersAndInactiveAnimatorsIgnoreWrites) {
  animator->SetBool("Missing", true);
  // Parameters can be addressed by name or by hash, and an unknown one is ignored either way.
  animator->SetInteger(Animator::StringToHash("Missing"), 4);
  EXPECT_FALSE(animator->GetBool("Missing"));
  animator->Update(0.1f);
  EXPECT_EQ(Current(), "Closed");

  // Writes made while the object is inactive are dropped, not queued: after reactivation the door
  // stays Closed although Open and Knock were both written.
  root->SetActive(false);
  animator->SetBool("Open", true);
  animator->SetTrigger("Knock");
  EXPECT_FALSE(animator->GetBool("Open"));
  EXPECT_FALSE(animator->IsTriggerSet("Knock"));
  root->SetActive(true);
  animator->Update(0.1f);
  EXPECT_EQ(Current(), "Closed");
  animator->SetBool(Animator::StringToHash("Open"), true);
  EXPECT_TRUE(animator->GetBool("Open"));
}

TEST_F(AnimatorControllerTest, ACrossFadeBlendsTheTwoClips) {
  auto c = nlohmann::json::parse(kDoor);
  // Gives Closed to Opening a half second fade. Closed is then held at a constant 10, so its share
  // of the blend doesn't depend on how far its own clip has run.
  c["states"][0]["transitions"][0]["duration"] = 0.5;
  c["states"][0]["clip"]["curves"][0]["keys"] = nlohmann::json::parse("[[0, 10], [1, 10]]");
  animator->SetRuntimeAnimatorController(AnimatorController::FromJson(c, "door"));
  animator->Update(0.0f);
  EXPECT_FLOAT_EQ(leaf->transform()->localPosition().x, 10.0f);
  animator->SetBool("Open", true);
  animator->Update(0.0f);  // starts the fade: Opening at 0, Closed weight 1
  EXPECT_TRUE(animator->IsInTransition());
  // Opening has run 0.25 of 2 seconds, so its curve gives 0.5. At weight one half that is (10 +
  // 0.5) / 2 = 5.25.
  animator->Update(0.25f);  // half way: lerp(10, 0.5, 0.5)
  EXPECT_NEAR(leaf->transform()->localPosition().x, 5.25f, 1e-4f);
  // The fade ends as its full 0.5 seconds are reached, leaving Opening alone at 0.5 seconds, where
  // its curve gives 1.
  animator->Update(0.25f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(leaf->transform()->localPosition().x, 1.0f, 1e-4f);
}

// A state callback that hands the animator a different controller, the only owner of the old
// one being the animator itself.
class SwapController : public StateMachineBehaviour {
 public:
  // Picks the callback that does the swap, so a single class covers both cases.
  static inline bool onExit = false;
  void OnStateEnter(Animator* a, const AnimatorStateInfo&, int) override {
    if (!onExit) Swap(a);
  }
  void OnStateExit(Animator* a, const AnimatorStateInfo&, int) override {
    if (onExit) Swap(a);
  }
  // The new controller replaces the one whose state is being entered or left at this moment, so
  // the animator must not go on using the old states once the callback returns.
  static void Swap(Animator* a) {
    a->SetRuntimeAnimatorController(AnimatorController::FromJson(
        nlohmann::json::parse(R"({ "states": [ { "name": "Solo" } ] })"), "solo"));
  }
};

// On enter, the swap happens in the first Update and the later write to Open meets a controller
// without that parameter. On exit, it happens while Closed is left for Opening, and the animator
// must end in Solo instead of carrying on into Opening.
TEST_F(AnimatorControllerTest, ACallbackThatSwapsTheControllerLeavesTheAnimatorOnTheNewOne) {
  for (bool onExit : {false, true}) {
    SCOPED_TRACE(onExit ? "swap on exit" : "swap on enter");
    SwapController::onExit = onExit;
    animator->SetRuntimeAnimatorController(AnimatorController::FromJson(nlohmann::json::parse(kDoor), "door"));
    animator->AddStateBehaviour<SwapController>("Closed");
    animator->Update(0.1f);  // enters Closed
    animator->SetBool("Open", true);
    animator->Update(0.1f);  // leaves Closed for Opening
    animator->Update(0.1f);
    EXPECT_EQ(Current(), "Solo");
    EXPECT_EQ(animator->layerCount(), 1);
    // The SwapController added above stays with the previous Animator, which the test doesn't
    // update again.
    animator = root->AddComponent<Animator>();  // a fresh one for the next case (no behaviours)
    for (const char* s : {"Closed", "Opening", "Rattle", "Broken"}) animator->AddStateBehaviour<EnterLog>(s);
  }
}

TEST(AnimationClipTest, KeyframesMoveChildrenSwapSpritesAndToggleObjects) {
  SceneManager::ResetForTests();
  GameObject* root = GameObject::Create("Root");
  GameObject* arm = GameObject::Create("Arm", GameObject::Create("Body", root->transform())->transform());
  GameObject* glow = GameObject::Create("Glow", root->transform());
  // The empty path in the clip means the sampled object itself, so the alpha curve and the sprite
  // keys both land on this slot.
  auto* slot = root->AddComponent<SpriteSlot>();
  auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
    "wrap": "Loop",
    "curves": [ { "path": "Body/Arm", "property": "localPosition.y", "keys": [[0, 0], [1, 2]] },
                { "path": "Body/Arm", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]] },
                { "path": "", "property": "alpha", "keys": [[0, 1], [1, 0]] },
                { "path": "Nowhere", "property": "localScale.x", "keys": [[0, 1], [1, 3]] } ],
    "sprites": [ { "path": "", "keys": [ { "t": 0, "sprite": "A" }, { "t": 0.5, "sprite": "B" } ] } ],
    "active": [ { "path": "Glow", "keys": [ { "t": 0, "value": true }, { "t": 0.75, "value": false } ] } ] })"),
                                      "clip");
  // The clip gives no length, so it comes from the last key, at 1. The curve for "Nowhere" matches
  // no object and must not disturb the rest.
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  // A key counts from its own time on: at exactly 0.5 the sprite is already B, while Glow stays on
  // until 0.75.
  clip->SampleAnimation(root, 0.5);
  EXPECT_NEAR(arm->transform()->localPosition().y, 1.0f, 1e-5f);
  EXPECT_NEAR(arm->transform()->localEulerAngles().z, 45.0f, 1e-3f);
  EXPECT_NEAR(slot->color.a, 0.5f, 1e-5f);
  EXPECT_TRUE(glow->activeSelf());
  // At 0.8 Glow is past its switch-off key, and Arm's curve gives 0.8 * 2 = 1.6.
  clip->SampleAnimation(root, 1.8);  // loops to 0.8
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_NEAR(arm->transform()->localPosition().y, 1.6f, 1e-4f);
  // 2.1 wraps to 0.1, which turns Glow on again and brings back sprite A. The B sampled twice in a
  // row was logged once.
  clip->SampleAnimation(root, 2.1);
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_THAT(slot->sprites, ElementsAre("B", "A"));
  SceneManager::ResetForTests();
}

TEST(AnimationClipTest, EventsCallTheNamedMethodOncePerPass) {
  SceneManager::ResetForTests();
  GameObject* go = GameObject::Create("Actor");
  auto* listener = go->AddComponent<Listener>();
  auto* animator = go->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(AnimatorController::FromJson(nlohmann::json::parse(R"({
    "states": [ { "name": "Walk", "clip": { "length": 1, "events": [
      { "t": 0, "function": "OnStep", "string": "left", "int": 1 },
      { "t": 0.5, "function": "OnStep", "string": "right", "int": 2 },
      { "t": 0.9, "function": "OnDone" } ] } } ] })"), "walk"));
  // The first step covers 0 to 0.4 and has to include the event at time 0 itself.
  animator->Update(0.4f);
  EXPECT_THAT(listener->calls, ElementsAre("step left 1"));
  animator->Update(0.6f);  // to 1.0: right, done, and the next loop's first step
  // Adds no time. The check follows both Updates, so it holds whichever of them delivers the new
  // loop's first step.
  animator->Update(0.0f);
  EXPECT_THAT(listener->calls, ElementsAre("step left 1", "step right 2", "done", "step left 1"));
  // The next step passes the event at 0.5 again, but a disabled receiver isn't called, so the
  // count stays at 4.
  listener->SetEnabled(false);
  animator->Update(0.5f);
  EXPECT_EQ(listener->calls.size(), 4u);
  SceneManager::ResetForTests();
}

// The curve names no path and so drives the target itself. It runs from 0 to 4 over two seconds,
// which makes the scale twice the playable's time.
TEST(PlayableGraphTest, EvaluatesAClipAtItsTimeOnAnObjectWithoutAnimator) {
  SceneManager::ResetForTests();
  GameObject* go = GameObject::Create("Logo");
  auto clip = AnimationClip::FromJson(
      nlohmann::json::parse(R"({ "wrap": "Once", "curves": [ { "property": "localScale.x", "keys": [[0, 0], [2, 4]] } ] })"),
      "logo");
  PlayableGraph graph("Intro");
  auto& playable = graph.AddClipPlayable(clip, go);
  playable.SetSpeed(2.0);
  graph.Evaluate(0.25f);  // not playing yet: samples at 0
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.0f);
  graph.Play();
  // A quarter second at speed 2 moves the playable to 0.5, giving a scale of 1.
  graph.Evaluate(0.25f);
  EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-5f);
  playable.SetTime(1.5);
  // Without an argument no time is added, so the time just set, 1.5, is sampled as it is and gives
  // 3.
  graph.Evaluate();
  EXPECT_NEAR(go->transform()->localScale().x, 3.0f, 1e-5f);
  // Five seconds at speed 2 runs far past the end. A clip with wrap "Once" holds its last key, 4,
  // and the playable reports that it is done.
  graph.Evaluate(5.0f);
  EXPECT_TRUE(playable.IsDone());
  EXPECT_NEAR(go->transform()->localScale().x, 4.0f, 1e-5f);
  graph.Stop();
  DestroyImmediate(go);
  graph.Evaluate(1.0f);  // a destroyed target is skipped
  SceneManager::ResetForTests();
}

// Each controller in the table breaks one rule, and the error must name both the data source and
// the problem.
TEST(AnimatorControllerDataTest, RejectsBrokenControllers) {
  struct Case {
    const char* json;
    // A fragment that the exception text must contain, not the whole message.
    const char* message;
  } cases[] = {
      {R"({ "states": [] })", "has no states"},
      {R"({ "states": [ { "name": "A" }, { "name": "A" } ] })", "a second state named \"A\""},
      {R"({ "states": [ { "name": "A", "transitions": [ { "to": "B", "hasExitTime": true } ] } ] })", "no state named \"B\""},
      {R"({ "states": [ { "name": "A", "transitions": [ { "to": "A" } ] } ] })", "needs conditions or an exit time"},
      {R"({ "parameters": [ { "name": "n", "type": "Int" } ],
            "states": [ { "name": "A", "transitions": [ { "to": "A", "conditions": [ { "mode": "If", "parameter": "n" } ] } ] } ] })",
       "does not fit"},
      {R"({ "states": [ { "name": "A", "transitions": [ { "to": "A", "conditions": [ { "mode": "If", "parameter": "x" } ] } ] } ] })",
       "unknown parameter \"x\""},
      {R"({ "parameters": [ { "name": "p", "type": "Colour" } ], "states": [ { "name": "A" } ] })", "unknown type"},
      {R"({ "defaultState": "Z", "states": [ { "name": "A" } ] })", "defaultState \"Z\""},
      {R"({ "states": [ { "name": "A", "clip": { "curves": [ { "property": "size" } ] } } ] })", "unknown property \"size\""},
      {R"({ "states": [ { "name": "A", "speed": "fast" } ] })", "speed must be a number"},
      {R"([1, 2])", "must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      AnimatorController::FromJson(nlohmann::json::parse(c.json), "bad.controller.json");
      // Reached only if FromJson returns. An exception of another type isn't caught below and
      // fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const AnimationDataException& e) {
      EXPECT_THAT(e.what(), HasSubstr("bad.controller.json"));
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}

}  // namespace
}  // namespace engine
