/*
 * Flies two powerups above the board and fires their projectiles. The bird starts its view loading
 * in Init, takes its point in Activate, and then Process moves it through three phases: waiting,
 * flying with shots, and an outro that ends in Expire. Its motion lives in plain fields that
 * UpdateDisplay copies to the view, so flight and shots go on whether or not the view has arrived.
 * The ace keeps no view: it fires one projectile in Activate and a second from Process once its
 * delay has run out.
 */
#include "src/behaviours/powerups/FlyerPowerUps.h"

#include <limits>

#include "engine/math/Quaternion.h"
#include "src/behaviours/damage/DamageBehaviours.h"
#include "src/behaviours/spawning/SpawningBehaviours.h"
#include "src/foundation/Mathb.h"
#include "src/level/Level.h"
#include "src/level/Pomble.h"
#include "src/level/PombleProperties.h"

namespace Quorbit {

// ---- PhoenixDisplay ----

void PhoenixDisplay::Init(Entity* entity) {
  SetParent(entity);
  SetRoot(entity != nullptr && entity->Root() != nullptr ? entity->Root() : entity);
  SetActive(true);
}

// ---- Phoenix ----

void Phoenix::Init(PowerUpHandler* owner, std::int32_t runningIndex) {
  handler = owner;
  index = runningIndex;
  bird = std::make_shared<PhoenixDisplay>();
  bird->Init(GetLevel().rootEntity.get());
  handler->KeepEntity(bird);
  // UpdateDisplay adds 20 degrees back, so the view starts unrotated while the orbit starts at
  // -20.
  rotation = -20.0f;
  LoadView().Forget();
}

engine::Task<> Phoenix::LoadView() {
  IDisplayFactory* factory = GetLevel().DisplayFactory();
  if (factory == nullptr) co_return;
  // The weak token is taken before the await because the powerup may be destroyed during it. It
  // must be tested before expired_, which is itself a member and can only be read while the object
  // lives.
  const std::weak_ptr<char> alive = alive_;
  auto load = factory->LoadPrefabAsync("PhoenixPrefab");  // named first: see Task.h
  const ObjectTemplate view = co_await load;
  // Gone with its handler, or already flown off: no view for a bird that is not there.
  if (alive.expired() || expired_) co_return;
  bird->display = factory->CreatePowerup(view);
}

void Phoenix::Activate(engine::Vector2 position) {
  expiring = false;
  startingPosition = currentPosition = position;
  // A full timer makes the first flying step fire at once instead of after one interval.
  startingShotTimer = shotTimer;
  currentExpireTime = expireTime;
  if (introEffect) PowerUpSupport::ShowEffect(GetLevel(), introEffect, position, 0.5f);
}

void Phoenix::Process(float deltaTime) {
  // The step that uses up the delay does not fly; flight starts on the next one, so the delay
  // takes nothing from duration.
  if (initialDelay > 0.0f) {
    initialDelay -= deltaTime;
  } else if (expiring) {
    currentExpireTime -= deltaTime;
    if (currentExpireTime < 0.0f) Expire();
  } else {
    Fly(deltaTime);
  }
}

void Phoenix::Fly(float deltaTime) {
  // The radius grows with intro and stays at flyDistance once intro reaches 1. With introSpeed 1
  // and flyDistance 300, the bird is 150 out after half a second.
  if (intro < 1.0f) intro = std::min(intro + introSpeed * deltaTime, 1.0f);
  rotation += rotationSpeed * deltaTime;
  currentPosition = startingPosition + Mathb::DegreeToVector2(rotation, intro * flyDistance);
  startingShotTimer += deltaTime;
  // At most one shot leaves per step, and the time left over is carried to the next. The interval
  // is spent even when FireFrom finds no target.
  if (shotTimer <= startingShotTimer) {
    startingShotTimer -= shotTimer;
    FireFrom(currentPosition + Mathb::DegreeToVector2(rotation + 110.0f, 200.0f));
  }
  duration -= deltaTime;
  if (duration <= 0.0f) {
    expiring = true;
    if (bird->display) bird->display->SetTrigger("ExitTrigger");
    if (outroEffect) PowerUpSupport::ShowEffect(GetLevel(), outroEffect, currentPosition, 0.5f);
  }
}

void Phoenix::FireFrom(engine::Vector2 start) {
  Pomble* target = nullptr;
  float best = std::numeric_limits<float>::max();
  for (Pomble* p : PowerUpSupport::GridPombles(GetLevel())) {
    if (PombleProperties::IsImmuneTo(p->GetPombleType(), DamageType::MAGIC)) continue;
    const float d = (p->Position() - start).magnitude();
    // The strict comparison keeps the earlier pomble in grid order when two are equally near.
    if (d < best) {
      best = d;
      target = p;
    }
  }
  if (target == nullptr) return;
  const engine::Vector2 direction = target->Position() - start;
  Projectile* shot = PowerUpSupport::Make(GetLevel(), projectileLoadout, start, bird.get());
  if (shot == nullptr) return;
  PowerUpSupport::NameModels<DamagePombleOnHitModel>(*shot, projectileLoadout.get(),
                                                     PowerUpSupport::Name("Phoenix_Powerup_Contact_", index));
  shot->Fire(direction, start, nullptr);
}

void Phoenix::UpdateDisplay() {
  if (!bird || !bird->display) return;
  bird->display->SetPosition(currentPosition);
  bird->display->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, rotation + 20.0f));
}

void Phoenix::Expire() {
  // Set before the view is dropped, so a load that finishes later does not create a new one. The
  // handler is told last, after this class has finished with its own members.
  expired_ = true;
  if (bird && bird->display) {
    bird->display->Destroy();
    bird->display.reset();
  }
  PowerUpBase::Expire();
}

// ---- VirezeAce ----

void VirezeAce::Activate(engine::Vector2 position) {
  startingPosition = position;
  FirePass(0);
}

void VirezeAce::Process(float deltaTime) {
  // The delay is tested before it is reduced, so a delay of 0 fires the second pass on the first
  // step.
  if (delay <= 0.0f) {
    FirePass(1);
    Expire();
  }
  delay -= deltaTime;
}

void VirezeAce::FirePass(std::int32_t pass) {
  // Even passes run across and odd ones down. Activated at (100, -50), pass 0 goes from (-900,
  // -50) to (900, -50) and pass 1 from (100, 1100) to (100, -1100).
  const bool vertical = pass % 2 == 1;
  const engine::Vector2 start = vertical ? engine::Vector2(startingPosition.x, 1100.0f)
                                         : engine::Vector2(-900.0f, startingPosition.y);
  const engine::Vector2 end = vertical ? engine::Vector2(startingPosition.x, -1100.0f)
                                       : engine::Vector2(900.0f, startingPosition.y);
  Projectile* p = PowerUpSupport::Make(GetLevel(), projectileLoadout, start, nullptr, pass);
  if (p == nullptr) return;
  // Named after the pass, not the running index: both passes of every ace share their names.
  PowerUpSupport::NameNestedModels<SpawnProjectileAfterSecondsModel, DamageAoeOnExpireModel>(
      *p, projectileLoadout.get(), PowerUpSupport::Name("VirezeAce_Powerup_AOE_", pass));
  p->Fire((end - start).normalized(), end, nullptr);
}

}  // namespace Quorbit
