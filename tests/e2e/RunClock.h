// The frame step and the start moment every end-to-end run shares, so runs repeat exactly.
#pragma once

#include <cstdint>

#include "engine/time/Clock.h"

namespace e2e_test {

inline constexpr float kFrame = 1.0f / 60.0f;
// 2026-01-05T12:00:00Z, a fixed date for every run.
inline constexpr std::int64_t kStartTicks = engine::kUnixEpochTicks + 1'767'614'400LL * engine::kTicksPerSecond;

}  // namespace e2e_test
