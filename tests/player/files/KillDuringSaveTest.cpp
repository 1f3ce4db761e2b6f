// A save killed at any moment leaves the old file or the new one. A forked child saves B over A
// and SIGKILLs itself before the n-th step of the atomic writer (creating the temporary file,
// each chunk written, the flush, the close, the backup link, the renames, the folder sync, and
// the timed backup's renames in the frames after), or right after the save returned; the parent
// then loads the file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "src/player/files/FileStorage.h"
#include "src/player/files/PlayerSavePasswordGenerator.h"
#include "tests/player/files/SaveTestSupport.h"

namespace SaveTests {
namespace {

using namespace Tessaro::Players::Files;
using Step = engine::AtomicFile::Step;

// Large enough that its content part takes many chunks, so some kills land halfway through it.
Record Big(const std::string& name) {
  std::mt19937 rng(name.size());
  Record r{name, static_cast<std::int32_t>(name.size()), {}};
  for (int i = 0; i < 4000; ++i) r.items.push_back(static_cast<std::int32_t>(rng()));
  return r;
}

class KillDuringSave : public SaveTest, public ::testing::WithParamInterface<SaveStrategy> {
 protected:
  // A killed process, unlike a power cut, loses nothing the kernel already has, so memory-backed
  // storage shows the same outcomes; it spares the hundreds of disk flushes of this test.
  void SetUp() override {
    SaveTest::SetUp();
    if (fs::is_directory("/dev/shm")) {
      fs::remove_all(dir_);
      dir_ = fs::path("/dev/shm") / ("saves-kill-" + std::to_string(::getpid()) + "-" + std::to_string(static_cast<int>(GetParam())));
      fs::remove_all(dir_);
      fs::create_directories(dir_);
    }
  }

  fs::path Main() const { return dir_ / "Profile.Save"; }
  File<Record> Load() { return FileStorage::Load<Record>(Main(), generator_, std::nullopt, GetParam(), true); }

  // In a child: hook every step, die before step `killAt` (0: never; -1: after the save and the
  // frames). Returns how many steps the child saw when it was not killed.
  int RunChild(int killAt) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      int seen = 0;
      engine::AtomicFile::SetStepHookForTests([&](Step, const fs::path&) {
        if (++seen == killAt) ::kill(::getpid(), SIGKILL);
        return 0;
      });
      auto file = Load();
      file.SetContentAndSave(Big("B"));
      Frames(20, 1.0);  // lets the timed backup make its renames
      if (killAt == -1) ::kill(::getpid(), SIGKILL);
      ::_exit(seen);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
      return -1;
    }
    return WEXITSTATUS(status);
  }

  void StartFromA() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    auto file = Load();
    file.SetContentAndSave(Big("A0"));
    Frames(20, 1.0);
    file.SetContentAndSave(Big("A"));  // every strategy's side files exist now
    Frames(20, 1.0);
    sender_->Clear();
  }

  std::shared_ptr<const PasswordGenerator> generator_ = std::make_shared<PlayerSavePasswordGenerator>();
};

TEST_P(KillDuringSave, LeavesTheOldFileOrTheNew) {
  StartFromA();
  const int steps = RunChild(0);
  ASSERT_GT(steps, 8) << "too few steps to cover the save";
  const Record a = Big("A");
  const Record b = Big("B");
  for (int killAt = 1; killAt <= steps + 1; ++killAt) {
    StartFromA();
    const int result = RunChild(killAt > steps ? -1 : killAt);
    EXPECT_EQ(result, -1) << "the child was not killed at step " << killAt;
    const auto loaded = Load();
    ASSERT_TRUE(loaded.Content.has_value()) << "kill at step " << killAt;
    EXPECT_TRUE(*loaded.Content == a || *loaded.Content == b) << "kill at step " << killAt;
    if (killAt > steps) {
      EXPECT_EQ(*loaded.Content, b);
    }
    EXPECT_EQ(sender_->Forms().size(), 0u) << "kill at step " << killAt << ": a candidate was unreadable";
    for (const auto& name : Names()) EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name;

    // The next save tidies what the killed one left.
    auto again = Load();
    again.SetContentAndSave(Record{"C", 1, {}});
    for (const auto& name : Names()) {
      EXPECT_EQ(name.find(engine::AtomicFile::kTempMarker), std::string::npos) << name << " after kill at step " << killAt;
      EXPECT_NE(name, "Profile.temp");
    }
  }
}

std::string StrategyName(const ::testing::TestParamInfo<SaveStrategy>& info) {
  static const char* const names[] = {"Basic", "ReplaceOnDispose", "TempAndBackup", "Revisions", "RenameToBackup", "TimedBackup"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(AllStrategies, KillDuringSave,
                         ::testing::Values(SaveStrategy::Basic, SaveStrategy::ReplaceOnDispose, SaveStrategy::TempAndBackup,
                                           SaveStrategy::Revisions, SaveStrategy::RenameToBackup, SaveStrategy::TimedBackup),
                         StrategyName);

}  // namespace
}  // namespace SaveTests
