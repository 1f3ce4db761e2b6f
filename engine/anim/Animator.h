#pragma once
// The headless core of an animator: named parameters (bool, int, float, trigger) and states
// with their state behaviours. A state is entered by EnterState; its behaviours hear
// OnStateEnter (and the previous state's OnStateExit). Clips and transitions are not here yet.
//
// Parameters are declared with AddParameter; setting or reading a name that is not declared
// (or is declared with another type) is ignored and reads as the type's zero value.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
  float floatValue = 0.0f;
  int intValue = 0;
  bool boolValue = false;  // bools and triggers
};

class Animator : public Behaviour {
 public:
  Animator() = default;
  Animator(const Animator& other);
  Animator& operator=(const Animator&) = delete;

  // Declares a parameter (a second declaration of a name is ignored).
  void AddParameter(std::string name, AnimatorControllerParameterType type);
  const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
  int parameterCount() const { return static_cast<int>(parameters_.size()); }

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // Whether a trigger is set (and not yet consumed).
  bool IsTriggerSet(std::string_view name) const;

  // Attaches a new behaviour of type T to a state (creating the state) and returns it.
  template <typename T>
  T* AddStateBehaviour(const std::string& stateName) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>, "AddStateBehaviour needs a StateMachineBehaviour");
    auto made = std::make_unique<T>();
    T* raw = made.get();
    AttachBehaviour(stateName, std::move(made), [](const StateMachineBehaviour& b) {
      return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>(static_cast<const T&>(b)));
    });
    return raw;
  }
  // The first behaviour of type T on any state, or nullptr.
  template <typename T>
  T* GetBehaviour() const {
    for (const auto& s : states_)
      for (const auto& b : s.behaviours)
        if (auto* t = dynamic_cast<T*>(b.instance.get())) return t;
    return nullptr;
  }

  // Leaves the layer's current state (OnStateExit) and enters `stateName` (OnStateEnter),
  // also when it is the current state. Nothing happens while the animator is not active and
  // enabled.
  void EnterState(const std::string& stateName, int layerIndex = 0);
  // The state entered last on the layer (an empty name before any).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;

 private:
  using CloneFn = std::unique_ptr<StateMachineBehaviour> (*)(const StateMachineBehaviour&);
  struct AttachedBehaviour {
    std::unique_ptr<StateMachineBehaviour> instance;
    CloneFn clone;
  };
  struct State {
    std::string name;
    std::vector<AttachedBehaviour> behaviours;
  };

  void AttachBehaviour(const std::string& stateName, std::unique_ptr<StateMachineBehaviour> b, CloneFn clone);
  AnimatorControllerParameter* FindParameter(std::string_view name, AnimatorControllerParameterType type);
  const AnimatorControllerParameter* FindParameter(std::string_view name, AnimatorControllerParameterType type) const;
  State* FindState(const std::string& name);
  void Notify(const std::string& stateName, int layerIndex, bool enter);

  std::vector<AnimatorControllerParameter> parameters_;
  std::vector<State> states_;
  // (layer, state entered last), one entry per layer used.
  std::vector<std::pair<int, std::string>> currentState_;
  std::string* CurrentSlot(int layerIndex);
};

}  // namespace engine
