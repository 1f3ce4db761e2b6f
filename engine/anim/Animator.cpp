/*
 * Holds the parameters, attached state behaviours and per-layer playback records of an animated
 * object, and steers them by name or by hash. Setters write into this object's own copy of the
 * parameters, and Update scales the frame time and steps the layers with it. Without a controller,
 * Play ends up in EnterState, which only tracks a state name per layer and runs exit and enter
 * callbacks. With a controller, EnterState goes to Play instead, which finds the state by hash and
 * hands it to ChangeState. Setting or removing a controller discards all layer progress.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <cstdint>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/time/Time.h"

namespace engine {

using PT = AnimatorControllerParameterType;

int Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  // The bytes are read as unsigned, so a non-ASCII UTF-8 byte such as 0xC3 enters as 195 and not
  // as a negative number spread over the high bits. The product wraps modulo 2^32, as the hash
  // intends. An empty name skips the loop and gives 2166136261, which as an int is -2128831035.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::RegisterComponent() { ComponentRegistry::Register<Animator>("Animator"); }

Animator::Animator(const Animator& other)
    : Behaviour(other),
      parameters_(other.parameters_),
      currentState_(other.currentState_),
      controller_(other.controller_),
      controllerAddress_(other.controllerAddress_),
      layers_(other.layers_),
      speed_(other.speed_),
      updateMode_(other.updateMode_),
      cullingMode_(other.cullingMode_) {
  // Behaviours are owned through unique_ptr to the base class, so each is copied by the clone
  // function stored beside it, which knows the concrete type. The clone function goes along, so
  // the copy can itself be copied.
  for (const State& s : other.states_) {
    State copy{s.name, {}};
    for (const AttachedBehaviour& b : s.behaviours) copy.behaviours.push_back({b.clone(*b.instance), b.clone});
    states_.push_back(std::move(copy));
  }
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Clearing before the resize makes every layer a fresh record with state -1; resize alone would
  // keep the old progress of the first layers.
  layers_.clear();
  currentState_.clear();
  if (!controller_) return;
  // A copy, since the controller is const and may be shared by several animators. On nullptr the
  // return above comes first, so the parameters declared so far stay. Attached behaviours are not
  // touched either way.
  parameters_ = controller_->parameters;
  layers_.resize(controller_->layers.size());
}

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }

void Animator::AddParameter(std::string name, AnimatorControllerParameterType type) {
  for (const auto& p : parameters_)
    if (p.name == name) return;
  AnimatorControllerParameter p;
  p.nameHash = StringToHash(name);
  p.name = std::move(name);
  p.type = type;
  parameters_.push_back(std::move(p));
}

// The first parameter with the name decides: when its type differs the search ends with nullptr,
// which setters ignore and getters turn into false or 0.
AnimatorControllerParameter* Animator::FindParameter(std::string_view name, PT type) {
  for (auto& p : parameters_)
    if (p.name == name) return p.type == type ? &p : nullptr;
  return nullptr;
}
const AnimatorControllerParameter* Animator::FindParameter(std::string_view name, PT type) const {
  return const_cast<Animator*>(this)->FindParameter(name, type);
}
AnimatorControllerParameter* Animator::FindParameter(int id, PT type) {
  for (auto& p : parameters_)
    if (p.nameHash == id) return p.type == type ? &p : nullptr;
  return nullptr;
}
const AnimatorControllerParameter* Animator::FindParameter(int id, PT type) const {
  return const_cast<Animator*>(this)->FindParameter(id, type);
}

// Writes take effect only while the animator plays (active and enabled).

void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = (isActiveAndEnabled() ? FindParameter(name, PT::Bool) : nullptr)) p->boolValue = value;
}
// Unlike the setters, the getters do not ask whether the animator is active, so the last value
// stays readable while it is disabled.
bool Animator::GetBool(std::string_view name) const {
  const auto* p = FindParameter(name, PT::Bool);
  return p && p->boolValue;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (auto* p = (isActiveAndEnabled() ? FindParameter(name, PT::Int) : nullptr)) p->intValue = value;
}
int Animator::GetInteger(std::string_view name) const {
  const auto* p = FindParameter(name, PT::Int);
  return p ? p->intValue : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (auto* p = (isActiveAndEnabled() ? FindParameter(name, PT::Float) : nullptr)) p->floatValue = value;
}
float Animator::GetFloat(std::string_view name) const {
  const auto* p = FindParameter(name, PT::Float);
  return p ? p->floatValue : 0.0f;
}
namespace {
// One recorder shared by every Animator, built on first use and empty until SetTriggerRecorder
// fills it.
Animator::TriggerRecorder& Recorder() {
  static Animator::TriggerRecorder recorder;
  return recorder;
}
}  // namespace

void Animator::SetTriggerRecorder(TriggerRecorder recorder) { Recorder() = std::move(recorder); }

void Animator::SetTrigger(std::string_view name) {
  if (Recorder()) Recorder()(*this, name);
  // A trigger is a flag and not a counter: two calls before it is consumed leave the same true as
  // one.
  if (auto* p = (isActiveAndEnabled() ? FindParameter(name, PT::Trigger) : nullptr)) p->boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = (isActiveAndEnabled() ? FindParameter(name, PT::Trigger) : nullptr)) p->boolValue = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const auto* p = FindParameter(name, PT::Trigger);
  return p && p->boolValue;
}

void Animator::SetBool(int id, bool value) {
  if (auto* p = (isActiveAndEnabled() ? FindParameter(id, PT::Bool) : nullptr)) p->boolValue = value;
}
bool Animator::GetBool(int id) const {
  const auto* p = FindParameter(id, PT::Bool);
  return p && p->boolValue;
}
void Animator::SetInteger(int id, int value) {
  if (auto* p = (isActiveAndEnabled() ? FindParameter(id, PT::Int) : nullptr)) p->intValue = value;
}
int Animator::GetInteger(int id) const {
  const auto* p = FindParameter(id, PT::Int);
  return p ? p->intValue : 0;
}
void Animator::SetFloat(int id, float value) {
  if (auto* p = (isActiveAndEnabled() ? FindParameter(id, PT::Float) : nullptr)) p->floatValue = value;
}
float Animator::GetFloat(int id) const {
  const auto* p = FindParameter(id, PT::Float);
  return p ? p->floatValue : 0.0f;
}
// The recorder takes names, so triggers set by id do not reach it.
void Animator::SetTrigger(int id) {
  if (auto* p = (isActiveAndEnabled() ? FindParameter(id, PT::Trigger) : nullptr)) p->boolValue = true;
}
void Animator::ResetTrigger(int id) {
  if (auto* p = (isActiveAndEnabled() ? FindParameter(id, PT::Trigger) : nullptr)) p->boolValue = false;
}

// Searches only states that have had behaviours attached, not the controller's states. The pointer
// holds until states_ next grows.
Animator::State* Animator::FindState(const std::string& name) {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::AttachBehaviour(const std::string& stateName, std::unique_ptr<StateMachineBehaviour> b, CloneFn clone) {
  State* s = FindState(stateName);
  if (!s) {
    states_.push_back(State{stateName, {}});
    s = &states_.back();
  }
  s->behaviours.push_back({std::move(b), clone});
}

void Animator::Notify(const std::string& stateName, int layerIndex, Callback kind, const AnimatorStateInfo& info) {
  State* s = FindState(stateName);
  if (!s) return;
  // A callback may attach more behaviours: call only those attached now, by pointer.
  std::vector<StateMachineBehaviour*> targets;
  // The pointers survive growth of the behaviours vector, because that moves the unique_ptrs and
  // not the objects they own.
  for (auto& b : s->behaviours) targets.push_back(b.instance.get());
  for (StateMachineBehaviour* b : targets) {
    switch (kind) {
      case Callback::Enter: b->OnStateEnter(this, info, layerIndex); break;
      case Callback::Update: b->OnStateUpdate(this, info, layerIndex); break;
      case Callback::Exit: b->OnStateExit(this, info, layerIndex); break;
    }
  }
}

// Adds an empty entry for a layer not seen before, which can reallocate the vector, so an earlier
// returned pointer must not be kept across another call.
std::string* Animator::CurrentSlot(int layerIndex) {
  for (auto& [layer, state] : currentState_)
    if (layer == layerIndex) return &state;
  currentState_.emplace_back(layerIndex, std::string());
  return &currentState_.back().second;
}

void Animator::EnterState(const std::string& stateName, int layerIndex) {
  if (layerIndex < 0 || !isActiveAndEnabled()) return;
  if (controller_) {
    Play(stateName, layerIndex, 0.0f);
    return;
  }
  // A copy, because the exit callback can change or move the slot. For a change from Idle to Run
  // the order is: exit Idle with the slot still at Idle, slot set to Run, enter Run; so
  // GetCurrentAnimatorStateInfo names Idle in the exit callback and Run in the enter callback.
  const std::string previous = *CurrentSlot(layerIndex);
  if (!previous.empty()) Notify(previous, layerIndex, Callback::Exit, AnimatorStateInfo{previous, layerIndex, StringToHash(previous)});
  // Looked up again: an exit callback may have entered states on other layers.
  *CurrentSlot(layerIndex) = stateName;
  Notify(stateName, layerIndex, Callback::Enter, AnimatorStateInfo{stateName, layerIndex, StringToHash(stateName)});
}

void Animator::Play(std::string_view stateName, int layerIndex, float normalizedTime) {
  if (!isActiveAndEnabled()) return;
  if (!controller_) {
    // With no controller there are no layers to search, so -1 falls to layer 0.
    EnterState(std::string(stateName), layerIndex < 0 ? 0 : layerIndex);
    return;
  }
  Play(StringToHash(stateName), layerIndex, normalizedTime);
}

void Animator::Play(int stateNameHash, int layerIndex, float normalizedTime) {
  if (!isActiveAndEnabled() || !controller_) return;
  const auto& layers = controller_->layers;
  for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
    if (layerIndex >= 0 && i != layerIndex) continue;
    const int state = layers[static_cast<std::size_t>(i)].FindStateByHash(stateNameHash);
    if (state < 0) continue;
    // Negative, NaN and infinite starts all become 0. The time passed on is in seconds: 0.5 into a
    // state of length 2 gives 1.0.
    const float start = std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime : 0.0f;
    ChangeState(i, state, static_cast<double>(start) * StateLength(layers[static_cast<std::size_t>(i)].states[static_cast<std::size_t>(state)]));
    // Stops at the first layer that has the state, so with layerIndex -1 a name used on two layers
    // plays only on the lower one.
    return;
  }
  Debug::LogWarning("Animator.Play: state could not be found", this);
}

void Animator::Rebind() {
  // Only triggers are cleared; bools, ints and floats keep their values.
  for (auto& p : parameters_)
    if (p.type == PT::Trigger) p.boolValue = false;
  for (auto& rt : layers_) rt = LayerRuntime{};
}

bool Animator::HasState(int layerIndex, int stateNameHash) const {
  if (!controller_ || layerIndex < 0 || layerIndex >= layerCount()) return false;
  return controller_->layers[static_cast<std::size_t>(layerIndex)].FindStateByHash(stateNameHash) >= 0;
}

bool Animator::IsInTransition(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) return false;
  return layers_[static_cast<std::size_t>(layerIndex)].fromState >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  if (controller_ && layerIndex >= 0 && layerIndex < static_cast<int>(layers_.size()) &&
      layers_[static_cast<std::size_t>(layerIndex)].state >= 0)
    return InfoFor(layerIndex);
  for (const auto& [layer, state] : currentState_)
    if (layer == layerIndex) return {state, layerIndex, state.empty() ? 0 : StringToHash(state)};
  return {"", layerIndex};
}

void Animator::OnEnable() {
  // Like a fresh start: the layers enter their default states again on the next update.
  for (auto& rt : layers_) rt = LayerRuntime{};
}

void Animator::Update() {
  Update(updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Update(float deltaTime) {
  if (!controller_ || !isActiveAndEnabled()) return;
  // A bad delta becomes a step of 0 rather than a return, so the layers are still stepped and can
  // enter their default state. A delta of 0.5 at speed 2 gives a step of 1.0; a speed that is not
  // finite also gives 0.
  if (!std::isfinite(deltaTime) || deltaTime < 0.0f) deltaTime = 0.0f;
  const float dt = deltaTime * (std::isfinite(speed_) ? speed_ : 0.0f);
  for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
    // A callback or event may have disabled us or swapped the controller.
    if (!controller_ || !isActiveAndEnabled() || i >= static_cast<int>(layers_.size())) return;
    StepLayer(i, dt);
  }
}

void Animator::ReadFields(FieldReader& in) {
  in.Read("speed", speed_);
  bool on = true;
  if (in.Read("enabled", on)) SetEnabled(on);
  std::string mode;
  if (in.Read("updateMode", mode)) {
    if (mode == "Normal")
      updateMode_ = AnimatorUpdateMode::Normal;
    else if (mode == "UnscaledTime")
      updateMode_ = AnimatorUpdateMode::UnscaledTime;
    else
      in.FailMember("updateMode", "must be \"Normal\" or \"UnscaledTime\"");
  }
  std::string culling;
  if (in.Read("cullingMode", culling)) {
    if (culling == "AlwaysAnimate") cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
    else if (culling == "CullUpdateTransforms") cullingMode_ = AnimatorCullingMode::CullUpdateTransforms;
    else if (culling == "CullCompletely") cullingMode_ = AnimatorCullingMode::CullCompletely;
    else in.FailMember("cullingMode", "must be \"AlwaysAnimate\", \"CullUpdateTransforms\" or \"CullCompletely\"");
  }
  std::string address;
  if (in.Read("controller", address)) {
    controllerAddress_ = address;
    if (address.empty()) {
      SetRuntimeAnimatorController(nullptr);
      return;
    }
    try {
      SetRuntimeAnimatorController(AnimatorController::Load(address));
    } catch (const std::exception& e) {
      in.FailMember("controller", std::string("\"") + address + "\": " + e.what());
    }
  }
}

void Animator::WriteFields(FieldWriter& out) const {
  // Writes only what differs from a new Animator's defaults (speed 1, Normal, AlwaysAnimate,
  // enabled), so an untouched one writes nothing.
  if (!controllerAddress_.empty()) out.Write("controller", controllerAddress_);
  if (speed_ != 1.0f) out.Write("speed", speed_);
  if (updateMode_ == AnimatorUpdateMode::UnscaledTime) out.Write("updateMode", "UnscaledTime");
  if (cullingMode_ == AnimatorCullingMode::CullUpdateTransforms) out.Write("cullingMode", "CullUpdateTransforms");
  if (cullingMode_ == AnimatorCullingMode::CullCompletely) out.Write("cullingMode", "CullCompletely");
  if (!enabled()) out.Write("enabled", false);
}

}  // namespace engine
