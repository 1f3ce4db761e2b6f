#pragma once
// A folder's lock held by another process for as long as this object lives: a forked child takes
// it and keeps it until told to end.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/FolderLock.h"

namespace engine::testing {

class LockHeldElsewhere {
 public:
  explicit LockHeldElsewhere(const std::filesystem::path& folder) {
    if (::pipe(go_) != 0 || ::pipe(held_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      const char ok = FolderLock::HoldForProcess(folder) ? 'y' : 'n';
      (void)!::write(held_[1], &ok, 1);
      char done = 0;
      (void)!::read(go_[0], &done, 1);
      ::_exit(0);
    }
    char ok = 0;
    taken_ = child_ > 0 && ::read(held_[0], &ok, 1) == 1 && ok == 'y';
  }
  ~LockHeldElsewhere() {
    Release();
    for (int fd : {go_[0], go_[1], held_[0], held_[1]})
      if (fd >= 0) ::close(fd);
  }
  LockHeldElsewhere(const LockHeldElsewhere&) = delete;
  LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;

  // True once the other process holds the lock.
  bool Taken() const { return taken_; }
  // The other process ends (and its lock with it).
  void Release() {
    if (child_ <= 0) return;
    const char done = 'x';
    (void)!::write(go_[1], &done, 1);
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
  }

 private:
  int go_[2] = {-1, -1};
  int held_[2] = {-1, -1};
  pid_t child_ = -1;
  bool taken_ = false;
};

}  // namespace engine::testing
