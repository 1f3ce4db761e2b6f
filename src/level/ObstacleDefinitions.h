#pragma once
// The definition asset of each obstacle material: where it lives, loading and caching, and the
// in-memory Default used for obstacles spawned during play. Loaded definitions are kept in
// ObstacleDefinitionCache, where the level-file reader finds them without waiting.
//
// The start-up sequence awaits Init before any level is decoded. Main thread only.
#include <array>
#include <memory>

#include "engine/async/Task.h"
#include "src/level/ObstacleData.h"
#include "src/model/ObstacleType.h"

namespace Quorbit {

class SeededRandom;

class ObstacleDefinitions {
 public:
  // The asset address of each type, indexed by type value.
  static const std::array<const char*, 6> Definitions;

  // Made in memory on first use: bounce force 600, health 1, blast radius 300, a square, and no
  // view template, effect or sounds.
  static const std::shared_ptr<ObstacleData>& Default();

  // Loads every type's definition in order; fails with the first load that fails.
  static engine::Task<> Init();
  // The cached definition, else loads, caches and answers it. Two requests for the same uncached
  // type may both load; the later store wins and both answers are valid.
  static engine::Task<std::shared_ptr<ObstacleData>> GetObstacleData(ObstacleType type);
  // Loads the asset of the type and the sound definitions it names. Fails for a type without an
  // address or an asset that cannot be read. View and effect templates are left as none until
  // object templates can be loaded by address; the headless factory ignores them.
  static engine::Task<std::shared_ptr<ObstacleData>> LoadObstacleData(ObstacleType type);
  // Any of the six types, Default and Explosive included.
  static engine::Task<std::shared_ptr<ObstacleData>> GetRandom(SeededRandom& random);
  // GetObstacleData, or Default (with a logged error) when the definition cannot be loaded, so
  // a level is never built around a missing definition.
  static engine::Task<std::shared_ptr<ObstacleData>> GetObstacleDataOrDefault(ObstacleType type);
};

class ObstacleTypes {
 public:
  // Every type but Default and Explosive, in value order.
  static const std::array<ObstacleType, 4> AllObstacleTypes;
  static ObstacleType GetRandom(SeededRandom& random);
};

}  // namespace Quorbit
