/*
 * Times named work with stopwatches and totals held in four function-local static maps.
 * ProcessTimer::Start puts a stopwatch under a name, and End stops it, logs the time and, on
 * request, adds it to the entry that the LogAccumulating calls average. ProcessAccumulatingTimer
 * keeps separate maps, so the same name in both classes does not mix: its Start and End pairs add
 * up until Final reports and forgets the name.
 */
#include "src/foundation/ProcessTimer.h"

#include <unordered_map>

#include "engine/core/Numeric.h"
#include "engine/core/Ordered.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "src/foundation/StringFormat.h"

namespace Quorbit {

namespace {

using engine::Stopwatch;

// Created on first use, so timers work from static initialisers too.
std::unordered_map<std::string, std::optional<Stopwatch>>& Timers() {
  // An empty optional marks a name whose timing has ended.
  static std::unordered_map<std::string, std::optional<Stopwatch>> timers;
  return timers;
}
engine::OrderedMap<std::string, ProcessTimer::AccumulatingEntry>& Accumulating() {
  static engine::OrderedMap<std::string, ProcessTimer::AccumulatingEntry> accumulating;
  return accumulating;
}
std::unordered_map<std::string, Stopwatch>& AccumulatingTimers() {
  static std::unordered_map<std::string, Stopwatch> timers;
  return timers;
}
std::unordered_map<std::string, std::int64_t>& AccumulatedTicks() {
  static std::unordered_map<std::string, std::int64_t> ticks;
  return ticks;
}

constexpr float kFrequency = static_cast<float>(Stopwatch::Frequency);

Stopwatch Started() {
  Stopwatch sw;
  sw.Start();
  return sw;
}

// Splitting off whole seconds avoids multiplying the full tick count by 1000, which could
// overflow. At 10,000,000 ticks per second, 25,000,000 ticks give 2000 + 500 = 2500 ms.
std::int64_t WholeMilliseconds(std::int64_t ticks) {
  return ticks / Stopwatch::Frequency * 1000 + ticks % Stopwatch::Frequency * 1000 / Stopwatch::Frequency;
}

// An entry made through GetAccumulatingEntry(id, true) may have no updates yet: its averages
// read as 0 instead of dividing by zero.
float AverageSeconds(const ProcessTimer::AccumulatingEntry& e) {
  return e.totalUpdates == 0 ? 0.0f : e.totalSeconds / static_cast<float>(e.totalUpdates);
}

}  // namespace

void ProcessTimer::Start(const std::string& id, bool enable) {
  if (!enable) return;
  Timers()[id] = Started();
}

std::optional<std::string> ProcessTimer::End(const std::string& id, bool enable, bool calculateAccumulated) {
  if (!enable) return std::nullopt;
  auto it = Timers().find(id);
  // Covers a name that was never started and one already ended, so a second End without a new
  // Start logs and adds nothing.
  if (it == Timers().end() || !it->second) return std::nullopt;
  Stopwatch& sw = *it->second;
  sw.Stop();
  const std::int64_t ticks = sw.ElapsedTicks();
  std::string message = id + ": " + std::to_string(WholeMilliseconds(ticks)) + "ms / " + std::to_string(ticks) + " ticks";
  if (calculateAccumulated) {
    AccumulatingEntry* entry = GetAccumulatingEntry(id, true);
    entry->totalTicks += ticks;
    entry->totalSeconds += static_cast<float>(ticks) / kFrequency;
    entry->totalUpdates += 1;
  }
  engine::Debug::Log(message);
  // The iterator is still valid here, because GetAccumulatingEntry inserts into a different map.
  it->second.reset();  // the name stays in the map
  return message + "\n\r";
}

ProcessTimer::AccumulatingEntry* ProcessTimer::GetAccumulatingEntry(const std::string& id, bool createOnDemand) {
  auto& map = Accumulating();
  auto it = map.find(id);
  if (it != map.end()) return &it.value();
  if (!createOnDemand) return nullptr;
  // insert returns the position of the new entry, which saves a second lookup.
  return &map.insert({id, AccumulatingEntry{}}).first.value();
}

void ProcessTimer::LogAccumulating() {
  std::string text;
  for (const auto& [id, e] : Accumulating()) {
    const std::int64_t totalMs = engine::FloatToInt(static_cast<float>(e.totalTicks) / kFrequency * 1000.0f);
    // Integer division drops the fraction: 10 ms over 4 updates prints 2 here, while the
    // single-name overload prints 2.5.
    const std::int64_t averageMs = e.totalUpdates == 0 ? 0 : totalMs / static_cast<std::int64_t>(e.totalUpdates);
    text += id + " - seconds: " + StringFormat::ToString(AverageSeconds(e)) + " ms: " + std::to_string(averageMs) + "\n";
  }
  engine::Debug::Log(text);
}

void ProcessTimer::LogAccumulating(const std::string& id, bool enable) {
  if (!enable) return;
  // Looks up without creating, so asking about an unknown name does not add an empty entry to the
  // full listing.
  const AccumulatingEntry* e = GetAccumulatingEntry(id, false);
  if (e == nullptr) {
    engine::Debug::Log("No entry for: " + id);
    return;
  }
  const float ms = e->totalUpdates == 0
                       ? 0.0f
                       : static_cast<float>(e->totalTicks) / kFrequency * 1000.0f / static_cast<float>(e->totalUpdates);
  engine::Debug::Log("Average for " + id + " - seconds: " + StringFormat::ToString(AverageSeconds(*e)) +
                     " ms: " + StringFormat::ToString(ms));
}

// Replaces any stopwatch under id, so a stretch that was started but not ended is left out of the
// total.
void ProcessAccumulatingTimer::Start(const std::string& id) { AccumulatingTimers()[id] = Started(); }

void ProcessAccumulatingTimer::End(const std::string& id) {
  auto it = AccumulatingTimers().find(id);
  if (it == AccumulatingTimers().end()) return;
  it->second.Stop();
  // The first End for a name starts its total from 0, as operator[] value-initialises the entry.
  // Stretches of 300 and 200 ticks make 500.
  AccumulatedTicks()[id] += it->second.ElapsedTicks();
}

std::int64_t ProcessAccumulatingTimer::GetTotalTicks(const std::string& id) {
  // find instead of operator[] keeps a query from creating an entry; an unknown name reads as 0.
  auto it = AccumulatedTicks().find(id);
  return it == AccumulatedTicks().end() ? 0 : it->second;
}

std::int64_t ProcessAccumulatingTimer::Final(const std::string& id) {
  // The total must be read before the erasures below. A stretch still running is discarded, since
  // only End adds ticks.
  const std::int64_t total = GetTotalTicks(id);
  AccumulatingTimers().erase(id);
  AccumulatedTicks().erase(id);
  engine::Debug::Log("Total Ticks - " + id + ": " + std::to_string(total));
  return total;
}

}  // namespace Quorbit
