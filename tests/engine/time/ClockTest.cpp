// The process-wide clock: swapping clocks while another thread reads the time.
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {
namespace {

// Lets a test hold a clock reading inside the call. It lives outside the clock, so a clock torn
// down mid-call is reported rather than taking the waiting thread's lock with it.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false, released = false, inCall = false, destroyedInUse = false;
};

class HeldClock final : public IClock {
 public:
  explicit HeldClock(Gate& gate) : gate_(gate) {}
  ~HeldClock() override {
    std::lock_guard lock(gate_.mutex);
    if (gate_.inCall) gate_.destroyedInUse = true;
  }
  std::int64_t UtcNowTicks() override {
    Gate& gate = gate_;  // `this` is not touched again once the wait begins
    std::unique_lock lock(gate.mutex);
    gate.inCall = gate.entered = true;
    gate.changed.notify_all();
    gate.changed.wait(lock, [&gate] { return gate.released; });
    gate.inCall = false;
    return 42;
  }
  std::int64_t LocalOffsetTicks() override { return 0; }
  std::int64_t MonotonicNanos() override { return 0; }

 private:
  Gate& gate_;
};

TEST(ClockTest, AReadingUnderWayKeepsItsClockAliveWhenAnotherIsInstalled) {
  Gate gate;
  Clock::Set(std::make_shared<HeldClock>(gate));

  std::int64_t read = 0;
  std::thread reader([&read] { read = Clock::UtcNowTicks(); });
  {
    std::unique_lock lock(gate.mutex);
    gate.changed.wait(lock, [&gate] { return gate.entered; });
  }
  Clock::Set(std::make_shared<FakeClock>());  // the only other handle goes here
  {
    std::lock_guard lock(gate.mutex);
    EXPECT_FALSE(gate.destroyedInUse);
    gate.released = true;
    gate.changed.notify_all();
  }
  reader.join();

  EXPECT_EQ(read, 42);
  Clock::Set(nullptr);
}

}  // namespace
}  // namespace engine
