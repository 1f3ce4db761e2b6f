#include "src/level/Projectile.h"

#include "src/level/BehaviourModelRegistry.h"
#include "src/level/Level.h"
#include "src/level/LevelEntity.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/level/PombleProbe.h"

namespace Quorbit {

namespace {
constexpr float BOARD_HALF_WIDTH = 600.0f;
constexpr float BOARD_HALF_HEIGHT = 800.0f;
}  // namespace

void Projectile::Init(Level* owner, Entity* parentEntity, std::shared_ptr<const ProjectileLoadout> loadout,
                      engine::Vector3 position, std::int32_t index) {
  level = owner;
  SetIndex(index);
  SetParent(parentEntity);
  SetPosition(engine::Vector2(position.x, position.y));
  active = true;
  SetRoot(parentEntity == nullptr ? nullptr : (parentEntity->Root() != nullptr ? parentEntity->Root() : parentEntity));
  if (parentEntity != nullptr) {
    CopySourceNames(*parentEntity);
  } else {
    ClearSourceNames();
  }
  // A projectile from the level's pool holds the behaviours its last use of this same loadout
  // made, rebuilt as new when it was released. They are taken back in the models' order as a new
  // projectile makes its own, so each behaviour's Init sees only the behaviours before it.
  const bool pooled = !behaviours.empty() && currentLoadout == loadout;
  spare_.swap(behaviours);
  spareModels_.swap(behaviourModels_);
  behaviours.clear();
  behaviourModels_.clear();
  if (!pooled) {
    spare_.clear();
    spareModels_.clear();
  }
  currentLoadout = std::move(loadout);
  hasBounced = true;
  timeAlive_ = 0.0f;

  if (currentLoadout) {
    behaviours.reserve(currentLoadout->models.size());
    behaviourModels_.reserve(currentLoadout->models.size());
    std::size_t next = 0;
    for (const auto& model : currentLoadout->models) {
      if (!model) continue;
      std::unique_ptr<MBBehaviour> behaviour;
      if (next < spareModels_.size() && spareModels_[next] == model.get()) behaviour = std::move(spare_[next++]);
      if (!behaviour) behaviour = model->CreateBehaviour();
      // A model that makes nothing leaves no slot, so every hook walk is a plain loop.
      if (behaviour) {
        behaviours.push_back(std::move(behaviour));
        behaviourModels_.push_back(model.get());
        behaviours.back()->Init(owner, this, model.get());
      }
      if (BehaviourModelRegistry::IsExactly(*model, "AffectedByGravityModel")) hasBounced = false;
    }
  }
  spare_.clear();
  spareModels_.clear();

  // Copied only now: behaviours see the entity's defaults during their Init.
  if (currentLoadout) {
    const ProjectileLoadout& l = *currentLoadout;
    currentPierce = l.pierce;
    SetRadius(l.radius);
    SetSeeCamo(l.seeCamo);
    SetCanMove(l.moves);
    SetMoveOnExpire(l.moveOnOutro);
    SetCanHitEntities(l.collideWithRederer);
    SetPreCheckHits(l.preCheckHits);
    SetPreCheckRadius(l.preCheckRadius);
    expireAsset = l.expireAsset;
    outroDelay = l.outroDelay;
  }
  expireTimer = 0.0f;
  hitBuffer_.reserve(16);
  preHitBuffer_.reserve(16);
}

void Projectile::Fire(engine::Vector2 direction, engine::Vector2 targetPosition, LevelEntity* target) {
  SetVelocity(direction);
  if (auto pos = GetTargetPos()) targetPosition = *pos;
  if (LevelEntity* t = GetTarget()) target = t;
  for (auto& b : behaviours) b->Fire(direction, targetPosition, target);
  if (display) display->SetDirection(Velocity().normalized());
}

void Projectile::Process(float dt) {
  if (active) {
    ProcessActive(dt);
  } else {
    ProcessOutro(dt);
  }
}

void Projectile::Move(float dt) { SetPosition(Position() + Velocity() * SPEED_FACTOR * dt); }

bool Projectile::PastSafetyLimits() const {
  if (timeAlive_ >= SAFETY_LIFETIME) return true;
  const engine::Vector2 p = Position();
  const engine::Vector2 v = Velocity();
  return (p.x > BOARD_HALF_WIDTH + SAFETY_MARGIN && v.x > 0.0f) ||
         (p.x < -BOARD_HALF_WIDTH - SAFETY_MARGIN && v.x < 0.0f) ||
         (p.y > BOARD_HALF_HEIGHT + SAFETY_MARGIN && v.y > 0.0f) ||
         (p.y < -BOARD_HALF_HEIGHT - SAFETY_MARGIN && v.y < 0.0f);
}

namespace {
// Asked of every candidate of the hit tests, nearly all pombles: Pomble is final, so its answers
// are read without virtual calls.
bool EntityHidden(const LevelEntity& entity) {
  return entity.IsPomble() ? static_cast<const Pomble&>(entity).IsHiddenInline() : entity.IsHidden();
}
engine::Vector2 EntityPosition(const LevelEntity& entity) {
  return entity.IsPomble() ? static_cast<const Pomble&>(entity).Position() : entity.Position();
}
// The moving-away test's rare case, kept out of the hit tests' loops.
__attribute__((noinline)) bool NormalisedDotPositive(engine::Vector2 d, engine::Vector2 v) {
  return engine::Vector2::Dot(d.normalized(), v.normalized()) > 0.0f;
}
}  // namespace

// This and MovingAway are inline: the two hit tests below ask them of every candidate.
inline __attribute__((always_inline)) bool Projectile::Visible(LevelEntity* entity, bool ignoreCamo) const {
  return SeeCamo() || ignoreCamo || !EntityHidden(*entity);
}

inline __attribute__((always_inline)) bool Projectile::MovingAway(LevelEntity* entity) const {
  if (!CanMove()) return false;
  const engine::Vector2 v = Velocity();
  // The squared length is zero exactly when the length is.
  if (v.sqrMagnitude() == 0.0f) return false;
  const engine::Vector2 d = Position() - EntityPosition(*entity);
  // Called for every candidate of every hit test. Unless the two are nearly perpendicular or the
  // offset nearly zero, the plain dot product has the sign of the normalised one; those few keep
  // the normalised product, so every answer stays the same.
  const double dd = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y;
  const double vv = static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y;
  const double dot = static_cast<double>(d.x) * v.x + static_cast<double>(d.y) * v.y;
  if (dd > 1e-8 && vv > 1e-8 && dot * dot > 1e-8 * dd * vv) return dot > 0.0;
  return NormalisedDotPositive(d, v);
}

bool Projectile::BehavioursAllowHit(LevelEntity* entity) {
  for (auto& b : behaviours) {
    if (!b->CanHitEntity(entity)) return false;
  }
  return true;
}

void Projectile::ProcessActive(float dt) {
  if (currentPierce == 0) {
    Expire();
    return;
  }
  timeAlive_ += dt;
  if (PastSafetyLimits()) {
    Expire();
    return;
  }
  if (CanMove()) {
    Move(dt);
    if (Position().x > BOARD_HALF_WIDTH && Velocity().x > 0.0f) {
      HitWall(engine::Vector2(-1.0f, 0.0f));
      if (!active) return;
    }
    if (Position().x < -BOARD_HALF_WIDTH && Velocity().x < 0.0f) {
      HitWall(engine::Vector2(1.0f, 0.0f));
      if (!active) return;
    }
    if (Position().y > BOARD_HALF_HEIGHT && Velocity().y > 0.0f) {
      HitWall(engine::Vector2(0.0f, -1.0f));
      if (!active) return;
    }
    if (Position().y < -BOARD_HALF_HEIGHT && Velocity().y < 0.0f) {
      HitWall(engine::Vector2(0.0f, 1.0f));
      if (!active) return;
    }
  }
  if (display) display->SetDirection(Velocity().normalized());

  auto& grid = level->CollisionGrid();
  const bool preCheck = PreCheckHits();
  const bool hits = CanHitEntities();
  if (preCheck) {
    // The pre-hit look and the hit test search around the same point, and the look's filters
    // move nothing the grid reads: when both run, one walk of the cells answers both.
    if (hits) {
      grid.GetInRangeOrderedWithOuter(Position(), Radius(), PreCheckRadius(), preHitBuffer_, LevelEntityProbe{})
          .CopyTo(hitBuffer_);
    } else {
      grid.GetInRangeUnordered(Position(), PreCheckRadius()).CopyTo(preHitBuffer_);
    }
    const bool ignoreCamo = level->IgnoreCamo();
    for (LevelEntity* entity : preHitBuffer_) {
      if (!Visible(entity, ignoreCamo)) continue;
      if (MovingAway(entity)) continue;
      if (!BehavioursAllowHit(entity)) continue;
      if (display) display->SetTrigger("PreHit");
      break;
    }
  }

  if (hits) {
    // Behaviours query the grid again while a hit runs, so the loop walks its own copy.
    if (!preCheck) grid.GetInRangeOrdered(Position(), Radius()).CopyTo(hitBuffer_);
    // The camouflage sight looks the shooter's loadout up: read once, and again after each hit,
    // which may change the shooters.
    bool ignoreCamo = level->IgnoreCamo();
    for (std::size_t i = 0; i < hitBuffer_.size(); ++i) {
      LevelEntity* entity = hitBuffer_[i];
      if (!Visible(entity, ignoreCamo)) continue;
      if (MovingAway(entity)) continue;
      if (!BehavioursAllowHit(entity)) continue;
      HitEntity(entity);
      if (!active) return;
      ignoreCamo = level->IgnoreCamo();
    }
  }

  for (auto& b : behaviours) {
    if (!active) break;
    b->Process(dt);
  }
}

void Projectile::ProcessOutro(float dt) {
  if (expireTimer >= 0.0f) {
    expireTimer -= dt;
    if (expireTimer < 0.0f) {
      for (auto& b : behaviours) b->Deleted();
      if (display) display->Destroy();
      level->ExpireProjectile(this);
      if (expireAsset) {
        IDisplayFactory* factory = level->DisplayFactory();
        if (factory != nullptr) {
          factory->CreateEffect(expireAsset, Position(), factory->GetLayerDepth(DisplayLayer::Back), 0.0f, 0.5f,
                                false);
        }
      }
    }
  }
  if (CanMove() && MoveOnExpire()) Move(dt * 0.5f);
}

void Projectile::UpdateDisplay() {
  if (display) display->SetPosition(Position());
}

void Projectile::DecreasePierce() {
  --currentPierce;
  if (currentPierce <= 0) Expire();
}

void Projectile::Expire() {
  if (!active) return;
  active = false;
  for (auto& b : behaviours) b->Expire();
  if (display) display->TriggerAnimation("Leave");
  expireTimer = outroDelay;
}

void Projectile::HitEntity(LevelEntity* hitEntity) {
  if (display) display->TriggerAnimation("BounceAttack");
  bool movementOnly = false;
  if (hitEntity != nullptr && dynamic_cast<Obstacle*>(hitEntity) != nullptr && !hitEntity->IsTargetable()) {
    movementOnly = true;
  }
  for (auto& b : behaviours) {
    if (!b->CheckHitType(hitEntity)) movementOnly = true;
  }
  for (auto& b : behaviours) b->OnHitEntity(hitEntity, movementOnly);
  if (!active) return;
  if (!movementOnly) {
    --currentPierce;
    if (currentPierce <= 0) Expire();
  }
  hasBounced = true;
}

bool Projectile::CanHitWall(engine::Vector2 wallNormal) {
  for (auto& b : behaviours) {
    if (!b->CanHitWall(wallNormal)) return false;
  }
  return true;
}

void Projectile::HitWall(engine::Vector2 wallNormal) {
  if (!CanHitWall(wallNormal)) return;
  if (display) display->TriggerAnimation("Bounce");
  for (auto& b : behaviours) b->OnHitWall(wallNormal);
  hasBounced = true;
}

void Projectile::DamagedEntity(LevelEntity* hitEntity) {
  for (auto& b : behaviours) b->OnDamagedEntity(hitEntity);
}

void Projectile::DestroyedEntity(LevelEntity* hitEntity) {
  for (auto& b : behaviours) b->OnDestroyedEntity(hitEntity);
}

void Projectile::Attacked() {
  if (display) display->TriggerAnimation("Attack");
}

engine::Vector2 Projectile::GetEjectPoint(const std::string& key) {
  return display ? display->GetEjectMarker(key) : Position();
}

std::optional<engine::Vector2> Projectile::GetTargetPos() {
  for (auto& b : behaviours) {
    if (auto p = b->GetNewTargetPos()) return p;
  }
  return std::nullopt;
}

LevelEntity* Projectile::GetTarget() {
  for (auto& b : behaviours) {
    if (LevelEntity* t = b->GetNewTarget()) return t;
  }
  return nullptr;
}

}  // namespace Quorbit
