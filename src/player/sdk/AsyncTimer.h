#pragma once
// The one-shot timer behind the player's play-session checks: Start begins a run that fires once,
// at the first frame on or after its end time (device UTC time, so a suspended app fires on its
// first frame back); a new Start replaces the run, Stop ends it. Counter counts the runs that
// fired. The wait rides on one main-thread timer per run, so waiting frames allocate nothing.
// Main thread only; the owner keeps it in a shared pointer (a pending run holds it weakly).
#include <cstdint>
#include <memory>

#include "src/foundation/Guid.h"
#include "src/player/sdk/Notification.h"

namespace Tessaro::Players {

class AsyncTimer : public std::enable_shared_from_this<AsyncTimer> {
 public:
  AsyncTimer() = default;
  ~AsyncTimer();
  AsyncTimer(const AsyncTimer&) = delete;
  AsyncTimer& operator=(const AsyncTimer&) = delete;

  // A handler that throws is not caught here: the exception reaches the frame pump.
  Notification<> TimeUpEvent;

  void Start(float delaySeconds);
  void Stop();
  const Quorbit::Guid& CurrentID() const { return currentID_; }
  bool Running() const { return currentID_ != Quorbit::Guid::Empty; }

  std::int32_t Counter = 0;
  void ResetCounter() { Counter = 0; }

 private:
  void Arm(std::int64_t waitTicks);
  void Check(const Quorbit::Guid& run);

  Quorbit::Guid currentID_ = Quorbit::Guid::Empty;
  std::int64_t endUtcTicks_ = 0;
  std::uint64_t pending_ = 0;  // the main-thread timer of the current run
};

}  // namespace Tessaro::Players
