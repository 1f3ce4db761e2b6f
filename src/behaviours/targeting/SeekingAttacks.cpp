// The attacks that keep looking for pombles during flight: the homing blast, the beams and the
// jumping attack.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/behaviours/TargetRules.h"
#include "src/behaviours/targeting/TargetingBehaviours.h"
#include "src/foundation/RandomExtensions.h"
#include "src/foundation/VectorExtensions.h"
#include "src/level/Entity.h"
#include "src/level/Level.h"
#include "src/level/LevelEntity.h"
#include "src/level/Pomble.h"
#include "src/level/PombleProperties.h"
#include "src/presentation/IDisplayFactory.h"
#include "src/presentation/Line.h"
#include "src/presentation/Sound.h"

namespace Quorbit {

namespace {
constexpr float BOARD_HALF_WIDTH = 600.0f;
constexpr float BOARD_HALF_HEIGHT = 800.0f;
constexpr float DEG_TO_RAD = 3.1415927f / 180.0f;
constexpr float RAD_TO_DEG = 57.29578f;
constexpr std::size_t HOMING_CANDIDATES = 3;
// Relative margin around the tangent of the homing step within which the arc tangent decides.
// atan2 in single precision is off by far less; the margin also covers the squares compared.
constexpr double TURN_EDGE_BAND = 1e-4;
constexpr float HIT_EFFECT_SECONDS = 0.5f;
constexpr std::int32_t FEW_POMBLES = 19;   // at most: no minimum jump radius
constexpr std::int32_t SOME_POMBLES = 49;  // at most: half of it

float SqrDistance(engine::Vector2 a, engine::Vector2 b) { return (a - b).sqrMagnitude(); }

bool BeyondBorderMovingOut(engine::Vector2 p, engine::Vector2 v) {
  return (p.x > BOARD_HALF_WIDTH && v.x > 0.0f) || (p.x < -BOARD_HALF_WIDTH && v.x < 0.0f) ||
         (p.y > BOARD_HALF_HEIGHT && v.y > 0.0f) || (p.y < -BOARD_HALF_HEIGHT && v.y < 0.0f);
}

// Sized for the whole board when the projectile is made, so the first selection in flight does not
// grow the buffers in the middle of a step.
void ReserveForBoard(Level& level, std::vector<LevelEntity*>& candidates, std::vector<OrderEntry>& order) {
  const std::size_t n = level.CollisionGrid().All().size() + 16;
  candidates.reserve(n);
  order.reserve(n);
}

// Index Random.Next(0, k) of the ordered candidates, k the first `count` of them; none when empty.
LevelEntity* PickAmongNearest(Random& rng, const std::vector<LevelEntity*>& ordered, std::size_t count) {
  if (ordered.empty()) return nullptr;
  const auto k = static_cast<std::int32_t>(std::min(count, ordered.size()));
  return ordered[static_cast<std::size_t>(rng.Next(0, k))];
}
}  // namespace

// ---- ArcaneBlastHoming ----

void ArcaneBlastHoming::SelectTarget(const LevelEntity* excluded) {
  timeTillRecheck = RECHECK_SECONDS;
  // TargetRules::NotImmune and Visible with what is the same for every candidate read once: the
  // walk covers the whole board after every hit.
  const std::span<const PombleType> immune = PombleProperties::DamageImmunities(model->damageType);
  const bool seesCamo = entity->SeeCamo() || level->IgnoreCamo();
  // Only pombles are kept, and Pomble is final: its answers are read without virtual calls.
  const auto eligible = [&](const LevelEntity* e) __attribute__((always_inline)) {
    if (!e->IsPomble() || !TargetRules::Active(*e)) return false;
    const auto& pomble = static_cast<const Pomble&>(*e);
    if (excluded != nullptr && e->ID() == excluded->ID()) return false;
    if (std::find(immune.begin(), immune.end(), pomble.GetPombleType()) != immune.end()) return false;
    return seesCamo || !pomble.IsHiddenInline();
  };
  const engine::Vector2 from = entity->Position();
  const auto distance = [from](const LevelEntity& e) {
    return SqrDistance(static_cast<const Pomble&>(e).Position(), from);
  };
  // The nearest few by distance, the earlier on the board first among equals, kept while walking:
  // what ordering every candidate and keeping the first few gives, without the list of all of them.
  std::array<LevelEntity*, HOMING_CANDIDATES> nearest{};
  std::array<float, HOMING_CANDIDATES> nearestDistance{};
  std::size_t found = 0;
  bool comparable = true;
  for (LevelEntity* e : level->CollisionGrid().All()) {
    if (!eligible(e)) continue;
    const float d = distance(*e);
    if (std::isnan(d)) {
      comparable = false;
      break;
    }
    std::size_t at = found;
    while (at > 0 && d < nearestDistance[at - 1]) --at;
    if (at >= HOMING_CANDIDATES) continue;
    for (std::size_t i = std::min(found, HOMING_CANDIDATES - 1); i > at; --i) {
      nearest[i] = nearest[i - 1];
      nearestDistance[i] = nearestDistance[i - 1];
    }
    nearest[at] = e;
    nearestDistance[at] = d;
    found = std::min(found + 1, HOMING_CANDIDATES);
  }
  candidates_.clear();
  if (comparable) {
    candidates_.assign(nearest.begin(), nearest.begin() + static_cast<std::ptrdiff_t>(found));
  } else {
    // A distance that is no number has no place among the others: the ordering decides.
    for (LevelEntity* e : level->CollisionGrid().All()) {
      if (eligible(e)) candidates_.push_back(e);
    }
    StableOrderFirst(candidates_, order_, distance, HOMING_CANDIDATES);
  }
  targetPomble = PickAmongNearest(level->RNG(), candidates_, HOMING_CANDIDATES);
}

void ArcaneBlastHoming::Fire(engine::Vector2 fireDirection, engine::Vector2, LevelEntity*) {
  if (model == nullptr) return;
  SelectTarget(nullptr);
  if (targetPomble != nullptr) homingSpeed = model->startingHomingSpeed;
  engine::Vector2 heading = fireDirection;
  if (model->useParentDirection && entity->Parent() != nullptr) heading = entity->Parent()->Velocity();
  entity->SetVelocity(heading.normalized() * model->speed);
}

void ArcaneBlastHoming::Process(float deltaTime) {
  if (model == nullptr) return;
  if (targetPomble != nullptr && targetPomble->active) {
    const engine::Vector2 d = targetPomble->Position() - entity->Position();
    const float reach = entity->Radius() + targetPomble->Radius();
    if (d.sqrMagnitude() <= reach * reach) {
      entity->HitEntity(targetPomble);
      if (!entity->Active()) return;
    }
    // The turning rate grows until it reaches its ceiling and then stays there.
    if (homingSpeed < MAX_HOMING_SPEED) {
      homingSpeed = std::min(homingSpeed + HOMING_ACCELERATION * deltaTime, MAX_HOMING_SPEED);
    }
    const float step = homingSpeed * DEG_TO_RAD * deltaTime;
    const engine::Vector2 v = entity->Velocity().normalized();
    const engine::Vector2 t = d.normalized();
    const float cross = v.x * t.y - v.y * t.x;
    const float dot = engine::Vector2::Dot(v, t);
    const int turn = TurnDirection(cross, dot, step);
    const engine::Vector2 heading = turn == 0 ? t : TurnBy(v, turn < 0 ? -step : step);
    entity->SetVelocity(heading * model->speed);
    return;
  }
  targetPomble = nullptr;
  if (BeyondBorderMovingOut(entity->Position(), entity->Velocity())) {
    entity->Expire();
    return;
  }
  if (timeTillRecheck > 0.0f) {
    timeTillRecheck -= deltaTime;
  } else {
    SelectTarget(nullptr);
  }
}

int ArcaneBlastHoming::TurnDirection(float cross, float dot, float step) {
  // 0 when the angle atan2(cross, dot) lies within step either way, else the sign of the angle.
  // Every step of every blast asks: away from the edge the tangent answers without the arc
  // tangent, and the angle then has the sign of cross (atan2 keeps the sign of its first
  // argument, zeros included). Near the edge, or with unusual inputs, the angle decides.
  if (std::isfinite(cross) && std::isfinite(dot) && step >= 1e-6f && step <= 1.0f && (cross != 0.0f || dot != 0.0f)) {
    const int side = std::signbit(cross) ? -1 : 1;
    if (dot <= 0.0f) return side;  // a right angle or more
    const double ratio = std::fabs(static_cast<double>(cross)) / static_cast<double>(dot);
    if (step != boundStep_) {
      boundStep_ = step;
      boundTan_ = std::tan(static_cast<double>(step));
    }
    if (ratio < boundTan_ * (1.0 - TURN_EDGE_BAND)) return 0;
    if (ratio > boundTan_ * (1.0 + TURN_EDGE_BAND)) return side;
  }
  const float a = std::atan2(cross, dot);
  if (a * a <= step * step) return 0;
  return a < 0.0f ? -1 : 1;
}

engine::Vector2 ArcaneBlastHoming::TurnBy(engine::Vector2 v, float radians) {
  // The turn is the same step after step once the turning rate has reached its ceiling.
  TurnCache& turn = turns_[std::signbit(radians) ? 1 : 0];
  if (!(turn.radians == radians)) {
    turn.radians = radians;
    turn.sin = engine::Mathf::Sin(radians);
    turn.cos = engine::Mathf::Cos(radians);
  }
  return VectorExtensions::Rotate(v, turn.sin, turn.cos);
}

void ArcaneBlastHoming::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly) return;
  SelectTarget(target);
}

// ---- BeamClosest ----

void BeamClosest::Init(Level* owner, Entity* projectile, const IBehaviourModel* record) {
  TargetingBehaviour::Init(owner, projectile, record);
  if (model == nullptr) return;
  const std::size_t n = model->beamCount > 0 ? static_cast<std::size_t>(model->beamCount) : 1;
  targets.assign(n, nullptr);
  lines.assign(n, nullptr);
  targetTimers.assign(n, 0.0f);
  damageTimers.assign(n, 0.0f);
  if (level != nullptr) ReserveForBoard(*level, candidates_, order_);
  IDisplayFactory* factory = level != nullptr ? level->DisplayFactory() : nullptr;
  if (factory == nullptr) return;
  for (auto& line : lines) {
    line = factory->GetNewLine(LINE_SECONDS, model->assetPrefab);
    if (line && line->gameObject() != nullptr) line->gameObject()->SetActive(false);
  }
}

LevelEntity* BeamClosest::SelectTarget(std::size_t beam) {
  const engine::Vector2 from = entity->Position();
  TargetRules::QueryAreaOrdered(*level, from, model->beamDistance, candidates_);
  LevelEntity* nearest = nullptr;
  for (LevelEntity* e : candidates_) {
    if (!TargetRules::Active(*e) || !TargetRules::Targetable(*e)) continue;
    bool held = false;
    for (std::size_t other = 0; other < targets.size(); ++other) {
      if (other != beam && targets[other] != nullptr && targets[other]->ID() == e->ID()) held = true;
    }
    if (held) continue;
    if (!TargetRules::Visible(*entity, *e, *level)) continue;
    if (!TargetRules::NotImmune(*e, model->damageType)) continue;
    if ((e->Position() - from).magnitude() > entity->Radius() + e->Size() + model->beamDistance) continue;
    // The second nearest when there are two or more; the only one otherwise.
    if (nearest != nullptr) return e;
    nearest = e;
  }
  return nearest;
}

void BeamClosest::Fire(engine::Vector2, engine::Vector2, LevelEntity*) {
  if (model == nullptr) return;
  for (std::size_t i = 0; i < targets.size(); ++i) targets[i] = SelectTarget(i);
}

void BeamClosest::DrawBeam(std::size_t beam, engine::Vector2 origin) {
  Line* line = lines[beam].Get();
  if (line == nullptr) return;
  const engine::Vector2 d = targets[beam]->Position() - origin;
  engine::Transform* t = line->transform();
  t->SetLocalScale(engine::Vector3(d.magnitude(), 1.0f, 1.0f));
  const engine::Vector2 mid = origin + d / 2.0f;
  t->SetPosition(engine::Vector3(mid.x, mid.y, t->position().z));
  t->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, engine::Mathf::Atan2(d.y, d.x) * RAD_TO_DEG));
  // A line that was never enabled counts no time: it would neither hide after the target is gone
  // nor go back to its pool after Disable. Beams chosen when fired start it here.
  if (!line->IsActive()) line->Enable();
  line->KeepAlive();
}

void BeamClosest::DamageTarget(std::size_t beam) {
  LevelEntity& target = *targets[beam];
  Sound::PlayFromAudioDef(model->audiodef.get(), engine::Vector3(0.0f, 0.0f, 0.0f));
  // The damage type only decides immunity; the damage itself is untyped.
  static const ObjectTemplate noPopEffect{};
  const HitData hit =
      target.Damage(model->damage, false, false, false, TargetRules::DamageSource(*entity, model->from), noPopEffect);
  IDisplayFactory* factory = level->DisplayFactory();
  if (model->hitEffect && factory != nullptr) {
    factory->CreateEffect(model->hitEffect, target.Position(), factory->GetLayerDepth(DisplayLayer::Back), 0.0f,
                          HIT_EFFECT_SECONDS, false);
  }
  if (hit.damageDealt > 0) entity->DamagedEntity(&target);
  if (hit.destroyedPomble) entity->DestroyedEntity(&target);
}

void BeamClosest::Process(float deltaTime) {
  if (model == nullptr) return;
  const engine::Vector2 origin =
      model->beamEjectMarkerName.empty() ? entity->Position() : entity->GetEjectPoint(model->beamEjectMarkerName);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    LevelEntity* target = targets[i];
    if (target == nullptr || target->GetPombleType() == PombleType::None || !target->active) {
      targets[i] = nullptr;
      if (targetTimers[i] > 0.0f) {
        targetTimers[i] -= deltaTime;
        continue;
      }
      targets[i] = SelectTarget(i);
      if (targets[i] != nullptr) {
        Line* line = lines[i].Get();
        if (line != nullptr && !line->IsActive()) {
          line->Enable();
          Sound::PlayFromAudioDef(model->audiodef.get(), engine::Vector3(0.0f, 0.0f, 0.0f));
        }
        targetTimers[i] = model->targetTimer;
      }
    }
    if (targets[i] == nullptr) continue;
    DrawBeam(i, origin);
    if (damageTimers[i] > 0.0f) {
      damageTimers[i] -= deltaTime;
      continue;
    }
    damageTimers[i] = model->damageTimer;
    DamageTarget(i);
    // A pop that ended the shot (its last pierce, a behaviour reacting to it) ends the beams too.
    if (!entity->Active()) return;
  }
}

void BeamClosest::Expire() {
  for (auto& line : lines) {
    if (Line* l = line.Get()) l->Disable();
    line = nullptr;
  }
}

// ---- KurvoJumpOnHit ----

void KurvoJumpOnHit::Init(Level* owner, Entity* projectile, const IBehaviourModel* record) {
  TargetingBehaviour::Init(owner, projectile, record);
  preparing = false;
  currentJumpDelay = 0.0f;
  jumpCount = 0;
  setStartingPoint = true;
  if (level != nullptr) ReserveForBoard(*level, candidates_, order_);
  IDisplayFactory* factory = level != nullptr ? level->DisplayFactory() : nullptr;
  if (model == nullptr || factory == nullptr) return;
  jumpEffect = factory->CreateProjectileDisplay();
  if (!jumpEffect) return;
  jumpEffect->Init(model->jumpEffect, JUMP_EFFECT_RADIUS, ObjectTemplate{}, "");
  jumpEffect->SetActive(false);
  jumpEffect->SetScale(1.0f);
  jumpEffect->SetRotation(engine::Quaternion::identity());
  jumpEffect->SetDepth(factory->GetLayerDepth(model->displayLayer));
}

IDisplay* KurvoJumpOnHit::jumpEffectDisplay() const { return jumpEffect.get(); }

void KurvoJumpOnHit::Fire(engine::Vector2, engine::Vector2, LevelEntity*) {
  if (model == nullptr) return;
  entity->SetCanMove(true);
  entity->SetCanHitEntities(true);
}

void KurvoJumpOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly) return;
  if (setStartingPoint) {
    // A hit reported on an empty point starts the search where the projectile is.
    startingPoint = target != nullptr ? target->Position() : entity->Position();
    setStartingPoint = false;
  }
  if (preparing) return;
  preparing = true;
  currentJumpDelay = entity->CanMove() ? model->delayBeforeJump * 0.5f : 0.0f;
  if (jumpEffect) jumpEffect->SetActive(true);
  entity->SetCanMove(false);
  entity->SetCanHitEntities(false);
}

float KurvoJumpOnHit::MinJumpRadius() const {
  if (model == nullptr) return 0.0f;
  const std::int32_t active = level->redererActiveCount;
  if (active <= FEW_POMBLES) return 0.0f;
  if (active <= SOME_POMBLES) return model->minJumpRadius * 0.5f;
  return model->minJumpRadius;
}

LevelEntity* KurvoJumpOnHit::SelectTarget() {
  const float minRadius = MinJumpRadius();
  const engine::Vector2 at = entity->Position();
  candidates_.clear();
  for (LevelEntity* e : level->CollisionGrid().All()) {
    if (!e->IsPomble() || !TargetRules::Active(*e) || !TargetRules::Targetable(*e)) continue;
    if ((e->Position() - at).magnitude() < minRadius) continue;
    if (!TargetRules::Visible(*entity, *e, *level)) continue;
    candidates_.push_back(e);
  }
  const engine::Vector2 from = startingPoint;
  StableOrderFirst(candidates_, order_, [from](const LevelEntity& e) { return SqrDistance(e.Position(), from); },
                   CANDIDATES);
  return PickAmongNearest(level->RNG(), candidates_, CANDIDATES);
}

void KurvoJumpOnHit::Jump(LevelEntity& target) {
  const engine::Vector2 p = entity->Position();
  const engine::Vector2 to = target.Position();
  if (Projectile* thrown = level->CreateProjectile(model->projectileLoadout, engine::Vector3(p.x, p.y, 0.0f), entity, 0)) {
    thrown->Fire(to - p, to, &target);
  }
  entity->SetPosition(to);
  entity->SetVelocity(to - p);
  if (jumpEffect) {
    jumpEffect->SetRotation(entity->Velocity().x > 0.0f ? engine::Quaternion::identity()
                                                        : engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
  }
  // Arriving is a hit, which starts the next wait with the full delay.
  entity->HitEntity(&target);
}

void KurvoJumpOnHit::Process(float deltaTime) {
  if (model == nullptr) return;
  if (jumpEffect) jumpEffect->SetPosition(entity->Position());
  if (!preparing) return;
  currentJumpDelay += deltaTime;
  if (!(currentJumpDelay > model->delayBeforeJump)) return;
  ++jumpCount;
  if (jumpCount > model->numberOfJumps) {
    entity->Expire();
    return;
  }
  LevelEntity* target = SelectTarget();
  preparing = false;
  if (target == nullptr) {
    entity->SetCanMove(true);
    entity->SetCanHitEntities(true);
    const bool left = RandomExtensions::Bool(level->RNG());
    entity->SetVelocity(engine::Vector2(left ? -LEAP_OFF_SPEED : LEAP_OFF_SPEED, LEAP_OFF_SPEED));
    if (jumpEffect) jumpEffect->SetActive(false);
    return;
  }
  Jump(*target);
}

void KurvoJumpOnHit::Deleted() {
  // The effect view is this behaviour's own: it goes with the projectile's view.
  if (jumpEffect) jumpEffect->Destroy();
  jumpEffect.reset();
}

}  // namespace Quorbit
