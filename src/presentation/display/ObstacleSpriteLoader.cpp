/*
 * Fills a process-wide map from material to sprite and answers lookups from it. Init makes one
 * AddSprite task per entry of kMaterials and waits for them all; GetSprite only reads the map, so
 * it gives null until the matching load has finished.
 */
#include "src/presentation/display/ObstacleSpriteLoader.h"

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/async/WhenAll.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "src/assets/ResourceLoader.h"

namespace Quorbit {

namespace {

// The materials that have a sprite, with the names their files carry.
constexpr std::array<std::pair<ObstacleType, const char*>, 4> kMaterials{{
    {ObstacleType::Rubber, "Rubber"},
    {ObstacleType::DecayingRubber, "DecayingRubber"},
    {ObstacleType::Brick, "Brick"},
    {ObstacleType::Metal, "Metal"},
}};

// A function-local static is built on the first call, so its use does not depend on the order in
// which globals are initialised.
std::unordered_map<ObstacleType, std::shared_ptr<engine::Sprite>>& Sprites() {
  static std::unordered_map<ObstacleType, std::shared_ptr<engine::Sprite>> sprites;
  return sprites;
}

}  // namespace

// Brick gives "Sprites/Obstacle/Brick.png". A type outside kMaterials falls through to the empty
// result, which AddSprite takes as nothing to load.
std::string ObstacleSpriteLoader::GetSpriteAddress(ObstacleType type) {
  for (const auto& [material, name] : kMaterials)
    if (material == type) return std::string("Sprites/Obstacle/") + name + ".png";
  return {};
}

engine::Task<> ObstacleSpriteLoader::Init() {
  std::vector<engine::Task<>> loads;
  for (const auto& [material, name] : kMaterials) loads.push_back(AddSprite(material));
  auto all = engine::WhenAll(std::move(loads));  // named first: see Task.h
  co_await all;
}

engine::Task<> ObstacleSpriteLoader::AddSprite(ObstacleType type) {
  const std::string address = GetSpriteAddress(type);
  if (address.empty()) co_return;
  // The handle is kept for the process's life on purpose: the sprites are shown everywhere.
  auto handle = ResourceLoader::LoadAsync<engine::Sprite>(address);
  // An exception raised while waiting ends here as a log entry, so it does not reach the WhenAll
  // in Init.
  try {
    auto wait = handle.Task();  // named first: see Task.h
    std::shared_ptr<engine::Sprite> sprite = co_await wait;
    if (sprite) {
      // A repeated load replaces the earlier entry; whoever still holds the old shared pointer
      // keeps that sprite alive.
      Sprites()[type] = std::move(sprite);
      co_return;
    }
    // Reached when the load ends without an exception but also without a sprite.
    engine::Debug::LogError("The obstacle sprite \"" + address + "\" could not be loaded");
  } catch (const std::exception& e) {
    engine::Debug::LogError("The obstacle sprite \"" + address + "\" could not be loaded: " + e.what());
  }
}

std::shared_ptr<engine::Sprite> ObstacleSpriteLoader::GetSprite(ObstacleType type) {
  auto it = Sprites().find(type);
  return it == Sprites().end() ? nullptr : it->second;
}

void ObstacleSpriteLoader::ResetForTests() { Sprites().clear(); }

}  // namespace Quorbit
