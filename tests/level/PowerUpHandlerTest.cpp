// The powerup handler with scripted powerups: building inside the activation, the running index,
// failures, expiry, clearing, pending loads and the asset cache.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "src/level/PowerUpHandler.h"
#include "src/level/PowerUpRegistry.h"
#include "level/LevelTestSupport.h"
#include "src/level/LoadoutData.h"

namespace Quorbit::leveltest {
namespace {

using P = PowerUpType;

// Writes every call it gets into a shared log, as "<call> <name> <index>".
class Scripted : public IPowerUp {
 public:
  Scripted(std::vector<std::string>* calls, std::string tag, bool expireAtOnce)
      : log(calls), name(std::move(tag)), expireInActivate(expireAtOnce) {}
  // Keeps the handler and the running index. Both are needed later: Expire calls back through the
  // handler, and each log entry ends with the index.
  void Init(PowerUpHandler* owner, std::int32_t i) override {
    handler = owner;
    index = i;
    Note("Init");
  }
  void Activate(engine::Vector2) override {
    Note("Activate");
    if (expireInActivate) Expire();
  }
  void Process(float) override {
    Note("Process");
    // A hook is used up by one Process call. It is moved to a local first, so the member no longer
    // holds it while it runs, and a later step does not repeat it.
    if (onProcess) {
      auto run = std::move(onProcess);
      run(*this);
    }
  }
  void UpdateDisplay() override { Note("Update"); }
  // Each call is logged, even a repeated one, before the handler is told.
  void Expire() override {
    Note("Expire");
    handler->ExpirePowerUp(this);
  }
  void Note(const char* call) { log->push_back(std::string(call) + " " + name + " " + std::to_string(index)); }

  std::vector<std::string>* log;
  std::string name;
  bool expireInActivate = false;
  // Null until Init, so Expire must not run before it.
  PowerUpHandler* handler = nullptr;
  std::int32_t index = -1;
  std::function<void(Scripted&)> onProcess;
};

// Gives each test a level whose handler builds Scripted powerups in place of real ones. Four types
// are registered and cached up front, so activating them finishes at once; tests about loading use
// other types together with DeferLoads. The handler's cache and source and the registry are static
// and outlive a test, which is why they are reset on both sides.
class PowerUpHandlerTest : public LevelFixture {
 protected:
  PowerUpHandlerTest() {
    PowerUpHandler::ResetForTests();
    PowerUpRegistry::ResetForTests();
    Script(P::Maelstrom, "storm", false);
    Script(P::BallisticMissile, "missile", false);
    Script(P::InstaMegas, "megas", false);
    Script(P::HeartStopper, "heart", true);
    // An empty asset is enough, as the scripted builders ignore it. What counts is that the type
    // is cached, so that no load starts.
    for (P t : {P::Maelstrom, P::BallisticMissile, P::InstaMegas, P::HeartStopper})
      PowerUpHandler::StoreInCache(t, std::make_shared<PowerUp>());
  }
  // The registered builders capture this fixture, so they must not stay in the registry after it
  // is gone.
  ~PowerUpHandlerTest() override {
    PowerUpHandler::ResetForTests();
    PowerUpRegistry::ResetForTests();
  }
  void Script(P type, std::string name, bool expireAtOnce) {
    PowerUpRegistry::Register(type, [this, name, expireAtOnce](const PowerUp&) {
      auto p = std::make_unique<Scripted>(&calls, name, expireAtOnce);
      // The returned unique_ptr gives up ownership, so this raw pointer is good only while the
      // handler keeps the powerup.
      built.push_back(p.get());
      return p;
    });
  }
  // Fetched from the level on each call, since InitSimulation replaces the handler and a stored
  // reference would then dangle.
  PowerUpHandler& Handler() { return level.GetPowerUpHandler(); }
  engine::Task<> Activate(P type) { return Handler().ActivePowerUp({0, 0}, type); }
  // Loads that finish only when the test says so, counted per address.
  void DeferLoads() {
    // Entry N of loads and entry N of pending belong to the same request, so a test reads the
    // address from one and settles the load through the other.
    PowerUpHandler::SetSource([this](P, const std::string& address) {
      loads.push_back(address);
      pending.emplace_back();
      return pending.back().Task();
    });
  }

  std::vector<std::string> calls;
  std::vector<Scripted*> built;
  std::vector<std::string> loads;
  std::vector<engine::TaskCompletionSource<std::shared_ptr<const PowerUp>>> pending;
};

TEST_F(PowerUpHandlerTest, CachedActivationIsBuiltStartedAndQueuedBeforeTheCallReturns) {
  // With the asset cached nothing waits: the task is already complete, Init and Activate have run,
  // and the powerup sits in the queue. Its first Process comes with the next step, which moves it
  // to the active list.
  const engine::Task<> task = Activate(P::Maelstrom);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(calls, (std::vector<std::string>{"Init storm 0", "Activate storm 0"}));
  EXPECT_EQ(Handler().PowerUpsToAdd().size(), 1u);
  EXPECT_TRUE(Handler().ArePowerupsActive());
  EXPECT_TRUE(level.AreVirezesActive());

  calls.clear();
  level.ProcessEntities(0.1f);  // the handler runs last in the entity step
  EXPECT_EQ(calls, (std::vector<std::string>{"Process storm 0", "Update storm 0"}));
  EXPECT_EQ(Handler().ActivePowerUps().size(), 1u);
  EXPECT_TRUE(Handler().PowerUpsToAdd().empty());
}

TEST_F(PowerUpHandlerTest, RunningIndexCountsEveryBuiltPowerupAndRestartsAtEachShot) {
  for (P t : {P::BallisticMissile, P::InstaMegas, P::BallisticMissile}) Activate(t).Forget();
  // A new shot sets the counter back to 0. The next powerup gets 0 again even though the three
  // earlier ones are still queued.
  Handler().StartShot();
  Activate(P::BallisticMissile).Forget();
  ASSERT_EQ(built.size(), 4u);
  EXPECT_EQ(built[0]->index, 0);
  EXPECT_EQ(built[1]->index, 1);  // InstaMegas takes its number too
  EXPECT_EQ(built[2]->index, 2);
  EXPECT_EQ(built[3]->index, 0);
}

TEST_F(PowerUpHandlerTest, TypesWithoutAnAssetFailAndBuildNothing) {
  for (P t : {P::None, P::SupplyCrate, P::PerishingPotions, P::Alchemy}) {
    SCOPED_TRACE(static_cast<int>(t));
    const engine::Task<> task = Activate(t);
    // The failure is stored in the task, not thrown at the caller. It must also leave nothing
    // counted as active, or the board would never come to rest.
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_FALSE(Handler().ArePowerupsActive());
    EXPECT_FALSE(PowerUpHandler::IsCached(t));
  }
  EXPECT_TRUE(built.empty());
  // A failed activation takes no number, so the next powerup built still gets index 0.
  EXPECT_EQ(Handler().Index(), 0);
}

TEST_F(PowerUpHandlerTest, EmptyAssetIsCachedAndFailsEveryActivationWithoutLoadingAgain) {
  DeferLoads();
  const engine::Task<> first = Activate(P::Phoenix);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_TRUE(Handler().ArePowerupsActive());
  // A load that succeeds with no asset still fills the cache. The second activation fails from
  // that entry, which is why only one address is ever requested.
  pending[0].SetResult(nullptr);
  EXPECT_TRUE(first.IsFaulted());
  EXPECT_FALSE(Handler().ArePowerupsActive());
  const engine::Task<> second = Activate(P::Phoenix);
  EXPECT_TRUE(second.IsFaulted());
  EXPECT_EQ(loads, (std::vector<std::string>{"Data/PowerUps/Phoenix.asset"}));
  EXPECT_EQ(Handler().Index(), 0);
}

TEST_F(PowerUpHandlerTest, PowerupExpiringInsideActivateNeverRuns) {
  Activate(P::HeartStopper).Forget();
  // Expiring inside Activate does not take the powerup out of the queue. The next step discards it
  // without calling Process or UpdateDisplay.
  EXPECT_TRUE(Handler().ArePowerupsActive());  // queued until the next step drops it
  Handler().Process(0.1f);
  EXPECT_TRUE(Handler().ActivePowerUps().empty());
  EXPECT_FALSE(Handler().ArePowerupsActive());
  EXPECT_EQ(calls, (std::vector<std::string>{"Init heart 0", "Activate heart 0", "Expire heart 0"}));
}

TEST_F(PowerUpHandlerTest, ExpiredPowerupGetsItsUpdateThenLeavesAtTheNextStep) {
  Activate(P::Maelstrom).Forget();
  built[0]->onProcess = [](Scripted& s) {
    s.Expire();
    s.Expire();  // twice is harmless
  };
  // Expire only marks the powerup during the step. It still gets its UpdateDisplay and stays in
  // the active list until the start of the next step removes it.
  Handler().Process(0.1f);
  EXPECT_EQ(calls.back(), "Update storm 0");
  EXPECT_EQ(Handler().ActivePowerUps().size(), 1u);
  Handler().Process(0.1f);
  EXPECT_TRUE(Handler().ActivePowerUps().empty());
}

TEST_F(PowerUpHandlerTest, ClearDropsQueuedPowerupsWithoutExpireAndExpiresRunningOnes) {
  Activate(P::Maelstrom).Forget();
  // This step moves the storm to the active list. The missile started after it is still queued, so
  // the clear meets one powerup in each state.
  Handler().Process(0.1f);
  Activate(P::BallisticMissile).Forget();
  calls.clear();
  level.ClearShots();
  EXPECT_EQ(calls, (std::vector<std::string>{"Expire storm 0"}));
  EXPECT_TRUE(Handler().PowerUpsToAdd().empty());
  // The cleared storm is expired but still listed, so one more step is needed before the handler
  // reports that nothing is active.
  Handler().Process(0.1f);
  EXPECT_FALSE(Handler().ArePowerupsActive());
  EXPECT_EQ(calls.size(), 1u);  // neither ran again
}

TEST_F(PowerUpHandlerTest, PowerupStartedDuringTheHandlersStepRunsFromTheNextStep) {
  Activate(P::Maelstrom).Forget();
  // The missile is cached, so its Init and Activate run inside the storm's Process, and their log
  // entries fall between the storm's Process and Update. It then waits in the queue and gets no
  // Process in this step.
  built[0]->onProcess = [this](Scripted&) { Activate(P::BallisticMissile).Forget(); };
  Handler().Process(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"Init storm 0", "Activate storm 0", "Process storm 0", "Init missile 1",
                                             "Activate missile 1", "Update storm 0"}));
  calls.clear();
  Handler().Process(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"Process storm 0", "Update storm 0", "Process missile 1",
                                             "Update missile 1"}));
}

TEST_F(PowerUpHandlerTest, EveryPendingLoadKeepsPowerupsActiveUntilItHasQueued) {
  // These two builders are not recorded in built. Both powerups expire inside Activate, so each is
  // gone one step after it was queued, and only an unfinished load can keep the handler active.
  PowerUpRegistry::Register(P::Radar, [this](const PowerUp&) {
    auto p = std::make_unique<Scripted>(&calls, "radar", true);
    return p;
  });
  PowerUpRegistry::Register(P::Phoenix, [this](const PowerUp&) {
    auto p = std::make_unique<Scripted>(&calls, "phoenix", true);
    return p;
  });
  DeferLoads();
  Activate(P::Radar).Forget();
  Activate(P::Phoenix).Forget();
  ASSERT_EQ(pending.size(), 2u);
  // Setting the result resumes the waiting activation at once, so the radar is built and queued
  // before this call returns.
  pending[0].SetResult(std::make_shared<PowerUp>());
  Handler().Process(0.1f);  // the radar has gone; the phoenix is still loading
  EXPECT_TRUE(Handler().ActivePowerUps().empty());
  // The lists are empty, so this rests on the pending load alone. Without it the board would count
  // as finished before the phoenix appears.
  EXPECT_TRUE(Handler().ArePowerupsActive());
  EXPECT_TRUE(level.AreVirezesActive());
  pending[1].SetResult(std::make_shared<PowerUp>());
  EXPECT_EQ(Handler().PowerUpsToAdd().size(), 1u);
  Handler().Process(0.1f);
  EXPECT_FALSE(Handler().ArePowerupsActive());
}

TEST_F(PowerUpHandlerTest, LoadFinishingAfterTheBoardWasRebuiltIsCanceledAndBuildsNothing) {
  DeferLoads();
  const engine::Task<> task = Activate(P::Phoenix);
  level.InitSimulation();  // a new board with a new handler
  // The waiting activation belongs to the old board. It must end as canceled, neither failed nor
  // successful, and must not queue anything on the new handler.
  pending[0].SetResult(std::make_shared<PowerUp>());
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_FALSE(task.IsFaulted());
  EXPECT_FALSE(task.IsCompletedSuccessfully());
  EXPECT_FALSE(Handler().ArePowerupsActive());
  // The asset is cached all the same: the next activation needs no load.
  Activate(P::Maelstrom).Forget();
  EXPECT_TRUE(PowerUpHandler::IsCached(P::Phoenix));
}

TEST_F(PowerUpHandlerTest, PathTableCoversTheSeventeenTypesWithAssets) {
  // The four types left out are those whose activation fails above. First and last entries are
  // pinned because PreLoad walks the table in this order.
  const auto& table = PowerUpHandler::PowerUps();
  ASSERT_EQ(table.size(), 17u);
  EXPECT_EQ(table.begin()->second, "Data/PowerUps/ArcaneBlasts.asset");
  EXPECT_EQ(table.at(P::BallisticMissile), "Data/PowerUps/BallisticMissile.asset");
  EXPECT_EQ(std::prev(table.end())->second, "Data/PowerUps/VerticalLine.asset");
  for (P t : {P::None, P::SupplyCrate, P::PerishingPotions, P::Alchemy}) EXPECT_EQ(table.count(t), 0u);
}

TEST_F(PowerUpHandlerTest, PreLoadWalksTheTableOneLoadAtATimeAndStopsAtTheFirstFailure) {
  // The fixture has already cached BallisticMissile, which would spoil the check below that its
  // failed load leaves it uncached.
  PowerUpHandler::ResetForTests();
  DeferLoads();
  const engine::Task<> preload = PowerUpHandler::PreLoad();
  ASSERT_EQ(pending.size(), 1u);
  // The second load is requested only when the first one finishes, from inside this call.
  pending[0].SetResult(std::make_shared<PowerUp>());
  ASSERT_EQ(pending.size(), 2u);
  // The failure ends the walk: no third address is requested, while the asset loaded before it
  // stays cached.
  pending[1].SetException(std::make_exception_ptr(std::runtime_error("unreadable")));
  EXPECT_TRUE(preload.IsFaulted());
  EXPECT_EQ(loads, (std::vector<std::string>{"Data/PowerUps/ArcaneBlasts.asset", "Data/PowerUps/BallisticMissile.asset"}));
  EXPECT_TRUE(PowerUpHandler::IsCached(P::ArcaneBlasts));
  EXPECT_FALSE(PowerUpHandler::IsCached(P::BallisticMissile));
}

TEST_F(PowerUpHandlerTest, FiringAShotRestartsTheIndex) {
  Activate(P::BallisticMissile).Forget();
  Activate(P::BallisticMissile).Forget();
  EXPECT_EQ(Handler().Index(), 2);
  // The shot needs a vireze to launch and a loadout for its type, so both are set before firing.
  level.GetVirezesToLaunch() = {VirezeType::DartVireze};
  auto dart = std::make_shared<VirezeLoadout>();
  LoadoutData::SetLoadout(VirezeType::DartVireze, dart);
  level.FireVirezes({0, 800, 0}, {0, 0, 0}, {0, -1, 0}, false);
  EXPECT_EQ(Handler().Index(), 0);
  // The loadouts are static too, but the fixture does not reset them, so this test clears its own
  // entry.
  LoadoutData::ResetForTests();
}

}  // namespace
}  // namespace Quorbit::leveltest
