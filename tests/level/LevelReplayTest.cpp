// A level file played headless from start to a replayed shot: built, revealed, snapshotted, a
// trial shot fired with scripted projectiles, restored, and the same shot fired again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "src/level/Level.h"  // before the behaviour headers, which it includes in turn
#include "level/ScriptedBehaviour.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/level/DataEncoder.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutData.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/level/Projectile.h"
#include "src/level/ProjectileLoadout.h"
#include "src/level/VirezeLoadout.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit::leveltest {
namespace {

std::shared_ptr<LevelData> FixtureLevel() {
  std::ifstream in(std::filesystem::path(QUORBIT_FIXTURES_DIR) / "levels" / "progression_level_00000037.json");
  std::stringstream text;
  text << in.rdbuf();
  auto record = DataEncoder::Decode<LevelData>(text.str());
  EXPECT_TRUE(record.has_value());
  return std::make_shared<LevelData>(record.value_or(LevelData{}));
}

// Every shooter throws three scripted projectiles over 30 degrees, so a shot draws jitter.
std::shared_ptr<VirezeLoadout> FixtureLoadout() {
  auto model = std::make_shared<ScriptedModel>();
  model->tag = "P";
  auto projectile = std::make_shared<ProjectileLoadout>();
  projectile->id = "Scripted";
  projectile->pierce = 2;
  projectile->radius = 10.0f;
  projectile->models.push_back(model);
  auto loadout = std::make_shared<VirezeLoadout>();
  loadout->numberOfShots = 1;
  loadout->arcCount = 3;
  loadout->arcAngle = 30.0f;
  loadout->shotSpeed = 1500.0f;
  loadout->projectile = projectile;
  return loadout;
}

struct BoardState {
  std::vector<std::tuple<std::int32_t, bool, std::int32_t, PombleType>> pombles;
  std::vector<std::pair<bool, std::int32_t>> obstacles;
  bool operator==(const BoardState&) const = default;
};

class LevelReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    Level::ResetStaticsForTests();
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
    for (VirezeType type : VirezeTypeProperties::Types()) LoadoutData::SetLoadout(type, FixtureLoadout());
    profile.SetTutorialAsSeen(TutorialType::All);
    HookLog().clear();
  }
  void TearDown() override {
    LoadoutData::ResetForTests();
    Level::ResetStaticsForTests();
    HookLog().clear();
  }

  void RebuildGrid(Level& level) {
    level.collisionGrid.Clear();
    level.collisionGrid.Build(level.rederer);
    level.collisionGrid.Build(level.obstacles);
  }

  // Fires the selected shooter at the aim point and steps until the shot has played out.
  void PlayShot(Level& level, engine::Vector2 aim) {
    level.SetMousePosition(aim);
    level.FireVireze();
    constexpr float dt = 1.0f / 60.0f;
    for (int step = 0; step < 60 * 40 && (!level.queuedShots.empty() || !level.projectiles.empty() ||
                                          !level.newProjectiles.empty());
         ++step) {
      level.ReleaseDueShots(dt);
      level.AddNewRederer();
      RebuildGrid(level);
      level.ProcessProjectiles(dt);
    }
    EXPECT_TRUE(level.projectiles.empty());
  }

  static BoardState Board(const Level& level) {
    BoardState state;
    for (const auto& p : level.rederer) state.pombles.emplace_back(p->ID(), p->active, p->health, p->currentPombleType);
    for (const auto& o : level.obstacles) state.obstacles.emplace_back(o->active, o->health);
    return state;
  }

  PlayerProfileData profile;
};

TEST_F(LevelReplay, ARestoredSnapshotReplaysTheShotExactly) {
  auto record = FixtureLevel();
  const std::size_t pombleRecords = record->rederer.size();
  auto level = std::make_unique<Level>(&profile, record, 37, false);
  ASSERT_TRUE(level->Init("progression_level_00000037", nullptr, false).IsCompletedSuccessfully());
  EXPECT_EQ(level->numberOfAttempts, 8);
  ASSERT_EQ(level->rederer.size(), pombleRecords);
  level->Reveal();
  ASSERT_FALSE(level->virezesToLaunch.empty());
  EXPECT_EQ(profile.lives, 4);
  // The intro scroll is the round states' work; here the board is put at its home at once.
  for (auto& p : level->rederer) {
    p->SetHomePosition(p->GetHomePosition() - engine::Vector2(0.0f, p->introAmount));
    p->introAmount = 0.0f;
  }
  for (auto& o : level->obstacles) {
    o->SetHomePosition(o->GetHomePosition() - engine::Vector2(0.0f, o->introOffset));
    o->introOffset = 0.0f;
  }

  const Level::Snapshot snapshot = Level::Snapshot::Create(*level);
  const std::vector<VirezeType> launch = level->virezesToLaunch;
  const engine::Vector2 aim{-60.0f, 100.0f};

  PlayShot(*level, aim);
  const std::vector<std::string> firstLog = HookLog();
  const BoardState firstBoard = Board(*level);
  const RandomState firstRng = level->RNG().MakeState();
  // The trial reached the board and drew from the level's generator.
  EXPECT_TRUE(std::any_of(firstLog.begin(), firstLog.end(),
                          [](const std::string& line) { return line.find("OnHitEntity") != std::string::npos; }));
  EXPECT_NE(firstRng, snapshot.RNG);

  Level::Snapshot::Restore(snapshot, *level);
  EXPECT_EQ(level->RNG().MakeState(), snapshot.RNG);
  // The shooter queues are not part of the snapshot: the trial's shooter is put back by hand, as
  // the automated player chooses its next candidate.
  level->virezesToLaunch = launch;
  level->selectedIndex = 0;
  level->firedIndex = -1;
  HookLog().clear();

  PlayShot(*level, aim);
  EXPECT_EQ(HookLog(), firstLog);
  EXPECT_EQ(Board(*level), firstBoard);
  EXPECT_EQ(level->RNG().MakeState(), firstRng);
}

}  // namespace
}  // namespace Quorbit::leveltest
