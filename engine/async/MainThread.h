#pragma once
// The main-thread synchronization context. Work posted from any thread runs on the main thread
// at the next Pump(), which the frame loop calls once a frame; timers (real-time delays) fire at
// the first pump at or after their due time. Tests pump by hand with a FakeClock installed.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class MainThread {
 public:
  // Makes the calling thread the main thread. Until some thread binds (or pumps), the thread
  // that started the process counts as main.
  static void Bind();
  static bool IsMainThread();

  // Thread-safe. Runs `work` at the next pump, after everything posted before it.
  static void Post(std::function<void()> work);

  // Runs everything posted before this call began, then the timers due by then (in due order).
  // Work posted while pumping runs at the next pump. An exception escaping a work item is logged
  // and the pump goes on. Calling it again from inside a pump does nothing; calling it from a
  // thread other than the bound main thread throws std::logic_error.
  static void Pump();

  // Blocks until work is posted, a timer is due, or `maxWait` passes; true when there is work to
  // pump. For command-line tools that run tasks without a frame loop, and for tests that wait for
  // a worker thread.
  static bool WaitForWork(std::chrono::milliseconds maxWait);

  // Posted items plus pending timers.
  static std::size_t PendingCount();

  // Runs `work` on the main thread at the first pump where Clock::MonotonicNanos() >= `dueNanos`.
  // Returns an id for CancelTimer (never 0).
  static std::uint64_t AddTimer(std::int64_t dueNanos, std::function<void()> work);
  // False when the timer already fired or was removed. A due timer cancelled by work earlier in
  // the same pump does not run.
  static bool CancelTimer(std::uint64_t id);

  // Receives faults of fire-and-forget tasks and of faulted tasks dropped without anyone looking
  // at their error. nullptr restores the default, which logs through Debug::LogException.
  static void SetUnobservedExceptionHandler(std::function<void(std::exception_ptr)> handler);
  // Calls the handler on the main thread (posted when called from another thread).
  static void ReportUnobservedException(std::exception_ptr error);

  // For tests: drops queued work and timers (destroying whatever they hold), restores the default
  // handler and unbinds the main thread.
  static void Reset();
};

}  // namespace engine
