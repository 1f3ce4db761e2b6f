#include "src/level/ObstacleData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "src/presentation/DataAssetJson.h"

namespace Quorbit {

void from_json(const nlohmann::json& j, ObstacleData& data) {
  DataAssetJson::RequireType(j, ObstacleData::TYPE_NAME);
  ObstacleData out;
  out.references.obstaclePrefab = DataAssetJson::ReadString(j, "obstaclePrefab", "");
  out.bounceForce = DataAssetJson::ReadFloat(j, "bounceForce", out.bounceForce);
  out.lockedInPlace = DataAssetJson::ReadBool(j, "lockedInPlace", out.lockedInPlace);
  out.health = DataAssetJson::ReadInt(j, "health", out.health);
  out.references.destroyedEffect = DataAssetJson::ReadString(j, "destroyedEffect", "");
  out.blastRadius = DataAssetJson::ReadFloat(j, "blastRadius", out.blastRadius);
  out.blastDamage = DataAssetJson::ReadInt(j, "blastDamage", out.blastDamage);
  const std::int32_t shape = DataAssetJson::ReadInt(j, "shapeType", static_cast<std::int32_t>(out.shapeType));
  if (shape < 0 || shape > static_cast<std::int32_t>(ShapeType::TRIANGLE_BOTTOM_RIGHT)) {
    throw std::invalid_argument("ObstacleData: \"shapeType\" " + std::to_string(shape) + " is not a shape");
  }
  out.shapeType = static_cast<ShapeType>(shape);
  out.references.hitAudioDef = DataAssetJson::ReadString(j, "hitAudioDef", "");
  out.references.destroyAudioDef = DataAssetJson::ReadString(j, "destroyAudioDef", "");
  data = std::move(out);
}

}  // namespace Quorbit
