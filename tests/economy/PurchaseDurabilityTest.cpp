// A purchase granted to a player kept in files: exactly one grant whatever moment the game dies
// at, a grant whose save fails taken back and left open with the store, and the ids an earlier
// build kept beside the save file honoured.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/AtomicFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/economy/GrantedTransactions.h"
#include "src/model/AchievableEvent.h"
#include "src/player/files/FileStorage.h"
#include "src/player/service/PlayerService.h"
#include "tests/player/SaveAnswers.h"
#include "tests/economy/PurchaseFixture.h"

namespace Quorbit::testing {
namespace {

namespace fs = std::filesystem;

class PurchaseDurabilityTest : public PurchaseFixture {
 protected:
  void SetUp() override {
    PurchaseFixture::SetUp();
    dir_ = fs::temp_directory_path() / ("purchase-durability-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::PlayerPrefs::UseMemory();
    AchievableEventRegistry::ResetForTests();
    RegisterAchievableEventTypes();
    PlayerService::ResetForTests();
    PlayerService::SetPlayerDataRootPath(dir_);
  }
  void TearDown() override {
    engine::AtomicFile::SetStepHookForTests(nullptr);
    store->onConfirm = nullptr;
    purchaser.reset();
    ui->purchaser.reset();
    player.reset();
    store->player.reset();
    service_.reset();
    PlayerService::ResetForTests();
    AchievableEventRegistry::ResetForTests();
    fs::remove_all(dir_);
    PurchaseFixture::TearDown();
  }

  // A new start of the game over the folder: the player loaded from its files, a new purchaser
  // and the store started (which delivers again what it still holds open).
  void Restart() {
    purchaser.reset();
    ui->purchaser.reset();
    player.reset();
    service_.reset();
    service_ = std::make_unique<PlayerService>();
    auto loading = service_->LoadAndInitializePlayer();
    for (int i = 0; i < 20 && !loading.IsCompleted(); ++i) engine::MainThread::Pump();
    ASSERT_TRUE(loading.IsCompletedSuccessfully());
    player = loading.Result();
    store->player = player;
    NewPurchaser();
    Start();
  }

  // Frames until the purchase queue has nothing left to grant and the player nothing left to
  // write (the save thread answers at a pump, as in the game).
  void Settled() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    Frames();
    while ((purchaser->IsProcessing() || player->SavePending()) && std::chrono::steady_clock::now() < deadline) {
      engine::MainThread::WaitForWork(std::chrono::milliseconds(50));
      Frames();
    }
    EXPECT_FALSE(purchaser->IsProcessing());
  }

  // The store of a new run of the game: a new fake, knowing nothing of the last one.
  void NewStore() {
    fake = std::make_shared<engine::FakeInAppStore>();
    store = std::make_shared<NotingStore>(fake, &notes);
    engine::PlatformServices::SetStore(store);
  }

  fs::path dir_;
  std::unique_ptr<PlayerService> service_;
};

// The game killed at every system step of the grant's save (and at the confirmation after it),
// then started again: the pack's money arrives exactly once, and the store is left with nothing.
TEST_F(PurchaseDurabilityTest, AKillAtAnyStepOfAGrantLeavesExactlyOneGrant) {
  bool killedAtConfirmation = false;
  for (int killAt = 0; !killedAtConfirmation; ++killAt) {
    SCOPED_TRACE("killed at step " + std::to_string(killAt));
    ASSERT_LT(killAt, 200) << "the grant never reached its confirmation";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Restart();
    ASSERT_TRUE(SaveAnswers::SaveAndSettle(*player));
    const int money = player->Data().virezeMoney;
    ui->AttemptPurchaseItem("qorb_virezemoney");
    ASSERT_EQ(purchaser->processingPurchases.size(), 1u);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      int steps = 0;
      engine::AtomicFile::SetStepHookForTests([&](engine::AtomicFile::Step, const fs::path&) {
        if (steps++ == killAt) ::raise(SIGKILL);
        return 0;
      });
      store->onConfirm = [&] {
        const char done = 'C';
        (void)!::write(fds[1], &done, 1);
        ::raise(SIGKILL);
      };
      Settled();
      ::_exit(3);  // the grant ended without a confirmation
    }
    ::close(fds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    char seen = 0;
    killedAtConfirmation = ::read(fds[0], &seen, 1) == 1 && seen == 'C';
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    // The store never heard a confirmation: it delivers the purchase again at the start.
    Take();
    Restart();
    Settled();
    EXPECT_EQ(player->Data().virezeMoney, money + 100);
    EXPECT_TRUE(fake->pendingPurchases().empty());
    EXPECT_FALSE(purchaser->IsProcessing());
  }
}

// A disk that refuses the grant's save: the money is taken back, the purchase stays open with
// the store and the player is told it completes later; the next start grants it once.
TEST_F(PurchaseDurabilityTest, AGrantWhoseSaveFailsIsTakenBackAndCompletesAtTheNextStart) {
  for (const int error : {ENOSPC, EROFS, EACCES}) {
    SCOPED_TRACE(error);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Restart();
    ASSERT_TRUE(SaveAnswers::SaveAndSettle(*player));
    Take();
    const int money = player->Data().virezeMoney;
    engine::AtomicFile::SetStepHookForTests(
        [error](engine::AtomicFile::Step step, const fs::path&) { return step == engine::AtomicFile::Step::Write ? error : 0; });
    ui->AttemptPurchaseItem("qorb_virezemoney");
    Settled();
    EXPECT_EQ(player->Data().virezeMoney, money);
    EXPECT_FALSE(player->Data().HasPurchasedStoreItem("qorb_virezemoney"));
    EXPECT_TRUE(player->SaveFailing());
    EXPECT_EQ(Take(), std::vector<std::string>{"failure qorb_virezemoney ExistingPurchasePending"});
    EXPECT_EQ(fake->pendingPurchases(), std::vector<std::string>{"qorb_virezemoney"});
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"PurchaseFailed"});
    Press("PurchaseFailed");

    engine::AtomicFile::SetStepHookForTests(nullptr);
    Restart();
    Settled();
    EXPECT_EQ(player->Data().virezeMoney, money + 100);
    EXPECT_TRUE(fake->pendingPurchases().empty());
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"PurchaseComplete"});
    Press("PurchaseComplete");
  }
}

// The grant's save is written off the main thread: frames go on while it is under way, and the
// store hears the confirmation only at the pump after the write is on disk, holding the grant.
TEST_F(PurchaseDurabilityTest, APurchaseIsConfirmedOnlyOnceItsSaveIsOnDisk) {
  Restart();
  ASSERT_TRUE(SaveAnswers::SaveAndSettle(*player));
  Take();
  const int money = player->Data().virezeMoney;
  std::mutex mutex;
  std::condition_variable changed;
  bool allowed = false;
  int held = 0;
  engine::AtomicFile::SetStepHookForTests([&](engine::AtomicFile::Step step, const fs::path& path) {
    if (step != engine::AtomicFile::Step::CreateTemp || path.filename().string().rfind("Profile", 0) != 0) return 0;
    std::unique_lock lock(mutex);
    ++held;
    changed.notify_all();
    changed.wait(lock, [&] { return allowed; });
    return 0;
  });
  const fs::path profile = player->GetDataFile()->SaveStrategy().MainPath();
  std::vector<int> storedAtConfirmation;
  store->onConfirm = [&] {
    auto stored = Tessaro::Players::Files::FileStorage::Load<PlayerProfileData>(
        profile, player->GetDataFile()->GetPasswordGenerator(), player->GetDataFile()->JsonSettings(),
        Tessaro::Players::Files::SaveStrategy::ReplaceOnDispose, false);
    storedAtConfirmation.push_back(stored.Content ? stored.Content->virezeMoney : -1);
  };

  ui->AttemptPurchaseItem("qorb_virezemoney");
  Frames();
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return held == 1; }));
  }
  Frames(5);  // the frame loop goes on while the grant is written
  EXPECT_EQ(player->Data().virezeMoney, money + 100);
  EXPECT_TRUE(storedAtConfirmation.empty());
  EXPECT_TRUE(purchaser->IsProcessing());
  EXPECT_EQ(fake->pendingPurchases(), std::vector<std::string>{"qorb_virezemoney"});
  EXPECT_TRUE(Take().empty());

  {
    std::lock_guard lock(mutex);
    allowed = true;
  }
  changed.notify_all();
  Settled();
  engine::AtomicFile::SetStepHookForTests(nullptr);
  EXPECT_EQ(storedAtConfirmation, std::vector<int>{money + 100});
  EXPECT_TRUE(fake->pendingPurchases().empty());
  const std::vector<std::string> notesAfter = Take();
  ASSERT_EQ(notesAfter.size(), 2u) << ::testing::PrintToString(notesAfter);
  EXPECT_EQ(notesAfter[0], "confirm qorb_virezemoney after 2 saves");
  EXPECT_EQ(notesAfter[1].rfind("success qorb_virezemoney", 0), 0u) << notesAfter[1];
}

TEST_F(PurchaseDurabilityTest, IdsAnEarlierBuildKeptBesideTheSaveFileAreOnlyConfirmed) {
  Restart();
  player->Save();
  const fs::path folder = player->GetDataFile()->SaveStrategy().MainPath().parent_path();
  // The next purchase's transaction, as if an earlier build had granted it.
  std::ofstream(folder / GrantedTransactions::kFileName) << "[\"" + fake->NextTransactionID() + "\"]";
  Restart();
  const int money = player->Data().virezeMoney;
  ui->AttemptPurchaseItem("qorb_virezemoney");
  Settled();
  EXPECT_EQ(player->Data().virezeMoney, money);
  EXPECT_TRUE(fake->pendingPurchases().empty());
}

// The game run again over the kept folder starts a new store: the ids the player kept from the
// last run are never given again, so a purchase in the new run is granted, not only confirmed.
TEST_F(PurchaseDurabilityTest, APurchaseInALaterRunIsGrantedThoughTheFolderKeptTheLastRunsIds) {
  std::vector<std::string> given;
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    NewStore();
    Restart();
    const int money = player->Data().virezeMoney;
    for (const std::string& earlier : given) EXPECT_NE(fake->NextTransactionID(), earlier);
    given.push_back(fake->NextTransactionID());
    ui->AttemptPurchaseItem("qorb_virezemoney");
    Settled();
    EXPECT_EQ(player->Data().virezeMoney, money + 100);
    EXPECT_TRUE(player->Data().grantedPurchases.Contains(given.back()));
    EXPECT_TRUE(fake->pendingPurchases().empty());
  }
}

}  // namespace
}  // namespace Quorbit::testing
