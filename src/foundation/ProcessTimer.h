#pragma once
// Named timings for profiling. ProcessTimer times one piece of work and logs it, optionally
// keeping per-name totals for averages; ProcessAccumulatingTimer adds several stretches
// under one name and reports the total once. Main thread only: the maps are not locked.
// Ticks are the engine stopwatch's (engine::Stopwatch::Frequency per second).
#include <cstdint>
#include <optional>
#include <string>

namespace Quorbit {

class ProcessTimer {
 public:
  struct AccumulatingEntry {
    std::uint32_t totalUpdates = 0;
    std::int64_t totalTicks = 0;
    float totalSeconds = 0.0f;
  };

  // When enable, a new started stopwatch replaces the one under id.
  static void Start(const std::string& id, bool enable = true);
  // Stops the stopwatch of id, logs "{id}: {ms}ms / {ticks} ticks" and returns that text
  // followed by "\n\r"; nothing when disabled or id has no running stopwatch.
  static std::optional<std::string> End(const std::string& id, bool enable = true, bool calculateAccumulated = false);
  // The entry of id; a new empty one when there is none and createOnDemand, else null.
  // Entries are never removed, so the pointer stays valid.
  static AccumulatingEntry* GetAccumulatingEntry(const std::string& id, bool createOnDemand);
  // One line per entry, in the order the names were first accumulated, logged as one text.
  static void LogAccumulating();
  static void LogAccumulating(const std::string& id, bool enable);
};

class ProcessAccumulatingTimer {
 public:
  static void Start(const std::string& id);
  // Adds the stopwatch's elapsed ticks to the total of id; the stopwatch stays stored.
  static void End(const std::string& id);
  static std::int64_t GetTotalTicks(const std::string& id);
  // The total; forgets id and logs "Total Ticks - {id}: {total}".
  static std::int64_t Final(const std::string& id);
};

}  // namespace Quorbit
