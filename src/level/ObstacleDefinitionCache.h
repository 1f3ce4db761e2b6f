#pragma once
// The obstacle definitions that are already loaded, by material. ObstacleDefinitions keeps its
// loaded definitions here; the level-file reader only looks them up, so decoding never waits for
// a load and never touches a definition that is absent.
#include <memory>

#include "src/model/ObstacleType.h"

namespace Quorbit {

struct ObstacleData;

class ObstacleDefinitionCache {
 public:
  // The loaded definition of `type`; none when it has not been loaded.
  static std::shared_ptr<ObstacleData> Find(ObstacleType type);
  // Stores (or replaces) the definition of `type`; storing none forgets it.
  static void Store(ObstacleType type, std::shared_ptr<ObstacleData> data);
  static void Clear();
};

}  // namespace Quorbit
