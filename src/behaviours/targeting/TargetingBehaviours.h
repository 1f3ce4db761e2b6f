#pragma once
// Behaviours that pick pombles for a projectile and take it there: a random strong target for
// the shot's fire, flights to a pomble or a point (straight, steered or along a curve), the
// homing blast that re-targets after each hit, beams that tick damage into nearby pombles, and
// the jumping attack that hops from pomble to pomble. Arrival is reported as a projectile hit, so
// the damage behaviours of the same loadout act on it. A record of another class leaves a
// behaviour inert.
//
// Selections copy what they read from the grid into buffers of their own, so a hit that pops
// pombles and queries the grid again cannot disturb them, and a warmed-up selection allocates
// nothing. A pomble popped earlier in the same step stays in the grid until its next rebuild;
// every selection passes over entities that are no longer active, so no flight, beam or jump
// locks on to one.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/behaviours/targeting/Ordering.h"
#include "src/level/BehaviourModel.h"
#include "src/level/MBBehaviour.h"
#include "src/level/ProjectileLoadout.h"
#include "src/model/DamageType.h"
#include "src/model/DisplayLayer.h"
#include "src/model/PombleType.h"
#include "src/presentation/AudioDefData.h"
#include "src/presentation/ObjectTemplate.h"

namespace Quorbit {

class IDisplay;
class IProjectileDisplay;
class Line;

enum class HomingType : std::int32_t { STRONGEST = 0, CLOSEST = 1 };
enum class TrackingType : std::int32_t { LERP = 0, SNAP = 1 };

// Holds what every targeting behaviour keeps: its projectile, its level and its own model.
template <class M>
class TargetingBehaviour : public MBBehaviour {
 public:
  void Init(Level* owner, Entity* projectile, const IBehaviourModel* record) override {
    level = owner;
    entity = projectile;
    model = ModelAs<M>(record);
  }

 protected:
  Level* level = nullptr;
  Entity* entity = nullptr;
  const M* model = nullptr;
};

class GetRandomStrongestTargetModel;
// Answers the projectile's target question with a random one of the strongest kind on the board;
// pombles it picked before rank after every fresh one.
class GetRandomStrongestTarget : public TargetingBehaviour<GetRandomStrongestTargetModel> {
 public:
  // Orders by the strength value of each entity's type; "targeted before" adds 4.
  class StrengthComparer {
   public:
    explicit StrengthComparer(const std::vector<std::int32_t>& previous) : prevTargets(&previous) {}
    static std::int32_t StrengthValue(PombleType type, bool targetedBefore);
    std::int32_t ValueOf(const LevelEntity& entity) const;
    bool operator()(const LevelEntity* a, const LevelEntity* b) const { return ValueOf(*a) < ValueOf(*b); }

   private:
    const std::vector<std::int32_t>* prevTargets;
  };

  LevelEntity* GetNewTarget() override;
  std::vector<std::int32_t> prevTargets;
};
class GetRandomStrongestTargetModel : public BehaviourModel<GetRandomStrongestTarget> {
 public:
  DamageType damageType = DamageType::NORMAL;
};

class TravelTowardsPombleOnSpawnModel;
// Flies at a pomble chosen when fired (the second nearest, or the strongest near the aim point)
// and strikes it on arrival, or at once without homing; with none it flies to the aim point.
class TravelTowardsPombleOnSpawn : public TargetingBehaviour<TravelTowardsPombleOnSpawnModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  LevelEntity* targetPomble = nullptr;
  engine::Vector2 targetPosition;
  engine::Vector2 direction;
  float currentLifespan = 0.0f;

 private:
  LevelEntity* SelectClosest();
  LevelEntity* SelectStrongest(engine::Vector2 aimPoint);
};
class TravelTowardsPombleOnSpawnModel : public BehaviourModel<TravelTowardsPombleOnSpawn> {
 public:
  float speed = 0.0f;
  bool homing = false;
  float duration = 0.0f;
  HomingType homingType = HomingType::STRONGEST;
  std::vector<PombleType> ignoreTypes;
};

class TravelTowardsTargetOnSpawnModel;
// Steers to the projectile's target (or its aim point) every sub-step, gradually or at once, and
// reports a hit for as long as it is there; expiry is left to pierce and other behaviours.
class TravelTowardsTargetOnSpawn : public TargetingBehaviour<TravelTowardsTargetOnSpawnModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  engine::Vector2 targetPos;
  LevelEntity* targetPomble = nullptr;
};
class TravelTowardsTargetOnSpawnModel : public BehaviourModel<TravelTowardsTargetOnSpawn> {
 public:
  float speed = 0.0f;
  TrackingType trackingType = TrackingType::LERP;
};

class TravelStraightTowardsTargetModel;
// Flies straight along the fire direction and expires once past the aim point or at a wall.
class TravelStraightTowardsTarget : public TargetingBehaviour<TravelStraightTowardsTargetModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  void OnHitWall(engine::Vector2 wallNormal) override;
  engine::Vector2 targetPos;
  engine::Vector3 direction;
};
class TravelStraightTowardsTargetModel : public BehaviourModel<TravelStraightTowardsTarget> {
 public:
  float speed = 0.0f;
};

class TravelAlongPathToTargetModel;
// Places the projectile along the way from its start to the target point by a curve of time.
class TravelAlongPathToTarget : public TargetingBehaviour<TravelAlongPathToTargetModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  engine::Vector2 startingPosition;
  engine::Vector2 targetPosition;
  float currentLifespan = 0.0f;
};
class TravelAlongPathToTargetModel : public BehaviourModel<TravelAlongPathToTarget> {
 public:
  // Fraction of the way (0 start, 1 target) by fraction of the duration.
  engine::AnimationCurve curve;
  float duration = 0.0f;
};

class ArcaneBlastHomingModel;
// Homes on one of the three nearest pombles, turning faster the longer it flies, and picks
// another after each damaging hit.
class ArcaneBlastHoming : public TargetingBehaviour<ArcaneBlastHomingModel> {
 public:
  static constexpr float MAX_HOMING_SPEED = 1440.0f;
  static constexpr float HOMING_ACCELERATION = 360.0f;
  static constexpr float RECHECK_SECONDS = 0.1f;

  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
  LevelEntity* targetPomble = nullptr;
  float homingSpeed = 0.0f;  // degrees per second
  float timeTillRecheck = 0.0f;

 private:
  void SelectTarget(const LevelEntity* excluded);
  int TurnDirection(float cross, float dot, float step);
  engine::Vector2 TurnBy(engine::Vector2 v, float radians);
  std::vector<LevelEntity*> candidates_;
  std::vector<OrderEntry> order_;
  // The last step's tangent, and the last turn either way with its sine and cosine.
  float boundStep_ = -1.0f;
  double boundTan_ = 0.0;
  struct TurnCache {
    float radians = std::numeric_limits<float>::quiet_NaN();
    float sin = 0.0f;
    float cos = 1.0f;
  };
  TurnCache turns_[2];
};
class ArcaneBlastHomingModel : public BehaviourModel<ArcaneBlastHoming> {
 public:
  float speed = 0.0f;
  float startingHomingSpeed = 0.0f;
  bool useParentDirection = false;
  DamageType damageType = DamageType::NORMAL;
};

class BeamClosestModel;
// Up to beamCount beams from the projectile, each locked on a nearby pomble that no other beam
// holds, drawn as lines and dealing damage on a timer.
class BeamClosest : public TargetingBehaviour<BeamClosestModel> {
 public:
  static constexpr float LINE_SECONDS = 0.15f;

  void Init(Level* owner, Entity* projectile, const IBehaviourModel* record) override;
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  void Expire() override;
  std::vector<LevelEntity*> targets;
  std::vector<engine::Ref<Line>> lines;
  std::vector<float> targetTimers;
  std::vector<float> damageTimers;

 private:
  LevelEntity* SelectTarget(std::size_t beam);
  void DrawBeam(std::size_t beam, engine::Vector2 origin);
  void DamageTarget(std::size_t beam);
  std::vector<LevelEntity*> candidates_;
  std::vector<OrderEntry> order_;
};
class BeamClosestModel : public BehaviourModel<BeamClosest> {
 public:
  std::int32_t damage = 0;
  DamageType damageType = DamageType::NORMAL;
  float targetTimer = 0.0f;
  float damageTimer = 0.0f;
  float beamDistance = 0.0f;
  std::string from;
  std::int32_t beamCount = 0;
  ObjectTemplate assetPrefab;
  ObjectTemplate hitEffect;
  std::string beamEjectMarkerName;
  std::shared_ptr<const AudioDefData> audiodef;  // none plays nothing
  // Where the templates and the sound were named in the asset (templates stay none while the
  // level runs headless).
  std::string assetPrefabAddress;
  std::string hitEffectAddress;
  std::string audiodefAddress;
};

class KurvoJumpOnHitModel;
// Stops where it hits, waits, then leaps to a pomble near the first one it hit (throwing a
// projectile along the leap) and strikes it; leaps off diagonally when nothing is in reach.
class KurvoJumpOnHit : public TargetingBehaviour<KurvoJumpOnHitModel> {
 public:
  static constexpr float JUMP_EFFECT_RADIUS = 50.0f;
  static constexpr float LEAP_OFF_SPEED = 250.0f;
  static constexpr std::size_t CANDIDATES = 10;

  void Init(Level* owner, Entity* projectile, const IBehaviourModel* record) override;
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
  void Deleted() override;
  // The model's radius, none on a board of 19 or fewer active pombles, half of it up to 49.
  float MinJumpRadius() const;
  IDisplay* jumpEffectDisplay() const;

  bool preparing = false;
  float currentJumpDelay = 0.0f;
  std::int32_t jumpCount = 0;
  bool setStartingPoint = true;
  engine::Vector2 startingPoint;
  std::shared_ptr<IProjectileDisplay> jumpEffect;

 private:
  LevelEntity* SelectTarget();
  void Jump(LevelEntity& target);
  std::vector<LevelEntity*> candidates_;
  std::vector<OrderEntry> order_;
};
class KurvoJumpOnHitModel : public BehaviourModel<KurvoJumpOnHit> {
 public:
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  std::int32_t numberOfJumps = 0;
  float delayBeforeJump = 0.0f;
  float minJumpRadius = 0.0f;
  ObjectTemplate jumpEffect;
  DisplayLayer displayLayer = DisplayLayer::Pomble;
  std::string jumpEffectAddress;
};

// Adds every targeting model to the closed model registry.
void RegisterTargetingModels();

}  // namespace Quorbit
