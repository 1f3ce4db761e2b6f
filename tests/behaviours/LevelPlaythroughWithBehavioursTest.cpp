// The fixture level played headless by a scripted aimer whose shots are built from the shipped
// movement, damage and status models: it must still be winnable with the profile credited, and two plays
// with the same seeds must tell the same story.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/damage/DamageBehaviours.h"
#include "src/behaviours/movement/MovementBehaviours.h"
#include "src/behaviours/status/StatusBehaviours.h"
#include "src/level/BehaviourModelRegistry.h"
#include "src/level/DataEncoder.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutData.h"
#include "src/level/Pomble.h"
#include "src/level/ProjectileLoadout.h"
#include "src/level/VirezeLoadout.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit::behaviourtest {
namespace {

// The unnamed namespace gives this helper internal linkage, so it can carry the same name and
// signature as one in another test source of the same program. An undecodable record fails the
// test yet still returns a default LevelData, so callers need no null check.
std::shared_ptr<LevelData> FixtureLevel() {
  std::ifstream in(std::filesystem::path(QUORBIT_FIXTURES_DIR) / "levels" / "progression_level_00000037.json");
  std::stringstream text;
  text << in.rdbuf();
  auto record = DataEncoder::Decode<LevelData>(text.str());
  EXPECT_TRUE(record.has_value());
  return std::make_shared<LevelData>(record.value_or(LevelData{}));
}

// A shot that pops what it touches, freezes and sets fire to what is around it (so round ends
// have records to tick), falls under gravity and bounces off the side walls until it leaves
// through the bottom.
std::shared_ptr<VirezeLoadout> RealLoadout() {
  auto damage = std::make_shared<DamagePombleOnHitModel>();
  damage->damage = 1000;
  damage->from = "playthrough";
  auto gravity = std::make_shared<AffectedByGravityModel>();
  gravity->multiplier = 0.25f;
  auto walls = std::make_shared<BounceOffWallModel>();
  walls->expireOnBottom = true;
  walls->lives = 1;
  auto projectile = std::make_shared<ProjectileLoadout>();
  projectile->id = "RealShot";
  projectile->pierce = 30;
  projectile->radius = 40.0f;
  auto freeze = std::make_shared<FreezeAoeOnHitModel>();
  freeze->radius = 80.0f;
  freeze->freezeDuration = 1;
  auto burn = std::make_shared<DotAoeOnHitModel>();
  burn->radius = 80.0f;
  burn->dotDuration = 2;
  burn->dotDamage = 1;
  burn->dotFrom = "playthrough_dot";
  projectile->models = {damage, freeze, burn, gravity, walls};
  auto loadout = std::make_shared<VirezeLoadout>();
  loadout->numberOfShots = 1;
  loadout->arcCount = 5;
  loadout->arcAngle = 40.0f;
  loadout->shotSpeed = 1500.0f;
  loadout->projectile = projectile;
  return loadout;
}

// gameOver and yubMoney are copied out of the level before it goes, so that the test can set the
// profile's credit against them.
struct Outcome {
  std::vector<std::string> trace;
  LevelStateType finalState = LevelStateType::None;
  GameOverType gameOver = GameOverType::NONE;
  std::int32_t yubMoney = 0;
};

class LevelPlaythroughWithBehaviours : public ::testing::Test {
 protected:
  // Registration must follow the registry reset, which empties it. The profile is a fixture
  // member, made anew for each test, so the tutorials are marked as seen each time.
  void SetUp() override {
    BehaviourModelRegistry::ResetForTests();
    RegisterBehaviourModels();
    Level::ResetStaticsForTests();
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
    profile.SetTutorialAsSeen(TutorialType::All);
  }
  void TearDown() override {
    LoadoutData::ResetForTests();
    Level::ResetStaticsForTests();
    BehaviourModelRegistry::ResetForTests();
  }

  // From the intro until GameWon or GameLost (or the step cap); the aimer fires at the lowest
  // active pomble whenever the level waits for a shot.
  Outcome Play(std::uint32_t seed) {
    // Every type gets a loadout of its own with the same shot, so it does not matter which types
    // the level deals out.
    for (VirezeType type : VirezeTypeProperties::Types()) LoadoutData::SetLoadout(type, RealLoadout());
    engine::Random::InitState(static_cast<std::int32_t>(seed));
    auto level = std::make_unique<Level>(&profile, FixtureLevel(), 5, false);
    EXPECT_TRUE(level->Init("progression_level_00000037", nullptr, false).IsCompletedSuccessfully());
    level->SetRNG(Random(seed));
    Outcome out;
    // Handlers write through a reference to out, so their entries land in the order the level
    // raises the events; the save-before-over check rests on that.
    auto note = [&out](std::string line) { out.trace.push_back(std::move(line)); };
    level->EnterState.Add([&](LevelStateType t) { note("enter " + std::to_string(static_cast<int>(t))); });
    level->ExitState.Add([&](LevelStateType t) { note("exit " + std::to_string(static_cast<int>(t))); });
    level->SetScore.Add([&](float s) { note("score " + std::to_string(s)); });
    level->SavePlayerData.Add([&](PlayerProfileData*) { note("save"); });
    level->OnGameOver.Add([&](bool won) { note(won ? "over won" : "over lost"); });
    level->Reveal();
    out.trace.clear();
    level->OnStateEntered(LevelStateType::MoveRedererIntro);

    constexpr float dt = 1.0f / 60.0f;
    // The cap is 72000 steps, 1200 s of game time at 60 steps a second, so a level that does not
    // finish ends in a failed state check and not in an endless loop.
    for (int step = 0; step < 60 * 60 * 20; ++step) {
      const LevelStateType state = level->CurrentStateType();
      if (state == LevelStateType::GameWon || state == LevelStateType::GameLost) break;
      if (state == LevelStateType::WaitForShot) {
        const Pomble* nearest = nullptr;
        // Picks the active pomble with the greatest y. The strict comparison keeps the earlier one
        // on a tie: with y values 100, 250 and 250 the second is chosen.
        for (const auto& p : level->rederer) {
          if (p->active && (nearest == nullptr || p->Position().y > nearest->Position().y)) nearest = p.get();
        }
        // With no active pomble left the aim falls back to the origin.
        level->SetMousePosition(nearest != nullptr ? nearest->Position() : engine::Vector2{0.0f, 0.0f});
        level->FireVireze();
        level->FinishedState();
        note("shot");
      }
      level->UpdateState(dt);
    }
    out.finalState = level->CurrentStateType();
    out.gameOver = level->gameOver;
    // The product is what the win is expected to credit: 4 with a multiplier of 2 gives 8, and the
    // test then looks for 10 + 8 on top of the starting money.
    out.yubMoney = level->yubVirezeMoney * level->goldenTimeMultiplier;
    for (const auto& p : level->rederer) {
      note("pomble " + std::to_string(p->ID()) + " " + std::to_string(p->active) + " " +
           std::to_string(p->Position().x) + "," + std::to_string(p->Position().y));
    }
    return out;
  }

  PlayerProfileData profile;
};

TEST_F(LevelPlaythroughWithBehaviours, RealShotsWinAndCreditTheProfile) {
  profile.levelIndex = 37;
  // Starting from 2 rather than 0 shows that the win adds to the streak and does not just set it
  // to 1.
  profile.winStreak = 2;
  // Read before Play, because the level credits this same profile object.
  const std::int32_t money = profile.virezeMoney;
  const Outcome out = Play(7);
  ASSERT_EQ(out.finalState, LevelStateType::GameWon);
  EXPECT_EQ(out.gameOver, GameOverType::WON);
  EXPECT_GE(std::count(out.trace.begin(), out.trace.end(), "shot"), 1);
  EXPECT_EQ(profile.lives, PlayerProfileData::MAX_LIVES);
  EXPECT_EQ(profile.levelIndex, 38);
  EXPECT_EQ(profile.winStreak, 3);
  EXPECT_EQ(profile.loseStreak, 0);
  EXPECT_EQ(profile.virezeMoney, money + 10 + out.yubMoney);
  EXPECT_EQ(profile.pombletoniumCanisters[0], 50);
  const auto save = std::find(out.trace.begin(), out.trace.end(), "save");
  const auto over = std::find(out.trace.begin(), out.trace.end(), "over won");
  // Both entries must exist before their order is compared: a missing "over won" would give end(),
  // and any save that was found comes before that.
  ASSERT_NE(save, out.trace.end());
  ASSERT_NE(over, out.trace.end());
  EXPECT_LT(save, over);
}

TEST_F(LevelPlaythroughWithBehaviours, TheSameSeedsPlayTheSameLevel) {
  const Outcome first = Play(99);
  // A win changes the level index, the streak and the money, so the second play needs a fresh
  // profile to start from the same point as the first.
  PlayerProfileData fresh;
  fresh.SetTutorialAsSeen(TutorialType::All);
  profile = fresh;
  const Outcome second = Play(99);
  EXPECT_TRUE(first.finalState == LevelStateType::GameWon || first.finalState == LevelStateType::GameLost);
  EXPECT_EQ(first.trace, second.trace);
}

}  // namespace
}  // namespace Quorbit::behaviourtest
