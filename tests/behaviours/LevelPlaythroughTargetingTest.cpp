// The fixture level played headless to its end with shots that find their own targets: each
// projectile takes a random strongest pomble as its fire target, homes on the nearest ones
// through three hit filters, and keeps a beam on a neighbour. Two plays with the same seeds
// (the level's generator and the engine's global one) must tell the same story.
#include <gtest/gtest.h>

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
#include "src/behaviours/filters/HitFilters.h"
#include "src/behaviours/movement/MovementBehaviours.h"
#include "src/behaviours/targeting/TargetingBehaviours.h"
#include "src/level/BehaviourModelRegistry.h"
#include "src/level/DataEncoder.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutData.h"
#include "src/level/Pomble.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit::behaviourtest {
namespace {

// A file that cannot be opened gives empty text, which then goes to the decoder like any other. A
// failed decode is recorded as a test failure but does not stop the run: value_or puts a default
// LevelData in its place, so the returned pointer is never null.
std::shared_ptr<LevelData> FixtureLevel() {
  std::ifstream in(std::filesystem::path(QUORBIT_FIXTURES_DIR) / "levels" / "progression_level_00000037.json");
  std::stringstream text;
  text << in.rdbuf();
  auto record = DataEncoder::Decode<LevelData>(text.str());
  EXPECT_TRUE(record.has_value());
  return std::make_shared<LevelData>(record.value_or(LevelData{}));
}

// Builds new models on each call, so a loadout handed to one type shares no object with another's,
// and a second play starts with none left from the first.
std::shared_ptr<VirezeLoadout> SeekingLoadout() {
  auto strongest = std::make_shared<GetRandomStrongestTargetModel>();
  auto blast = std::make_shared<ArcaneBlastHomingModel>();
  blast->speed = 1200.0f;
  blast->startingHomingSpeed = 360.0f;
  auto once = std::make_shared<IgnoreHitRedererModel>();
  once->delay = 0.2f;
  auto spaced = std::make_shared<DelayBetweenHitsModel>();
  spaced->delay = 0.02f;
  spaced->hitMultipleAtOnce = true;
  auto ahead = std::make_shared<FilterRedererWithinAngleModel>();
  ahead->angle = 270.0f;
  auto damage = std::make_shared<DamagePombleOnHitModel>();
  damage->damage = 1000;
  damage->from = "seeking";
  auto beam = std::make_shared<BeamClosestModel>();
  beam->beamCount = 1;
  beam->damage = 1;
  beam->from = "beam";
  beam->beamDistance = 120.0f;
  beam->damageTimer = 0.25f;
  beam->targetTimer = 0.25f;
  auto lifetime = std::make_shared<ExpireAfterSecondsModel>();
  lifetime->duration = 4.0f;
  auto projectile = std::make_shared<ProjectileLoadout>();
  projectile->id = "SeekingShot";
  projectile->pierce = 12;
  projectile->radius = 30.0f;
  projectile->models = {strongest, blast, once, spaced, ahead, damage, beam, lifetime};
  auto loadout = std::make_shared<VirezeLoadout>();
  loadout->numberOfShots = 1;
  loadout->arcCount = 2;
  loadout->arcAngle = 30.0f;
  loadout->shotSpeed = 1500.0f;
  loadout->projectile = projectile;
  return loadout;
}

// Held by value, because the Level it describes is destroyed when Play returns. The trace is
// compared entry by entry, so a difference in order counts as much as one in text.
struct Outcome {
  std::vector<std::string> trace;
  LevelStateType finalState = LevelStateType::None;
  std::size_t shots = 0;
  std::size_t activeAtEnd = 0;
};

class LevelPlaythroughTargeting : public ::testing::Test {
 protected:
  // The registry, the Level statics, the settings and the analytics are shared by the whole
  // process, so each test begins by resetting them. Registration comes after the registry reset,
  // which would otherwise wipe it.
  void SetUp() override {
    BehaviourModelRegistry::ResetForTests();
    RegisterBehaviourModels();
    Level::ResetStaticsForTests();
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
    profile.SetTutorialAsSeen(TutorialType::All);
  }
  // Play writes its loadouts into static LoadoutData; clearing them here keeps them out of
  // whichever test runs next in this process.
  void TearDown() override {
    LoadoutData::ResetForTests();
    Level::ResetStaticsForTests();
    BehaviourModelRegistry::ResetForTests();
  }

  Outcome Play(std::uint32_t seed) {
    for (VirezeType type : VirezeTypeProperties::Types()) LoadoutData::SetLoadout(type, SeekingLoadout());
    // Seeded before the level is built, so whatever construction and Init draw from the global
    // generator repeats as well.
    engine::Random::InitState(static_cast<std::int32_t>(seed));
    auto level = std::make_unique<Level>(&profile, FixtureLevel(), 5, false);
    EXPECT_TRUE(level->Init("progression_level_00000037", nullptr, false).IsCompletedSuccessfully());
    level->SetRNG(Random(seed));
    Outcome out;
    auto note = [&out](std::string line) { out.trace.push_back(std::move(line)); };
    level->EnterState.Add([&](LevelStateType t) { note("enter " + std::to_string(static_cast<int>(t))); });
    level->SetScore.Add([&](float s) { note("score " + std::to_string(s)); });
    level->OnGameOver.Add([&](bool won) { note(won ? "over won" : "over lost"); });
    level->Reveal();
    // Reveal runs with the handlers already attached; dropping what it noted makes the trace begin
    // with the intro state.
    out.trace.clear();
    level->OnStateEntered(LevelStateType::MoveRedererIntro);

    constexpr float dt = 1.0f / 60.0f;
    // 60 * 60 * 20 is 72000 steps of 1/60 s, twenty minutes of play. A level that does not end in
    // that time leaves the loop with some other state in finalState, which the tests then reject,
    // instead of hanging the run.
    for (int step = 0; step < 60 * 60 * 20; ++step) {
      const LevelStateType state = level->CurrentStateType();
      if (state == LevelStateType::GameWon || state == LevelStateType::GameLost) break;
      if (state == LevelStateType::WaitForShot) {
        // Aimed straight down: the behaviours choose what the shot goes for.
        level->SetMousePosition({0.0f, -400.0f});
        level->FireVireze();
        level->FinishedState();
        ++out.shots;
        note("shot");
      }
      level->UpdateState(dt);
    }
    out.finalState = level->CurrentStateType();
    // Identity, activity and position of each pomble close the trace. std::to_string prints six
    // decimals, so plays that drift apart by more than that differ here even when their states and
    // scores agree.
    for (const auto& p : level->rederer) {
      out.activeAtEnd += p->active ? 1 : 0;
      note("pomble " + std::to_string(p->ID()) + " " + std::to_string(p->active) + " " +
           std::to_string(p->Position().x) + "," + std::to_string(p->Position().y));
    }
    return out;
  }

  // The level works on this object through a pointer, so it must outlive the level, and what a
  // play writes to it stays there for the next one.
  PlayerProfileData profile;
};

TEST_F(LevelPlaythroughTargeting, SeekingShotsPlayTheLevelToItsEnd) {
  profile.levelIndex = 37;
  const Outcome out = Play(7);
  // Shots that find every pomble by themselves clear this board within its attempts.
  ASSERT_EQ(out.finalState, LevelStateType::GameWon) << static_cast<int>(out.finalState);
  EXPECT_GE(out.shots, 1u);
  EXPECT_EQ(out.activeAtEnd, 0u);
}

TEST_F(LevelPlaythroughTargeting, TheSameSeedsPlayTheSameLevel) {
  const Outcome first = Play(99);
  // The first play may have changed the profile, so the second needs a new one; the tutorials have
  // to be marked again because the assignment discards what SetUp did.
  profile = PlayerProfileData{};
  profile.SetTutorialAsSeen(TutorialType::All);
  const Outcome second = Play(99);
  // Two plays that both stopped at the step cap could also match, so an actual end is required
  // too.
  EXPECT_TRUE(first.finalState == LevelStateType::GameWon || first.finalState == LevelStateType::GameLost);
  EXPECT_EQ(first.trace, second.trace);
}

}  // namespace
}  // namespace Quorbit::behaviourtest
