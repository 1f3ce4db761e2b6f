/*
 * Checks what a level records and creates when pombles are spawned or popped, powerups are
 * triggered and rewards are given, by calling its methods directly. A spawned pomble waits in
 * redererToAdd until AddNewRederer moves it into rederer, and a popped one stays there until
 * RemoveOldRederer drops it. Pop counts and powerup labels are kept on the level as things happen.
 * The reward test uses a factory that holds its template loads open, so the test itself decides
 * when an effect may appear, even after the level is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "tests/level/LevelTestSupport.h"

namespace Quorbit::leveltest {
namespace {

using T = PombleType;

using LevelHooks = LevelFixture;

TEST_F(LevelHooks, SpawnedPombleJoinsTheBoardAtTheNextStep) {
  // Set before the spawns, since a spawned pomble takes its levelScale from this value.
  levelData.redereRcale = 0.75f;
  AddPomble(T::Red);
  // The second and fourth flags are true and come out as regrow and shielded. The Vez below gets
  // the opposite pattern.
  level.SpawnPomble(T::Doze, 10.0f, 20.0f, false, true, false, true);
  level.SpawnPomble(T::Vez, -10.0f, 20.0f, true, false, true, false);
  EXPECT_EQ(level.rederer.size(), 1u);
  ASSERT_EQ(level.redererToAdd.size(), 2u);
  const Pomble& doze = *level.redererToAdd[0];
  EXPECT_EQ(doze.ID(), 1);
  EXPECT_EQ(level.redererToAdd[1]->ID(), 2);
  EXPECT_FLOAT_EQ(doze.levelScale, 0.75f);
  EXPECT_TRUE(doze.regrow && doze.shielded && !doze.camo && !doze.fortified);
  EXPECT_EQ(doze.GetHomePosition(), engine::Vector2(10.0f, 20.0f));
  // Only a Doze gets the Doze view; Vuvi and Vez get ordinary pomble views.
  EXPECT_EQ(FactoryLog().Count("CreateDozeDisplay"), 1u);
  EXPECT_EQ(FactoryLog().Count("CreatePombleDisplay"), 2u);

  // Keeping newcomers in a second list leaves rederer unchanged during a spawn, so a loop over it
  // that causes one keeps valid iterators.
  level.AddNewRederer();
  EXPECT_EQ(level.rederer.size(), 3u);
  EXPECT_TRUE(level.redererToAdd.empty());
  level.rederer[0]->Damage(1, false, false, false, "dart", {});
  level.RemoveOldRederer();
  ASSERT_EQ(level.rederer.size(), 2u);
  EXPECT_EQ(level.rederer[0]->ID(), 1);
}

// Three damage takes the first Green through Green, Blue and Red, one pop each. The second Green
// adds to the entry that already exists, so the order is that of each type's first pop.
TEST_F(LevelHooks, PopsAreCountedPerTypeInTheOrderTheyHappened) {
  AddPomble(T::Green).Damage(3, false, false, false, "dart", {});
  AddPomble(T::Green, {100, 0}).Damage(1, false, false, false, "dart", {});
  std::vector<std::pair<T, std::int32_t>> pops(level.levelPops.begin(), level.levelPops.end());
  EXPECT_EQ(pops, (std::vector<std::pair<T, std::int32_t>>{{T::Green, 2}, {T::Blue, 1}, {T::Red, 1}}));
}

TEST_F(LevelHooks, PowerupUseIsRecordedByWhoTriggeredIt) {
  level.TriggerPowerUp({0, 0}, PowerUpType::Phoenix, false, true);
  level.TriggerPowerUp({0, 0}, PowerUpType::BombExplosion, true, false);
  EXPECT_EQ(level.hitPowerups, (std::vector<std::string>{"Phoenix_playerTriggered", "BombExplosion_inGame"}));
}

TEST_F(LevelHooks, AnalyseLevelCollectsKindsAndModifiers) {
  PombleSetup setup;
  setup.type = T::Lead;
  setup.camo = true;
  AddPomble(setup);
  // Resets the whole setup, or the Zebra would inherit camo from the Lead pomble.
  setup = {};
  setup.type = T::Zebra;
  setup.fortified = true;
  setup.shielded = true;
  AddPomble(setup);
  const LevelFlags flags = Level::AnalyseLevel(level.rederer);
  EXPECT_EQ(flags, LevelFlags::LeadPomble | LevelFlags::CamoPomble | LevelFlags::ZebraPomble |
                       LevelFlags::FortifiedPomble | LevelFlags::ShieldedPomble);
  // AnalyseLevel is static and just returns the flags, so they are stored by hand before IsInLevel
  // can read them. IsInLevel wants all the flags it is asked for: Lead is present but Regen is
  // not, so that pair gives false.
  level.levelFlags = flags;
  EXPECT_TRUE(level.IsInLevel(LevelFlags::LeadPomble | LevelFlags::ZebraPomble));
  EXPECT_FALSE(level.IsInLevel(LevelFlags::LeadPomble | LevelFlags::RegenPomble));
  EXPECT_EQ(Level::GetLevelName(37), "progression_level_00000037");
}

// A headless factory whose template loads finish only when the test says so.
class SlowLoads final : public IDisplayFactory {
 public:
  bool IsHeadless() const override { return true; }
  std::shared_ptr<IObstacleDisplay> CreateObstacleDisplay(const ObjectTemplate& t) override {
    return inner.CreateObstacleDisplay(t);
  }
  void ReleaseObstacleDisplay(const std::shared_ptr<IObstacleDisplay>&) override {}
  std::shared_ptr<IPombleDisplay> CreatePombleDisplay() override { return inner.CreatePombleDisplay(); }
  std::shared_ptr<IPombleDisplay> CreateDozeDisplay() override { return inner.CreateDozeDisplay(); }
  void ReleasePombleDisplay(const std::shared_ptr<IPombleDisplay>&) override {}
  std::shared_ptr<IProjectileDisplay> CreateProjectileDisplay() override { return inner.CreateProjectileDisplay(); }
  std::shared_ptr<IPowerupDisplay> CreatePowerup(const ObjectTemplate& t) override { return inner.CreatePowerup(t); }
  void CreateEffect(const ObjectTemplate&, engine::Vector2, float, float, float, bool) override { ++effects; }
  void CreatePopEffect(const std::string&, PombleType, engine::Vector2, float, float, float, bool) override {}
  void CreatePopEffect(const ObjectTemplate&, PombleType, engine::Vector2, float, float, float, bool) override {}
  void CreateDamageEffect(engine::Vector2, std::int32_t, bool) override {}
  engine::Ref<Line> GetNewLine(float, const ObjectTemplate&) override { return nullptr; }
  float GetLayerDepth(DisplayLayer) const override { return 0.0f; }
  // Returns an unfinished task and keeps its source, so an index in pending is the order of the
  // calls: 0 is the money's load and 1 the pombletonium's.
  engine::Task<ObjectTemplate> LoadPrefabAsync(const std::string&) override {
    pending.emplace_back();
    return pending.back().Task();
  }

  FakeDisplayFactory inner;
  std::vector<engine::TaskCompletionSource<ObjectTemplate>> pending;
  int effects = 0;
};

TEST(LevelRewards, PurseGrowsAtThePopAndTheEffectFollowsButNeverAfterTheLevelIsGone) {
  auto data = std::make_shared<LevelData>();
  auto factory = std::make_shared<SlowLoads>();
  auto level = std::make_unique<Level>(nullptr, data, 1, false);
  level->SetDisplayFactory(factory);
  level->AwardVirezeMoney(1, {0, 0});
  level->AwardPombletonium(3, {0, 0});
  // The currency is in the purse before the effect's template has loaded, so a missing effect
  // never loses it.
  EXPECT_EQ(level->yubVirezeMoney, 1);
  EXPECT_EQ(level->yubPombletonium, 3);
  EXPECT_EQ(factory->effects, 0);
  ASSERT_EQ(factory->pending.size(), 2u);
  // The level's continuation runs inside SetResult, which is why the effect can be counted on the
  // next line without any stepping.
  factory->pending[0].SetResult(ObjectTemplate{});
  EXPECT_EQ(factory->effects, 1);

  // The test holds its own reference to the factory, so the second load can still finish. Its
  // continuation has to notice that the level is gone and create nothing, which keeps the count at
  // 1.
  level.reset();  // the play screen left the level while the second load was still running
  factory->pending[1].SetResult(ObjectTemplate{});
  EXPECT_EQ(factory->effects, 1);
}

}  // namespace
}  // namespace Quorbit::leveltest
