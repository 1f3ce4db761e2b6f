#pragma once
// A minimal playable graph: clip playables, each driving one object without an Animator.
//
//   PlayableGraph graph("Intro");
//   auto& clip = graph.AddClipPlayable(AnimationClip::Load("Animations/Intro.anim.json"), logo);
//   graph.Play();
//   graph.Evaluate(Time::deltaTime());   // moves playing clips on and samples them
//
// Evaluate(dt) advances each unpaused clip playable by dt times its speed while the graph
// plays, then samples every clip at its time onto its target and sends the events passed to
// the target's AnimationEventReceivers. Evaluate() (dt 0) samples where the clips are.
// Targets are weak: a destroyed target is skipped. Main thread only.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace engine {

class AnimationClipPlayable {
 public:
  AnimationClipPlayable(std::shared_ptr<const AnimationClip> clip, GameObject* target);

  const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
  GameObject* target() const { return target_.Get(); }
  double GetTime() const { return time_; }
  // Jumps without sending the events in between.
  void SetTime(double time);
  double GetSpeed() const { return speed_; }
  void SetSpeed(double speed) { speed_ = std::isfinite(speed) ? speed : 0.0; }
  void Play() { paused_ = false; }
  void Pause() { paused_ = true; }
  bool isPaused() const { return paused_; }
  // A once clip past its end.
  bool IsDone() const;

 private:
  friend class PlayableGraph;
  void Evaluate(double deltaTime);

  std::shared_ptr<const AnimationClip> clip_;
  Ref<GameObject> target_;
  double time_ = 0.0;
  double eventsFrom_ = -1e-9;
  double speed_ = 1.0;
  bool paused_ = false;
};

class PlayableGraph {
 public:
  explicit PlayableGraph(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // The reference stays valid until Destroy (playables are boxed).
  AnimationClipPlayable& AddClipPlayable(std::shared_ptr<const AnimationClip> clip, GameObject* target);
  int playableCount() const { return static_cast<int>(playables_.size()); }
  AnimationClipPlayable& GetPlayable(int index) { return *playables_.at(static_cast<std::size_t>(index)); }

  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  void Evaluate(float deltaTime = 0.0f);
  // Drops every playable.
  void Destroy();

 private:
  std::string name_;
  std::vector<std::unique_ptr<AnimationClipPlayable>> playables_;
  bool playing_ = false;
};

}  // namespace engine
