#pragma once
// Script attached to a state of an animator: told when the state is entered and left. Each
// animator owns its own behaviour objects (a copied animator copies them), so per-instance
// fields stay per instance.
#include <memory>
#include <string>

namespace engine {

class Animator;

struct AnimatorStateInfo {
  std::string name;
  int layerIndex = 0;

  bool IsName(const std::string& stateName) const { return name == stateName; }
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;

  virtual void OnStateEnter(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}

 protected:
  StateMachineBehaviour() = default;
  StateMachineBehaviour(const StateMachineBehaviour&) = default;
  StateMachineBehaviour& operator=(const StateMachineBehaviour&) = default;
};

}  // namespace engine
