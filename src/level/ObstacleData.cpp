/*
 * Decodes an obstacle definition from JSON and fetches the templates it names. from_json keeps
 * asset addresses as text in references; ResolveTemplates then starts a load for each template
 * address and fills the matching field when it completes. The definition has to be held by a
 * shared_ptr, because the callbacks refer to it weakly.
 */
#include "src/level/ObstacleData.h"

#include <nlohmann/json.hpp>
#include <set>
#include <vector>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "src/assets/ResourceLoader.h"

#include "src/presentation/DataAssetJson.h"

namespace Quorbit {

namespace {

// The member pointer selects which field to fill, so one function serves both templates.
void ResolveTemplate(const std::string& address, const std::weak_ptr<ObstacleData>& owner,
                     ObjectTemplate ObstacleData::*field) {
  if (address.empty()) return;
  // Held for the process's life: a released load would take the template with it.
  static std::vector<engine::AsyncOperationHandle<engine::GameObject>> kept;
  auto handle = ResourceLoader::LoadAsync<engine::GameObject>(address);
  kept.push_back(handle);
  // Everything is captured by value, since the callback may run after this function has returned.
  handle.OnCompleted([address, owner, field](const engine::AsyncOperationHandle<engine::GameObject>& h) {
    ObjectTemplate loaded = ResourceLoader::Succeeded(h) ? h.Result() : ObjectTemplate();
    if (!loaded) {
      static std::set<std::string> logged;  // every level start asks again; one report is enough
      if (logged.insert(address).second)
        engine::Debug::LogError("The obstacle template \"" + address + "\" could not be loaded");
      return;
    }
    // If the definition is gone by now, the result is dropped.
    if (auto data = owner.lock()) (*data).*field = loaded;
  });
}

}  // namespace

void ResolveTemplates(const std::shared_ptr<ObstacleData>& data) {
  if (!data) return;
  ResolveTemplate(data->references.obstaclePrefab, data, &ObstacleData::obstaclePrefab);
  ResolveTemplate(data->references.destroyedEffect, data, &ObstacleData::destroyedEffect);
}

void from_json(const nlohmann::json& j, ObstacleData& data) {
  DataAssetJson::RequireType(j, ObstacleData::TYPE_NAME);
  // Decoding fills a local object and assigns it last, so an exception leaves the target
  // unchanged. Left-out members take the defaults, not the target's earlier values.
  ObstacleData out;
  out.references.obstaclePrefab = DataAssetJson::ReadString(j, "obstaclePrefab", "");
  out.bounceForce = DataAssetJson::ReadFloat(j, "bounceForce", out.bounceForce);
  out.lockedInPlace = DataAssetJson::ReadBool(j, "lockedInPlace", out.lockedInPlace);
  out.health = DataAssetJson::ReadInt(j, "health", out.health);
  out.references.destroyedEffect = DataAssetJson::ReadString(j, "destroyedEffect", "");
  out.blastRadius = DataAssetJson::ReadFloat(j, "blastRadius", out.blastRadius);
  out.blastDamage = DataAssetJson::ReadInt(j, "blastDamage", out.blastDamage);
  const std::int32_t shape = DataAssetJson::ReadInt(j, "shapeType", static_cast<std::int32_t>(out.shapeType));
  // Checked before the cast. A shape added after TRIANGLE_BOTTOM_RIGHT would be refused until this
  // bound moves.
  if (shape < 0 || shape > static_cast<std::int32_t>(ShapeType::TRIANGLE_BOTTOM_RIGHT)) {
    throw std::invalid_argument("ObstacleData: \"shapeType\" " + std::to_string(shape) + " is not a shape");
  }
  out.shapeType = static_cast<ShapeType>(shape);
  out.references.hitAudioDef = DataAssetJson::ReadString(j, "hitAudioDef", "");
  out.references.destroyAudioDef = DataAssetJson::ReadString(j, "destroyAudioDef", "");
  data = std::move(out);
}

}  // namespace Quorbit
