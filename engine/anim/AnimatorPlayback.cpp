// Animator: following the controller's state machine and sampling its clips.
#include <array>
#include <cmath>
#include <deque>
#include <limits>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

using PT = AnimatorControllerParameterType;
using CM = AnimatorConditionMode;

namespace {
// Every animator samples every frame: the samples are kept between calls, a pair per nesting
// depth (applying a pose may run code that steps another animator); the deque keeps the outer
// ones in place.
thread_local std::deque<std::array<ClipSample, 2>> layerSamples;
// Index of the pair the next step samples into. StepLayer raises it only while a pose is applied,
// so a step nested inside ApplyTo takes the next pair and leaves the outer one untouched.
thread_local std::size_t sampleDepth = 0;
}  // namespace

float Animator::StateLength(const AnimatorState& s) {
  // A state without motion (or with an empty clip) counts as one second for exit times.
  return s.clip && s.clip->length() > 0.0f ? s.clip->length() : 1.0f;
}

// Needs a layer that has entered a state, since rt.state indexes the states unchecked. The result
// holds copies, so it stays usable when a callback swaps the controller.
AnimatorStateInfo Animator::InfoFor(int layerIndex) const {
  const LayerRuntime& rt = layers_[static_cast<std::size_t>(layerIndex)];
  const AnimatorState& s = controller_->layers[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(rt.state)];
  AnimatorStateInfo info;
  info.name = s.name;
  info.layerIndex = layerIndex;
  info.nameHash = s.nameHash;
  info.length = StateLength(s);
  info.normalizedTime = static_cast<float>(rt.time / info.length);
  info.speed = s.speed;
  info.loop = s.clip && s.clip->isLooping();
  return info;
}

// Sends Exit while the old state is still recorded, then writes the new state, then sends Enter. A
// negative state means nothing was playing, so there is no Exit. The fade fields are left alone;
// StepLayer sets them after this returns.
void Animator::ChangeState(int layerIndex, int state, double time) {
  LayerRuntime& rt = layers_[static_cast<std::size_t>(layerIndex)];
  if (rt.state >= 0) {
    const AnimatorController* before = controller_.get();
    const AnimatorStateInfo old = InfoFor(layerIndex);
    Notify(old.name, layerIndex, Callback::Exit, old);
    // The exit callback may have swapped the controller: `state` indexes the old one.
    if (controller_.get() != before || layerIndex >= static_cast<int>(layers_.size())) return;
  }
  // Looked up again because the exit callback may have changed layers_, which could leave rt
  // dangling.
  LayerRuntime& now = layers_[static_cast<std::size_t>(layerIndex)];
  now.state = state;
  now.time = time;
  // Events at the start time itself are still to come.
  now.eventsFrom = std::nextafter(time, -std::numeric_limits<double>::infinity());
  now.exitFrom = now.eventsFrom;
  const AnimatorStateInfo info = InfoFor(layerIndex);
  *CurrentSlot(layerIndex) = info.name;
  Notify(info.name, layerIndex, Callback::Enter, info);
}

// Every condition must hold, so an empty list passes and leaves the transition to its exit time
// alone. Nothing is changed here; StepLayer clears the triggers once a transition is chosen.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorControllerParameter* p = nullptr;
    for (const auto& q : parameters_)
      if (q.name == c.parameter) p = &q;
    // A condition on a parameter the animator lacks blocks the whole transition. With duplicate
    // names the last one counts, as the search does not stop early.
    if (!p) return false;
    const float value = p->type == PT::Float ? p->floatValue : static_cast<float>(p->intValue);
    bool ok = false;
    switch (c.mode) {
      case CM::If: ok = p->boolValue && (p->type == PT::Bool || p->type == PT::Trigger); break;
      case CM::IfNot: ok = !p->boolValue && (p->type == PT::Bool || p->type == PT::Trigger); break;
      case CM::Greater: ok = value > c.threshold; break;
      case CM::Less: ok = value < c.threshold; break;
      // The threshold is rounded to the nearest int, so 2.6 compares as 3. A parameter that is not
      // an Int fails both Equals and NotEqual.
      case CM::Equals: ok = p->type == PT::Int && p->intValue == static_cast<int>(std::lround(c.threshold)); break;
      case CM::NotEqual: ok = p->type == PT::Int && p->intValue != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::SendEvents(const AnimationClip& clip, double from, double to) {
  const auto events = clip.EventsBetween(from, to);
  for (const AnimationEvent* e : events) {
    GameObject* go = gameObject();
    // Checked before each event, since the receiver of an earlier one may have disabled the
    // animator. The remaining events are then dropped: StepLayer has already moved eventsFrom past
    // them.
    if (!go || !isActiveAndEnabled()) return;
    bool handled = false;
    for (Component* c : go->GetAllComponents()) {
      auto* receiver = dynamic_cast<AnimationEventReceiver*>(c);
      if (!receiver) continue;
      // A receiver that is not a Behaviour has no enabled flag to test, so it gets the event
      // regardless.
      if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
      // The call stands left of the || so that each receiver gets the event; the other way round,
      // the first one to handle it would cut off the rest.
      handled = receiver->OnAnimationEvent(*e) || handled;
    }
    if (!handled) Debug::LogWarning("AnimationEvent '" + e->functionName + "' has no receiver", this);
  }
}

// Runs one layer for a frame: enter the default state if none plays, advance time, send events,
// send Update, try a transition, then sample. User code can run at several of these points, so
// after each the controller and active flag are checked and rt is fetched again; a change ends the
// step without sampling.
void Animator::StepLayer(int layerIndex, float dt) {
  // Callbacks may swap the controller; `layer` must stay valid until we notice.
  std::shared_ptr<const AnimatorController> keep = controller_;
  const AnimatorControllerLayer& layer = keep->layers[static_cast<std::size_t>(layerIndex)];
  if (layers_[static_cast<std::size_t>(layerIndex)].state < 0) {
    ChangeState(layerIndex, layer.defaultState, 0.0);
    if (controller_ != keep || !isActiveAndEnabled()) return;
  }
  LayerRuntime* rt = &layers_[static_cast<std::size_t>(layerIndex)];
  const AnimatorState* state = &layer.states[static_cast<std::size_t>(rt->state)];
  rt->time += static_cast<double>(dt) * state->speed;
  if (rt->fromState >= 0) {
    const AnimatorState& from = layer.states[static_cast<std::size_t>(rt->fromState)];
    rt->fromTime += static_cast<double>(dt) * from.speed;
    // The fade counts plain dt, not scaled by either state's speed. With a duration of 0.25 and
    // steps of 0.1 it stands at 0.1, then 0.2, and ends on the third step, which may already take
    // a new transition.
    rt->fadeElapsed += dt;
    if (rt->fadeElapsed >= rt->fadeDuration) rt->fromState = -1;
  }

  // With a negative speed time falls below eventsFrom, and no events are sent until it passes that
  // mark again.
  if (state->clip && rt->time > rt->eventsFrom) {
    const double from = rt->eventsFrom;
    // Moved on before sending, so a receiver that changes the state keeps the mark ChangeState
    // sets.
    rt->eventsFrom = rt->time;
    SendEvents(*state->clip, from, rt->time);
    if (controller_ != keep || !isActiveAndEnabled()) return;
    rt = &layers_[static_cast<std::size_t>(layerIndex)];
  }
  {
    const AnimatorStateInfo info = InfoFor(layerIndex);
    Notify(info.name, layerIndex, Callback::Update, info);
    if (controller_ != keep || !isActiveAndEnabled()) return;
    rt = &layers_[static_cast<std::size_t>(layerIndex)];
    state = &layer.states[static_cast<std::size_t>(rt->state)];
  }

  // One transition a frame, none while a cross-fade runs.
  if (rt->fromState < 0) {
    const float length = StateLength(*state);
    const bool loops = state->clip && state->clip->isLooping();
    const double prevN = rt->exitFrom / length;
    const double curN = rt->time / length;
    // Advanced only on frames that test transitions, so an exit time passed during a cross-fade
    // still counts at the first test after it.
    rt->exitFrom = rt->time;
    auto exitReached = [&](const AnimatorStateTransition& t) {
      if (!t.hasExitTime) return true;
      const double e = t.exitTime;
      if (loops && e < 1.0) {
        // Each loop passes the exit time once: is there a k >= 0 with prevN < e + k <= curN?
        const double first = std::max(0.0, std::floor(prevN - e) + 1.0);
        // With e 0.75 and prevN 1.6, first is 1. A curN of 1.8 gives floor(1.05) = 1, so the exit
        // time was passed; 1.7 gives floor(0.95) = 0, not yet.
        return curN - e >= 0.0 && first <= std::floor(curN - e);
      }
      // Unlike the looping case this stays true once reached, so a condition that starts to hold
      // later can still fire the transition.
      return curN >= e;
    };
    // Any-state transitions come before the state's own, and within each list the first match
    // wins, so file order is priority.
    const AnimatorStateTransition* chosen = nullptr;
    for (const auto& t : layer.anyStateTransitions) {
      if (!t.canTransitionToSelf && t.destinationState == rt->state) continue;
      if (exitReached(t) && ConditionsHold(t)) {
        chosen = &t;
        break;
      }
    }
    if (!chosen)
      for (const auto& t : state->transitions)
        if (exitReached(t) && ConditionsHold(t)) {
          chosen = &t;
          break;
        }
    if (chosen) {
      // Only the triggers of the chosen transition are used up. This comes before ChangeState so
      // that a trigger set again by an exit or enter callback survives.
      for (const AnimatorCondition& c : chosen->conditions)
        for (auto& p : parameters_)
          if (p.name == c.parameter && p.type == PT::Trigger) p.boolValue = false;
      // Saved now because ChangeState overwrites both with the destination's values.
      const int fromState = rt->state;
      const double fromTime = rt->time;
      ChangeState(layerIndex, chosen->destinationState, 0.0);
      if (controller_ != keep || !isActiveAndEnabled()) return;
      rt = &layers_[static_cast<std::size_t>(layerIndex)];
      if (chosen->duration > 0.0f) {
        rt->fromState = fromState;
        rt->fromTime = fromTime;
        rt->fadeElapsed = 0.0f;
        rt->fadeDuration = chosen->duration;
      } else {
        rt->fromState = -1;
      }
      // The destination is sampled in this same frame, so the old state must not be used below.
      state = &layer.states[static_cast<std::size_t>(rt->state)];
    }
  }

  // Sample: the current state, blended from the fading one.
  if (!state->clip) return;
  // sampleDepth never exceeds the size, so one new pair is enough. Growing a deque at its end
  // leaves references to the outer pairs valid.
  if (sampleDepth == layerSamples.size()) layerSamples.emplace_back();
  std::array<ClipSample, 2>& samples = layerSamples[sampleDepth];
  ClipSample& pose = samples[0];
  // The pose names the clips' own paths; applying it may run code that changes the controller.
  const std::shared_ptr<const AnimationClip> clip = state->clip;
  // Declared outside the block so the fading clip, too, stays alive until ApplyTo is done.
  std::shared_ptr<const AnimationClip> fading;
  clip->SampleInto(clip->LocalTime(rt->time), pose);
  if (rt->fromState >= 0) {
    const AnimatorState& from = layer.states[static_cast<std::size_t>(rt->fromState)];
    if (from.clip) {
      fading = from.clip;
      ClipSample& old = samples[1];
      from.clip->SampleInto(from.clip->LocalTime(rt->fromTime), old);
      ClipSample::BlendInto(old, pose, rt->fadeElapsed / rt->fadeDuration);
    }
  }
  ++sampleDepth;
  // A destructor lowers the depth even when ApplyTo throws; otherwise later steps would keep using
  // deeper pairs.
  struct Leave {
    ~Leave() { --sampleDepth; }
  } leave;
  pose.ApplyTo(gameObject());
}

}  // namespace engine
