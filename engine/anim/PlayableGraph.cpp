/*
 * Plays clips on objects without a state machine. The graph hands each playable a time step, zero
 * while stopped or paused; the playable scales it by its speed, samples the clip and then sends
 * the events between eventsFrom_ and the new time. That mark lets a zero step sample again without
 * repeating events.
 */
#include "engine/anim/PlayableGraph.h"

#include <cmath>
#include <limits>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Behaviour.h"

namespace engine {

AnimationClipPlayable::AnimationClipPlayable(std::shared_ptr<const AnimationClip> clip, GameObject* target)
    : clip_(std::move(clip)), target_(target) {}

void AnimationClipPlayable::SetTime(double time) {
  time_ = std::isfinite(time) ? time : 0.0;
  eventsFrom_ = std::nextafter(time_, -std::numeric_limits<double>::infinity());
}

bool AnimationClipPlayable::IsDone() const { return clip_ && !clip_->isLooping() && time_ >= clip_->length(); }

void AnimationClipPlayable::Evaluate(double deltaTime) {
  GameObject* go = target_.Get();
  if (!clip_ || !go) return;
  time_ += deltaTime * speed_;
  clip_->SampleAnimation(go, time_);
  if (!(time_ > eventsFrom_)) return;
  const auto events = clip_->EventsBetween(eventsFrom_, time_);
  // Moved before sending, so a receiver that calls SetTime keeps the mark it sets.
  eventsFrom_ = time_;
  for (const AnimationEvent* e : events) {
    // A receiver may destroy the target, so the weak reference is tested before each event.
    if (!target_) return;
    for (Component* c : target_->GetAllComponents()) {
      auto* receiver = dynamic_cast<AnimationEventReceiver*>(c);
      if (!receiver) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
      receiver->OnAnimationEvent(*e);
    }
  }
}

AnimationClipPlayable& PlayableGraph::AddClipPlayable(std::shared_ptr<const AnimationClip> clip, GameObject* target) {
  playables_.push_back(std::make_unique<AnimationClipPlayable>(std::move(clip), target));
  return *playables_.back();
}

void PlayableGraph::Evaluate(float deltaTime) {
  // A negative, infinite or NaN step counts as zero: clips are still sampled but do not move.
  const double dt = playing_ && std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime : 0.0;
  // By index: an event receiver may add playables.
  for (std::size_t i = 0; i < playables_.size(); ++i) {
    AnimationClipPlayable& p = *playables_[i];
    p.Evaluate(p.isPaused() ? 0.0 : dt);
  }
}

void PlayableGraph::Destroy() {
  playables_.clear();
  playing_ = false;
}

}  // namespace engine
