#pragma once
// Scripted models for the asset tests, registered the way the game's own models are: one
// ModelFields table each. Two carry the names the level asks about by exact class.
#include <memory>
#include <string>

#include "src/behaviours/ModelFields.h"
#include "src/level/BehaviourModel.h"
#include "src/level/MBBehaviour.h"

namespace Quorbit::behaviourtest {

class NoOpBehaviour : public MBBehaviour {
 public:
  void Init(Level*, Entity*, const IBehaviourModel*) override {}
};

class TestSpawnModel : public BehaviourModel<NoOpBehaviour> {
 public:
  std::shared_ptr<const ProjectileLoadout> projectile;
  std::int32_t count = 0;
  float delay = 0.0f;
  std::string tag;
};

class AffectedByGravityModel : public BehaviourModel<NoOpBehaviour> {
 public:
  float gravity = 0.0f;
};

class BounceOffEntityModel : public BehaviourModel<NoOpBehaviour> {
 public:
  bool ignoreRederer = false;
  bool ignoreObstacles = false;
};

inline void RegisterTestModels() {
  ModelFields<TestSpawnModel>("TestSpawnModel")
      .Projectile("projectile", &TestSpawnModel::projectile)
      .Int("count", &TestSpawnModel::count)
      .Float("delay", &TestSpawnModel::delay)
      .String("tag", &TestSpawnModel::tag)
      .Register();
  ModelFields<AffectedByGravityModel>("AffectedByGravityModel").Float("gravity", &AffectedByGravityModel::gravity).Register();
  ModelFields<BounceOffEntityModel>("BounceOffEntityModel")
      .Bool("ignoreRederer", &BounceOffEntityModel::ignoreRederer)
      .Bool("ignoreObstacles", &BounceOffEntityModel::ignoreObstacles)
      .Register();
}

}  // namespace Quorbit::behaviourtest
