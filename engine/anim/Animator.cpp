#include "engine/anim/Animator.h"

namespace engine {

using PT = AnimatorControllerParameterType;

Animator::Animator(const Animator& other)
    : Behaviour(other), parameters_(other.parameters_), currentState_(other.currentState_) {
  for (const State& s : other.states_) {
    State copy{s.name, {}};
    for (const AttachedBehaviour& b : s.behaviours) copy.behaviours.push_back({b.clone(*b.instance), b.clone});
    states_.push_back(std::move(copy));
  }
}

void Animator::AddParameter(std::string name, AnimatorControllerParameterType type) {
  for (const auto& p : parameters_)
    if (p.name == name) return;
  AnimatorControllerParameter p;
  p.name = std::move(name);
  p.type = type;
  parameters_.push_back(std::move(p));
}

AnimatorControllerParameter* Animator::FindParameter(std::string_view name, PT type) {
  for (auto& p : parameters_)
    if (p.name == name) return p.type == type ? &p : nullptr;
  return nullptr;
}

const AnimatorControllerParameter* Animator::FindParameter(std::string_view name, PT type) const {
  return const_cast<Animator*>(this)->FindParameter(name, type);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = FindParameter(name, PT::Bool)) p->boolValue = value;
}
bool Animator::GetBool(std::string_view name) const {
  const auto* p = FindParameter(name, PT::Bool);
  return p && p->boolValue;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (auto* p = FindParameter(name, PT::Int)) p->intValue = value;
}
int Animator::GetInteger(std::string_view name) const {
  const auto* p = FindParameter(name, PT::Int);
  return p ? p->intValue : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (auto* p = FindParameter(name, PT::Float)) p->floatValue = value;
}
float Animator::GetFloat(std::string_view name) const {
  const auto* p = FindParameter(name, PT::Float);
  return p ? p->floatValue : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
  if (auto* p = FindParameter(name, PT::Trigger)) p->boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = FindParameter(name, PT::Trigger)) p->boolValue = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const auto* p = FindParameter(name, PT::Trigger);
  return p && p->boolValue;
}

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

void Animator::Notify(const std::string& stateName, int layerIndex, bool enter) {
  State* s = FindState(stateName);
  if (!s) return;
  // A callback may attach more behaviours: call only those attached now, by pointer.
  std::vector<StateMachineBehaviour*> targets;
  for (auto& b : s->behaviours) targets.push_back(b.instance.get());
  const AnimatorStateInfo info{stateName, layerIndex};
  for (StateMachineBehaviour* b : targets) {
    if (enter)
      b->OnStateEnter(this, info, layerIndex);
    else
      b->OnStateExit(this, info, layerIndex);
  }
}

std::string* Animator::CurrentSlot(int layerIndex) {
  for (auto& [layer, state] : currentState_)
    if (layer == layerIndex) return &state;
  currentState_.emplace_back(layerIndex, std::string());
  return &currentState_.back().second;
}

void Animator::EnterState(const std::string& stateName, int layerIndex) {
  if (layerIndex < 0 || !isActiveAndEnabled()) return;
  const std::string previous = *CurrentSlot(layerIndex);
  if (!previous.empty()) Notify(previous, layerIndex, false);
  // Looked up again: an exit callback may have entered states on other layers.
  *CurrentSlot(layerIndex) = stateName;
  Notify(stateName, layerIndex, true);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  for (const auto& [layer, state] : currentState_)
    if (layer == layerIndex) return {state, layerIndex};
  return {"", layerIndex};
}

}  // namespace engine
