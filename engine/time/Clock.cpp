/*
 * Reads system time in 100 ns ticks and keeps the one process-wide clock, created on first use and
 * guarded by a mutex whenever it is fetched or swapped.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {

namespace {
std::mutex g_clockMutex;
std::shared_ptr<IClock> g_clock;

std::int64_t SteadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

SystemClock::SystemClock() : start_(SteadyNanos()) {}

std::int64_t SystemClock::UtcNowTicks() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
  // Whole ticks only: 250 ns adds 2.
  return kUnixEpochTicks + ns / 100;
}

std::int64_t SystemClock::LocalOffsetTicks() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds east of UTC, daylight saving included; two hours ahead is 7200.
  return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

std::int64_t SystemClock::MonotonicNanos() { return SteadyNanos() - start_; }

std::shared_ptr<IClock> Clock::Shared() {
  std::lock_guard lock(g_clockMutex);
  if (!g_clock) g_clock = std::make_shared<SystemClock>();
  return g_clock;
}

IClock& Clock::Current() { return *Shared(); }

void Clock::Set(std::shared_ptr<IClock> clock) {
  std::shared_ptr<IClock> previous;  // released outside the lock: its destructor may read the time
  // Locals are destroyed in reverse order, so `previous` must stay declared before the lock to
  // outlive it.
  std::lock_guard lock(g_clockMutex);
  previous = std::move(g_clock);
  g_clock = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace engine
