// The game's shipped content read through the game's own catalogue of data/: every loadout,
// obstacle definition and powerup address resolves and decodes, the thirty progression levels
// decode and build a headless level, together they introduce what the ramp promises, and every
// shooter kind fires in a headless level that then ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/powerups/PowerUpRegistration.h"
#include "src/level/BehaviourModelRegistry.h"
#include "src/level/DataEncoder.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutData.h"
#include "src/level/Obstacle.h"
#include "src/level/ObstacleDefinitionCache.h"
#include "src/level/ObstacleDefinitions.h"
#include "src/level/Pomble.h"
#include "src/level/PowerUpHandler.h"
#include "src/level/PowerUpRegistry.h"
#include "src/level/Projectile.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit::behaviourtest {
namespace {

namespace fs = std::filesystem;
constexpr int kLevels = 30;

std::string Message(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  }
}


// Fires at the active pomble nearest the shooters whenever a shot is wanted, until the level is
// won or lost or ten simulated minutes have passed; returns the state it stopped in.
LevelStateType PlayToTheEnd(Level& level, int* shots = nullptr, const std::function<void()>& afterStep = {}) {
  constexpr float dt = 1.0f / 60.0f;
  for (int step = 0; step < 60 * 60 * 10; ++step) {
    const LevelStateType state = level.CurrentStateType();
    if (state == LevelStateType::GameWon || state == LevelStateType::GameLost) return state;
    if (state == LevelStateType::WaitForShot) {
      const Pomble* aim = nullptr;
      for (const auto& p : level.Rederer()) {
        if (p->active && (aim == nullptr || p->Position().y > aim->Position().y)) aim = p.get();
      }
      level.SetMousePosition(aim != nullptr ? aim->Position() : engine::Vector2{0.0f, 0.0f});
      level.FireVireze();
      level.FinishedState();
      if (shots != nullptr) ++*shots;
    }
    level.UpdateState(dt);
    if (afterStep) afterStep();
  }
  return level.CurrentStateType();
}

class ShippedContent : public ::testing::Test {
 protected:
  void SetUp() override {
    BehaviourModelRegistry::ResetForTests();
    RegisterBehaviourModels();
    PowerUpHandler::ResetForTests();
    PowerUpRegistry::ResetForTests();
    RegisterPowerUps();
    LoadoutData::ResetForTests();
    ObstacleDefinitionCache::Clear();
    Level::ResetStaticsForTests();
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
    engine::Assets::SetCatalog(std::make_shared<const engine::AssetCatalog>(
        engine::AssetCatalog::Build(fs::path(QUORBIT_SOURCE_DIR) / "data")));
    profile.SetTutorialAsSeen(TutorialType::All);
  }
  void TearDown() override {
    engine::Assets::SetCatalog(nullptr);
    PowerUpHandler::ResetForTests();
    PowerUpRegistry::ResetForTests();
    LoadoutData::ResetForTests();
    ObstacleDefinitionCache::Clear();
    Level::ResetStaticsForTests();
    BehaviourModelRegistry::ResetForTests();
  }

  // Loads what the game loads at start-up before any level is decoded.
  void LoadStartUpContent() {
    const engine::Task<> loadouts = LoadoutData::Init();
    ASSERT_TRUE(loadouts.IsCompleted());
    ASSERT_FALSE(loadouts.IsFaulted()) << Message(loadouts.Exception());
    const engine::Task<> obstacles = ObstacleDefinitions::Init();
    ASSERT_TRUE(obstacles.IsCompleted());
    ASSERT_FALSE(obstacles.IsFaulted()) << Message(obstacles.Exception());
    const engine::Task<> powerups = PowerUpHandler::PreLoad();
    ASSERT_TRUE(powerups.IsCompleted());
    ASSERT_FALSE(powerups.IsFaulted()) << Message(powerups.Exception());
  }

  static std::optional<LevelData> ReadLevel(int index) {
    const auto text = engine::Assets::TryLoadText(LevelData::GetLevelAddress(index) + ".json");
    if (!text) return std::nullopt;
    return DataEncoder::Decode<LevelData>(*text);
  }

  PlayerProfileData profile;
};

TEST_F(ShippedContent, EveryLoadoutIsPlayableAndNamesItsBehaviours) {
  LoadStartUpContent();
  for (VirezeType type : VirezeTypeProperties::Types()) {
    SCOPED_TRACE(VirezeTypeProperties::Name(type));
    ASSERT_TRUE(LoadoutData::IsLoaded(type));
    const VirezeLoadout& loadout = LoadoutData::GetLoadout(type);
    EXPECT_GE(loadout.numberOfShots, 1);
    EXPECT_GE(loadout.arcCount, 1);
    EXPECT_GT(loadout.shotSpeed, 0.0f);
    ASSERT_NE(loadout.projectile, nullptr);
    EXPECT_FALSE(loadout.projectile->models.empty()) << "a shot without behaviours neither damages nor ends";
    EXPECT_FALSE(loadout.locsName.empty());
  }
  for (std::size_t i = 0; i < ObstacleDefinitions::Definitions.size(); ++i) {
    EXPECT_NE(ObstacleDefinitionCache::Find(static_cast<ObstacleType>(i)), nullptr) << ObstacleDefinitions::Definitions[i];
  }
}

// A mega kind is its plain kind made clearly stronger: never fewer projectiles in a volley, never
// less pierce, and more of at least one of the two.
TEST_F(ShippedContent, EveryMegaOutdoesItsPlainKind) {
  LoadStartUpContent();
  for (VirezeType plain : VirezeTypeProperties::Types()) {
    if (VirezeTypeProperties::IsHero(plain) || VirezeTypeProperties::IsMega(plain)) continue;
    SCOPED_TRACE(VirezeTypeProperties::Name(plain));
    const VirezeLoadout& a = LoadoutData::GetLoadout(plain);
    const VirezeLoadout& b = LoadoutData::GetLoadout(VirezeTypeProperties::GetUpgradedType(plain));
    const int volleyA = a.numberOfShots * a.arcCount;
    const int volleyB = b.numberOfShots * b.arcCount;
    EXPECT_GE(volleyB, volleyA);
    EXPECT_GE(b.projectile->pierce, a.projectile->pierce);
    EXPECT_TRUE(volleyB > volleyA || b.projectile->pierce > a.projectile->pierce ||
                b.projectile->models.size() > a.projectile->models.size());
  }
}

TEST_F(ShippedContent, EveryLevelDecodesAndBuildsAHeadlessLevel) {
  LoadStartUpContent();
  for (int index = 1; index <= kLevels; ++index) {
    SCOPED_TRACE(LevelData::GetLevelName(index));
    const auto record = ReadLevel(index);
    ASSERT_TRUE(record.has_value()) << "missing or empty level file";
    EXPECT_FALSE(record->rederer.empty());
    EXPECT_GE(record->numberOfAttempts, 3);
    EXPECT_EQ(record->victoryConditions.size(), record->victoryCounts.size());
    EXPECT_EQ(record->victoryConditions.size(), record->victoryPombleTypes.size());
    for (const PositionableObstacleData& o : record->obstacles) EXPECT_NE(o.data, nullptr) << "definition resolved";
    auto data = std::make_shared<LevelData>(*record);
    Level level(&profile, data, index, false);
    const engine::Task<> init = level.Init(LevelData::GetLevelName(index), nullptr, false);
    ASSERT_TRUE(init.IsCompleted());
    ASSERT_FALSE(init.IsFaulted()) << Message(init.Exception());
    EXPECT_EQ(level.Rederer().size(), record->rederer.size());
    EXPECT_EQ(level.Obstacles().size(), record->obstacles.size());
    for (const auto& p : level.Rederer()) {
      EXPECT_LE(std::abs(p->Position().x), 600.0f);
    }
  }
}

// The ramp of levels 1 to 30 introduces every pomble type, modifier, obstacle material, keys and
// locks, moving pombles, a timed level and every victory condition; level 1 is plain reds.
TEST_F(ShippedContent, TheThirtyLevelsIntroduceEverything) {
  LoadStartUpContent();
  std::set<int> types, materials, conditions, powerups;
  bool camo = false, regrow = false, fortified = false, shielded = false, moving = false, timed = false;
  bool key = false, lock = false;
  for (int index = 1; index <= kLevels; ++index) {
    const auto record = ReadLevel(index);
    ASSERT_TRUE(record.has_value()) << index;
    if (index == 1) {
      for (const PombleData& p : record->rederer) {
        EXPECT_EQ(p.type, PombleType::Red);
        EXPECT_FALSE(p.camo || p.regrow || p.fortified || p.shielded || p.animationDefinition);
      }
      EXPECT_TRUE(record->obstacles.empty());
      EXPECT_FALSE(record->timedLevel);
    }
    for (const PombleData& p : record->rederer) {
      types.insert(static_cast<int>(p.type));
      camo |= p.camo;
      regrow |= p.regrow;
      fortified |= p.fortified;
      shielded |= p.shielded;
      moving |= p.animationDefinition.has_value();
      if (p.containedPowerUp != PowerUpType::None) powerups.insert(static_cast<int>(p.containedPowerUp));
    }
    for (const PositionableObstacleData& o : record->obstacles) {
      materials.insert(static_cast<int>(o.type));
      key |= o.keyIndex != 0;
      lock |= o.lockIndex != 0;
    }
    for (VictoryCondition c : record->victoryConditions) conditions.insert(static_cast<int>(c));
    timed |= record->timedLevel;
  }
  for (int t = 1; t <= 18; ++t) EXPECT_EQ(types.count(t), 1u) << "pomble type " << t;
  for (int m = 1; m <= 5; ++m) EXPECT_EQ(materials.count(m), 1u) << "obstacle material " << m;
  for (int c = 0; c <= 4; ++c) EXPECT_EQ(conditions.count(c), 1u) << "victory condition " << c;
  EXPECT_TRUE(camo && regrow && fortified && shielded);
  EXPECT_TRUE(moving);
  EXPECT_TRUE(timed);
  EXPECT_TRUE(key && lock);
  EXPECT_GE(powerups.size(), 10u) << "a good share of the powerups is met inside pombles";
}

// Every kind, fired at the lowest pomble of a small shipped board until the level is decided: its
// projectiles fly, and the level comes to an end with nothing left in flight.
TEST_F(ShippedContent, EveryShooterKindFiresInALevelThatEnds) {
  LoadStartUpContent();
  const auto record = ReadLevel(2);
  ASSERT_TRUE(record.has_value());
  const auto data = std::make_shared<LevelData>(*record);
  std::map<VirezeType, std::shared_ptr<const VirezeLoadout>> shipped;
  for (VirezeType kind : VirezeTypeProperties::Types()) shipped[kind] = LoadoutData::GetLoadoutShared(kind);
  for (VirezeType kind : VirezeTypeProperties::Types()) {
    SCOPED_TRACE(VirezeTypeProperties::Name(kind));
    const auto loadout = shipped.at(kind);
    // Whatever the queues offer, the level fires this kind.
    for (VirezeType other : VirezeTypeProperties::Types()) LoadoutData::SetLoadout(other, loadout);
    engine::Random::InitState(5);
    PlayerProfileData player;
    player.SetTutorialAsSeen(TutorialType::All);
    // Index 5: below the bonus round, which would replace the board the shots are judged on.
    auto level = std::make_unique<Level>(&player, data, 5, false);
    ASSERT_TRUE(level->Init("progression_level_00000002", nullptr, false).IsCompletedSuccessfully());
    level->SetRNG(Random(17));
    level->Reveal();
    level->OnStateEntered(LevelStateType::MoveRedererIntro);
    std::size_t flown = 0;
    int shots = 0;
    const LevelStateType state = PlayToTheEnd(*level, &shots, [&] {
      for (const auto& p : level->Projectiles()) {
        if (p->currentLoadout == loadout->projectile) ++flown;
      }
    });
    EXPECT_TRUE(state == LevelStateType::GameWon || state == LevelStateType::GameLost)
        << "undecided after " << shots << " shots";
    EXPECT_GT(flown, 0u) << "the kind's own projectile flew";
    EXPECT_TRUE(level->Projectiles().empty());
  }
}


// Every level played with the shooters the game itself queues, aimed at the pomble nearest the
// shooters: whatever the result, each level comes to a decision with nothing left in flight (a
// shot that never ends, or a board that can never be decided, would hang the play screen).
TEST_F(ShippedContent, EveryLevelPlaysToADecision) {
  LoadStartUpContent();
  for (int index = 1; index <= kLevels; ++index) {
    SCOPED_TRACE(LevelData::GetLevelName(index));
    const auto record = ReadLevel(index);
    ASSERT_TRUE(record.has_value());
    engine::Random::InitState(index);
    PlayerProfileData player;
    player.SetTutorialAsSeen(TutorialType::All);
    player.levelIndex = index;
    auto level = std::make_unique<Level>(&player, std::make_shared<LevelData>(*record), index, false);
    ASSERT_TRUE(level->Init(LevelData::GetLevelName(index), nullptr, false).IsCompletedSuccessfully());
    level->SetRNG(Random(static_cast<std::uint32_t>(index)));
    level->Reveal();
    level->OnStateEntered(LevelStateType::MoveRedererIntro);
    const LevelStateType state = PlayToTheEnd(*level);
    EXPECT_TRUE(state == LevelStateType::GameWon || state == LevelStateType::GameLost) << static_cast<int>(state);
    EXPECT_TRUE(level->Projectiles().empty());
  }
}

}  // namespace
}  // namespace Quorbit::behaviourtest
