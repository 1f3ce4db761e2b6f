#pragma once
// The definition asset of one obstacle material; the level file only places obstacles.
//
// Asset form (data/Data/Obstacles/<Material>.asset, JSON):
//   { "$type": "ObstacleData", "obstaclePrefab": "<template address>", "bounceForce": 600,
//     "lockedInPlace": false, "health": 0, "destroyedEffect": "<template address>",
//     "blastRadius": 0, "blastDamage": 0, "shapeType": 0,
//     "hitAudioDef": "<AudioDefData address>", "destroyAudioDef": "<AudioDefData address>" }
// Left-out members keep their defaults, an empty address names nothing, other members (such as
// "_notes") are ignored; a wrong JSON type, an unknown shape or a different "$type" is an error.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "src/level/ShapeType.h"
#include "src/presentation/AudioDefData.h"
#include "src/presentation/ObjectTemplate.h"

namespace Quorbit {

struct ObstacleData {
  static constexpr const char* TYPE_NAME = "ObstacleData";

  ObjectTemplate obstaclePrefab;  // what the display factory instantiates
  float bounceForce = 600.0f;     // handed to bouncing projectiles
  bool lockedInPlace = false;     // neither rises with the pombles nor scrolls in
  std::int32_t health = 0;        // hits to destroy it; 0 makes it indestructible
  ObjectTemplate destroyedEffect;
  float blastRadius = 0.0f;      // carried, read by nothing
  std::int32_t blastDamage = 0;  // carried, read by nothing
  ShapeType shapeType = ShapeType::SQUARE;
  std::shared_ptr<const AudioDefData> hitAudioDef;
  std::shared_ptr<const AudioDefData> destroyAudioDef;

  // The addresses the asset names; ObstacleDefinitions resolves them into the fields above.
  struct References {
    std::string obstaclePrefab;
    std::string destroyedEffect;
    std::string hitAudioDef;
    std::string destroyAudioDef;
  };
  References references;
};

void from_json(const nlohmann::json& j, ObstacleData& data);

// Starts loading the templates named in `data->references` and fills obstaclePrefab and
// destroyedEffect as each arrives; the loads are kept for the process's life, like the definition.
// Not awaited: definitions load synchronously and headless runs never draw, while a drawn level
// starts frames later. A template that cannot be loaded is logged once per address and left none.
void ResolveTemplates(const std::shared_ptr<ObstacleData>& data);

}  // namespace Quorbit
