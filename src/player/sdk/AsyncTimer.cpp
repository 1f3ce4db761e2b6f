#include "src/player/sdk/AsyncTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/async/MainThread.h"
#include "engine/time/Clock.h"

namespace Tessaro::Players {

AsyncTimer::~AsyncTimer() { Stop(); }

void AsyncTimer::Start(float delaySeconds) {
  Stop();
  currentID_ = Quorbit::Guid::NewGuid();
  const auto delayTicks = static_cast<std::int64_t>(std::llround(static_cast<double>(delaySeconds) * engine::kTicksPerSecond));
  endUtcTicks_ = engine::Clock::UtcNowTicks() + delayTicks;
  // Never inline: the run always continues on a later frame, as a yielded wait would.
  Arm(std::max<std::int64_t>(delayTicks, 0));
}

void AsyncTimer::Stop() {
  currentID_ = Quorbit::Guid::Empty;
  if (pending_ != 0) engine::MainThread::CancelTimer(pending_);
  pending_ = 0;
}

void AsyncTimer::Arm(std::int64_t waitTicks) {
  const std::int64_t due = engine::Clock::MonotonicNanos() + waitTicks * 100;
  std::weak_ptr<AsyncTimer> weak = weak_from_this();
  const Quorbit::Guid run = currentID_;
  pending_ = engine::MainThread::AddTimer(due, [weak, run] {
    if (auto self = weak.lock()) self->Check(run);
  });
}

void AsyncTimer::Check(const Quorbit::Guid& run) {
  pending_ = 0;
  if (currentID_ != run) return;  // stopped or restarted meanwhile
  const std::int64_t now = engine::Clock::UtcNowTicks();
  if (now < endUtcTicks_) {
    // The device date went back while the run waited: wait out what is left (at least a frame).
    Arm(std::max<std::int64_t>(endUtcTicks_ - now, 1));
    return;
  }
  currentID_ = Quorbit::Guid::Empty;
  ++Counter;
  if (TimeUpEvent.HasHandlers()) TimeUpEvent.Raise();
}

}  // namespace Tessaro::Players
