#pragma once
// The thread that writes save files, so the main thread never waits for a disk. Writes run one
// at a time in the order they were handed over, each file's writes therefore never overtake
// each other. The thread starts with the first write and lives as long as the process.
//
// A process forked while a write runs gets that write again in the child (the child's copy of
// the player waits for its answer too); writes queued at the fork are the child's as well.
#include <functional>

namespace Tessaro::Players::Files {

class SaveWorker {
 public:
  // Thread-safe. Runs `write` on the save thread after every write handed over before it. It
  // must report its own outcome (an escaping exception is logged and dropped).
  static void Run(std::function<void()> write);
  // Blocks until every write handed over so far has run. Main-thread readers and synchronous
  // writers of save files call it first, so they never see or race a write still under way.
  static void WaitUntilIdle();
  // True when no write is queued or running.
  static bool Idle();
  // True on the save thread (inside a write).
  static bool OnSaveThread();
};

}  // namespace Tessaro::Players::Files
