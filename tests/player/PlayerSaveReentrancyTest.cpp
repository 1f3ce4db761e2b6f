// Saves and loads that overlap: a save asked for while one is being written, a listener that
// saves on every failure, saves of a player while the service loads the next one, and loads
// overtaken by newer loads or by deleting all data.
#include <cerrno>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/AtomicFile.h"
#include "src/foundation/Exceptions.h"
#include "tests/player/LocalPlayerTestSupport.h"

namespace LocalPlayerTests {
namespace {

using Step = engine::AtomicFile::Step;
using PlayerSaveReentrancyTest = LocalPlayerTest;
using PlayerTask = engine::Task<std::shared_ptr<RuzavevArededUdedur>>;
using PlayerSource = engine::TaskCompletionSource<std::shared_ptr<RuzavevArededUdedur>>;

// Saves the player on every error it is told about.
class SavingOnErrors final : public engine::ILogSink {
 public:
  explicit SavingOnErrors(RuzavevArededUdedur& p) : player(p) {}
  void Write(const engine::LogEntry& entry) override {
    if (entry.type == engine::LogType::Error) player.Save();
  }
  RuzavevArededUdedur& player;
};

TEST_F(PlayerSaveReentrancyTest, ASaveAskedForWhileOneIsWrittenIsWrittenRightAfterWithTheNewerProfile) {
  PlayerService service;
  auto player = Start(service);
  ASSERT_TRUE(player);
  const Guid folder = StoredCurrent();
  int writes = 0;
  engine::AtomicFile::SetStepHookForTests([&](Step step, const fs::path&) {
    if (step != Step::CreateTemp) return 0;
    if (++writes == 1) {
      player->Data().levelIndex = 9;  // changed while the first write is under way
      player->Save();
    }
    return 0;
  });
  player->Data().levelIndex = 3;
  player->Save();
  engine::AtomicFile::SetStepHookForTests(nullptr);

  EXPECT_EQ(writes, 2);
  EXPECT_EQ(player->SaveCount(), 2);
  const auto stored = StoredProfile(folder);
  EXPECT_EQ(stored.Content->levelIndex, 9);
  EXPECT_EQ(stored.SaveCount(), 2);
}

TEST_F(PlayerSaveReentrancyTest, AListenerSavingOnEveryFailureCannotMakeASaveLoop) {
  PlayerService service;
  auto player = Start(service);
  ASSERT_TRUE(player);
  int writes = 0;
  engine::AtomicFile::SetStepHookForTests([&](Step step, const fs::path&) {
    if (step == Step::CreateTemp) ++writes;
    return step == Step::Close ? ENOSPC : 0;
  });
  auto saving = std::make_shared<SavingOnErrors>(*player);
  engine::Debug::SetSink(saving);
  player->Save();
  engine::Debug::SetSink(logs_);
  engine::AtomicFile::SetStepHookForTests(nullptr);
  EXPECT_EQ(writes, 2);

  // Nothing is left stuck: the next save writes.
  player->Data().levelIndex = 6;
  player->Save();
  EXPECT_EQ(StoredProfile(StoredCurrent()).Content->levelIndex, 6);
}

TEST_F(PlayerSaveReentrancyTest, TheLeavingPlayersSaveDuringALocalLoadIsRefusedAndWritesNothing) {
  PlayerService service;
  auto first = Start(service);
  ASSERT_TRUE(first);
  first->Data().levelIndex = 15;
  first->Save();
  const Guid folder = StoredCurrent();

  int refused = 0;
  engine::AtomicFile::SetStepHookForTests([&](Step step, const fs::path&) {
    if (step != Step::CreateTemp) return 0;
    first->Data().levelIndex = 99;
    try {
      first->Save();
    } catch (const InvalidOperationException&) {
      ++refused;
    }
    return 0;
  });
  auto second = Start(service);  // writes the index, and the hook tries to save the first player
  engine::AtomicFile::SetStepHookForTests(nullptr);
  ASSERT_TRUE(second);
  EXPECT_GE(refused, 1);
  EXPECT_EQ(second->Data().levelIndex, 15);
  EXPECT_EQ(StoredProfile(folder).Content->levelIndex, 15);
}

TEST_F(PlayerSaveReentrancyTest, WhileASourcedLoadWaitsThePreviousPlayerIsAlreadyLetGo) {
  PlayerService service;
  auto first = Start(service);
  ASSERT_TRUE(first);
  first->Data().levelIndex = 21;
  first->Save();

  PlayerSource source;
  PlayerService::SetPlayerSource([&]() -> PlayerTask { return source.Task(); });
  auto loading = service.LoadAndInitializePlayer();
  EXPECT_FALSE(loading.IsCompleted());
  EXPECT_EQ(service.CurrentPlayer(), nullptr);
  first->Data().levelIndex = 1;
  EXPECT_THROW(first->Save(), InvalidOperationException);
  EXPECT_EQ(StoredProfile(StoredCurrent()).Content->levelIndex, 21);

  auto sourced = std::make_shared<RuzavevArededUdedur>();
  source.SetResult(sourced);
  ASSERT_TRUE(loading.IsCompletedSuccessfully());
  EXPECT_EQ(loading.Result(), sourced);
  EXPECT_EQ(service.CurrentPlayer(), sourced);
}

TEST_F(PlayerSaveReentrancyTest, ALoadOvertakenByANewerLoadOrByDeletingAllDataEndsCanceled) {
  struct Case {
    const char* name;
    bool deleteAll;           // else a newer load
    bool sourceGivesPlayer;   // else the source gives none and the service makes a default player
  };
  const std::vector<Case> cases = {
      {"newer load, sourced player", false, true},
      {"newer load, default player", false, false},
      {"delete all data, sourced player", true, true},
      {"delete all data, default player", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PlayerSource> sources(2);
    int asked = 0;
    PlayerService::SetPlayerSource([&]() -> PlayerTask { return sources[static_cast<std::size_t>(asked++)].Task(); });
    PlayerService service;
    auto older = service.LoadAndInitializePlayer();
    std::optional<PlayerTask> newer;
    if (c.deleteAll) {
      service.DeleteAllData();
    } else {
      newer = service.LoadAndInitializePlayer();
    }
    auto late = c.sourceGivesPlayer ? std::make_shared<RuzavevArededUdedur>() : nullptr;
    sources[0].SetResult(late);
    EXPECT_TRUE(older.IsCanceled());
    EXPECT_EQ(service.CurrentPlayer(), nullptr);
    if (late) {
      EXPECT_FALSE(late->Deactivated());  // a sourced player is its source's business
    }

    if (newer) {
      auto fresh = std::make_shared<RuzavevArededUdedur>();
      sources[1].SetResult(fresh);
      ASSERT_TRUE(newer->IsCompletedSuccessfully());
      EXPECT_EQ(service.CurrentPlayer(), fresh);
    }
    PlayerService::SetPlayerSource(nullptr);
  }
}

TEST_F(PlayerSaveReentrancyTest, AServiceGoneWhileASourcedLoadWaitsEndsItCanceled) {
  PlayerSource source;
  PlayerService::SetPlayerSource([&]() -> PlayerTask { return source.Task(); });
  auto service = std::make_unique<PlayerService>();
  auto loading = service->LoadAndInitializePlayer();
  service.reset();
  source.SetResult(nullptr);
  EXPECT_TRUE(loading.IsCanceled());
}

}  // namespace
}  // namespace LocalPlayerTests
