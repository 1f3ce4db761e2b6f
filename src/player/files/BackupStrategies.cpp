#include "src/player/files/BackupStrategies.h"

#include <vector>

#include "engine/async/Delay.h"
#include "engine/time/Clock.h"

namespace Tessaro::Players::Files {

namespace fs = std::filesystem;

namespace {

// Offers each path in turn; moving past an offered one calls its mark.
class MarkingReadStreams final : public ReadStreams {
 public:
  struct Candidate {
    fs::path path;
    bool* corrupt;  // nullptr: no mark (the last candidate)
  };
  explicit MarkingReadStreams(std::vector<Candidate> candidates) : candidates_(std::move(candidates)) {}

  std::unique_ptr<engine::io::FileStream> Next() override {
    if (offered_ && offered_->corrupt) *offered_->corrupt = true;
    offered_ = nullptr;
    while (next_ < candidates_.size()) {
      Candidate& c = candidates_[next_++];
      if (c.corrupt && *c.corrupt) continue;
      auto stream = FileSaveStrategy::OpenReadIfExists(c.path);
      if (!stream) continue;
      offered_ = &c;
      return stream;
    }
    return nullptr;
  }

 private:
  std::vector<Candidate> candidates_;
  std::size_t next_ = 0;
  Candidate* offered_ = nullptr;
};

}  // namespace

std::unique_ptr<ReadStreams> RenameToBackupStrategy::GetAllReadStreams() {
  return std::make_unique<MarkingReadStreams>(std::vector<MarkingReadStreams::Candidate>{
      {FilePath, &MainFileIsKnowToBeCorrupt}, {BackupPath, nullptr}});
}

std::unique_ptr<SaveFileStream> RenameToBackupStrategy::GetWriteStream() {
  // rename(2) replaces an older backup in the same step, so there is always a backup or a main file.
  if (Exists(FilePath)) RenameIfExists(FilePath, BackupPath);
  MainFileIsKnowToBeCorrupt = false;
  return OpenWrite(FilePath);
}

TimedBackupStrategy::TimedBackupStrategy(fs::path path)
    : FilePath(std::move(path)), TempPath(ChangeExtension(FilePath, ".tmp")), BackupPath(ChangeExtension(FilePath, ".bak")) {}

std::unique_ptr<ReadStreams> TimedBackupStrategy::GetAllReadStreams() {
  return std::make_unique<MarkingReadStreams>(std::vector<MarkingReadStreams::Candidate>{
      {FilePath, &MainFileIsKnowToBeCorrupt}, {TempPath, &TempFileIsKnowToBeCorrupt}, {BackupPath, nullptr}});
}

std::unique_ptr<SaveFileStream> TimedBackupStrategy::GetWriteStream() {
  MainFileIsKnowToBeCorrupt = false;
  TempFileIsKnowToBeCorrupt = false;
  if (Exists(FilePath)) CreateBackup().Forget();
  return OpenWrite(FilePath);
}

engine::Task<> TimedBackupStrategy::CreateBackup() {
  // Locals only after the first wait: the strategy may be gone by then (its file closed), and the
  // backup must still be made.
  const fs::path temp = TempPath;
  const fs::path backup = BackupPath;
  const std::shared_ptr<BackupTimer> timer = BackupTimerID;
  RenameIfExists(FilePath, temp);  // replaces an older temporary copy in the same step
  const auto token = std::make_shared<const int>(0);
  timer->token = token;
  const std::int64_t delayTicks =
      std::chrono::duration_cast<std::chrono::milliseconds>(BackupDelay).count() * engine::kTicksPerMillisecond;
  const std::int64_t deadline = engine::Clock::UtcNowTicks() + delayTicks;
  for (;;) {
    if (engine::Clock::UtcNowTicks() >= deadline) {
      RenameIfExists(temp, backup);  // replaces the older backup in the same step
      co_return;
    }
    co_await engine::Yield();
    if (timer->token != token) co_return;  // a newer write took over
  }
}

}  // namespace Tessaro::Players::Files
