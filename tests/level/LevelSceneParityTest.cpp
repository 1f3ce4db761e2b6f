// The same level, seeds and settings played for 600 fixed steps with the scene display factory
// under a "Level" root and with the headless one end on the same board: drawing must not change
// what is simulated.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/FrameLoop.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/core/Random.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/level/BehaviourModel.h"
#include "src/level/DataEncoder.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutData.h"
#include "src/level/MBBehaviour.h"
#include "src/level/Obstacle.h"
#include "src/level/ObstacleDefinitionCache.h"
#include "src/level/ObstacleDefinitions.h"
#include "src/level/Pomble.h"
#include "src/level/ProjectileLoadout.h"
#include "src/level/VirezeLoadout.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/model/ThemeData.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/presentation/display/DisplayFactory.h"
#include "src/presentation/display/DisplayFactoryHandle.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {
namespace {

// Steps a level from a fixture file and records what happens as text, so that two runs can be
// compared line by line. Play builds the level with or without a scene root, fires whenever the
// level waits for a shot, and returns the recorded events, the final entities and both random
// states. ParityStrike is the behaviour each shot carries, so that hits do damage and the board
// changes. The fixture loads the project's own data once per test, and Play cleans up after itself
// so that it can run twice in a row. A last test removes the scene while the level is still being
// stepped.
class ParityStrike;
class ParityStrikeModel : public BehaviourModel<ParityStrike> {
 public:
  std::int32_t damage = 1;
};
class ParityStrike : public MBBehaviour {
 public:
  // Keeps a plain pointer to the model, which belongs to the loadout's projectile. The loadout
  // must therefore outlive the behaviour, and Init must run before the first hit, because
  // OnHitEntity reads the damage through this pointer.
  void Init(Level*, Entity*, const IBehaviourModel* m) override { model = ModelAs<ParityStrikeModel>(m); }
  void OnHitEntity(LevelEntity* e, bool movementOnly) override {
    // A missing entity or a movement-only contact does no damage.
    if (e != nullptr && !movementOnly) e->Damage(model->damage, false, true, false, "strike", {});
  }
  const ParityStrikeModel* model = nullptr;
};

// Returns a fresh loadout on each call, so no two vireze types share one.
std::shared_ptr<VirezeLoadout> StrikeLoadout() {
  auto projectile = std::make_shared<ProjectileLoadout>();
  projectile->id = "Strike";
  projectile->pierce = 3;
  projectile->radius = 30.0f;
  // Without this model the projectile would carry no ParityStrike and so none of its damage.
  projectile->models.push_back(std::make_shared<ParityStrikeModel>());
  auto loadout = std::make_shared<VirezeLoadout>();
  loadout->numberOfShots = 1;
  loadout->arcCount = 3;
  loadout->arcAngle = 30.0f;
  loadout->shotSpeed = 1200.0f;
  loadout->projectile = projectile;
  return loadout;
}

// Reads and decodes the file anew on each call, so nothing the first run does to its record can
// reach the second.
std::shared_ptr<LevelData> FixtureLevel() {
  std::ifstream in(std::filesystem::path(QUORBIT_FIXTURES_DIR) / "levels" / "progression_level_00000037.json");
  std::stringstream text;
  text << in.rdbuf();
  auto record = DataEncoder::Decode<LevelData>(text.str());
  EXPECT_TRUE(record.has_value());
  // If decoding fails, the expectation above has already marked the test as failed; the default
  // record merely avoids reading an empty optional.
  return std::make_shared<LevelData>(record.value_or(LevelData{}));
}

// What both runs must agree on after the steps.
struct Board {
  std::vector<std::string> lines;
  // The random states are compared as well as the lines. One extra draw made by the drawing side
  // may leave this board unchanged and still alter what comes later.
  RandomState levelRng;
  engine::Random::State engineRng;
};

class LevelSceneParity : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    // Component types are registered before any prefab is instantiated, since prefabs refer to
    // them by name.
    engine::RenderComponents::Register();
    engine::Animator::RegisterComponent();
    RegisterDisplayComponents();
    // No SDL here: every picture decodes to a small square.
    engine::Texture2D::SetDecoder([](const std::string& path, float) {
      return std::make_shared<engine::Texture2D>(8, 8, path);
    });
    auto catalog = engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_SOURCE_DIR) / "data");
    // Adds a background key that points at a prefab already in the data, so the test theme needs
    // no asset of its own.
    catalog.Add({"Backgrounds/Parity", "Prefabs/Effects/Muzzle.prefab.json", "0123456789abcdef0123456789abcdef",
                 engine::AssetType::Prefab, {}});
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(std::move(catalog)));
    // With a single background the choice does not depend on the profile's index, as anything
    // modulo 1 is 0.
    ThemeData::RegisterTheme(std::make_shared<ThemeData>(ThemeData{"Parity", {"Backgrounds/Parity"}}));
    auto sku = std::make_shared<Sku>();
    // Has an entry for level 4 only, not for level 37, which these tests play.
    sku->levelShotData.shotCounts = {{4, 6}};
    SkuSettings::SetInstance(sku);
    AnalyticsManager::ResetForTests();
    Level::ResetStaticsForTests();
    ObstacleDefinitionCache::Clear();
    for (VirezeType type : VirezeTypeProperties::Types()) LoadoutData::SetLoadout(type, StrikeLoadout());
    // The definitions and the templates they name, as start-up leaves them.
    ASSERT_TRUE(ObstacleDefinitions::Init().IsCompletedSuccessfully());
    Frames(3);
  }
  // Clears the same process-wide state that SetUp filled. The levels are gone by now, since each
  // test body destroys its own.
  void TearDown() override {
    LoadoutData::ResetForTests();
    ObstacleDefinitionCache::Clear();
    Level::ResetStaticsForTests();
    ThemeData::ResetForTests();
    SkuSettings::ResetForTests();
    ResourceLoader::ResetForTests();
    engine::Texture2D::SetDecoder(nullptr);
    engine::AssetStore::SetCatalog(nullptr);
    engine::SceneManager::ResetForTests();
    engine::MainThread::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(1.0f / 60.0f);
  }

  // Plays one complete run and returns its record. Everything that could differ between the runs,
  // apart from the display factory, is fixed here: the profile, record, seeds, number of attempts,
  // aim and step length.
  Board Play(bool withScene) {
    PlayerProfileData profile;
    profile.SetTutorialAsSeen(TutorialType::All);
    profile.activeTheme = "Parity";
    engine::GameObject* root = nullptr;
    if (withScene) {
      root = engine::GameObject::Create("Level");
      // Needed only with a scene, where the set-up fails if it cannot find a place for the
      // background.
      engine::GameObject::Create("BackgroundContainer", root->transform());
    }
    engine::Random::InitState(1234);
    auto level = std::make_unique<Level>(&profile, FixtureLevel(), 37, false);
    // A null root is what selects the headless factory, as the expectation on IsHeadless below
    // confirms.
    engine::Task<> init = level->Init("progression_level_00000037", root ? root->transform() : nullptr, false);
    for (int i = 0; i < 20 && !init.IsCompleted(); ++i) Frames(1);
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_EQ(level->DisplayFactory()->IsHeadless(), !withScene);
    // Either cast may give null. In the headless run sceneFactory must end up null, and the null
    // test on the handle keeps Target from being called on nothing.
    auto* handle = dynamic_cast<DisplayFactoryHandle*>(level->DisplayFactory());
    auto* sceneFactory = handle != nullptr ? dynamic_cast<DisplayFactory*>(handle->Target()) : nullptr;
    EXPECT_EQ(sceneFactory != nullptr, withScene);
    // Both random sources are seeded after the set-up, so that draws made while loading, which may
    // differ between the two factories, cannot affect the play.
    level->SetRNG(Random(77));
    // Set by hand because the set-up may take the count from the settings in one run and from the
    // record in the other.
    level->numberOfAttempts = 5;
    engine::Random::InitState(4321);

    Board out;
    // The handlers below write to the local board by reference, so the level that holds them has
    // to be destroyed before this function returns.
    auto note = [&out](std::string line) { out.lines.push_back(std::move(line)); };
    level->EnterState.Add([&](LevelStateType t) { note("enter " + std::to_string(static_cast<int>(t))); });
    level->ExitState.Add([&](LevelStateType t) { note("exit " + std::to_string(static_cast<int>(t))); });
    level->SetScore.Add([&](float s) { note("score " + std::to_string(s)); });
    level->SetCombo.Add([&](float c) { note("combo " + std::to_string(c)); });
    level->OnGameOver.Add([&](bool won) { note(won ? "won" : "lost"); });
    // Comes after the subscriptions, so that events from the reveal and the intro state are
    // recorded too.
    level->Reveal();
    level->OnStateEntered(LevelStateType::MoveRedererIntro);
    for (int step = 0; step < 600; ++step) {
      if (level->CurrentStateType() == LevelStateType::WaitForShot) {
        const Pomble* lowest = nullptr;
        // Picks the active pomble with the smallest y; on a tie the first one in the list stays.
        // If none is active, the shot aims at the origin. The aim depends on simulated state
        // alone, so equal boards give equal shots.
        for (const auto& p : level->rederer)
          if (p->active && (lowest == nullptr || p->Position().y < lowest->Position().y)) lowest = p.get();
        level->SetMousePosition(lowest != nullptr ? lowest->Position() : engine::Vector2{0.0f, 0.0f});
        level->FireVireze();
        level->FinishedState();
      }
      level->UpdateState(1.0f / 60.0f);
      Frames(1);  // the views run their own frames in between, as in the game
    }
    // Inactive pombles are listed too, and in the level's own order, so a changed order counts as
    // a difference. Positions are printed with six decimals; a smaller drift would not show in the
    // text.
    for (const auto& p : level->rederer) {
      const engine::Vector2 pos = p->Position();
      note("pomble " + std::to_string(p->ID()) + " " + std::to_string(p->active) + " type " +
           std::to_string(static_cast<int>(p->currentPombleType)) + " health " + std::to_string(p->health) + " at " +
           std::to_string(pos.x) + "," + std::to_string(pos.y));
    }
    for (const auto& o : level->Obstacles()) {
      const engine::Vector2 pos = o->Position();
      note("obstacle " + std::to_string(o->active) + " health " + std::to_string(o->health) + " at " +
           std::to_string(pos.x) + "," + std::to_string(pos.y));
    }
    note("state " + std::to_string(static_cast<int>(level->CurrentStateType())));
    if (sceneFactory != nullptr) {  // the board really was drawn
      EXPECT_GT(sceneFactory->pombleContainer->childCount(), 0);
      EXPECT_GT(sceneFactory->obstacleContainer->childCount(), 0);
    }
    // Setting this environment variable prints the whole record, which helps to find the first
    // line where two runs part.
    if (std::getenv("QUORBIT_PARITY_TRACE"))
      for (const auto& l : out.lines) std::cout << l << "\n";
    // Taken before the level and the scene are torn down: the level's generator goes with it, and
    // draws made during the teardown must not count.
    out.levelRng = level->RNG().MakeState();
    out.engineRng = engine::Random::state();
    level.reset();
    if (root != nullptr) engine::Destroy(root);
    // Destroying the root takes effect in a later frame, so these frames clear the scene before a
    // second run starts.
    Frames(2);
    return out;
  }

  engine::FrameLoop loop;
};

TEST_F(LevelSceneParity, TheSceneFactoryPlaysTheSameBoardAsTheHeadlessOne) {
  const Board headless = Play(false);
  const Board drawn = Play(true);
  // Two empty records would be equal as well, so this makes sure that the run produced something
  // to compare.
  ASSERT_GT(headless.lines.size(), 20u);
  // Something happened on the board: shots were taken and pombles lost health or popped.
  EXPECT_NE(std::find_if(headless.lines.begin(), headless.lines.end(),
                         [](const std::string& l) { return l.rfind("score", 0) == 0; }),
            headless.lines.end());
  EXPECT_EQ(drawn.lines, headless.lines);
  EXPECT_TRUE(drawn.levelRng == headless.levelRng);
  EXPECT_EQ(drawn.engineRng.s0, headless.engineRng.s0);
  EXPECT_EQ(drawn.engineRng.s1, headless.engineRng.s1);
  EXPECT_EQ(drawn.engineRng.s2, headless.engineRng.s2);
  EXPECT_EQ(drawn.engineRng.s3, headless.engineRng.s3);
}

}  // namespace
}  // namespace Quorbit

namespace Quorbit {
namespace {

TEST_F(LevelSceneParity, ALevelWhoseRootWentKeepsSteppingSafely) {
  PlayerProfileData profile;
  profile.SetTutorialAsSeen(TutorialType::All);
  profile.activeTheme = "Parity";
  auto* root = engine::GameObject::Create("Level");
  engine::GameObject::Create("BackgroundContainer", root->transform());
  auto level = std::make_unique<Level>(&profile, FixtureLevel(), 37, false);
  engine::Task<> init = level->Init("progression_level_00000037", root->transform(), false);
  for (int i = 0; i < 20 && !init.IsCompleted(); ++i) Frames(1);
  ASSERT_TRUE(init.IsCompletedSuccessfully());
  level->Reveal();
  level->OnStateEntered(LevelStateType::MoveRedererIntro);
  // One second of play with the scene still in place, so that views exist when the root is
  // destroyed.
  for (int step = 0; step < 60; ++step) level->UpdateState(1.0f / 60.0f);
  // The screen unloads the scene first: the factory and every view go while the level lives on.
  engine::Destroy(root);
  Frames(2);
  // Four more seconds of stepping and shooting without a scene. Creating, moving and releasing
  // displays must all cope with a factory handle whose target has gone.
  for (int step = 0; step < 240; ++step) {
    if (level->CurrentStateType() == LevelStateType::WaitForShot) {
      level->SetMousePosition({0.0f, 300.0f});
      level->FireVireze();
      level->FinishedState();
    }
    level->UpdateState(1.0f / 60.0f);
  }
  // The level's own destruction also has to work without the factory.
  level.reset();
  Frames(1);
}

}  // namespace
}  // namespace Quorbit
