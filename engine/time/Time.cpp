/*
 * Converts monotonic clock nanoseconds to seconds, unaffected by timeScale or Reset.
 */
#include "engine/time/Time.h"

#include "engine/time/Clock.h"

namespace engine {

float Time::realtimeSinceStartup() { return static_cast<float>(Clock::MonotonicNanos() / 1e9); }

}  // namespace engine
