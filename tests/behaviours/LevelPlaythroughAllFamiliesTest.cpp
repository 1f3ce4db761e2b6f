// The fixture level played headless to its end with a shooter whose loadout, read from data
// assets (tests/fixtures/families), carries at least one behaviour of every family: the shot
// spawns further projectiles, shows effects, plays sounds and draws its trail, and two plays with
// the same seeds tell the same story.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/spawning/SpawningBehaviours.h"
#include "src/level/BehaviourModelRegistry.h"
#include "src/level/DataEncoder.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutAssetLoader.h"
#include "src/level/LoadoutData.h"
#include "src/level/Pomble.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/FakeDisplayFactory.h"
#include "src/presentation/Sound.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit::behaviourtest {
namespace {

// The directory comes from a macro that the build has to define as a string literal.
const std::filesystem::path kFixtures(QUORBIT_FIXTURES_DIR);

std::shared_ptr<LevelData> FixtureLevel() {
  std::ifstream in(kFixtures / "levels" / "progression_level_00000037.json");
  std::stringstream text;
  text << in.rdbuf();
  auto record = DataEncoder::Decode<LevelData>(text.str());
  EXPECT_TRUE(record.has_value());
  // A failed decode is recorded as a test failure but still yields an empty level, so callers
  // never get a null pointer. Each call builds a new object, so one play cannot change the data of
  // the next.
  return std::make_shared<LevelData>(record.value_or(LevelData{}));
}

std::shared_ptr<const VirezeLoadout> FamiliesLoadout() {
  // The reader answers from disk with tasks that are already complete, so the whole load, nested
  // assets included, is over when the call returns.
  LoadoutAssetLoader loader([](const std::string& address) {
    std::ifstream in(kFixtures / "families" / address);
    // Throwing with the address makes a missing nested asset identifiable.
    if (!in) throw std::runtime_error("no fixture at \"" + address + "\"");
    return engine::Task<nlohmann::json>::FromResult(nlohmann::json::parse(in));
  });
  auto load = loader.LoadVirezeLoadout("Data/Virezes/FamiliesVireze.asset");
  EXPECT_TRUE(load.IsCompletedSuccessfully());
  // Null after a failed load; both users test for that before reading the loadout.
  return load.IsCompletedSuccessfully() ? load.Result() : nullptr;
}

// The defaults describe a play that never happened: a state of None and zero counts, which the
// tests' checks on the final state reject.
struct Outcome {
  std::vector<std::string> trace;
  LevelStateType finalState = LevelStateType::None;
  std::size_t shots = 0;
  bool sawSpawned = false;
  std::size_t effects = 0;
  std::size_t lines = 0;
  std::size_t sounds = 0;
};

class LevelPlaythroughAllFamilies : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before registering, so the registry starts from the same content whatever ran
    // earlier in the process.
    BehaviourModelRegistry::ResetForTests();
    RegisterBehaviourModels();
    engine::Assets::Initialise(QUORBIT_SOURCE_DIR "/data");  // the sound definitions
    Level::ResetStaticsForTests();
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
    profile.SetTutorialAsSeen(TutorialType::All);
  }
  void TearDown() override {
    // Play stores its loadout in static data for all types, so without this reset later tests
    // would fire it too.
    LoadoutData::ResetForTests();
    Level::ResetStaticsForTests();
    BehaviourModelRegistry::ResetForTests();
    engine::Assets::SetCatalog(nullptr);
  }

  Outcome Play(std::uint32_t seed) {
    const auto loadout = FamiliesLoadout();
    if (!loadout) return {};
    // Whichever type the level hands the shooter, it fires this loadout.
    for (VirezeType type : VirezeTypeProperties::Types()) LoadoutData::SetLoadout(type, loadout);
    // There are two sources of randomness, this global one and the level's own seeded below; a
    // repeatable play needs both set.
    engine::Random::InitState(static_cast<std::int32_t>(seed));
    // Has to live until the sounds are counted at the end of the play.
    ScopedSoundRecorder sounds;
    auto level = std::make_unique<Level>(&profile, FixtureLevel(), 5, false);
    EXPECT_TRUE(level->Init("progression_level_00000037", nullptr, false).IsCompletedSuccessfully());
    auto factory = std::make_shared<FakeDisplayFactory>(true);
    level->SetDisplayFactory(factory);
    level->SetRNG(Random(seed));
    Outcome out;
    auto note = [&out](std::string line) { out.trace.push_back(std::move(line)); };
    level->EnterState.Add([&](LevelStateType t) { note("enter " + std::to_string(static_cast<int>(t))); });
    level->SetScore.Add([&](float s) { note("score " + std::to_string(s)); });
    level->OnGameOver.Add([&](bool won) { note(won ? "over won" : "over lost"); });
    level->Reveal();
    // Drops what the reveal noted, so the trace starts with the intro state entered next.
    out.trace.clear();
    level->OnStateEntered(LevelStateType::MoveRedererIntro);

    constexpr float dt = 1.0f / 60.0f;
    // At most 72000 steps, 20 minutes of play. A level that has not ended by then leaves the loop
    // in some other state, which the tests report as a failure instead of hanging.
    for (int step = 0; step < 60 * 60 * 20; ++step) {
      const LevelStateType state = level->CurrentStateType();
      if (state == LevelStateType::GameWon || state == LevelStateType::GameLost) break;
      if (state == LevelStateType::WaitForShot) {
        const Pomble* nearest = nullptr;
        for (const auto& p : level->rederer) {
          // Picks the active pomble with the greatest y; on a tie the earlier one in the list
          // stays, which keeps the choice repeatable.
          if (p->active && (nearest == nullptr || p->Position().y > nearest->Position().y)) nearest = p.get();
        }
        // With no active pomble the shot goes to the centre, so the play still moves on.
        level->SetMousePosition(nearest != nullptr ? nearest->Position() : engine::Vector2{0.0f, 0.0f});
        level->FireVireze();
        level->FinishedState();
        ++out.shots;
        note("shot");
      }
      level->UpdateState(dt);
      for (const auto& p : level->projectiles) {
        // A parent other than the root entity marks a projectile spawned by another. The flag
        // stays set once seen, as such projectiles may be gone a few steps later.
        out.sawSpawned = out.sawSpawned || (p->Parent() != nullptr && p->Parent() != level->rootEntity.get());
      }
    }
    out.finalState = level->CurrentStateType();
    out.effects = factory->Log()->Count("CreateEffect");
    out.lines = factory->Log()->Count("GetNewLine");
    out.sounds = sounds.Count(Sound::Fx::HitBrick);
    for (const auto& p : level->rederer) {
      // The final board goes into the trace as well, so two plays with equal scores but different
      // positions still differ. to_string keeps six decimals, so smaller differences do not show.
      note("pomble " + std::to_string(p->ID()) + " " + std::to_string(p->active) + " " +
           std::to_string(p->Position().x) + "," + std::to_string(p->Position().y));
    }
    return out;
  }

  PlayerProfileData profile;
};

TEST_F(LevelPlaythroughAllFamilies, TheLoadoutCarriesEveryFamily) {
  const auto loadout = FamiliesLoadout();
  ASSERT_NE(loadout, nullptr);
  std::set<std::string> names;
  const ProjectileLoadout* shard = nullptr;
  for (const auto& m : loadout->projectile->models) {
    names.insert(*BehaviourModelRegistry::NameOf(*m));
    // The shard is a loadout nested in this model; the raw pointer is good while loadout is held.
    if (auto* spawn = dynamic_cast<const SpawnProjectileOnDestroyedTargetModel*>(m.get())) {
      shard = spawn->projectileLoadout.get();
    }
  }
  ASSERT_NE(shard, nullptr);
  // The families are spread over the shot and its shard, so the names of both are gathered. NameOf
  // is dereferenced unchecked, which relies on SetUp having registered the models.
  for (const auto& m : shard->models) names.insert(*BehaviourModelRegistry::NameOf(*m));
  // One member of each family: movement, targeting, hit filters, damage, status, spawning, effects.
  for (const char* name : {"AffectedByGravityModel", "TravelTowardsPombleOnSpawnModel", "DelayBetweenHitsModel",
                           "DamagePombleOnHitModel", "StunOnHitModel", "SpawnProjectileOnDestroyedTargetModel",
                           "PlayEffectOnHitModel"}) {
    EXPECT_EQ(names.count(name), 1u) << name;
  }
}

TEST_F(LevelPlaythroughAllFamilies, PlaysToItsEndWithEveryFamilyAtWork) {
  // Matches the number of the fixture level, so a credited win moves it on to 38.
  profile.levelIndex = 37;
  const Outcome out = Play(7);
  EXPECT_EQ(out.finalState, LevelStateType::GameWon);
  EXPECT_EQ(profile.levelIndex, 38) << "the win is credited";
  EXPECT_GE(out.shots, 1u);
  EXPECT_TRUE(out.sawSpawned) << "spawned projectiles flew";
  EXPECT_GT(out.effects, 0u);
  EXPECT_GT(out.lines, 0u) << "every shot asks for its trail";
  EXPECT_GT(out.sounds, 0u);
}

TEST_F(LevelPlaythroughAllFamilies, TheSameSeedsPlayTheSameLevel) {
  const Outcome first = Play(99);
  // The first play may have credited a win to the profile; starting the second from the changed
  // one would not be the same play.
  profile = PlayerProfileData{};
  profile.SetTutorialAsSeen(TutorialType::All);
  const Outcome second = Play(99);
  // Without this, two plays that both failed to load would pass with equal, empty traces.
  EXPECT_TRUE(first.finalState == LevelStateType::GameWon || first.finalState == LevelStateType::GameLost);
  EXPECT_EQ(first.trace, second.trace);
}

}  // namespace
}  // namespace Quorbit::behaviourtest
