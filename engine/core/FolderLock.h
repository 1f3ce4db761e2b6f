#pragma once
// A folder that one process at a time may write: an advisory lock on "<folder>/.lock", taken
// once and held until the process ends (the system lets go of it even after a crash). Two copies
// of the game over the same data folder would otherwise write the same files at once.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// Another process holds the folder's lock.
class FolderInUseException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FolderLock {
 public:
  static constexpr const char* kFileName = ".lock";

  // True when this process holds the folder's lock (taken now, or already held), and for a folder
  // nobody can write (read-only, no lock file): there is no writer to keep out. False, with the
  // reason in `error`, when another process holds it or the lock file cannot be opened. Creates
  // the folder when missing.
  static bool HoldForProcess(const std::filesystem::path& folder, std::string* error = nullptr);
  // Lets go of every lock this process holds (tests that stand in for a second process).
  static void ReleaseAllForTests();
};

}  // namespace engine
