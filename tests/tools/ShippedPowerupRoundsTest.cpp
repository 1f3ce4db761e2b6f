// Every powerup the player can use, once on each shipped level from 6 to 60, played headless to
// the end of its round: the collision grid files only live entities whenever the round machine
// moves, above all when the round's end reports walk it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/MainThread.h"
#include "engine/core/Random.h"
#include "src/level/DataEncoder.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/tools/automation/AutomationSetup.h"

namespace Quorbit::toolstest {
namespace {

// Counts the grid's entries that are not in the level's lists; compares addresses only, so a
// freed entry is found without being read.
std::int32_t DeadFiled(Level& level) {
  std::vector<const LevelEntity*> live;
  for (const auto& p : level.Rederer()) live.push_back(p.get());
  for (const auto& o : level.Obstacles()) live.push_back(o.get());
  std::int32_t dead = 0;
  for (const LevelEntity* filed : level.CollisionGrid().All())
    if (std::find(live.begin(), live.end(), filed) == live.end()) ++dead;
  return dead;
}

TEST(ShippedPowerupRounds, EachPowerupRoundEndsWithOnlyLiveEntitiesInTheGrid) {
  engine::MainThread::Bind();
  Level::ResetStaticsForTests();
  const std::filesystem::path data = std::filesystem::path(QUORBIT_SOURCE_DIR) / "data";
  AutomationSetup::Prepare(data);
  engine::Random::InitState(52);
  const auto& kinds = PowerupsEnumUtil::UseablePowerups;
  for (std::int32_t index = 6; index <= 60; ++index) {
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      const PowerUpType kind = kinds[k];
      SCOPED_TRACE(PowerupsEnumUtil::AsString(kind) + " on level " + std::to_string(index));
      std::ifstream in(data / "Data/LevelData/Levels" / (Level::GetLevelName(index) + ".json"));
      std::stringstream text;
      text << in.rdbuf();
      std::optional<LevelData> decoded = DataEncoder::Decode<LevelData>(text.str());
      ASSERT_TRUE(decoded.has_value());
      auto record = std::make_shared<LevelData>(std::move(*decoded));

      PlayerProfileData profile;
      profile.SetTutorialAsSeen(TutorialType::All);
      profile.levelIndex = index;
      Level level(&profile, record, index, false);
      engine::Task<> init = level.Init("", nullptr, true);
      while (!init.IsCompleted() && engine::MainThread::PendingCount() > 0) engine::MainThread::Pump();
      ASSERT_TRUE(init.IsCompleted());
      ASSERT_FALSE(init.IsFaulted());
      level.SetRNG(Random(1000 + static_cast<std::int32_t>(k)));
      std::int32_t dead = 0;
      bool roundOver = false;
      level.EnterState.Add([&](LevelStateType) { dead += DeadFiled(level); });
      level.ExitState.Add([&](LevelStateType t) { roundOver = roundOver || t == LevelStateType::RoundOver; });
      level.Reveal();

      const float step = 1.0f / 60.0f;
      for (int i = 0; i < 60 * 60 && level.CurrentStateType() != LevelStateType::WaitForShot; ++i)
        level.UpdateState(step);
      ASSERT_EQ(level.CurrentStateType(), LevelStateType::WaitForShot);
      level.ActivatePowerUp(kind);
      for (int i = 0; i < 60 * 120 && !roundOver; ++i) {
        level.UpdateState(step);
        while (engine::MainThread::PendingCount() > 0) engine::MainThread::Pump();
      }
      EXPECT_TRUE(roundOver);
      EXPECT_EQ(dead, 0);
    }
  }
}

}  // namespace
}  // namespace Quorbit::toolstest
