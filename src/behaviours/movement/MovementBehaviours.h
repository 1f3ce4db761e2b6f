#pragma once
// How a projectile moves once fired: speed and direction, gravity, bounces off walls and
// entities, following or circling its parent, fixed curves, the way its view faces, and the end
// of its flight on time. They act through the projectile's velocity (which it turns into movement
// at 1.3 times per second), its position directly (curves and attached shots, which usually do not
// move by themselves) and its expiry. Each behaviour's parameters are its model record; a record of
// another class leaves the behaviour inert.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/level/BehaviourModel.h"
#include "src/level/MBBehaviour.h"

namespace Quorbit {

// Turns `current` towards `wanted` (degrees) the shorter way round by at most `step`, never past
// `wanted`. Shared by the behaviours that turn gradually.
float TurnTowards(float current, float wanted, float step);

// One segment of a line flight, in level units.
struct LineMovementData {
  engine::Vector2 lineStart;
  engine::Vector2 lineEnd;
};

// Holds what every movement behaviour keeps: its projectile, its level and its own model.
template <class M>
class MovementBehaviour : public MBBehaviour {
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

class AffectedByGravityModel;
class AffectedByGravity : public MovementBehaviour<AffectedByGravityModel> {
 public:
  void Process(float deltaTime) override;
};
class AffectedByGravityModel : public BehaviourModel<AffectedByGravity> {
 public:
  float multiplier = 0.0f;
  bool waitForFirstBounce = false;
};

class BounceOffEntityModel;
class BounceOffEntity : public MovementBehaviour<BounceOffEntityModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
};
class BounceOffEntityModel : public BehaviourModel<BounceOffEntity> {
 public:
  bool ignoreRederer = false;
  bool ignoreObstacles = false;
  float bounceMultiplier = 0.0f;
};

class BounceOffWallModel;
class BounceOffWall : public MovementBehaviour<BounceOffWallModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  bool CanHitWall(engine::Vector2 wallNormal) override;
  void OnHitWall(engine::Vector2 wallNormal) override;
  std::int32_t lives = 0;
};
class BounceOffWallModel : public BehaviourModel<BounceOffWall> {
 public:
  bool expireOnHit = false;
  bool expireOnBottom = false;
  std::int32_t lives = 0;
};

class DelayedLerpMovementModel;
class DelayedLerpMovement : public MovementBehaviour<DelayedLerpMovementModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  bool CanHitEntity(LevelEntity* target) override;
  float currentLifespan = 0.0f;
  engine::Vector2 startPos;
  engine::Vector2 endPos;
};
class DelayedLerpMovementModel : public BehaviourModel<DelayedLerpMovement> {
 public:
  float time = 0.0f;
  float delay = 0.0f;
};

class ExpireAfterSecondsModel;
class ExpireAfterSeconds : public MovementBehaviour<ExpireAfterSecondsModel> {
 public:
  void Init(Level* owner, Entity* projectile, const IBehaviourModel* record) override;
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
  void OnHitWall(engine::Vector2 wallNormal) override;
  float currentDuration = 0.0f;
};
class ExpireAfterSecondsModel : public BehaviourModel<ExpireAfterSeconds> {
 public:
  float duration = 0.0f;
  bool resetOnHitWall = false;
  bool resetOnHitObstacle = false;
  bool resetOnHitPomble = false;
};

class FollowParentMovementModel;
class FollowParentMovement : public MovementBehaviour<FollowParentMovementModel> {
 public:
  void Process(float deltaTime) override;
};
class FollowParentMovementModel : public BehaviourModel<FollowParentMovement> {
 public:
  std::string ejectMarker;
  bool keepAliveAfterParentExpire = false;
};

class FollowParentRotationModel;
class FollowParentRotation : public MovementBehaviour<FollowParentRotationModel> {
 public:
  void Process(float deltaTime) override;
};
class FollowParentRotationModel : public BehaviourModel<FollowParentRotation> {
 public:
  bool lerp = false;
  float lerpSpeed = 0.0f;
};

class OrbitAroundParentMovementModel;
class OrbitAroundParentMovement : public MovementBehaviour<OrbitAroundParentMovementModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  float currentDistance = 0.0f;
  float currentRotation = 0.0f;
};
class OrbitAroundParentMovementModel : public BehaviourModel<OrbitAroundParentMovement> {
 public:
  float orbitDistance = 0.0f;
  float introSpeed = 0.0f;
  float orbitSpeed = 0.0f;
  float startingAngle = 0.0f;
};

class RotateToDirectionModel;
class RotateToDirection : public MovementBehaviour<RotateToDirectionModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;

 private:
  void Turn(float deltaTime);
};
class RotateToDirectionModel : public BehaviourModel<RotateToDirection> {
 public:
  float offset = 0.0f;
  bool lerp = false;
  float lerpSpeed = 0.0f;
};

class TeardropMovementModel;
class TeardropMovement : public MovementBehaviour<TeardropMovementModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  float currentLifespan = 0.0f;
  float startingAngle = 0.0f;
  engine::Vector3 startingPosition;
};
class TeardropMovementModel : public BehaviourModel<TeardropMovement> {
 public:
  float speed = 0.0f;
  float radius = 0.0f;
};

class TravelAlongLineMovementModel;
// A model without segments has nowhere to go: the projectile expires when fired.
class TravelAlongLineMovement : public MovementBehaviour<TravelAlongLineMovementModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  float currentLifespan = 0.0f;

 private:
  const LineMovementData* Segment() const;
};
class TravelAlongLineMovementModel : public BehaviourModel<TravelAlongLineMovement> {
 public:
  std::vector<LineMovementData> lines;
  float speed = 0.0f;
};

class TravelDownAfterHitModel;
class TravelDownAfterHit : public MovementBehaviour<TravelDownAfterHitModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
  engine::Vector3 direction;
};
class TravelDownAfterHitModel : public BehaviourModel<TravelDownAfterHit> {
 public:
  float speed = 0.0f;
};

class TravelDownMovementModel;
class TravelDownMovement : public MovementBehaviour<TravelDownMovementModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  bool CanHitEntity(LevelEntity* target) override;
  float currentLifespan = 0.0f;
  engine::Vector3 direction;
  float multiplier = 1.0f;
};
class TravelDownMovementModel : public BehaviourModel<TravelDownMovement> {
 public:
  float speed = 0.0f;
  float duration = 0.0f;
  bool slowDownOnHit = false;
};

class TravelStraightMovementModel;
class TravelStraightMovement : public MovementBehaviour<TravelStraightMovementModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  bool CanHitEntity(LevelEntity* target) override;
  float currentLifespan = 0.0f;
  float multiplier = 1.0f;
};
class TravelStraightMovementModel : public BehaviourModel<TravelStraightMovement> {
 public:
  float speed = 0.0f;
  float duration = 0.0f;
  bool slowDownOnHit = false;
};

// Adds every movement model to the closed model registry.
void RegisterMovementModels();

}  // namespace Quorbit
