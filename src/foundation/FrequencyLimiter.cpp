/*
 * Trigger stores the game time that IsReady subtracts, and a gap of exactly durationSeconds is not
 * ready yet.
 */
#include "src/foundation/FrequencyLimiter.h"

#include "engine/time/Time.h"

namespace Quorbit {

void FrequencyLimiter::Trigger() { lastTriggerTime = engine::Time::time(); }

bool FrequencyLimiter::IsReady() const { return engine::Time::time() - lastTriggerTime > durationSeconds; }

}  // namespace Quorbit
