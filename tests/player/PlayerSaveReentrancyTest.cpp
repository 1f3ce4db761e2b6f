// Saves and loads that overlap: a save asked for while one is being written, a listener that
// saves on every failure, saves of a player while the service loads the next one, and loads
// overtaken by newer loads or by deleting all data.
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <mutex>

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

// Holds the save thread at the start of each write of the profile until that write is allowed,
// and refuses the profile's writes with `error` (0: lets them through). The hook runs on the
// writing thread.
class HeldProfileWrites {
 public:
  explicit HeldProfileWrites(int error = 0) : error_(error) {
    engine::AtomicFile::SetStepHookForTests([this](Step step, const fs::path& path) {
      if (path.filename().string().rfind("Profile", 0) != 0) return 0;
      if (step == Step::CreateTemp) {
        std::unique_lock lock(mutex_);
        const int mine = ++writes_;
        allowedChanged_.wait(lock, [&] { return mine <= allowed_; });
      }
      return step == Step::Write ? error_ : 0;
    });
  }
  ~HeldProfileWrites() {
    Allow(1 << 20);
    engine::AtomicFile::SetStepHookForTests(nullptr);
  }
  // Lets the first `count` writes go.
  void Allow(int count) {
    {
      std::lock_guard lock(mutex_);
      allowed_ = count;
    }
    allowedChanged_.notify_all();
  }
  int Writes() {
    std::lock_guard lock(mutex_);
    return writes_;
  }

 private:
  int error_;
  std::mutex mutex_;
  std::condition_variable allowedChanged_;
  int writes_ = 0;
  int allowed_ = 0;
};

// Pumps as frames would until `done` holds (a minute at most).
template <class F>
void PumpUntil(F done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    engine::MainThread::WaitForWork(std::chrono::milliseconds(50));
    engine::MainThread::Pump();
  }
}

// Saves asked for while one is written are merged into one write after it, with the profile as
// it then stands; each request is told once the write that covers it is on disk, never before.
TEST_F(PlayerSaveReentrancyTest, SavesAskedForWhileOneIsWrittenAreMergedIntoOneWriteAfterIt) {
  PlayerService service;
  auto player = Start(service);
  ASSERT_TRUE(player);
  ASSERT_TRUE(SaveAnswers::SaveAndSettle(*player));
  const Guid folder = StoredCurrent();
  std::vector<std::string> told;
  auto note = [&](const char* who) {
    return [&, who](bool durable) { told.push_back(std::string(who) + (durable ? " durable" : " failed")); };
  };
  {
    HeldProfileWrites held;
    player->Data().levelIndex = 3;
    player->Save(note("first"));
    player->Data().levelIndex = 8;
    player->Save(note("second"));
    player->Data().levelIndex = 9;
    player->Save(note("third"));
    engine::MainThread::Pump();
    EXPECT_TRUE(told.empty());

    held.Allow(1);  // the first write ends; the merged one starts and is held
    PumpUntil([&] { return !told.empty(); });
    PumpUntil([&] { return held.Writes() == 2; });
    engine::MainThread::Pump();
    EXPECT_EQ(told, std::vector<std::string>{"first durable"});
    EXPECT_TRUE(player->SavePending());

    held.Allow(2);
    SaveAnswers::Settle(*player);
    EXPECT_EQ(held.Writes(), 2);
  }
  EXPECT_EQ(told, (std::vector<std::string>{"first durable", "second durable", "third durable"}));
  EXPECT_EQ(player->SaveCount(), 4);
  const auto stored = StoredProfile(folder);
  EXPECT_EQ(stored.Content->levelIndex, 9);
  EXPECT_EQ(stored.SaveCount(), 3);
}

// A write that fails fails every request it covers (the merged ones too) and is never told as
// done; the player hears once that progress cannot be saved, and the next save writes it all.
TEST_F(PlayerSaveReentrancyTest, AFailedWriteFailsEveryRequestItCovers) {
  PlayerService service;
  auto player = Start(service);
  ASSERT_TRUE(player);
  player->Data().levelIndex = 4;
  ASSERT_TRUE(SaveAnswers::SaveAndSettle(*player));
  const Guid folder = StoredCurrent();
  int notices = 0;
  player->OnSavesFailing = [&] { ++notices; };
  std::vector<std::string> told;
  {
    HeldProfileWrites held(ENOSPC);
    player->Data().levelIndex = 5;
    player->Save([&](bool durable) { told.push_back(durable ? "first durable" : "first failed"); });
    player->Data().levelIndex = 6;
    player->Save([&](bool durable) { told.push_back(durable ? "second durable" : "second failed"); });
    player->Save([&](bool durable) { told.push_back(durable ? "third durable" : "third failed"); });
    held.Allow(2);
    SaveAnswers::Settle(*player);
    EXPECT_EQ(held.Writes(), 2);
  }
  EXPECT_EQ(told, (std::vector<std::string>{"first failed", "second failed", "third failed"}));
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(player->SaveFailing());
  EXPECT_EQ(StoredProfile(folder).Content->levelIndex, 4);

  EXPECT_TRUE(SaveAnswers::SaveAndSettle(*player));
  EXPECT_FALSE(player->SaveFailing());
  EXPECT_EQ(StoredProfile(folder).Content->levelIndex, 6);
}

// Letting the player go (as the service does at the next load, and the game at its end) finishes
// what is still being written and what waits behind it, and tells their requests.
TEST_F(PlayerSaveReentrancyTest, LettingThePlayerGoWritesWhatIsPending) {
  PlayerService service;
  auto player = Start(service);
  ASSERT_TRUE(player);
  ASSERT_TRUE(SaveAnswers::SaveAndSettle(*player));
  const Guid folder = StoredCurrent();
  std::vector<bool> told;
  {
    HeldProfileWrites held;
    player->Data().levelIndex = 7;
    player->Save([&](bool durable) { told.push_back(durable); });
    player->Data().levelIndex = 11;
    player->Save([&](bool durable) { told.push_back(durable); });
    held.Allow(2);
    service.OnApplicationQuit();
    EXPECT_EQ(told, (std::vector<bool>{true, true}));
    EXPECT_FALSE(player->SavePending());
  }
  EXPECT_EQ(StoredProfile(folder).Content->levelIndex, 11);
  player->Data().levelIndex = 12;
  player->Save();
  auto next = Start(service);  // lets the player go
  EXPECT_TRUE(player->Deactivated());
  EXPECT_EQ(StoredProfile(folder).Content->levelIndex, 12);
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
  SaveAnswers::Settle(*player);
  engine::Debug::SetSink(logs_);
  engine::AtomicFile::SetStepHookForTests(nullptr);
  EXPECT_EQ(writes, 2);

  // Nothing is left stuck: the next save writes.
  player->Data().levelIndex = 6;
  EXPECT_TRUE(SaveAnswers::SaveAndSettle(*player));
  EXPECT_EQ(StoredProfile(StoredCurrent()).Content->levelIndex, 6);
}

TEST_F(PlayerSaveReentrancyTest, TheLeavingPlayersSaveDuringALocalLoadIsRefusedAndWritesNothing) {
  PlayerService service;
  auto first = Start(service);
  ASSERT_TRUE(first);
  first->Data().levelIndex = 15;
  ASSERT_TRUE(SaveAnswers::SaveAndSettle(*first));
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
