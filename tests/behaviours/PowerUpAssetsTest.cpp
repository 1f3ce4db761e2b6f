// The shipped powerup assets read with the game's models, and a fixture level whose pombles hold
// every powerup type played headless to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/damage/DamageBehaviours.h"
#include "src/behaviours/movement/MovementBehaviours.h"
#include "src/behaviours/powerups/PowerUpRegistration.h"
#include "src/level/BehaviourModelRegistry.h"
#include "src/level/DataEncoder.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutData.h"
#include "src/level/Pomble.h"
#include "src/level/PowerUpHandler.h"
#include "src/level/PowerUpRegistry.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit::behaviourtest {
namespace {

namespace fs = std::filesystem;
using P = PowerUpType;

// Runs the powerup code against the real data directory rather than in-memory assets. The fixture
// rebuilds the static registries and the asset catalog around each test, so the order of tests
// does not matter. One test preloads the assets and compares what the handler has for each type
// with a table. The other plays a seeded level in fixed steps, firing whenever the level waits for
// a shot, and compares the powerups held at the start with those released and started on the way.
class PowerUpAssets : public ::testing::Test {
 protected:
  // Each registry is reset before its registrations are made, as a reset afterwards would drop
  // them. This state is static and outlives a single test.
  void SetUp() override {
    BehaviourModelRegistry::ResetForTests();
    RegisterBehaviourModels();
    PowerUpHandler::ResetForTests();
    PowerUpRegistry::ResetForTests();
    RegisterPowerUps();
    LoadoutData::ResetForTests();
    Level::ResetStaticsForTests();
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
    engine::Assets::SetCatalog(std::make_shared<const engine::AssetCatalog>(
        engine::AssetCatalog::Build(fs::path(QUORBIT_SOURCE_DIR) / "data")));
  }
  void TearDown() override {
    engine::Assets::SetCatalog(nullptr);
    PowerUpHandler::ResetForTests();
    PowerUpRegistry::ResetForTests();
    LoadoutData::ResetForTests();
    Level::ResetStaticsForTests();
    BehaviourModelRegistry::ResetForTests();
  }
};

TEST_F(PowerUpAssets, EveryShippedAssetLoadsWithItsProjectileAndDelays) {
  // The results are read at once below, with nothing to wait on them, so the load has to be
  // complete by the time PreLoad returns.
  const engine::Task<> preload = PowerUpHandler::PreLoad();
  ASSERT_TRUE(preload.IsCompletedSuccessfully());
  struct Expected {
    P type;
    bool projectile;
    float delay;
  };
  // A delay does not imply a projectile: DodezIdodidStorm waits 0.5 and has none. SupplyCrate,
  // PerishingPotions and Alchemy have no row, and the level test expects them to start nothing.
  const Expected expected[] = {
      {P::ArcaneBlasts, true, 0.0f}, {P::BallisticMissile, true, 0.0f}, {P::BombExplosion, true, 0.0f},
      {P::HeartStopper, false, 0.0f}, {P::InstaMegas, false, 0.0f}, {P::HorizontalLine, true, 0.0f},
      {P::LightningStorm, false, 0.0f}, {P::Maelstrom, true, 0.0f}, {P::VirezeAce, true, 1.5f},
      {P::Phoenix, true, 0.5f}, {P::PopAndAwe, true, 0.3f}, {P::Radar, false, 0.0f},
      {P::SpikeBallStorm, true, 0.0f}, {P::DodezIdodidStorm, false, 0.5f}, {P::TackBlast, true, 0.0f},
      {P::TheAntiPomble, true, 0.0f}, {P::VerticalLine, true, 0.0f},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(PowerupsEnumUtil::AsString(e.type));
    auto get = PowerUpHandler::GetPowerUp(e.type);
    ASSERT_TRUE(get.IsCompletedSuccessfully());
    const auto asset = get.Result();
    ASSERT_NE(asset, nullptr);
    // Compares presence both ways, so an unexpected projectile fails just as a missing one does.
    EXPECT_EQ(asset->projectile != nullptr, e.projectile);
    EXPECT_FLOAT_EQ(asset->delay, e.delay);
    if (asset->projectile) {
      EXPECT_FALSE(asset->projectile->models.empty());
    }
  }
  // The two line bursts share one beam loadout, and so their source names but for the index.
  EXPECT_EQ(PowerUpHandler::GetPowerUp(P::VerticalLine).Result()->projectile,
            PowerUpHandler::GetPowerUp(P::HorizontalLine).Result()->projectile);
}

// A file that cannot be opened leaves the text empty instead of throwing. A failed decode is
// recorded as a test failure, and the caller still gets a non-null, default level.
std::shared_ptr<LevelData> PowerUpLevel() {
  std::ifstream in(fs::path(QUORBIT_FIXTURES_DIR) / "levels" / "powerup_fixture_level.json");
  std::stringstream text;
  text << in.rdbuf();
  auto record = DataEncoder::Decode<LevelData>(text.str());
  EXPECT_TRUE(record.has_value());
  return std::make_shared<LevelData>(record.value_or(LevelData{}));
}

// A plain shot that pops what it touches and falls through the bottom.
std::shared_ptr<VirezeLoadout> PlainShot() {
  auto damage = std::make_shared<DamagePombleOnHitModel>();
  damage->damage = 1000;
  damage->from = "aimer";
  auto walls = std::make_shared<BounceOffWallModel>();
  walls->expireOnBottom = true;
  walls->lives = 1;
  auto projectile = std::make_shared<ProjectileLoadout>();
  projectile->id = "AimerShot";
  projectile->pierce = 3;
  projectile->radius = 30.0f;
  projectile->models = {damage, walls};
  auto loadout = std::make_shared<VirezeLoadout>();
  loadout->numberOfShots = 1;
  loadout->arcCount = 1;
  loadout->shotSpeed = 1500.0f;
  loadout->projectile = projectile;
  return loadout;
}

TEST_F(PowerUpAssets, LevelWhosePomblesHoldEveryPowerupPlaysToItsEndWithEachTriggered) {
  ASSERT_TRUE(PowerUpHandler::PreLoad().IsCompletedSuccessfully());
  // Every type gets the same plain shot, so the run does not depend on which type the level hands
  // out.
  for (VirezeType type : VirezeTypeProperties::Types()) LoadoutData::SetLoadout(type, PlainShot());
  // This seeds the engine's shared generator; the level's own is seeded after Init. Both are fixed
  // so that the run can be repeated.
  engine::Random::InitState(3);
  PlayerProfileData profile;
  profile.SetTutorialAsSeen(TutorialType::All);
  auto level = std::make_unique<Level>(&profile, PowerUpLevel(), 5, false);
  ASSERT_TRUE(level->Init("powerup_fixture_level", nullptr, false).IsCompletedSuccessfully());
  level->SetRNG(Random(11));
  std::set<P> held;
  // Taken before play, while every pomble is still there. Pombles holding the same type count
  // once.
  for (const auto& p : level->rederer)
    if (p->containedPowerUp != P::None) held.insert(p->containedPowerUp);
  // Without this check, a type missing from the fixture level would simply drop out of the final
  // loop unnoticed.
  ASSERT_EQ(held.size(), PowerupsEnumUtil::Types.size());  // every type but None

  std::set<P> started;
  level->ActivatedPowerUp.Add([&started](P t) { started.insert(t); });
  std::set<std::string> released;
  level->Reveal();
  level->OnStateEntered(LevelStateType::MoveRedererIntro);
  constexpr float dt = 1.0f / 60.0f;
  int step = 0;
  // The limit is 72000 steps, or 20 minutes of game time at 60 steps a second, so a level that
  // never ends fails instead of hanging.
  for (; step < 60 * 60 * 20; ++step) {
    // Collected ahead of the end check, so names added by the last update are still counted.
    for (const std::string& h : level->hitPowerups) released.insert(h);
    const LevelStateType state = level->CurrentStateType();
    if (state == LevelStateType::GameWon || state == LevelStateType::GameLost) break;
    if (state == LevelStateType::WaitForShot) {
      // At the lowest pomble still standing that carries something, else the lowest of all.
      const Pomble* aim = nullptr;
      for (const auto& p : level->rederer) {
        if (!p->active) continue;
        const bool carries = p->containedPowerUp != P::None;
        const bool aimCarries = aim != nullptr && aim->containedPowerUp != P::None;
        // For example, with an empty pomble at y -100 and carriers at 200 and 50, the aim goes
        // from the first to the second because it carries, then to the third because it is lower.
        if (aim == nullptr || (carries && !aimCarries) ||
            (carries == aimCarries && p->Position().y < aim->Position().y)) {
          aim = p.get();
        }
      }
      level->SetMousePosition(aim != nullptr ? aim->Position() : engine::Vector2{0.0f, 0.0f});
      level->FireVireze();
      level->FinishedState();
    }
    level->UpdateState(dt);
  }
  const LevelStateType final = level->CurrentStateType();
  // Running into the step limit also lands here, and the message then shows 72000.
  EXPECT_TRUE(final == LevelStateType::GameWon || final == LevelStateType::GameLost) << step;
  EXPECT_FALSE(level->GetPowerUpHandler().ArePowerupsActive());
  // Every carried powerup was released; those with a class started (the three without an asset
  // are released and recorded, and start nothing).
  for (P t : held) {
    SCOPED_TRACE(PowerupsEnumUtil::AsString(t));
    EXPECT_EQ(released.count(PowerupsEnumUtil::AsString(t) + "_inGame"), 1u);
    const bool buildable = t != P::SupplyCrate && t != P::PerishingPotions && t != P::Alchemy;
    // A set counts a type at most once, so 1 means started at least once, however often it was
    // activated.
    EXPECT_EQ(started.count(t), buildable ? 1u : 0u);
  }
  // Both types were released above, yet only the one that starts nothing is expected to leave an
  // entry in the profile.
  EXPECT_TRUE(profile.HasSeenDedorezizizaEntry("SupplyCrate"));
  EXPECT_FALSE(profile.HasSeenDedorezizizaEntry("TackBlast"));
}

}  // namespace
}  // namespace Quorbit::behaviourtest
