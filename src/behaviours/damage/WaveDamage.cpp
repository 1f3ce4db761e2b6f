// Lightning chains that leap from the struck target, and the shockwave ring with its damage ramp.
#include <algorithm>
#include <exception>

#include "engine/async/Task.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/behaviours/TargetRules.h"
#include "src/behaviours/damage/DamageBehaviours.h"
#include "src/foundation/Mathb.h"
#include "src/foundation/SimpleCollisions.h"
#include "src/level/Entity.h"
#include "src/level/Level.h"
#include "src/level/LevelEntity.h"
#include "src/presentation/Line.h"

namespace Quorbit {

namespace {
constexpr float LIGHTNING_LINE_SECONDS = 0.2f;
constexpr float RAD_TO_DEG = 57.29578f;
constexpr float SHOCKWAVE_REACH = 1.1f;

// Runs on after the behaviour may be gone, so it takes only values, the factory and the level's
// lifetime token: a scene load can finish after the level (and the factory it borrowed) is gone.
engine::Task<> DrawLightning(IDisplayFactory* factory, std::weak_ptr<const void> levelAlive,
                             engine::Vector2 targetPosition, engine::Vector2 prevPosition) {
  try {
    auto load = factory->LoadPrefabAsync("PowerUpLightning");  // named first: see Task.h
    const ObjectTemplate asset = co_await load;
    if (levelAlive.expired()) co_return;
    engine::Ref<Line> line = factory->GetNewLine(LIGHTNING_LINE_SECONDS, asset);
    if (!line) co_return;
    line->Enable();
    const engine::Vector2 d = targetPosition - prevPosition;
    engine::Transform* t = line->transform();
    t->SetLocalScale(engine::Vector3(d.magnitude(), 1.0f, 1.0f));
    const engine::Vector2 mid = prevPosition + d / 2.0f;
    t->SetPosition(engine::Vector3(mid.x, mid.y, t->position().z));
    t->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, engine::Mathf::Atan2(d.y, d.x) * RAD_TO_DEG));
  } catch (const std::exception&) {
    // The damage has been dealt already; only the drawing is lost.
  }
}
}  // namespace

void LightningOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly || target == nullptr) return;
  ++currentHitCount;
  for (std::int32_t chain = 0; chain < model->lightningCount; ++chain) {
    // Chains are independent: each starts again from the struck entity, which takes no lightning.
    chain_.assign(1, target);
    for (std::int32_t leap = 0; leap < currentHitCount; ++leap) {
      LevelEntity* origin = chain_.back();
      LevelEntity* next = GetNextTarget(origin->Position(), chain_);
      if (next == nullptr) break;
      DrawLine(next->Position(), origin->Position());
      chain_.push_back(next);
      // An immune link takes nothing but passes the chain on.
      if (!TargetRules::NotImmune(*next, model->damageType)) continue;
      TargetRules::DealDamage(*entity, *next, model->damage, false, false, model->from);
    }
  }
}

LevelEntity* LightningOnHit::GetNextTarget(engine::Vector2 point, const std::vector<LevelEntity*>& ignoreList) {
  if (model == nullptr) return nullptr;
  TargetRules::QueryArea(*level, point, model->maxRadius, candidates_);
  LevelEntity* best = nullptr;
  double bestKey = 0.0;
  for (LevelEntity* e : candidates_) {
    if (!TargetRules::Targetable(*e)) continue;
    if (std::find(ignoreList.begin(), ignoreList.end(), e) != ignoreList.end()) continue;
    if (!TargetRules::Visible(*entity, *e, *level)) continue;
    // One key per selected entity, in query order; the earlier wins a tie.
    const double key = level->RNG().NextDouble();
    if (best == nullptr || key < bestKey) {
      best = e;
      bestKey = key;
    }
  }
  return best;
}

void LightningOnHit::DrawLine(engine::Vector2 targetPosition, engine::Vector2 prevPosition) {
  IDisplayFactory* factory = level != nullptr ? level->DisplayFactory() : nullptr;
  if (factory == nullptr) return;
  DrawLightning(factory, level->LifetimeToken(), targetPosition, prevPosition).Forget();
}

void Shockwave::Fire(engine::Vector2, engine::Vector2, LevelEntity*) {
  if (model == nullptr) return;
  currentDuration = 0.0f;
  TargetRules::QueryAreaOrdered(*level, entity->Position(), model->endingRadius * SHOCKWAVE_REACH, affectedEntities);
  searchIndex = 0;
}

void Shockwave::Process(float deltaTime) {
  if (model == nullptr) return;
  if (model->duration < currentDuration - model->startingDelay) {
    entity->Expire();
    return;
  }
  const float t = currentDuration < model->startingDelay
                      ? 0.0f
                      : engine::Mathf::Clamp01((currentDuration - model->startingDelay) / model->duration);
  const float r = model->startingRadius + (model->endingRadius - model->startingRadius) * t;
  const auto count = static_cast<std::int32_t>(affectedEntities.size());
  while (searchIndex < count) {
    LevelEntity* e = affectedEntities[static_cast<std::size_t>(searchIndex)];
    if (!SimpleCollisions::CircleCircle(e->Position(), e->Radius(), entity->Position(), r)) break;
    if (e->active) entity->HitEntity(e);
    ++searchIndex;
    // A hit that used up the last pierce ends the wave with its projectile.
    if (!entity->Active()) return;
    if (searchIndex >= count) {
      entity->Expire();
      return;
    }
  }
  currentDuration += deltaTime;
}

void ShockwaveDamage::Fire(engine::Vector2, engine::Vector2, LevelEntity*) {
  if (model == nullptr) return;
  currentDuration = 0.0f;
  currentDamage = model->startingDamage;
}

void ShockwaveDamage::Process(float deltaTime) {
  if (model == nullptr) return;
  currentDuration += deltaTime;
  const float t = engine::Mathf::Clamp01((currentDuration - model->startingDelay) / model->duration);
  currentDamage = Mathb::LerpInt(model->startingDamage, model->endingDamage, t);
}

void ShockwaveDamage::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly || target == nullptr) return;
  if (!TargetRules::Active(*target) || !TargetRules::Targetable(*target) ||
      !TargetRules::Visible(*entity, *target, *level)) {
    return;
  }
  if (!TargetRules::NotImmune(*target, model->damageType)) return;
  TargetRules::DealDamage(*entity, *target, currentDamage, false, model->stopRegrow, model->from);
}

}  // namespace Quorbit
