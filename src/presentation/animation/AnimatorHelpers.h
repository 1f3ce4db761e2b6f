#pragma once
// Helpers around the engine's animators.
//
// AnimatorWrapper: sets parameters by name, only those the controller has; the names become
//   hashes once, on the first use while the animator is active and enabled (until then writes
//   are ignored and the next use tries again).
// AnimationEventHandler: targets of clip events: CreateEffect (the event's object is an effect
//   template, shown under this object at the anchor child its string names, or at this object; not
//   pooled and never expiring by itself), EnableObject / DisableObject (a descendant by
//   name, with the name in the event's string) and PlaySound (the event's object: a sound
//   definition data asset, played at the origin with volume 1, not looping, no delay, a random
//   track and no limiter).
// RandomStateBehaviour: on entering its state writes one of the weighted values to an integer
//   parameter (of the animator, or of every animator below it with affectChildren).
// PlayableAnimatorSimple: plays one clip on an animator without a controller through its own
//   graph, evaluated every frame on scaled time.
// RotationAccelerateTrigger: a tap spins the object's rotation tween up to maxSpeed, then down to
//   minSpeed, then back to its base speed; taps closer than timeToWait count once.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableGraph.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Behaviour.h"
#include "src/foundation/RangeValue.h"
#include "src/presentation/InteractionAnimator.h"

namespace Quorbit {

struct AudioDefData;
class CustomRotationAnimator;

class AnimatorWrapper {
 public:
  explicit AnimatorWrapper(engine::Animator* animator);

  engine::GameObject* gameObject() const { return animator ? animator->gameObject() : nullptr; }
  void SetBool(const std::string& paramName, bool value);
  void SetFloat(const std::string& paramName, float value);
  void SetTrigger(const std::string& paramName);
  bool GetHash(const std::string& paramName, int& paramHash);
  bool LazyInit();

  engine::Ref<engine::Animator> animator;
  bool isInitialised = false;
  std::optional<std::unordered_map<std::string, int>> parameterHashes;
};

class AnimationEventHandler : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  AnimationEventHandler();
  // Nothing for an event without a template.
  void CreateEffect(const engine::AnimationEvent& animEvent);
  void EnableObject(const std::string& name);
  void DisableObject(const std::string& name);
  // Plays a sound definition; nothing for none.
  void PlaySound(const AudioDefData* audioDefData);

 private:
  void OnEnableObject(const engine::AnimationEvent& e) { EnableObject(e.stringParameter); }
  void OnDisableObject(const engine::AnimationEvent& e) { DisableObject(e.stringParameter); }
  void OnPlaySound(const engine::AnimationEvent& e);
};

class RandomStateBehaviour : public engine::StateMachineBehaviour {
 public:
  struct WeightedState {
    int state = 0;
    double weight = 0.0;
  };
  struct WeightsContainer {
    std::vector<WeightedState> items;
  };

  void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
  void SelectState(engine::Animator* animator, int state) const;

  std::string paramName = "Idle";
  bool affectChildren = false;
  WeightsContainer probabilities;
};

class PlayableAnimatorSimple : public engine::Behaviour {
 public:
  PlayableAnimatorSimple() = default;
  PlayableAnimatorSimple(const PlayableAnimatorSimple& other);
  ~PlayableAnimatorSimple() override;

  void Init();
  void Reset();
  void DestroyGraph();
  float PlaybackSpeed() const { return playbackSpeed; }
  void SetPlaybackSpeed(float speed);
  double Time() const;
  void SetTime(double t);
  double NormalizedTime() const;
  void SetNormalizedTime(double t);
  bool IsPlaying() const { return playableGraph && playableGraph->IsPlaying(); }

  std::shared_ptr<const engine::AnimationClip> animationClip;
  engine::Ref<engine::Animator> animator;
  std::unique_ptr<engine::PlayableGraph> playableGraph;
  engine::AnimationClipPlayable* playableClip = nullptr;
  bool randomizeSpeed = false;
  RangeValue randomSpeedRange{0.8f, 1.2f};
  float playbackSpeed = 1.0f;
  bool randomStartTime = false;
  bool isInitialized = false;
  bool resetOnEnable = false;
  bool dontPlayOnInit = false;
  bool played = false;

  void ReadFields(engine::FieldReader& in) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override { DestroyGraph(); }
  void OnApplicationQuit() override { DestroyGraph(); }

 private:
  engine::Routine RestoreCullingMode(engine::AnimatorCullingMode saved);
};

class RotationAccelerateTrigger : public InteractionAnimator {
 public:
  void OnInteract() override;

  float triggerTime = 0.0f;
  float timeToWait = 0.0f;
  float baseSpeed = 0.0f;
  float currentSpeed = 0.0f;
  engine::Ref<CustomRotationAnimator> rotator;
  bool decelerate = false;
  bool activate = false;
  bool trigger = false;
  bool anticlockwise = false;
  float maxSpeed = 0.0f;
  float acceleration = 0.0f;
  float deceleration = 0.0f;
  float minSpeed = 0.0f;
  float triggerOffset = 0.0f;

  void ReadFields(engine::FieldReader& in) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Quorbit
