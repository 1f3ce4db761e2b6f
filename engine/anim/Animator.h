#pragma once
// Plays an AnimatorController on its object: named parameters (bool, int, float, trigger),
// one runtime per layer following the controller's transitions, clips sampled onto the object
// and its children, animation events sent to the object's AnimationEventReceivers, and state
// behaviours told OnStateEnter / OnStateUpdate / OnStateExit.
//
// Each frame (Update, in the frame loop's Update pass; scaled time unless updateMode is
// UnscaledTime, times speed) every layer: enters its default state the first time, moves its
// state's time on, sends the events passed, calls OnStateUpdate, takes at most one transition
// (any-state transitions first, then the state's own, in order; triggers the transition tests are
// consumed), and samples its clip, cross-fading from the previous state during a transition. A
// transition switches the current state at its start: exit and enter callbacks run then, and the
// old state only fades out.
//
// Parameters come from the controller, or are declared with AddParameter. Setting or reading a
// name that is not declared (or is declared with another type) is ignored and reads as the
// type's zero value; writes to an animator that is not active and enabled are ignored.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };
// Kept and read; this engine animates every animator whatever its mode (nothing is culled).
enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

class Animator : public Behaviour {
 public:
  Animator() = default;
  Animator(const Animator& other);
  Animator& operator=(const Animator&) = delete;

  // A stable hash of a parameter or state name (32-bit FNV-1a).
  static int StringToHash(std::string_view name);
  // Adds "Animator" to the scene-file component registry (idempotent). Scene fields:
  // "controller" (address), "speed", "updateMode" ("Normal" / "UnscaledTime"), "enabled",
  // "cullingMode" ("AlwaysAnimate" / "CullUpdateTransforms" / "CullCompletely").
  static void RegisterComponent();

  // --- controller ---
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Takes the controller's parameters (with their defaults) in place of the current ones; every
  // layer enters its default state on the next update. nullptr removes it.
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
  // The address the controller was read from in a scene file (empty otherwise).
  const std::string& controllerAddress() const { return controllerAddress_; }
  int layerCount() const;

  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode m) { updateMode_ = m; }
  AnimatorCullingMode cullingMode() const { return cullingMode_; }
  void SetCullingMode(AnimatorCullingMode m) { cullingMode_ = m; }

  // --- parameters ---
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
  // Opt-in, for tests: sees every SetTrigger by name (whether or not the animator is active or
  // knows the parameter), before it acts. nullptr turns it off.
  using TriggerRecorder = std::function<void(const Animator&, std::string_view)>;
  static void SetTriggerRecorder(TriggerRecorder recorder);
  void ResetTrigger(std::string_view name);
  // Whether a trigger is set (and not yet consumed).
  bool IsTriggerSet(std::string_view name) const;
  // The same by StringToHash id.
  void SetBool(int id, bool value);
  bool GetBool(int id) const;
  void SetInteger(int id, int value);
  int GetInteger(int id) const;
  void SetFloat(int id, float value);
  float GetFloat(int id) const;
  void SetTrigger(int id);
  void ResetTrigger(int id);

  // --- state behaviours ---
  // Attaches a new behaviour of type T to a state (by name) and returns it.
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

  // --- playing ---
  // Leaves the layer's current state (OnStateExit) and enters `stateName` (OnStateEnter), also
  // when it is the current state. With a controller the state must be one of the layer's (an
  // unknown name is logged and ignored) and plays from the start. Nothing happens while the
  // animator is not active and enabled.
  void EnterState(const std::string& stateName, int layerIndex = 0);
  // EnterState at a normalized time; a layer of -1 means the first layer with that state.
  void Play(std::string_view stateName, int layerIndex = -1, float normalizedTime = 0.0f);
  void Play(int stateNameHash, int layerIndex = -1, float normalizedTime = 0.0f);
  // Moves the animator on by `deltaTime` seconds (before speed), as a frame does.
  void Update(float deltaTime);
  // Back to every layer's default state on the next update, triggers cleared.
  void Rebind();

  // The layer's current state (an empty name before any).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
  bool IsInTransition(int layerIndex = 0) const;
  bool HasState(int layerIndex, int stateNameHash) const;

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 protected:
  void OnEnable() override;
  void Update() override;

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
  enum class Callback { Enter, Update, Exit };
  // What one controller layer is playing.
  struct LayerRuntime {
    int state = -1;          // -1: not entered yet
    double time = 0.0;       // seconds into the state (scaled by the state's speed)
    double eventsFrom = 0.0;  // events after this time are still to send
    double exitFrom = 0.0;    // exit times after this time are still to pass
    int fromState = -1;      // the state fading out, -1 for none
    double fromTime = 0.0;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
  };

  void AttachBehaviour(const std::string& stateName, std::unique_ptr<StateMachineBehaviour> b, CloneFn clone);
  AnimatorControllerParameter* FindParameter(std::string_view name, AnimatorControllerParameterType type);
  const AnimatorControllerParameter* FindParameter(std::string_view name, AnimatorControllerParameterType type) const;
  AnimatorControllerParameter* FindParameter(int id, AnimatorControllerParameterType type);
  const AnimatorControllerParameter* FindParameter(int id, AnimatorControllerParameterType type) const;
  State* FindState(const std::string& name);
  void Notify(const std::string& stateName, int layerIndex, Callback kind, const AnimatorStateInfo& info);
  std::string* CurrentSlot(int layerIndex);
  // Controller playback (AnimatorPlayback.cpp).
  void ChangeState(int layerIndex, int state, double time);
  void StepLayer(int layerIndex, float deltaTime);
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  void SendEvents(const AnimationClip& clip, double from, double to);
  AnimatorStateInfo InfoFor(int layerIndex) const;
  static float StateLength(const AnimatorState& s);

  std::vector<AnimatorControllerParameter> parameters_;
  std::vector<State> states_;
  // (layer, state entered last), one entry per layer used.
  std::vector<std::pair<int, std::string>> currentState_;

  std::shared_ptr<const AnimatorController> controller_;
  std::string controllerAddress_;
  std::vector<LayerRuntime> layers_;
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
};

}  // namespace engine
