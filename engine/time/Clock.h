#pragma once
// The device clock, injectable so tests set the date and drive time by hand.
#include <cstdint>
#include <memory>

namespace engine {

// 100 ns ticks from 0001-01-01T00:00:00.
inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Ticks at 1970-01-01T00:00:00Z.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

class IClock {
 public:
  virtual ~IClock() = default;
  // Device UTC now, in ticks from 0001-01-01.
  virtual std::int64_t UtcNowTicks() = 0;
  // Offset of local time from UTC, in ticks.
  virtual std::int64_t LocalOffsetTicks() = 0;
  // Monotonic time since start-up, in nanoseconds (the stopwatch and real-time delays).
  virtual std::int64_t MonotonicNanos() = 0;
};

// The real system clock.
class SystemClock final : public IClock {
 public:
  SystemClock();
  std::int64_t UtcNowTicks() override;
  std::int64_t LocalOffsetTicks() override;
  std::int64_t MonotonicNanos() override;

 private:
  std::int64_t start_;
};

// A clock that moves only when told; UTC and monotonic time advance together.
class FakeClock final : public IClock {
 public:
  explicit FakeClock(std::int64_t utcTicks = kUnixEpochTicks + 1'700'000'000LL * kTicksPerSecond)
      : utc_(utcTicks) {}
  std::int64_t UtcNowTicks() override { return utc_; }
  std::int64_t LocalOffsetTicks() override { return localOffset_; }
  std::int64_t MonotonicNanos() override { return mono_; }

  void AdvanceMilliseconds(double ms) { AdvanceNanos(static_cast<std::int64_t>(ms * 1e6)); }
  void AdvanceSeconds(double s) { AdvanceNanos(static_cast<std::int64_t>(s * 1e9)); }
  void AdvanceNanos(std::int64_t ns) {
    mono_ += ns;
    utc_ += ns / 100;
  }
  // Moves only the device date (a user changing the phone's clock); monotonic time stays.
  void SetUtcTicks(std::int64_t t) { utc_ = t; }
  void SetLocalOffsetTicks(std::int64_t t) { localOffset_ = t; }

 private:
  std::int64_t utc_;
  std::int64_t mono_ = 0;
  std::int64_t localOffset_ = 0;
};

// Process-wide access to the current clock. The static readers hold the clock for the length of
// the call, so a worker thread reading the time while a test swaps clocks never uses a freed one.
class Clock {
 public:
  // Valid until the next Set; prefer the static readers (or Shared) off the main thread.
  static IClock& Current();
  static std::shared_ptr<IClock> Shared();
  // Installs a clock (tests install a FakeClock); nullptr restores the system clock.
  static void Set(std::shared_ptr<IClock> clock);

  static std::int64_t UtcNowTicks() { return Shared()->UtcNowTicks(); }
  static std::int64_t LocalOffsetTicks() { return Shared()->LocalOffsetTicks(); }
  static std::int64_t LocalNowTicks() {
    auto clock = Shared();
    return clock->UtcNowTicks() + clock->LocalOffsetTicks();
  }
  static std::int64_t MonotonicNanos() { return Shared()->MonotonicNanos(); }
  static double MonotonicMilliseconds() { return static_cast<double>(MonotonicNanos()) / 1e6; }
  // Milliseconds since start-up as a signed 32-bit value that wraps (about every 24.9 days).
  static std::int32_t TickCount() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(MonotonicNanos() / 1'000'000)));
  }
};

// High-resolution stopwatch over the current clock.
class Stopwatch {
 public:
  static constexpr std::int64_t Frequency = 1'000'000'000;  // ticks per second (ns)
  static std::int64_t GetTimestamp() { return Clock::MonotonicNanos(); }
  void Start() {
    if (!running_) {
      start_ = GetTimestamp();
      running_ = true;
    }
  }
  void Stop() {
    if (running_) {
      elapsed_ += GetTimestamp() - start_;
      running_ = false;
    }
  }
  void Reset() {
    elapsed_ = 0;
    running_ = false;
  }
  void Restart() {
    Reset();
    Start();
  }
  bool IsRunning() const { return running_; }
  std::int64_t ElapsedTicks() const { return elapsed_ + (running_ ? GetTimestamp() - start_ : 0); }
  double ElapsedMilliseconds() const { return static_cast<double>(ElapsedTicks()) / 1e6; }

 private:
  std::int64_t start_ = 0;
  std::int64_t elapsed_ = 0;
  bool running_ = false;
};

}  // namespace engine
