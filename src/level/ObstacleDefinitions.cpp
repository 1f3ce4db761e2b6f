/*
 * Loads obstacle definitions with their sounds and keeps them in ObstacleDefinitionCache.
 * GetObstacleData asks the cache first and otherwise runs LoadObstacleData, which decodes the
 * JSON, starts the template loads and awaits the sounds. GetObstacleDataOrDefault turns a failure
 * into a log entry and the shared Default().
 */
#include "src/level/ObstacleDefinitions.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/assets/JsonAssets.h"
#include "engine/log/Log.h"
#include "src/foundation/SeededRandom.h"
#include "src/level/ObstacleDefinitionCache.h"

namespace Quorbit {

namespace {

// The address is taken by value so that the coroutine owns it; the error message needs it after
// the suspension.
engine::Task<std::shared_ptr<const AudioDefData>> LoadAudioDef(std::string address) {
  if (address.empty()) co_return nullptr;
  // Named first: see Task.h.
  auto load = engine::Assets::LoadJsonAsync(address);
  const nlohmann::json j = co_await load;
  auto def = std::make_shared<AudioDefData>();
  try {
    j.get_to(*def);
  } catch (const std::exception& e) {
    throw std::runtime_error("\"" + address + "\": " + e.what());
  }
  co_return def;
}

}  // namespace

// The position is the numeric ObstacleType, so the order here has to follow the enum.
const std::array<const char*, 6> ObstacleDefinitions::Definitions = {
    "Data/Obstacles/Default.asset",  "Data/Obstacles/Rubber.asset", "Data/Obstacles/DecayingRubber.asset",
    "Data/Obstacles/Brick.asset",    "Data/Obstacles/Metal.asset",  "Data/Obstacles/Explosive.asset"};

// One shared object, so a change to it reaches every holder. Its health of 1 makes it breakable,
// unlike the struct's default of 0.
const std::shared_ptr<ObstacleData>& ObstacleDefinitions::Default() {
  static const std::shared_ptr<ObstacleData> def = [] {
    auto d = std::make_shared<ObstacleData>();
    d->bounceForce = 600.0f;
    d->lockedInPlace = false;
    d->health = 1;
    d->blastRadius = 300.0f;
    d->blastDamage = 0;
    d->shapeType = ShapeType::SQUARE;
    return d;
  }();
  return def;
}

// Loads one after another; a failure ends the loop, with earlier types already cached.
engine::Task<> ObstacleDefinitions::Init() {
  for (std::size_t i = 0; i < Definitions.size(); ++i) {
    auto get = GetObstacleData(static_cast<ObstacleType>(i));
    co_await get;
  }
}

engine::Task<std::shared_ptr<ObstacleData>> ObstacleDefinitions::GetObstacleData(ObstacleType type) {
  if (auto cached = ObstacleDefinitionCache::Find(type)) co_return cached;
  auto load = LoadObstacleData(type);
  std::shared_ptr<ObstacleData> loaded = co_await load;
  // Stored only once the sounds are in, though its templates may still be arriving.
  ObstacleDefinitionCache::Store(type, loaded);
  co_return ObstacleDefinitionCache::Find(type);
}

engine::Task<std::shared_ptr<ObstacleData>> ObstacleDefinitions::LoadObstacleData(ObstacleType type) {
  const auto index = static_cast<std::int32_t>(type);
  // Guards the array access below: with six definitions, 0 to 5 pass.
  if (index < 0 || index >= static_cast<std::int32_t>(Definitions.size())) {
    throw std::out_of_range("no obstacle definition for type " + std::to_string(index));
  }
  const std::string address = Definitions[static_cast<std::size_t>(index)];
  auto load = engine::Assets::LoadJsonAsync(address);
  const nlohmann::json j = co_await load;
  auto data = std::make_shared<ObstacleData>();
  try {
    j.get_to(*data);
  } catch (const std::exception& e) {
    throw std::runtime_error("\"" + address + "\": " + e.what());
  }
  ResolveTemplates(data);
  auto hitLoad = LoadAudioDef(data->references.hitAudioDef);
  data->hitAudioDef = co_await hitLoad;
  auto destroyLoad = LoadAudioDef(data->references.destroyAudioDef);
  data->destroyAudioDef = co_await destroyLoad;
  co_return data;
}

// Not a coroutine itself: the draw happens at the call, so the returned task does not use the
// generator.
engine::Task<std::shared_ptr<ObstacleData>> ObstacleDefinitions::GetRandom(SeededRandom& random) {
  const auto type = static_cast<ObstacleType>(random.Range(0, static_cast<std::int32_t>(Definitions.size())));
  return GetObstacleData(type);
}

engine::Task<std::shared_ptr<ObstacleData>> ObstacleDefinitions::GetObstacleDataOrDefault(ObstacleType type) {
  std::shared_ptr<ObstacleData> data;
  std::string failure;
  try {
    auto get = GetObstacleData(type);
    data = co_await get;
  } catch (const std::exception& e) {
    // The text is copied because the exception ends with the handler.
    failure = e.what();
  }
  if (!data) {
    engine::Debug::LogError("Obstacle definition " + std::to_string(static_cast<std::int32_t>(type)) +
                            " could not be loaded, using the default: " + (failure.empty() ? "none" : failure));
    // The fallback is not cached, so the next request tries the load again.
    data = Default();
  }
  co_return data;
}

// Leaves out Default and Explosive, which the draw over all definitions can still pick.
const std::array<ObstacleType, 4> ObstacleTypes::AllObstacleTypes = {ObstacleType::Rubber, ObstacleType::DecayingRubber,
                                                                      ObstacleType::Brick, ObstacleType::Metal};

ObstacleType ObstacleTypes::GetRandom(SeededRandom& random) {
  return AllObstacleTypes[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(AllObstacleTypes.size())))];
}

}  // namespace Quorbit
