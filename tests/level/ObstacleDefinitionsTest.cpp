/*
 * Exercises obstacle definitions from asset load to cache, fallback and random choice. A lookup
 * finds the material's address in the asset catalogue and caches the loaded definition for later
 * calls. Failed loads surface as faulted tasks, while the OrDefault variant logs an error and
 * returns the built-in definition. The cache and the catalogue are shared by the whole process, so
 * the fixture clears the cache around a test and removes the catalogue afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "src/foundation/SeededRandom.h"
#include "src/level/ObstacleDefinitionCache.h"
#include "src/level/ObstacleDefinitions.h"

namespace Quorbit {
namespace {

namespace fs = std::filesystem;

// Unwraps a task that has already finished. A faulted one rethrows its exception from Result,
// which the check of the Brick error message relies on.
template <class T>
T Await(const engine::Task<T>& task) {
  EXPECT_TRUE(task.IsCompleted());  // asset loads finish synchronously
  return task.Result();
}

class ObstacleDefinitionsTest : public ::testing::Test {
 protected:
  ObstacleDefinitionsTest() { ObstacleDefinitionCache::Clear(); }
  ~ObstacleDefinitionsTest() override {
    ObstacleDefinitionCache::Clear();
    engine::Assets::SetCatalog(nullptr);
  }
};

TEST_F(ObstacleDefinitionsTest, ShippedMaterialsLoadWithTheirSounds) {
  // The game's own catalogue of data/: the definitions are found under their addresses as shipped.
  engine::Assets::SetCatalog(std::make_shared<const engine::AssetCatalog>(
      engine::AssetCatalog::Build(fs::path(QUORBIT_SOURCE_DIR) / "data")));
  // Init fills the cache, so the plain Find calls below succeed without a load of their own.
  const engine::Task<> init = ObstacleDefinitions::Init();
  ASSERT_TRUE(init.IsCompletedSuccessfully());
  struct Expected {
    ObstacleType type;
    std::int32_t health;
    bool locked;
    bool hitSound;
    bool destroySound;
  };
  const Expected expected[] = {
      {ObstacleType::Default, 1, false, false, false},  {ObstacleType::Rubber, 0, false, true, false},
      {ObstacleType::DecayingRubber, 3, false, true, true}, {ObstacleType::Brick, 5, false, true, true},
      {ObstacleType::Metal, 0, true, true, false},      {ObstacleType::Explosive, 1, false, true, true},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(static_cast<int>(e.type));
    const auto data = ObstacleDefinitionCache::Find(e.type);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->health, e.health);
    EXPECT_EQ(data->lockedInPlace, e.locked);
    EXPECT_EQ(data->hitAudioDef != nullptr, e.hitSound);
    EXPECT_EQ(data->destroyAudioDef != nullptr, e.destroySound);
    EXPECT_GT(data->bounceForce, 0.0f);
    EXPECT_EQ(data->shapeType, ShapeType::SQUARE);
  }
  EXPECT_EQ(ObstacleDefinitionCache::Find(ObstacleType::Brick)->hitAudioDef->soundId, Sound::Fx::HitBrick);
  EXPECT_EQ(ObstacleDefinitionCache::Find(ObstacleType::Brick)->hitAudioDef->limitTimer, 2);
  // Any of the six, Default and Explosive included.
  SeededRandom random(3);
  // Holds pointers, so a count of exactly six also shows that repeated draws of a material return
  // the same object.
  std::set<const ObstacleData*> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(Await(ObstacleDefinitions::GetRandom(random)).get());
  EXPECT_EQ(drawn.size(), 6u);
  // Cached: the same definition without another load.
  engine::Assets::SetCatalog(std::make_shared<engine::AssetCatalog>());
  EXPECT_EQ(Await(ObstacleDefinitions::GetObstacleData(ObstacleType::Metal)),
            ObstacleDefinitionCache::Find(ObstacleType::Metal));
}

class BrokenAssets : public ObstacleDefinitionsTest {
 protected:
  // The process id keeps test processes that run at the same time out of one another's directory.
  BrokenAssets() : root(fs::temp_directory_path() / ("quorbit_obstacles_" + std::to_string(::getpid()))) {
    fs::create_directories(root / "Data/Obstacles");
  }
  ~BrokenAssets() override { fs::remove_all(root); }

  void Write(const std::string& material, const std::string& json) {
    const std::string path = "Data/Obstacles/" + material + ".asset";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a load reads it.
    std::ofstream(root / path) << json;
    // The catalogue grows with each call, so materials written earlier in the test stay available.
    catalog->Add({"Data/Obstacles/" + material + ".asset", path, "", engine::AssetType::Json, {}});
    engine::Assets::SetCatalog(catalog);
  }

  // Declared before catalog, whose initialiser reads it.
  fs::path root;
  std::shared_ptr<engine::AssetCatalog> catalog = std::make_shared<engine::AssetCatalog>(root);
};

TEST_F(BrokenAssets, BadDefinitionsFailTheirLoadWithTheAddress) {
  // Five ways to fail: a wrong $type, text where health needs a number, a shapeType value that is
  // not accepted, a sound address absent from the catalogue, and JSON without its closing brace.
  const std::pair<const char*, const char*> cases[] = {
      {"Rubber", R"({"$type": "AudioDefData"})"},
      {"Brick", R"({"$type": "ObstacleData", "health": "five"})"},
      {"Metal", R"({"$type": "ObstacleData", "shapeType": 7})"},
      {"Explosive", R"({"$type": "ObstacleData", "hitAudioDef": "Data/Obstacles/Sounds/Missing.asset"})"},
      {"DecayingRubber", R"({"$type": "ObstacleData", "health": 3)"},
  };
  for (const auto& [material, json] : cases) {
    SCOPED_TRACE(material);
    Write(material, json);
  }
  for (ObstacleType t : {ObstacleType::Rubber, ObstacleType::Brick, ObstacleType::Metal, ObstacleType::Explosive,
                         ObstacleType::DecayingRubber}) {
    SCOPED_TRACE(static_cast<int>(t));
    const auto task = ObstacleDefinitions::GetObstacleData(t);
    ASSERT_TRUE(task.IsFaulted());
    // A failed load must leave no cache entry, or later lookups would be served a bad definition.
    EXPECT_EQ(ObstacleDefinitionCache::Find(t), nullptr);
  }
  try {
    Await(ObstacleDefinitions::LoadObstacleData(ObstacleType::Brick));
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Data/Obstacles/Brick.asset"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("health"), std::string::npos) << e.what();
  }
}

TEST_F(BrokenAssets, MissingDefinitionFallsBackToTheDefaultWithAnError) {
  Write("Brick", R"({"$type": "ObstacleData", "health": 4, "_notes": {"health": "ignored"}})");
  engine::ScopedLogCapture log;
  EXPECT_EQ(Await(ObstacleDefinitions::GetObstacleDataOrDefault(ObstacleType::Brick))->health, 4);
  EXPECT_EQ(Await(ObstacleDefinitions::GetObstacleDataOrDefault(ObstacleType::Rubber)), ObstacleDefinitions::Default());
  EXPECT_EQ(Await(ObstacleDefinitions::GetObstacleDataOrDefault(static_cast<ObstacleType>(9))),
            ObstacleDefinitions::Default());
  // One error comes from Rubber, which was not written, and one from the value 9, which names no
  // material. Brick logs none, since its _notes object is ignored.
  EXPECT_EQ(log.sink().Count(engine::LogType::Error), 2u);
  // LoadObstacleData has no fallback: an unknown type comes back as a faulted task.
  EXPECT_TRUE(ObstacleDefinitions::LoadObstacleData(static_cast<ObstacleType>(-1)).IsFaulted());
}

TEST(ObstacleDefinitionsDefault, TheInMemoryDefinition) {
  const auto& d = ObstacleDefinitions::Default();
  EXPECT_FLOAT_EQ(d->bounceForce, 600.0f);
  EXPECT_FALSE(d->lockedInPlace);
  EXPECT_EQ(d->health, 1);
  EXPECT_FLOAT_EQ(d->blastRadius, 300.0f);
  EXPECT_EQ(d->blastDamage, 0);
  EXPECT_EQ(d->shapeType, ShapeType::SQUARE);
  EXPECT_FALSE(d->obstaclePrefab || d->destroyedEffect || d->hitAudioDef || d->destroyAudioDef);
}

TEST(ObstacleTypesRandom, NeverDefaultOrExplosive) {
  SeededRandom random(7);
  bool seen[6] = {};
  // This draw leaves out 0 and 5, unlike ObstacleDefinitions::GetRandom, which draws from all six.
  // The fixed seed makes the 400 draws repeatable, and they are enough to reach the other four.
  for (int i = 0; i < 400; ++i) seen[static_cast<int>(ObstacleTypes::GetRandom(random))] = true;
  EXPECT_FALSE(seen[0]);
  EXPECT_FALSE(seen[5]);
  EXPECT_TRUE(seen[1] && seen[2] && seen[3] && seen[4]);
}

}  // namespace
}  // namespace Quorbit
