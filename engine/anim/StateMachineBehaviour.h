#pragma once
// Script attached to a state of an animator: told when the state is entered, each frame it
// plays, and when it is left. Each animator owns its own behaviour objects (a copied animator
// copies them), so per-instance fields stay per instance.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;

struct AnimatorStateInfo {
  std::string name;
  int layerIndex = 0;
  int nameHash = 0;
  // Time in the state in clip lengths (1.5 = one and a half plays).
  float normalizedTime = 0.0f;
  // The clip's length in seconds (1 for a state without a clip).
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;

  bool IsName(std::string_view stateName) const { return name == stateName; }
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;

  virtual void OnStateEnter(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}

 protected:
  StateMachineBehaviour() = default;
  StateMachineBehaviour(const StateMachineBehaviour&) = default;
  StateMachineBehaviour& operator=(const StateMachineBehaviour&) = default;
};

}  // namespace engine
