/*
 * Builds a powerup's data from its JSON asset: the plain fields are read first, then the
 * projectile loadout they name is awaited through the loader. A failure at either stage leaves as
 * a runtime error that starts with the asset's address.
 */
#include "src/level/PowerUp.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "src/level/LoadoutAssetLoader.h"
#include "src/presentation/DataAssetJson.h"

namespace Quorbit {

// The asset and address are taken by value, so the coroutine owns them across the wait; the loader
// is a reference and must outlive the task.
engine::Task<std::shared_ptr<const PowerUp>> PowerUp::Read(nlohmann::json asset, std::string address,
                                                           LoadoutAssetLoader& loader) {
  auto p = std::make_shared<PowerUp>();
  try {
    DataAssetJson::RequireType(asset, TYPE_NAME);
    p->locsName = DataAssetJson::ReadString(asset, "locsName", "");
    p->references.introEffect = DataAssetJson::ReadString(asset, "introEffect", "");
    p->references.effect = DataAssetJson::ReadString(asset, "effect", "");
    p->references.outroEffect = DataAssetJson::ReadString(asset, "outroEffect", "");
    p->references.projectile = DataAssetJson::ReadString(asset, "projectile", "");
    p->delay = DataAssetJson::ReadFloat(asset, "delay", 0.0f);
    p->outroDelay = DataAssetJson::ReadFloat(asset, "outroDelay", 0.0f);
  } catch (const std::exception& e) {
    throw std::runtime_error("\"" + address + "\": " + e.what());
  }
  std::string failure;
  try {
    // Named first: see Task.h.
    auto load = loader.LoadProjectileLoadout(p->references.projectile);
    p->projectile = co_await load;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) throw std::runtime_error("\"" + address + "\": " + failure);
  // Mutable only while being filled; callers get a pointer to const.
  co_return std::shared_ptr<const PowerUp>(std::move(p));
}

}  // namespace Quorbit
