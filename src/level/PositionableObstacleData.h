#pragma once
// One obstacle placed by a level file. The file holds only the material, the position and the
// key/lock pairing; the material's definition (`data`) is never written or read but filled in
// from the loaded definitions once the record has been read.
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector2.h"
#include "src/model/ObstacleType.h"

namespace Quorbit {

struct ObstacleData;

struct PositionableObstacleData {
  ObstacleType type = ObstacleType::Default;
  engine::Vector2 position;
  std::int32_t keyIndex = 0;   // 0 for none; removes the obstacles whose lockIndex equals it
  std::int32_t lockIndex = 0;  // 0 for none
  std::shared_ptr<ObstacleData> data;  // not part of the document

  // The after-reading step: takes the definition of `type` when it is already loaded and leaves
  // `data` absent otherwise (level construction then loads it or falls back to the default).
  void OnDeserialized();
};

void to_json(nlohmann::ordered_json& j, const PositionableObstacleData& obstacle);

}  // namespace Quorbit
