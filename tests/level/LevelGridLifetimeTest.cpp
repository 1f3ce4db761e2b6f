// The collision grid never files an entity the level has freed: rounds ended by a shot, by a
// powerup alone, by a powerup and then a shot, and the bonus round's board clear, each stepped
// to the next round with the shot reports on (they walk the grid at the round's end).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "level/LevelTestSupport.h"
#include "src/level/BehaviourModel.h"
#include "src/level/Entity.h"
#include "src/level/MBBehaviour.h"
#include "src/level/PowerUpHandler.h"
#include "src/level/PowerUpRegistry.h"
#include "src/level/ProjectileLoadout.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit::leveltest {
namespace {

using S = LevelStateType;

// A board-wide blast: the powerup launches one projectile and ends; at the end of its outro the
// projectile pops every pomble the grid files and leaves, so the round's last step pops after the
// grid's build and the advance follows with no rebuild in between.
class BlastBehaviour;
class BlastModel : public BehaviourModel<BlastBehaviour> {};

class BlastBehaviour : public MBBehaviour {
 public:
  void Init(Level* level_, Entity* entity_, const IBehaviourModel*) override {
    level = level_;
    entity = entity_;
  }
  void Process(float delta) override {
    elapsed += delta;
    if (elapsed >= 0.5f) entity->Expire();
  }
  // At the end of its outro, as a missile's explosion.
  void Deleted() override {
    const std::vector<LevelEntity*> filed = level->CollisionGrid().All();
    for (LevelEntity* e : filed)
      if (e->active) e->Damage(100, true, true, true, "grid_test", {});
  }
  Level* level = nullptr;
  Entity* entity = nullptr;
  float elapsed = 0.0f;
};

class BlastPowerUp : public IPowerUp {
 public:
  void Init(PowerUpHandler* h, std::int32_t) override { handler = h; }
  void Activate(engine::Vector2) override {
    auto loadout = std::make_shared<ProjectileLoadout>();
    loadout->id = "Blast";
    loadout->pierce = 1;
    loadout->radius = 1.0f;
    loadout->models.push_back(std::make_shared<BlastModel>());
    handler->GetLevel()->CreateProjectile(loadout, engine::Vector3(0.0f, 0.0f, 0.0f), nullptr, 0);
    handler->ExpirePowerUp(this);
  }
  void Process(float) override {}
  void UpdateDisplay() override {}
  void Expire() override { handler->ExpirePowerUp(this); }
  PowerUpHandler* handler = nullptr;
};

class LevelGridLifetimeTest : public LevelFixture {
 public:
  LevelGridLifetimeTest() {
    AnalyticsManager::ResetForTests();
    AnalyticsManager::enabled = true;
    PowerUpHandler::ResetForTests();
    PowerUpRegistry::ResetForTests();
    PowerUpHandler::SetSource([](PowerUpType, const std::string&) {
      engine::TaskCompletionSource<std::shared_ptr<const PowerUp>> loaded;
      loaded.SetResult(std::make_shared<PowerUp>());
      return loaded.Task();
    });
    PowerUpRegistry::Register(PowerUpType::Maelstrom,
                              [](const PowerUp&) { return std::make_unique<BlastPowerUp>(); });
    // Never won by the board's test, so every round goes on to the next.
    levelData.victoryConditions = {VictoryCondition::PopXRederer};
    levelData.victoryCounts = {1000};
    levelData.victoryPombleTypes = {PombleType::None};
    level.currentVictoryCounts = {0};
    level.numberOfAttempts = 100;
    // At every state change, and so inside RoundOver's shot report, each filed item is live.
    level.EnterState.Add([this](S) { CheckGridIsLive(); });
  }
  ~LevelGridLifetimeTest() override {
    PowerUpHandler::ResetForTests();
    PowerUpRegistry::ResetForTests();
    AnalyticsManager::ResetForTests();
  }

  void CheckGridIsLive() {
    std::vector<const LevelEntity*> live;
    for (const auto& p : level.rederer) live.push_back(p.get());
    for (const auto& o : level.obstacles) live.push_back(o.get());
    for (const LevelEntity* filed : level.CollisionGrid().All())
      if (std::find(live.begin(), live.end(), filed) == live.end()) ++deadFiled;
    for (std::int32_t y = 0; y < level.CollisionGrid().CellsH(); ++y)
      for (std::int32_t x = 0; x < level.CollisionGrid().CellsW(); ++x) {
        const auto& cell = level.CollisionGrid().CellAt(x, y);
        for (std::int32_t i = 0; i < cell.Count; ++i)
          if (std::find(live.begin(), live.end(), cell.Entities[static_cast<std::size_t>(i)].item) == live.end())
            ++deadFiled;
      }
  }

  void Board() {
    for (int i = 0; i < 6; ++i) AddPomble(PombleType::Red, {-150.0f + 60.0f * static_cast<float>(i), -100.0f});
    AddObstacle(5, {0.0f, 200.0f});
  }

  // Steps until the machine enters `until` (or gives up).
  void StepUntil(S until) {
    for (int i = 0; i < 2000 && level.CurrentStateType() != until; ++i) level.UpdateState(1.0f / 60.0f);
    ASSERT_EQ(level.CurrentStateType(), until);
  }

  void WaitingForAShot() {
    level.GoToState(S::WaitForShot);
    level.UpdateState(1.0f / 60.0f);  // the grid is built
  }

  // A shot round: the shot pops two pombles after the grid was built.
  void ShotRound() {
    WaitingForAShot();
    level.GoToState(S::ProcessShot);
    for (int i = 0; i < 2; ++i)
      for (const auto& p : level.rederer)
        if (p->active) {
          p->Damage(100, true, true, true, "grid_test", {});
          break;
        }
    StepUntil(S::RoundStart);
  }

  void PowerupRound() {
    WaitingForAShot();
    level.ActivatePowerUp(PowerUpType::Maelstrom);
    StepUntil(S::RoundStart);
  }

  void BonusRound() {
    WaitingForAShot();
    level.GoToState(S::GoldenPombleTimeIntro);
    level.UpdateState(1.0f / 60.0f);
  }

  std::int32_t deadFiled = 0;
};

TEST_F(LevelGridLifetimeTest, NoRoundLeavesAFreedEntityInTheGrid) {
  struct Case {
    const char* name;
    std::vector<std::function<void(LevelGridLifetimeTest&)>> rounds;
  };
  const auto shot = [](LevelGridLifetimeTest& t) { t.ShotRound(); };
  const auto powerup = [](LevelGridLifetimeTest& t) { t.PowerupRound(); };
  const auto bonus = [](LevelGridLifetimeTest& t) { t.BonusRound(); };
  const std::vector<Case> cases{
      {"shot", {shot}},
      {"powerup only", {powerup}},
      {"powerup then shot", {powerup, shot}},
      {"shot then powerup then shot", {shot, powerup, shot}},
      {"bonus round", {bonus}},
      {"powerup then bonus round", {powerup, bonus}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    level.ClearRedererAndObstacles();
    deadFiled = 0;
    Board();
    for (const auto& round : c.rounds) round(*this);
    CheckGridIsLive();
    EXPECT_EQ(deadFiled, 0);
  }
}

}  // namespace
}  // namespace Quorbit::leveltest
