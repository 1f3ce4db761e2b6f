#pragma once
// The sprites of the obstacle materials, loaded once at start-up and kept for the process's life.
// Main thread only.
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "src/model/ObstacleType.h"

namespace engine {
class Sprite;
}

namespace Quorbit {

class ObstacleSpriteLoader {
 public:
  // Loads every material's sprite together. A sprite that fails is logged and left out; the
  // others still load, so start-up goes on with that material drawn blank.
  static engine::Task<> Init();
  static engine::Task<> AddSprite(ObstacleType type);
  // Null for Default and Explosive (they have none) and for a sprite not loaded.
  static std::shared_ptr<engine::Sprite> GetSprite(ObstacleType type);
  // "Sprites/Obstacle/<material>.png"; empty for a type without a sprite.
  static std::string GetSpriteAddress(ObstacleType type);
  static void ResetForTests();
};

}  // namespace Quorbit
