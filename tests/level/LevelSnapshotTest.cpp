// Snapshots of the board: by value, headless only, repeatable draws, reusable.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "level/LevelTestSupport.h"

namespace Quorbit {
namespace {

using leveltest::LevelFixture;

// Checks that a trial round can be played on a board and then undone. Snapshot::Create copies the
// entities, counters and generator state, and Restore puts them back into the same level as often
// as wanted. The constructor builds a small board with a red pomble (ID 0), a ceramic one with a
// movement pattern (ID 1) and a brick (ID 2). Trial then disturbs that board, and the tests
// compare it with what it was. The later tests cover who keeps the level record alive, the refusal
// of levels that are not headless, and the walk over all entities.
class LevelSnapshot : public LevelFixture {
 protected:
  LevelSnapshot() {
    PombleData red;
    red.type = PombleType::Red;
    red.position = {0.0f, 100.0f};
    PombleData ceramic;
    ceramic.type = PombleType::Ceramic;
    ceramic.position = {60.0f, -50.0f};
    AnimationDefinition pattern;
    pattern.offset = {1.0f, 2.0f};
    ceramic.animationDefinition = pattern;
    levelData.rederer = {red, ceramic};
    PositionableObstacleData brick;
    brick.type = ObstacleType::Brick;
    brick.position = {0.0f, 0.0f};
    levelData.obstacles = {brick};
    level.InitSimulation();
    // The seed is set after InitSimulation, so the stream starts at a known point whatever the
    // set-up has drawn.
    level.SetRNG(Random(99));
    // One counter has to exist, because Trial writes to index 0.
    level.currentVictoryCounts = {0};
  }

  // Gives null when the view is missing or is not a FakeDisplay. The log is returned as a shared
  // pointer, so a caller can keep it after the view has been destroyed.
  static std::shared_ptr<DisplayCallLog> LogOf(const IDisplay* view) {
    auto* fake = dynamic_cast<const FakeDisplay*>(view);
    return fake != nullptr ? fake->Log() : nullptr;
  }

  // The draws use up the level's own stream. To compare two runs, the generator has to be put back
  // to the same state before each.
  std::vector<std::int32_t> Draws(int n) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(level.RNG().Next());
    return out;
  }

  // A trial round: draws, damage, a pop, a spawned pomble that joins, counters moved.
  void Trial() {
    (void)Draws(5);
    level.rederer[1]->health = 1;
    // The red pomble is only switched off. It keeps its place in the list until RemoveOldRederer
    // is called, which one of the tests does afterwards.
    level.rederer[0]->SetActive(false);
    level.obstacles[0]->health = 0;
    // AddNewRederer moves the blue pomble onto the board, while the green one spawned after it
    // stays in redererToAdd. Restore therefore has newcomers to remove from both lists.
    level.SpawnPomble(PombleType::Blue, 5.0f, 5.0f, false, false, false, false);
    level.AddNewRederer();
    level.SpawnPomble(PombleType::Green, 6.0f, 6.0f, false, false, false, false);  // still waiting
    level.attemptsMade = 2;
    level.currentVictoryCounts[0] = 7;
  }
};

TEST_F(LevelSnapshot, RestoreRepeatsTheBoardAndTheDrawsExactly) {
  const std::int32_t health = level.rederer[1]->health;
  const std::int32_t obstacleHealth = level.obstacles[0]->health;
  const Level::Snapshot snapshot = Level::Snapshot::Create(level);
  const std::vector<std::int32_t> expected = Draws(8);
  // Reading the expected numbers moved the stream on by 8, so it is wound back to the snapshot's
  // state before the trial begins.
  level.RNG().RestoreState(snapshot.RNG);
  Trial();
  // The logs outlive the views, which go with the entities made after the snapshot.
  const std::shared_ptr<DisplayCallLog> spawnedLog = LogOf(level.rederer.back()->Display());
  const std::shared_ptr<DisplayCallLog> waitingLog = LogOf(level.redererToAdd.back()->Display());
  int updates = 0;
  auto token = level.UpdateAttemptCount.Subscribe([&] { ++updates; });

  Level::Snapshot::Restore(snapshot, level);
  EXPECT_EQ(Draws(8), expected);
  ASSERT_EQ(level.rederer.size(), 2u);
  EXPECT_TRUE(level.rederer[0]->active);
  EXPECT_EQ(level.rederer[1]->health, health);
  EXPECT_EQ(level.obstacles[0]->health, obstacleHealth);
  // The ID counter has to go back too. Otherwise the entities spawned in a second trial would get
  // other IDs than in the first, and the two runs would differ.
  EXPECT_EQ(level.idGen, 3);
  EXPECT_TRUE(level.redererToAdd.empty());
  EXPECT_EQ(level.attemptsMade, 0);
  EXPECT_EQ(level.currentVictoryCounts, std::vector<std::int32_t>{0});
  EXPECT_EQ(updates, 1);
  // Entities made after the snapshot lose their views; the restored ones are refreshed.
  EXPECT_EQ(spawnedLog->Count("Destroy"), 1u);
  EXPECT_EQ(waitingLog->Count("Destroy"), 1u);
  EXPECT_EQ(ViewLog(*level.rederer[0]).Count("Destroy"), 0u);
  EXPECT_GE(ViewLog(*level.rederer[0]).Count("SetActive"), 1u);
}

TEST_F(LevelSnapshot, RestoringTwiceGivesIndependentClones) {
  const Level::Snapshot snapshot = Level::Snapshot::Create(level);
  Trial();
  Level::Snapshot::Restore(snapshot, level);
  const Pomble* first = level.rederer[0].get();
  const std::vector<std::int32_t> draws = Draws(4);
  // These writes go to the restored board. If Restore had put the snapshot's own objects there,
  // they would change the snapshot, and the second restore would bring back the damage.
  level.rederer[0]->health = 99;
  level.rederer[1]->SetActive(false);

  Level::Snapshot::Restore(snapshot, level);
  // Restore writes into the entity that is already on the board, so pointers to it stay valid; the
  // next check makes sure that it is not the snapshot's copy.
  EXPECT_EQ(level.rederer[0].get(), first) << "put back into the entity the board holds";
  EXPECT_NE(level.rederer[0].get(), snapshot.rederer[0].get());
  EXPECT_NE(level.rederer[0]->health, 99);
  EXPECT_TRUE(level.rederer[1]->active);
  EXPECT_EQ(Draws(4), draws);
  // The snapshot's own copies never changed.
  EXPECT_NE(snapshot.rederer[0]->health, 99);
  EXPECT_TRUE(snapshot.rederer[1]->active);
}

TEST_F(LevelSnapshot, RestoreAfterTheBoardWasCompactedPutsEveryEntityBackInOrder) {
  const Level::Snapshot snapshot = Level::Snapshot::Create(level);
  const std::int32_t ceramicHealth = level.rederer[1]->health;
  Trial();
  level.RemoveOldRederer();  // the popped red goes; the ceramic and the spawned blue move up
  // Position 0 now holds the ceramic, ID 1. A restore that paired entities by position alone would
  // write the red pomble's state into it, which the ID checks below would catch.
  ASSERT_EQ(level.rederer[0]->ID(), 1);

  Level::Snapshot::Restore(snapshot, level);
  ASSERT_EQ(level.rederer.size(), 2u);
  EXPECT_EQ(level.rederer[0]->ID(), 0);
  EXPECT_EQ(level.rederer[0]->currentPombleType, PombleType::Red);
  EXPECT_TRUE(level.rederer[0]->active);
  EXPECT_TRUE(level.rederer[0]->Display()->Active());
  EXPECT_EQ(level.rederer[1]->ID(), 1);
  EXPECT_EQ(level.rederer[1]->health, ceramicHealth);
  EXPECT_EQ(level.rederer[1]->AnimationOffset(), snapshot.rederer[1]->AnimationOffset());
  // The entities have changed places and state, so the grid built from the old board must not be
  // used for another collision test.
  EXPECT_TRUE(level.collisionGrid.ShouldRebuild());
}

TEST_F(LevelSnapshot, ClonesKeepTheRecordTheirPatternsLiveIn) {
  std::weak_ptr<LevelData> weak = levelDataShared;
  Level::Snapshot snapshot = Level::Snapshot::Create(level);
  // The fixture, the board's pombles and the level give up the record one after the other.
  // Whatever still keeps it alive after that is the snapshot's clone, whose pattern lies inside
  // the record.
  levelDataShared.reset();
  level.rederer.clear();
  level.levelData.reset();
  ASSERT_FALSE(weak.expired());
  EXPECT_EQ(snapshot.rederer[1]->animationDefinition->Evaluate(0.0f), (engine::Vector2{1.0f, 2.0f}));
  // Replacing the snapshot with an empty one releases the last holder. That the record goes now
  // also shows that the obstacle still on the level does not hold it.
  snapshot = Level::Snapshot();
  EXPECT_TRUE(weak.expired());
}

// A factory that draws through a scene: its views are pooled and handed on when released.
class SceneFactory final : public IDisplayFactory {
 public:
  // This answer is what makes Create refuse the level. The calls that make views are passed to the
  // inner fake, and the release and effect calls do nothing.
  bool IsHeadless() const override { return false; }
  std::shared_ptr<IObstacleDisplay> CreateObstacleDisplay(const ObjectTemplate& t) override {
    return inner.CreateObstacleDisplay(t);
  }
  void ReleaseObstacleDisplay(const std::shared_ptr<IObstacleDisplay>&) override {}
  std::shared_ptr<IPombleDisplay> CreatePombleDisplay() override { return inner.CreatePombleDisplay(); }
  std::shared_ptr<IPombleDisplay> CreateDozeDisplay() override { return inner.CreateDozeDisplay(); }
  void ReleasePombleDisplay(const std::shared_ptr<IPombleDisplay>&) override {}
  std::shared_ptr<IProjectileDisplay> CreateProjectileDisplay() override { return inner.CreateProjectileDisplay(); }
  std::shared_ptr<IPowerupDisplay> CreatePowerup(const ObjectTemplate& t) override { return inner.CreatePowerup(t); }
  void CreateEffect(const ObjectTemplate&, engine::Vector2, float, float, float, bool) override {}
  void CreatePopEffect(const std::string&, PombleType, engine::Vector2, float, float, float, bool) override {}
  void CreatePopEffect(const ObjectTemplate&, PombleType, engine::Vector2, float, float, float, bool) override {}
  void CreateDamageEffect(engine::Vector2, std::int32_t, bool) override {}
  engine::Ref<Line> GetNewLine(float, const ObjectTemplate&) override { return nullptr; }
  float GetLayerDepth(DisplayLayer) const override { return 0.0f; }
  engine::Task<ObjectTemplate> LoadPrefabAsync(const std::string& a) override { return inner.LoadPrefabAsync(a); }

  FakeDisplayFactory inner;
};

TEST_F(LevelSnapshot, OnlyHeadlessLevelsTakeSnapshots) {
  // The entities were built earlier and keep their fake views, so it is the factory set now that
  // decides whether a snapshot may be taken.
  level.SetDisplayFactory(std::make_shared<SceneFactory>());
  EXPECT_THROW((void)Level::Snapshot::Create(level), std::logic_error);
}

TEST_F(LevelSnapshot, AllLevelEntitiesWalksPomblesThenObstaclesActiveOrNot) {
  level.rederer[0]->SetActive(false);
  std::vector<std::int32_t> ids;
  for (LevelEntity& e : level.AllLevelEntities()) ids.push_back(e.ID());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 1, 2}));
  // With no pombles left, the walk has to step over the empty first list and begin at the
  // obstacle, instead of stopping or reading past the end.
  level.rederer.clear();
  ids.clear();
  for (LevelEntity& e : level.AllLevelEntities()) ids.push_back(e.ID());
  EXPECT_EQ(ids, std::vector<std::int32_t>{2});
}

}  // namespace
}  // namespace Quorbit
