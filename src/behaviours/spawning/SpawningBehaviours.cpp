// The spawning behaviours: fans on a hit, a pop or expiry, batches when fired or after a delay,
// salvos at intervals, shots at the highest targets, and the hex fan.
#include "src/behaviours/spawning/SpawningBehaviours.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/math/Vector3.h"
#include "src/behaviours/TargetRules.h"
#include "src/foundation/RandomExtensions.h"
#include "src/level/Entity.h"
#include "src/level/FanRule.h"
#include "src/level/Level.h"
#include "src/level/LevelEntity.h"
#include "src/level/Projectile.h"

namespace Quorbit {

namespace {
// Added to y when a hit fan starts at the struck target; the fan for a destroyed target starts at
// the target's position without it.
constexpr float POMBLE_POSITION_RISE = 25.0f;
// An offset on the x component, not an angle, so its effect depends on the length of the
// direction: (0, 1) becomes (±200, 1), almost sideways, while (0, 300) becomes (±200, 300).
constexpr float RANDOM_DIRECTION_NUDGE = 200.0f;
const char* const EXPIRE_EJECT_MARKER = "EjectMarker1";

// Puts the 2D position on the z = 0 plane and passes the spawning projectile on as parent. The
// result can be null, and the callers test it before firing.
Projectile* Create(Level& level, Entity& parent, const std::shared_ptr<const ProjectileLoadout>& loadout,
                   engine::Vector2 position, std::int32_t index) {
  return level.CreateProjectile(loadout, engine::Vector3(position.x, position.y, 0.0f), &parent, index);
}

// The velocity is read at the moment of the call and keeps its length, so a fan built on it
// follows the projectile's current motion, not the direction it was fired in.
engine::Vector2 FanBase(const Entity& projectile, bool up) {
  return up ? engine::Vector2::up() : projectile.Velocity();
}

engine::Vector2 EjectOrPosition(Entity& projectile, const std::string& ejectPoint) {
  return ejectPoint.empty() ? projectile.Position() : projectile.GetEjectPoint(ejectPoint);
}

// One Bool draw from the level's generator: -200 (true) or +200 (false) on x.
engine::Vector2 Nudged(Level& level, engine::Vector2 direction) {
  direction.x += RandomExtensions::Bool(level.RNG()) ? -RANDOM_DIRECTION_NUDGE : RANDOM_DIRECTION_NUDGE;
  return direction;
}

// A fan fired from one position, aimed at that position with no target (hit and pop members).
void FireFan(Level& level, Entity& projectile, const std::shared_ptr<const ProjectileLoadout>& loadout,
             std::int32_t count, float spread, float offset, float turn, engine::Vector2 base,
             engine::Vector2 position) {
  // A failed creation leaves a gap: the other shots keep the angles that belong to their own index
  // and the full count.
  for (std::int32_t i = 0; i < count; ++i) {
    Projectile* p = Create(level, projectile, loadout, position, i);
    if (p != nullptr) p->Fire(FanRule::Direction(base, count, spread, offset, i, turn), position, nullptr);
  }
}
}  // namespace

// Clearing the flag on firing gives a projectile that is fired again a fresh one-shot batch.
void SpawnProjectileOnHit::Fire(engine::Vector2, engine::Vector2, LevelEntity*) { hitOnce = false; }

void SpawnProjectileOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly) return;
  if (hitOnce && model->oneShot) return;
  // Set before the fan goes out, so a further hit arriving while the fan is being fired already
  // finds the one-shot used up.
  hitOnce = true;
  // Deliberately the engine's generator: this draw is not part of the level's replayable order.
  const float turn = model->useRandomOffset ? engine::Random::Range(0.0f, 360.0f) : 0.0f;
  const engine::Vector2 base = FanBase(*entity, model->ignoreVirezeDirection);
  const engine::Vector2 position = model->usePomblePosition && target != nullptr
                                       ? target->Position() + engine::Vector2(0.0f, POMBLE_POSITION_RISE)
                                       : entity->Position();
  FireFan(*level, *entity, model->projectileLoadout, model->numberOfProjectiles, model->angle, model->angleOffset,
          turn, base, position);
  // Raised once per batch, after the shots, and also when no shot could be created.
  entity->Attacked();
}

void SpawnProjectileOnDestroyedTarget::Fire(engine::Vector2, engine::Vector2, LevelEntity*) { hitOnce = false; }

// Works like the hit fan, but with no random turn.
void SpawnProjectileOnDestroyedTarget::OnDestroyedEntity(LevelEntity* target) {
  if (model == nullptr) return;
  if (hitOnce && model->oneShot) return;
  hitOnce = true;
  const engine::Vector2 base = FanBase(*entity, model->ignoreVirezeDirection);
  const engine::Vector2 position =
      model->usePomblePosition && target != nullptr ? target->Position() : entity->Position();
  FireFan(*level, *entity, model->projectileLoadout, model->numberOfProjectiles, model->angle, model->angleOffset,
          0.0f, base, position);
  entity->Attacked();
}

void SpawnProjectileOnExpire::Expire() {
  if (model == nullptr) return;
  const engine::Vector2 base = FanBase(*entity, model->ignoreVirezeDirection);
  const std::int32_t n = model->numberOfProjectiles;
  for (std::int32_t i = 0; i < n; ++i) {
    engine::Vector2 direction = FanRule::Direction(base, n, model->angle, model->angleOffset, i);
    // A spawnSpeed of 0 or less keeps the length that the fan rule returned.
    if (model->spawnSpeed > 0.0f) direction = direction.normalized() * model->spawnSpeed;
    // Applied after the scaling, so a nudged shot no longer has a length of exactly spawnSpeed:
    // (0, 300) becomes about 361 long. The draw also comes before Create here, the reverse of
    // Salvo; swapping the two would change the order of the level's random draws.
    if (model->randomDirectionOffset) direction = Nudged(*level, direction);
    const engine::Vector2 position =
        model->useEjectPoint ? entity->GetEjectPoint(EXPIRE_EJECT_MARKER) : entity->Position();
    Projectile* p = Create(*level, *entity, model->projectileLoadout, position, i);
    if (p == nullptr) continue;
    // Without a target position of its own, the projectile hands on the place where it is now.
    const engine::Vector2 targetPos = entity->GetTargetPos().value_or(entity->Position());
    p->Fire(direction, targetPos, entity->GetTarget());
  }
  entity->Attacked();
}

// The direction argument is ignored: the whole batch leaves with the projectile's current
// velocity, without a fan, and its members differ only in the index given to Create.
void SpawnProjectileOnSpawn::Fire(engine::Vector2, engine::Vector2 targetPos, LevelEntity* targetPomble) {
  if (model == nullptr) return;
  for (std::int32_t i = 0; i < model->spawnCount; ++i) {
    Projectile* p = Create(*level, *entity, model->projectileLoadout, EjectOrPosition(*entity, model->ejectPoint), i);
    if (p != nullptr) p->Fire(entity->Velocity(), targetPos, targetPomble);
  }
  entity->Attacked();
}

// Only records the aim and restarts the clock; the batch itself comes from Process.
void SpawnProjectileAfterDelay::Fire(engine::Vector2, engine::Vector2 targetPos, LevelEntity* targetPomble) {
  targetPosition = targetPos;
  target = targetPomble;
  currentDelay = 0.0f;
}

void SpawnProjectileAfterDelay::Process(float deltaTime) {
  if (model == nullptr) return;
  currentDelay += deltaTime;
  // Reaching the delay exactly is enough, so a delay of 0 fires on the first Process call.
  if (currentDelay < model->delay) return;
  SpawnProjectile(targetPosition, target);
  // Comes after the batch, which still needs this projectile as its parent and for its velocity.
  entity->Expire();
}

void SpawnProjectileAfterDelay::SpawnProjectile(engine::Vector2 targetPos, LevelEntity* targetEntity) {
  if (model == nullptr) return;
  for (std::int32_t i = 0; i < model->spawnCount; ++i) {
    // At the point the projectile was fired at, not where the projectile is.
    Projectile* p = Create(*level, *entity, model->projectileLoadout, targetPos, i);
    if (p != nullptr) p->Fire(entity->Velocity(), targetPos, targetEntity);
  }
  entity->Attacked();
}

void SpawnProjectileAfterSeconds::Init(Level* owner, Entity* projectile, const IBehaviourModel* record) {
  // The base call sets level and model, which the rest of this method reads.
  SpawnBehaviour::Init(owner, projectile, record);
  if (model == nullptr) return;
  interval = model->spawnInterval;
  if (!model->pseudoRandomInterval) return;
  if (model->repeat) {
    // The upper bound is exclusive, so a is 1 or 2 and f lies between 1/2 and 1 or between 1/3 and
    // 1/2. With spawnInterval 6, a = 2 and f = 0.4 the interval is 2.4 and the clock starts at
    // 1.2.
    const std::int32_t a = RandomExtensions::Range(level->RNG(), 1, 3);
    const float f = RandomExtensions::Range(level->RNG(), 1.0f / static_cast<float>(a + 1), 1.0f / static_cast<float>(a));
    interval = f * model->spawnInterval;
    // Spawners made together start out of step: the first wind-up comes after half an interval.
    currentDuration = interval / 2.0f;
  } else {
    // A single salvo gets a random part of spawnInterval and no head start.
    interval = RandomExtensions::NextFloat(level->RNG()) * model->spawnInterval;
  }
}

// Alternates between two phases: waiting out interval, then waiting out delay with attacking set.
// Only one clock runs at a time, so a repeating spawner has a period of interval plus delay: 2 and
// 0.5 give a salvo about every 2.5.
void SpawnProjectileAfterSeconds::Process(float deltaTime) {
  if (model == nullptr) return;
  if (level->CollisionGrid().NumCollidable() <= 0) return;
  // After a single salvo currentDelay stays above the delay, and this test then keeps the
  // behaviour quiet.
  if (currentDelay > model->delay && !model->repeat) return;
  if (!attacking) {
    currentDuration += deltaTime;
    if (currentDuration > interval) {
      // Subtracting keeps the overshoot, so long frames do not make the rhythm drift.
      if (model->repeat) currentDuration -= interval;
      entity->Attacked();  // the wind-up
      attacking = true;
    }
    // The salvo therefore comes in a later call than its wind-up, even with a delay of 0.
    return;
  }
  currentDelay += deltaTime;
  // Has to be the same strict comparison as the stop test above. If equality fired here, a single
  // salvo landing exactly on the delay would not be stopped and would fire again.
  if (!(currentDelay > model->delay)) return;
  if (model->repeat) {
    attacking = false;
    currentDelay -= model->delay;
  }
  Salvo();
}

void SpawnProjectileAfterSeconds::Salvo() {
  // The flag reads the other way round from ignoreVirezeDirection.
  const engine::Vector2 base = FanBase(*entity, !model->useEntityDirection);
  // No attack trigger follows this loop, because Process already raised it at the wind-up.
  const std::int32_t n = model->spawnCount;
  for (std::int32_t i = 0; i < n; ++i) {
    engine::Vector2 direction = FanRule::Direction(base, n, model->spawnAngle, model->startingAngle, i);
    if (model->spawnSpeed > 0.0f) direction = direction.normalized() * model->spawnSpeed;
    Projectile* p = Create(*level, *entity, model->projectileLoadout, EjectOrPosition(*entity, model->ejectPoint), i);
    // Drawn after the spawn: the new projectile's own set-up draws first.
    if (model->randomDirectionOffset) direction = Nudged(*level, direction);
    // Tested after the nudge, so a failed creation still uses up its draw.
    if (p == nullptr) continue;
    const engine::Vector2 targetPos = entity->GetTargetPos().value_or(entity->Position());
    p->Fire(direction, targetPos, entity->GetTarget());
  }
}

void HighestTargetsSpawner::Spawn(Level& level, Entity& projectile,
                                  const std::shared_ptr<const ProjectileLoadout>& loadout, std::int32_t spawnCount) {
  candidates_.clear();
  for (LevelEntity* e : level.CollisionGrid().All()) {
    if (TargetRules::Targetable(*e)) candidates_.push_back(e);
  }
  // Highest first; entities at equal height keep the grid's order, which makes the cut below
  // repeatable.
  std::stable_sort(candidates_.begin(), candidates_.end(),
                   [](const LevelEntity* a, const LevelEntity* b) { return a->Position().y > b->Position().y; });
  // The sign test matters because a negative count would turn into a huge size_t. With spawnCount
  // 3 and ten candidates, the six highest stay and three of them are shot at.
  const std::size_t keep = spawnCount > 0 ? static_cast<std::size_t>(spawnCount) * 2 : 0;
  if (candidates_.size() > keep) candidates_.resize(keep);
  keyed_.clear();
  // One draw for each remaining candidate, including those that end up without a shot, so the
  // number of draws depends on the board.
  for (LevelEntity* e : candidates_) keyed_.emplace_back(level.RNG().Next(), e);
  std::stable_sort(keyed_.begin(), keyed_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::size_t next = 0;
  for (std::int32_t i = 0; i < spawnCount; ++i) {
    // Out of targets: the batch ends here, without the attack trigger.
    if (next >= keyed_.size()) return;
    LevelEntity* target = keyed_[next++].second;
    Projectile* p = Create(level, projectile, loadout, projectile.Position(), i);
    // Launched downwards whatever the target's direction; the target is passed along for the
    // projectile's own behaviours.
    if (p != nullptr) p->Fire(engine::Vector2(0.0f, -1.0f), target->Position(), target);
  }
  // Reached only when the targets covered the whole count: three wanted and two found fires two
  // shots and returns above.
  projectile.Attacked();
}

void SpawnProjectilesAtTargets::Fire(engine::Vector2, engine::Vector2, LevelEntity*) {
  if (model != nullptr) spawner_.Spawn(*level, *entity, *model);
}

void SpawnProjectileOnLeave::OnLeave() {
  if (model != nullptr) spawner_.Spawn(*level, *entity, *model);
}

void HexPombleOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly || target == nullptr) return;
  if (!TargetRules::Active(*target) || !TargetRules::Visible(*entity, *target, *level) ||
      !TargetRules::NotImmune(*target, model->damageType)) {
    return;
  }
  // Not reported to the projectile: the hex is not one of its damaging hits.
  static const ObjectTemplate noPopEffect{};
  target->Damage(HEX_DAMAGE, false, false, false, TargetRules::DamageSource(*entity, model->from), noPopEffect);

  // Queried after the damage, so the candidates reflect the board as the hex left it.
  TargetRules::QueryAreaOrdered(*level, entity->Position(), model->maxSeekRadius, candidates_);
  const engine::Vector2 centre = entity->Position();
  const float reach = entity->Radius();
  std::erase_if(candidates_, [&](const LevelEntity* e) {
    // Hidden candidates are left out even for a projectile that sees camouflage.
    if (!TargetRules::Targetable(*e) || e->ID() == target->ID() || e->IsHidden()) return true;
    const float d = (e->Position() - centre).magnitude();
    // The ring is measured from the projectile's centre and widened by both radii: with reach 10,
    // size 20 and seek radii 50 and 150, distances from 80 to 180 pass, ends included.
    const float inner = reach + e->Size() + model->minSeekRadius;
    const float outer = reach + e->Size() + model->maxSeekRadius;
    return d < inner || d > outer;
  });
  // Also protects the draw below, which would have no valid index in an empty list.
  if (candidates_.empty()) return;

  const auto count = static_cast<std::int32_t>(candidates_.size());
  // The shots start at the struck entity, although the ring was measured around the projectile.
  const engine::Vector2 from = target->Position();
  const std::int32_t n = model->numberOfProjectiles;
  for (std::int32_t i = 0; i < n; ++i) {
    // Drawn anew for each shot without removing the choice, so several shots may seek the same
    // entity.
    LevelEntity* seek = candidates_[static_cast<std::size_t>(RandomExtensions::Range(level->RNG(), 0, count))];
    Projectile* p = Create(*level, *entity, model->projectileLoadout, from, i);
    if (p != nullptr) {
      // The fan opens around straight up, not towards the chosen entity, which is handed over only
      // as the target.
      p->Fire(FanRule::Direction(engine::Vector2::up(), n, model->angle, model->angleOffset, i), seek->Position(),
              seek);
    }
  }
}

}  // namespace Quorbit
