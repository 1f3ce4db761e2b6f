/*
 * Drives the stopwatch, accumulating and cool-down helpers with controlled time, so elapsed values
 * are exact. A fake clock is installed before each fixture test and moved by hand between Start
 * and End; the captured log then shows what was reported. One millisecond counts as 1000000 ticks.
 * The cool-down test uses the engine's game time instead, which is also global and is reset at
 * both ends.
 */
#include "src/foundation/ProcessTimer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "src/foundation/FrequencyLimiter.h"

namespace {

using Quorbit::ProcessAccumulatingTimer;
using Quorbit::ProcessTimer;

// The timers keep process-wide maps, so every test uses its own names.
class ProcessTimerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Clock::Set(clock); }
  void TearDown() override { engine::Clock::Set(nullptr); }
  // Runs one full timing of ms milliseconds; accumulate decides whether End adds it to the entry
  // for id.
  void Time(const std::string& id, double ms, bool accumulate) {
    ProcessTimer::Start(id);
    clock->AdvanceMilliseconds(ms);
    ProcessTimer::End(id, true, accumulate);
  }
  std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
  engine::ScopedLogCapture log;
};

TEST_F(ProcessTimerTest, EndReportsAndLogsOneTiming) {
  ProcessTimer::Start("load");
  clock->AdvanceMilliseconds(12.5);
  auto text = ProcessTimer::End("load");
  ASSERT_TRUE(text.has_value());
  // The half millisecond shows only in the ticks, and the returned text ends in a line break that
  // the log message lacks.
  EXPECT_EQ(*text, "load: 12ms / 12500000 ticks\n\r");
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].type, engine::LogType::Log);
  EXPECT_EQ(log.entries()[0].message, "load: 12ms / 12500000 ticks");
}

TEST_F(ProcessTimerTest, EndWithoutARunningStopwatchGivesNothing) {
  EXPECT_FALSE(ProcessTimer::End("never-started").has_value());
  ProcessTimer::Start("disabled-end");
  EXPECT_FALSE(ProcessTimer::End("disabled-end", false).has_value());
  ProcessTimer::Start("disabled-start", false);
  EXPECT_FALSE(ProcessTimer::End("disabled-start").has_value());
  ProcessTimer::Start("twice");
  EXPECT_TRUE(ProcessTimer::End("twice").has_value());
  EXPECT_FALSE(ProcessTimer::End("twice").has_value());
  // Only the first End of "twice" logged; the disabled and unmatched calls left no entry.
  EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(ProcessTimerTest, AccumulatesAveragesInSecondsAndMilliseconds) {
  Time("avg", 10, true);
  Time("avg", 20, true);
  Time("avg", 1000, false);  // not accumulated
  const auto* entry = ProcessTimer::GetAccumulatingEntry("avg", false);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->totalUpdates, 2u);
  // 10 ms and 20 ms give 30000000 ticks, or 0.03 s; over two updates the average is 15 ms.
  EXPECT_EQ(entry->totalTicks, 30'000'000);
  EXPECT_FLOAT_EQ(entry->totalSeconds, 0.03f);

  ProcessTimer::LogAccumulating("avg", true);
  EXPECT_EQ(log.entries().back().message, "Average for avg - seconds: 0.015 ms: 15");
  ProcessTimer::LogAccumulating();
  // This form reports from the process-wide map, where other tests may have left entries, so only
  // this entry's part is searched for.
  EXPECT_NE(log.entries().back().message.find("avg - seconds: 0.015 ms: 15\n"), std::string::npos);

  const auto before = log.entries().size();
  ProcessTimer::LogAccumulating("avg", false);
  EXPECT_EQ(log.entries().size(), before);
  ProcessTimer::LogAccumulating("no-such", true);
  EXPECT_EQ(log.entries().back().message, "No entry for: no-such");
}

TEST_F(ProcessTimerTest, AnEntryWithoutUpdatesAveragesToZero) {
  EXPECT_EQ(ProcessTimer::GetAccumulatingEntry("empty-entry", false), nullptr);
  auto* entry = ProcessTimer::GetAccumulatingEntry("empty-entry", true);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(ProcessTimer::GetAccumulatingEntry("empty-entry", true), entry);
  ProcessTimer::LogAccumulating("empty-entry", true);
  // With zero updates the average is reported as 0 instead of dividing by the count.
  EXPECT_EQ(log.entries().back().message, "Average for empty-entry - seconds: 0 ms: 0");
  ProcessTimer::LogAccumulating();
  EXPECT_NE(log.entries().back().message.find("empty-entry - seconds: 0 ms: 0\n"), std::string::npos);
}

TEST_F(ProcessTimerTest, AccumulatingTimerAddsEachEndAndReportsOnce) {
  ProcessAccumulatingTimer::Start("acc");
  clock->AdvanceMilliseconds(5);
  ProcessAccumulatingTimer::End("acc");
  ProcessAccumulatingTimer::End("acc");  // the same elapsed ticks again
  // 5 ms are 5000000 ticks, and the two End calls add them twice.
  EXPECT_EQ(ProcessAccumulatingTimer::GetTotalTicks("acc"), 10'000'000);
  ProcessAccumulatingTimer::Start("acc");
  clock->AdvanceMilliseconds(1);
  ProcessAccumulatingTimer::End("acc");
  // The restart measures from zero, so 1 ms adds 1000000. Final returns the total and clears it.
  EXPECT_EQ(ProcessAccumulatingTimer::Final("acc"), 11'000'000);
  EXPECT_EQ(log.entries().back().message, "Total Ticks - acc: 11000000");
  EXPECT_EQ(ProcessAccumulatingTimer::GetTotalTicks("acc"), 0);

  ProcessAccumulatingTimer::End("acc-never");
  EXPECT_EQ(ProcessAccumulatingTimer::Final("acc-never"), 0);
  EXPECT_EQ(log.entries().back().message, "Total Ticks - acc-never: 0");
}

TEST(FrequencyLimiter, ReadyStrictlyAfterTheCoolDown) {
  engine::Time::Reset();
  Quorbit::FrequencyLimiter limiter(2);
  struct Step {
    double time;
    bool trigger;
    bool ready;
  };
  // Ready needs more than 2 s since the last trigger: after the trigger at 5, time 7 is still too
  // early and 7.5 is enough.
  const Step steps[] = {
      {0, false, false}, {2, false, false}, {2.01, false, true},  // measured from game time 0
      {5, true, false},  {7, false, false}, {7.5, false, true},
  };
  for (const auto& s : steps) {
    engine::Time::Mutable().time = s.time;
    if (s.trigger) limiter.Trigger();
    EXPECT_EQ(limiter.IsReady(), s.ready) << s.time;
  }
  limiter.SetDuration(3);
  // Time is still 7.5, and the longer wait runs until 5 + 3 = 8.
  EXPECT_FALSE(limiter.IsReady());
  engine::Time::Reset();
}

}  // namespace
