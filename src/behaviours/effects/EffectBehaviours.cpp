// The effect, sound and trail behaviours.
#include "src/behaviours/effects/EffectBehaviours.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/foundation/Mathb.h"
#include "src/level/Entity.h"
#include "src/level/Level.h"
#include "src/level/LevelEntity.h"
#include "src/presentation/AudioDefData.h"
#include "src/presentation/IDisplayFactory.h"
#include "src/presentation/Line.h"
#include "src/presentation/Sound.h"

namespace Quorbit {

namespace {
constexpr float EFFECT_SECONDS = 1.0f;
constexpr float RAD_TO_DEG = 57.29578f;
constexpr float PARENT_ROTATION_TURN = 90.0f;
}  // namespace

// Defined here and not in the header, so a behaviour in another source file with a model of its
// own could not link against it. The model is read unchecked: callers test it first.
template <class M>
engine::Vector2 EffectBehaviour<M>::EffectPosition() const {
  return model->ejectPoint.empty() ? entity->Position() : entity->GetEjectPoint(model->ejectPoint);
}

template <class M>
void EffectBehaviour<M>::ShowEffect(engine::Vector2 position, float rotation) const {
  // With no factory nothing is drawn, but the callers still advance their timers and flags, so
  // their state does not depend on whether there is a display.
  IDisplayFactory* factory = level->DisplayFactory();
  if (factory == nullptr) return;
  factory->CreateEffect(model->effectPrefab, position, factory->GetLayerDepth(DisplayLayer::Back), rotation,
                        EFFECT_SECONDS, false);
}

template <class M>
void SoundBehaviour<M>::PlaySound() const {
  // The model is tested here, so the three sound behaviours can call this without a check of their
  // own.
  if (model == nullptr) return;
  Sound::PlayFromAudioDef(model->audioDefData.get(), engine::Vector3::zero());
}

void PlayEffectOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly) return;
  // Stored even while an effect is pending, and the running delay is not restarted: with a delay
  // of 0.5, hits at 0 and 0.3 seconds give one effect at about 0.5, on the second target.
  hitEntity = target;
  // Without a delay the effect plays inside the hit itself and leaves the pending flag and timer
  // alone.
  if (model->delay <= 0.0f) {
    CreateEffect();
  } else {
    hit = true;
  }
}

void PlayEffectOnHit::Process(float deltaTime) {
  if (model == nullptr || !hit) return;
  currentDelay += deltaTime;
  if (currentDelay < model->delay) return;
  CreateEffect();
  hit = false;
  // Counted afresh for the next hit, so every delayed effect waits its full delay.
  currentDelay = 0.0f;
}

void PlayEffectOnHit::CreateEffect() {
  if (model == nullptr) return;
  // A hit without a target falls back to the projectile's own position, as useEntityPosition does.
  const engine::Vector2 position =
      !model->useEntityPosition && hitEntity != nullptr ? hitEntity->Position() : EffectPosition();
  const float rotation =
      model->useParentRotation ? Mathb::Vector2ToDegrees(entity->Velocity()) + PARENT_ROTATION_TURN : 0.0f;
  ShowEffect(position, rotation);
}

// Only marks the effect as due. Process shows it, so even with a delay of zero it appears at the
// first Process call, where the projectile is by then.
void PlayEffectOnSpawn::Fire(engine::Vector2, engine::Vector2, LevelEntity*) { spawned = true; }

void PlayEffectOnSpawn::Process(float deltaTime) {
  if (model == nullptr || !spawned) return;
  currentDelay += deltaTime;
  if (currentDelay < model->delay) return;
  ShowEffect(EffectPosition(), 0.0f);
  spawned = false;
}

void PlayEffectOnExpire::Deleted() {
  if (model != nullptr) ShowEffect(EffectPosition(), 0.0f);
}

void PlayEffectAfterSeconds::Init(Level* owner, Entity* projectile, const IBehaviourModel* record) {
  // The base must run first, because it sets the model that the interval is read from.
  EffectBehaviour::Init(owner, projectile, record);
  if (model != nullptr) interval = model->spawnInterval;
}

void PlayEffectAfterSeconds::Process(float deltaTime) {
  if (model == nullptr) return;
  // Without repeat, currentDelay stays above the delay once the effect has been shown, so this
  // test doubles as the "already played" mark.
  if (currentDelay > model->delay && !model->repeat) return;
  if (!ready) {
    currentDuration += deltaTime;
    if (currentDuration > interval) {
      ready = true;
      // The surplus is carried over, here and for the delay below, so steps that overshoot do not
      // stretch the cycle. With an interval of 1, a delay of 0.5 and steps of 0.25, effects come
      // at steps 8, 14 and 20: 1.5 seconds apart.
      if (model->repeat) currentDuration -= interval;
    }
    return;
  }
  currentDelay += deltaTime;
  if (!(currentDelay > model->delay)) return;
  if (model->repeat) {
    ready = false;
    currentDelay -= model->delay;
  }
  ShowEffect(EffectPosition(), 0.0f);
}

void PlaySoundOnHit::OnHitEntity(LevelEntity*, bool movementOnly) {
  if (!movementOnly) PlaySound();
}

void PlaySoundOnSpawn::Fire(engine::Vector2, engine::Vector2, LevelEntity*) { PlaySound(); }

void PlaySoundOnExpire::Expire() { PlaySound(); }

void LineTrail::Init(Level* owner, Entity* projectile, const IBehaviourModel* record) {
  EffectBehaviour::Init(owner, projectile, record);
  // Cleared before the early return, so a trail without a model or factory has no line and Process
  // and Expire do nothing.
  line = nullptr;
  IDisplayFactory* factory = level != nullptr ? level->DisplayFactory() : nullptr;
  if (model == nullptr || factory == nullptr) return;
  line = factory->GetNewLine(LINE_SECONDS, model->trailPrefab);
  // Hidden until the projectile has made its first sub-step.
  if (Line* l = line.Get()) {
    if (engine::GameObject* object = l->gameObject()) object->SetActive(false);
  }
}

// Must run before the first Process, which measures the line from this point.
void LineTrail::Fire(engine::Vector2, engine::Vector2, LevelEntity*) { startPosition = entity->Position(); }

void LineTrail::Process(float) {
  Line* l = line.Get();
  // A line is obtained only when model and level are both set, so past this check they are used
  // without further tests.
  if (l == nullptr) return;
  if (!l->IsActive()) l->Enable();
  l->KeepAlive();
  const engine::Vector2 d = entity->Position() - startPosition;
  // Placing the line at the midpoint and scaling x by the distance spans both ends, given a
  // template one unit long, centred and lying along x. From (0, 0) to (6, 8) it sits at (3, 4), 10
  // long, turned about 53 degrees.
  const engine::Vector2 mid = startPosition + d / 2.0f;
  IDisplayFactory* factory = level->DisplayFactory();
  const float depth = factory != nullptr ? factory->GetLayerDepth(model->lineDisplayLayer) : 0.0f;
  engine::Transform* t = l->transform();
  t->SetLocalScale(engine::Vector3(d.magnitude(), 1.0f, 1.0f));
  t->SetLocalPosition(engine::Vector3(mid.x, mid.y, depth));
  t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, engine::Mathf::Atan2(d.y, d.x) * RAD_TO_DEG));
}

void LineTrail::Expire() {
  if (Line* l = line.Get()) l->Disable();
  // With the reference dropped, a later Process returns early and no longer moves or re-enables
  // the released line.
  line = nullptr;
}

}  // namespace Quorbit
