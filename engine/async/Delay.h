#pragma once
// Timed and next-frame waits on the main-thread context.
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace engine {

// Completes at the first main-thread pump at or after `milliseconds` of real (unscaled) time,
// measured on Clock::MonotonicNanos(). 0 completes at once; -1 waits until canceled; below -1
// throws std::out_of_range. A canceled token cancels it (its awaiter gets a TaskCanceledException,
// an OperationCanceledException); a token already canceled gives a canceled task at once.
Task<> Delay(int milliseconds, CancellationToken token = {});

// Completes at the next main-thread pump (the next frame).
Task<> Yield();

}  // namespace engine
