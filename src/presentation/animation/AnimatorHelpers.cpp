/*
 * Holds the helpers that drive animators and react to them. AnimatorWrapper sets parameters by
 * name through cached hashes, AnimationEventHandler turns named clip events into effects, object
 * switches and sounds, and RandomStateBehaviour picks a weighted state on entry.
 * PlayableAnimatorSimple plays one clip through a graph of its own, built by Init and advanced
 * from Update. RotationAccelerateTrigger speeds a CustomRotationAnimator up and down again after
 * an interaction.
 */
#include "src/presentation/animation/AnimatorHelpers.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonAssets.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "src/foundation/DebugLog.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/GameObjectExtensions.h"
#include "src/foundation/WeightedChanceExecutor.h"
#include "src/presentation/AudioDefData.h"
#include "src/presentation/Sound.h"
#include "src/presentation/animation/AnimationFields.h"
#include "src/presentation/animation/CustomAnimators.h"
#include "src/presentation/display/EffectHandler.h"

namespace Quorbit {

// --- AnimatorWrapper ---

AnimatorWrapper::AnimatorWrapper(engine::Animator* a) {
  // An animator without a controller is not kept, which turns the setters of this wrapper into
  // no-ops.
  if (a && a->runtimeAnimatorController()) animator = a;
}

// An inactive animator is not an error: the call fails without setting isInitialised, so a later
// call tries again. An active one without parameters does count as initialised and leaves
// parameterHashes empty, and GetHash then refuses any name.
bool AnimatorWrapper::LazyInit() {
  if (isInitialised) return true;
  if (!animator || !animator->isActiveAndEnabled()) return false;
  const auto& params = animator->parameters();
  if (!params.empty()) {
    parameterHashes.emplace();
    for (const auto& p : params) parameterHashes->emplace(p.name, engine::Animator::StringToHash(p.name));
  }
  isInitialised = true;
  return true;
}

bool AnimatorWrapper::GetHash(const std::string& paramName, int& paramHash) {
  paramHash = 0;
  if (!LazyInit() || !parameterHashes) return false;
  auto it = parameterHashes->find(paramName);
  if (it == parameterHashes->end()) return false;
  paramHash = it->second;
  return true;
}

void AnimatorWrapper::SetBool(const std::string& paramName, bool value) {
  int h = 0;
  // The animator is tested again because LazyInit returns early once initialised and does not
  // notice that the animator has gone since.
  if (GetHash(paramName, h) && animator) animator->SetBool(h, value);
}
void AnimatorWrapper::SetFloat(const std::string& paramName, float value) {
  int h = 0;
  if (GetHash(paramName, h) && animator) animator->SetFloat(h, value);
}
void AnimatorWrapper::SetTrigger(const std::string& paramName) {
  int h = 0;
  if (GetHash(paramName, h) && animator) animator->SetTrigger(h);
}

// --- AnimationEventHandler ---

AnimationEventHandler::AnimationEventHandler() {
  // The strings are the function names written in the clips' events, so they must stay as they are
  // even where the handler is named differently.
  RegisterAnimationEvent("CreateEffect", &AnimationEventHandler::CreateEffect);
  RegisterAnimationEvent("EnableObject", &AnimationEventHandler::OnEnableObject);
  RegisterAnimationEvent("DisableObject", &AnimationEventHandler::OnDisableObject);
  RegisterAnimationEvent("PlaySound", &AnimationEventHandler::OnPlaySound);
}

void AnimationEventHandler::CreateEffect(const engine::AnimationEvent& animEvent) {
  // Anything but an object template at the event's address is no effect.
  const std::shared_ptr<engine::GameObject> source =
      animEvent.objectReferenceParameter.empty() ? nullptr : animEvent.ResolveObject<engine::GameObject>();
  if (!source) return;
  engine::Transform* anchor = nullptr;
  if (!animEvent.stringParameter.empty()) anchor = FindUtil::Child(transform(), animEvent.stringParameter, true);
  // The effect becomes a child of this object even when an anchor is named; the anchor lends just
  // its position and rotation. If no child has that name, the effect sits at this object with
  // identity rotation.
  engine::GameObject* object = engine::Instantiate(source.get(), transform());
  if (object == nullptr) return;
  Effect* effect = GameObjectExtensions::GetComponentOrAdd<Effect>(object);
  engine::Transform* at = anchor != nullptr ? anchor : transform();
  object->transform()->SetPosition(at->position());
  object->transform()->SetRotation(anchor != nullptr ? anchor->rotation() : engine::Quaternion::identity());
  // Shown with the template's own duration; no pool advances it, so it stays until its parent goes.
  effect->Init(ObjectTemplate(source.get()), 0.0f);
}

void AnimationEventHandler::EnableObject(const std::string& name) {
  if (engine::Transform* t = FindUtil::Child(transform(), name, true)) t->gameObject()->SetActive(true);
}

void AnimationEventHandler::DisableObject(const std::string& name) {
  if (engine::Transform* t = FindUtil::Child(transform(), name, true)) t->gameObject()->SetActive(false);
}

void AnimationEventHandler::PlaySound(const AudioDefData* audioDefData) {
  if (!audioDefData) return;
  // The definition names the effect only; its own options are not used here.
  Sound::Play(audioDefData->soundId, engine::Vector3{0.0f, 0.0f, 0.0f}, 1.0f, false, 0.0f, -1, 0);
}

void AnimationEventHandler::OnPlaySound(const engine::AnimationEvent& e) {
  if (e.objectReferenceParameter.empty()) return;
  // Resolved through the store when the event fires; anything but a sound definition is ignored.
  const auto json = engine::Assets::TryLoadText(e.objectReferenceParameter);
  if (!json) return;
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so is ignored like a foreign type. is_object has to be tested first, because value throws on
  // anything else.
  const nlohmann::json j = nlohmann::json::parse(*json, nullptr, false);
  if (!j.is_object() || j.value("$type", std::string()) != AudioDefData::TYPE_NAME) return;
  try {
    const AudioDefData def = j.get<AudioDefData>();
    // A local definition is enough here: PlaySound reads the effect id during the call and keeps
    // no pointer.
    PlaySound(&def);
  } catch (const std::exception& ex) {
    DebugLog::LogError(std::string("PlaySound: ") + e.objectReferenceParameter + ": " + ex.what(), this);
  }
}

// --- RandomStateBehaviour ---

void RandomStateBehaviour::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
  std::vector<WeightedChanceParam> choices;
  choices.reserve(probabilities.items.size());
  // The callbacks hold a Ref instead of the raw pointer, so an animator that has gone by the time
  // one runs is skipped.
  engine::Ref<engine::Animator> target(animator);
  for (const WeightedState& item : probabilities.items) {
    const int state = item.state;
    choices.emplace_back(item.weight, [this, target, state] {
      if (target) SelectState(target.Get(), state);
    });
  }
  WeightedChanceExecutor::Execute(choices);
}

void RandomStateBehaviour::SelectState(engine::Animator* animator, int state) const {
  if (!animator) return;
  if (!affectChildren) {
    animator->SetInteger(paramName, state);
    return;
  }
  for (engine::Animator* a : animator->GetComponentsInChildren<engine::Animator>(true)) a->SetInteger(paramName, state);
}

// --- PlayableAnimatorSimple ---

PlayableAnimatorSimple::PlayableAnimatorSimple(const PlayableAnimatorSimple& other)
    : engine::Behaviour(other),
      animationClip(other.animationClip),
      animator(other.animator),
      randomizeSpeed(other.randomizeSpeed),
      randomSpeedRange(other.randomSpeedRange),
      playbackSpeed(other.playbackSpeed),
      randomStartTime(other.randomStartTime),
      resetOnEnable(other.resetOnEnable),
      dontPlayOnInit(other.dontPlayOnInit) {}

PlayableAnimatorSimple::~PlayableAnimatorSimple() { DestroyGraph(); }

void PlayableAnimatorSimple::Start() {
  if (!isInitialized) Init();
}

// Runs once per component. The copy constructor passes on the settings but no graph, so a copy
// builds its own here.
void PlayableAnimatorSimple::Init() {
  if (isInitialized) return;
  // Set before the checks below, so a missing animator or clip is not looked for again.
  isInitialized = true;
  if (!animator) animator = GetComponent<engine::Animator>();
  if (!animator || !animationClip) return;
  // The current culling mode is read as the argument here, so this must stay ahead of the line
  // that changes it.
  StartCoroutine(RestoreCullingMode(animator->cullingMode()));
  animator->SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
  // The controller is not put back later, so an AnimatorWrapper made on this animator afterwards
  // finds none and does nothing.
  animator->SetRuntimeAnimatorController(nullptr);
  playableGraph = std::make_unique<engine::PlayableGraph>(name());
  playableClip = &playableGraph->AddClipPlayable(animationClip, animator->gameObject());
  // A random speed replaces playbackSpeed itself, including a value given to SetPlaybackSpeed
  // before Init.
  if (randomizeSpeed) playbackSpeed = engine::Random::Range(randomSpeedRange.min, randomSpeedRange.max);
  playableClip->SetSpeed(playbackSpeed);
  // Needs playableClip to be set, since SetTime ignores the call without it. A draw of 0.25 on a 2
  // second clip starts at 0.5 seconds.
  if (randomStartTime) SetNormalizedTime(engine::Random::value());
  if (!dontPlayOnInit) playableGraph->Play();
}

engine::Routine PlayableAnimatorSimple::RestoreCullingMode(engine::AnimatorCullingMode saved) {
  for (int i = 0; i < 3; ++i) co_yield engine::WaitForNextFrame{};
  if (animator) animator->SetCullingMode(saved);
}

void PlayableAnimatorSimple::OnEnable() {
  if (resetOnEnable) Reset();
}

// Does nothing until Init has built the graph, so an OnEnable that comes before Start is harmless.
// With dontPlayOnInit the first Reset also starts the graph; later ones just rewind.
void PlayableAnimatorSimple::Reset() {
  if (!playableGraph || !playableClip) return;
  if (dontPlayOnInit && !played) {
    playableGraph->Play();
    played = true;
  }
  SetTime(0.0);
}

void PlayableAnimatorSimple::Update() {
  if (playableGraph && playableGraph->IsPlaying()) playableGraph->Evaluate(engine::Time::deltaTime());
}

void PlayableAnimatorSimple::DestroyGraph() {
  if (!playableGraph) return;
  playableGraph->Destroy();
  playableGraph.reset();
  // playableClip points to a playable owned by the graph, so it must be cleared together with it.
  playableClip = nullptr;
}

void PlayableAnimatorSimple::SetPlaybackSpeed(float speed) {
  playbackSpeed = speed;
  if (playableClip) playableClip->SetSpeed(speed);
}

double PlayableAnimatorSimple::Time() const { return playableClip ? playableClip->GetTime() : 0.0; }

void PlayableAnimatorSimple::SetTime(double t) {
  if (playableClip) playableClip->SetTime(t);
}

// The result is not limited to 1: a time of 3 seconds on a 2 second clip gives 1.5. The length
// test avoids a division by zero.
double PlayableAnimatorSimple::NormalizedTime() const {
  if (!playableClip || !animationClip || animationClip->length() <= 0.0f) return 0.0;
  return Time() / animationClip->length();
}

void PlayableAnimatorSimple::SetNormalizedTime(double t) {
  if (animationClip) SetTime(animationClip->length() * t);
}

void PlayableAnimatorSimple::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  std::string clip;
  if (in.Read("animationClip", clip) && !clip.empty()) {
    try {
      animationClip = engine::AnimationClip::Load(clip);
    } catch (const std::exception& e) {
      in.FailMember("animationClip", std::string("\"") + clip + "\": " + e.what());
    }
  }
  in.ReadComponent("animator", animator);
  in.Read("randomizeSpeed", randomizeSpeed);
  animation_fields::ReadRange(in, "randomSpeedRange", randomSpeedRange);
  in.Read("playbackSpeed", playbackSpeed);
  in.Read("randomStartTime", randomStartTime);
  in.Read("resetOnEnable", resetOnEnable);
  in.Read("dontPlayOnInit", dontPlayOnInit);
}

// --- RotationAccelerateTrigger ---

void RotationAccelerateTrigger::Start() {
  rotator = GetComponent<CustomRotationAnimator>();
  if (rotator) baseSpeed = rotator->speedMultiplier;
  // The file gives both rates as for clockwise motion. Flipping them here lets Update use the same
  // additions and comparisons for either direction.
  if (anticlockwise) {
    acceleration = -acceleration;
    deceleration = -deceleration;
  }
}

void RotationAccelerateTrigger::OnInteract() {
  if (!rotator) return;
  const float now = engine::Time::time();
  // triggerTime - triggerOffset is the moment of the last accepted interaction. Accepted at 10
  // with offset 0.5 and timeToWait 3, the spin starts at 10.5 and the next interaction counts from
  // 13.
  if (now < triggerTime - triggerOffset + timeToWait) return;
  activate = true;
  trigger = true;
  triggerTime = now + triggerOffset;
}

// Waits for triggerTime, accelerates to maxSpeed, slows to minSpeed and then goes idle. An
// interaction accepted in the middle of a spin holds the speed until the new triggerTime, then
// accelerates again from there.
void RotationAccelerateTrigger::Update() {
  if (!activate || !rotator || engine::Time::time() < triggerTime) return;
  if (trigger) {
    trigger = false;
    decelerate = false;
  }
  // Turned positive for anticlockwise, so a multiplier of -4 compares with maxSpeed and minSpeed
  // as 4.
  currentSpeed = anticlockwise ? -rotator->speedMultiplier : rotator->speedMultiplier;
  const float dt = engine::Time::deltaTime();
  if (!decelerate) {
    // The limit is tested before the step, so the speed can pass maxSpeed by up to one frame's
    // step; the frame that notices it changes no speed.
    if (currentSpeed >= maxSpeed) decelerate = true;
    else rotator->speedMultiplier += acceleration * dt;
    return;
  }
  if (currentSpeed <= minSpeed) {
    // Puts back the exact multiplier saved in Start, so frame-time rounding does not build up over
    // repeated spins.
    rotator->speedMultiplier = baseSpeed;
    decelerate = false;
    activate = false;
  } else {
    rotator->speedMultiplier -= deceleration * dt;
  }
}

void RotationAccelerateTrigger::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.Read("timeToWait", timeToWait);
  in.Read("anticlockwise", anticlockwise);
  in.Read("maxSpeed", maxSpeed);
  in.Read("acceleration", acceleration);
  in.Read("deceleration", deceleration);
  in.Read("minSpeed", minSpeed);
  in.Read("triggerOffset", triggerOffset);
}

}  // namespace Quorbit
