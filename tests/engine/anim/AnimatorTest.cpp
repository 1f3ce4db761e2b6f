// Animator parameters and state behaviours.
#include <gmock/gmock.h>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneGraph.h"

namespace engine {
namespace {

using PT = AnimatorControllerParameterType;
using ::testing::ElementsAre;

// Logs state entries and exits with their layer. The log is shared by all instances through a
// static pointer, while entries belongs to each instance, which lets the copy test tell two
// behaviours apart.
class Recording : public StateMachineBehaviour {
 public:
  static inline std::vector<std::string>* log = nullptr;
  int entries = 0;
  void OnStateEnter(Animator*, const AnimatorStateInfo& info, int layer) override {
    ++entries;
    log->push_back("enter " + info.name + " " + std::to_string(layer));
  }
  void OnStateExit(Animator*, const AnimatorStateInfo& info, int layer) override {
    log->push_back("exit " + info.name + " " + std::to_string(layer));
  }
};

// The animator here has no controller: parameters are added by hand and states are entered
// directly with EnterState.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::ResetForTests();
    Recording::log = &calls;
    animator = GameObject::Create("Anim")->AddComponent<Animator>();
  }
  void TearDown() override {
    Recording::log = nullptr;
    SceneManager::ResetForTests();
  }
  std::vector<std::string> calls;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepTheirTypeAndUnknownNamesAreIgnored) {
  animator->AddParameter("open", PT::Bool);
  animator->AddParameter("count", PT::Int);
  animator->AddParameter("speed", PT::Float);
  animator->AddParameter("hit", PT::Trigger);
  // A second declaration under the same name is ignored: the count stays at 4 and "open" remains a
  // Bool, as the SetBool below shows.
  animator->AddParameter("open", PT::Int);  // already declared
  EXPECT_EQ(animator->parameterCount(), 4);

  animator->SetBool("open", true);
  animator->SetInteger("count", 7);
  animator->SetFloat("speed", 1.5f);
  animator->SetTrigger("hit");
  EXPECT_TRUE(animator->GetBool("open"));
  EXPECT_EQ(animator->GetInteger("count"), 7);
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1.5f);
  EXPECT_TRUE(animator->IsTriggerSet("hit"));
  animator->ResetTrigger("hit");
  EXPECT_FALSE(animator->IsTriggerSet("hit"));

  animator->SetBool("missing", true);
  animator->SetInteger("open", 3);  // wrong type
  // A write or read of the wrong type has no effect: "count" keeps 7, and reading it as a Bool
  // gives false even though 7 isn't zero.
  animator->SetBool("count", true);
  EXPECT_FALSE(animator->GetBool("missing"));
  EXPECT_TRUE(animator->GetBool("open"));
  EXPECT_FALSE(animator->GetBool("count"));
  EXPECT_EQ(animator->GetInteger("count"), 7);
}

TEST_F(AnimatorTest, EnteringAStateLeavesThePreviousOneOnThatLayer) {
  animator->AddStateBehaviour<Recording>("Idle");
  animator->AddStateBehaviour<Recording>("Jump");
  animator->EnterState("Idle");
  animator->EnterState("Jump");
  // Entering the current state again is a full exit and enter, not a no-op.
  animator->EnterState("Jump");
  // Layers keep their own current state, so Idle on layer 1 doesn't make Jump leave layer 0.
  animator->EnterState("Idle", 1);
  EXPECT_THAT(calls, ElementsAre("enter Idle 0", "exit Idle 0", "enter Jump 0", "exit Jump 0", "enter Jump 0",
                                 "enter Idle 1"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  // Nothing was entered on layer 2, which gives an info with an empty name, not a failure.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(2).name, "");

  calls.clear();
  // A disabled animator ignores EnterState altogether, so not even the exit of Jump is logged.
  animator->SetEnabled(false);
  animator->EnterState("Idle");
  EXPECT_TRUE(calls.empty());
}

TEST_F(AnimatorTest, ACopiedAnimatorHasItsOwnBehaviours) {
  animator->AddParameter("open", PT::Bool);
  auto* original = animator->AddStateBehaviour<Recording>("Idle");
  animator->EnterState("Idle");
  GameObject* copy = Instantiate(animator->gameObject());
  auto* copied = copy->GetComponent<Animator>();
  auto* behaviour = copied->GetBehaviour<Recording>();
  ASSERT_NE(behaviour, nullptr);
  EXPECT_NE(behaviour, original);
  // The copy takes over the behaviour's state, so it starts at 1 rather than 0. From then on the
  // two counts are separate: entering on the copy gives 2 there and leaves 1 on the original.
  EXPECT_EQ(behaviour->entries, 1);
  copied->EnterState("Idle");
  EXPECT_EQ(behaviour->entries, 2);
  EXPECT_EQ(original->entries, 1);
  EXPECT_EQ(copied->parameterCount(), 1);
}

}  // namespace
}  // namespace engine
