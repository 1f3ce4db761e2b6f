#pragma once
// Small fixture levels for the automated player: a column of red pombles straight above the
// launch point, and shooter loadouts whose shots pop exactly one pomble (or none), so a player
// that shoots straight up wins in as many shots as the column is tall.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/AtomicFile.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/behaviours/damage/DamageBehaviours.h"
#include "src/behaviours/movement/MovementBehaviours.h"
#include "src/level/DataEncoder.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LevelMetaData.h"
#include "src/level/LoadoutData.h"
#include "src/level/PowerUpHandler.h"
#include "src/level/ProjectileLoadout.h"
#include "src/level/VirezeLoadout.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit::toolstest {

// One shot, one pomble: pierce 1 and a damage that pops a red one (0: harmless).
inline std::shared_ptr<VirezeLoadout> OnePopShot(std::int32_t damage, bool lob = false) {
  auto hit = std::make_shared<DamagePombleOnHitModel>();
  hit->damage = damage;
  hit->from = "test";
  auto walls = std::make_shared<BounceOffWallModel>();
  walls->expireOnBottom = true;
  walls->lives = 0;
  auto projectile = std::make_shared<ProjectileLoadout>();
  projectile->id = "OnePop";
  projectile->pierce = 1;
  projectile->radius = 20.0f;
  projectile->models = {hit, walls};
  auto loadout = std::make_shared<VirezeLoadout>();
  loadout->numberOfShots = 1;
  loadout->arcCount = 1;
  loadout->shotSpeed = 2000.0f;
  loadout->lobAtPoint = lob;
  loadout->projectile = projectile;
  return loadout;
}

inline void UseLoadoutForEveryKind(const std::shared_ptr<VirezeLoadout>& loadout) {
  for (VirezeType type : VirezeTypeProperties::Types()) LoadoutData::SetLoadout(type, loadout);
}

// `height` red pombles in a column at x 0, 60 apart, the lowest at y -200.
inline LevelData ColumnLevel(std::int32_t height, std::int32_t attempts, std::optional<std::string> difficulty) {
  LevelData record;
  record.redereRcale = 1.0f;
  record.numberOfAttempts = attempts;
  for (std::int32_t i = 0; i < height; ++i) {
    PombleData p;
    p.position = {0.0f, -200.0f - 60.0f * static_cast<float>(i)};
    record.rederer.push_back(p);
  }
  LevelMetaData meta;
  meta.phaseName = "Column";
  meta.difficulty = std::move(difficulty);
  record.metaData = meta;
  return record;
}

inline void WriteLevel(const std::filesystem::path& folder, std::int32_t index, const LevelData& record) {
  ASSERT_TRUE(engine::AtomicFile::Write(folder / (Level::GetLevelName(index) + ".json"), DataEncoder::Encode(record)));
}

// Fresh statics around each test, and a temporary folder for level files.
class AutomationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Level::ResetStaticsForTests();
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
    LoadoutData::ResetForTests();
    folder = std::filesystem::temp_directory_path() /
             ("quorbit-automation-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    LoadoutData::ResetForTests();
    Level::ResetStaticsForTests();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
};

}  // namespace Quorbit::toolstest
