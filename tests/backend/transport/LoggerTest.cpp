/*
 * Checks how Logger queues, formats and forwards messages, and pins the output of
 * MultiLevelLogger, Redact, the JSON time converters and PagedCollection. A logger with neither
 * listener nor parent queues its entries; adding a listener or setting a parent drains that queue,
 * and later messages go straight through. The logger tests share a fake clock and a culture that
 * the fixture installs globally, so the time prefix of a line is predictable. Results are read
 * from Entries(), from texts the listeners collect, or from a RecordingConsumer set as parent.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/i18n/CultureInfo.h"
#include "engine/time/Clock.h"
#include "src/backend/transport/Converters.h"
#include "src/backend/transport/Logger.h"
#include "src/backend/transport/PagedCollection.h"

namespace {

using namespace Tessaro;

// Records what reaches it as a parent.
class RecordingConsumer final : public LogConsumer {
 public:
  void Log(const LogEntry& entry) override {
    if (throwNext) {
      // Cleared before the throw, so one armed failure hits one entry; that entry is not recorded.
      throwNext = false;
      throw std::runtime_error("parent failed");
    }
    entries.push_back(entry);
  }
  // The text overloads all end in the entry overload, so throwNext covers them too. Arguments are
  // joined with "|" instead of being put into the placeholders, which shows whether the child
  // formatted the message before passing it on.
  void Log(LogLevel level, const std::string& m) override { Log(LogEntry{level, m, {}}); }
  void Log(LogLevel level, const std::string& m, const std::string& a) override { Log(LogEntry{level, m + "|" + a, {}}); }
  void Log(LogLevel level, const std::string& m, const std::string& a, const std::string& b) override {
    Log(LogEntry{level, m + "|" + a + "|" + b, {}});
  }
  void Log(LogLevel level, const std::string& m, const std::string& a, const std::string& b,
           const std::string& c) override {
    Log(LogEntry{level, m + "|" + a + "|" + b + "|" + c, {}});
  }
  std::vector<LogEntry> entries;
  bool throwNext = false;
};

class LoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 2024-01-02 03:04:05 UTC
    clock_ = std::make_shared<engine::FakeClock>(Quorbit::DateTime(2024, 1, 2, 3, 4, 5).Ticks());
    engine::Clock::Set(clock_);
    engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::InvariantCulture());
  }
  // Clock and culture outlive the fixture, so both are cleared here to keep them from reaching the
  // next test.
  void TearDown() override {
    engine::Clock::Set(nullptr);
    engine::CultureInfo::SetCurrentCulture(nullptr);
  }
  std::shared_ptr<engine::FakeClock> clock_;
};

TEST_F(LoggerTest, AnUnheardLoggerKeepsTheNewestThousandAndDeliversThemAsOneText) {
  Logger logger;
  // One more than the queue holds: m0 is pushed out, and m1 to m1000 remain.
  for (int i = 0; i < 1001; ++i) logger.Log(LogLevel::INFO, "m" + std::to_string(i));
  EXPECT_EQ(logger.Entries().size(), 1000u);
  std::vector<std::string> texts;
  logger.AddLogListener([&](const std::string& t) { texts.push_back(t); });
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(logger.Entries().empty());
  const std::string& t = texts[0];
  // The first 25 characters are the whole m1 line with its newline, and the last four begin the
  // next line, so nothing separates the lines but "\n". The hour has no leading zero.
  EXPECT_EQ(t.substr(0, 29), "2024-Jan-02 3:04:05 - m1\n2024");
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 1000);
  EXPECT_NE(t.find("- m1000\n"), std::string::npos);
  EXPECT_EQ(t.find("- m0\n"), std::string::npos);
  // With a listener every message goes straight out.
  logger.Log(LogLevel::TRACE, "now {0} and {1}", "a", "b");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], "2024-Jan-02 3:04:05 - now a and b\n");
}

TEST_F(LoggerTest, MonthNamesFollowTheDeviceLanguage) {
  auto de = engine::CultureInfo::GetCultureInfo("de-DE");
  if (!de) GTEST_SKIP() << "ICU has no German";
  engine::CultureInfo::SetCurrentCulture(de);
  // March is used because its German short form differs from the English one; "Jan" would read the
  // same in both. Only the absence of "Mar" is checked, so the exact German spelling in the ICU
  // data does not matter.
  clock_->SetUtcTicks(Quorbit::DateTime(2024, 3, 9, 14, 0, 7).Ticks());
  Logger logger;
  logger.Log(LogLevel::INFO, "x");
  const std::string line = Logger::FormatLine(logger.Entries().front());
  EXPECT_EQ(line.substr(0, 5), "2024-");
  EXPECT_EQ(line.find("Mar"), std::string::npos) << line;
  EXPECT_NE(line.find("-09 14:00:07 - x"), std::string::npos) << line;
}

TEST_F(LoggerTest, LevelDropsBelowItUnlessThereIsAParent) {
  Logger alone;
  alone.SetLevel(LogLevel::INFO);
  alone.Log(LogLevel::TRACE, "t");
  alone.Log(LogLevel::DEBUG, "d");
  alone.Log(LogLevel::INFO, "i");
  ASSERT_EQ(alone.Entries().size(), 1u);
  EXPECT_EQ(alone.Entries()[0].Message, "i");

  auto parent = std::make_shared<RecordingConsumer>();
  Logger child;
  child.SetLevel(LogLevel::INFO);
  // With a parent the child's level no longer filters: TRACE and DEBUG both arrive although the
  // level is INFO.
  child.SetParent(parent);
  child.Log(LogLevel::TRACE, "t");
  child.Log(LogLevel::DEBUG, "d {0}", "x");
  ASSERT_EQ(parent->entries.size(), 2u);
  EXPECT_EQ(parent->entries[1].Message, "d {0}|x") << "format and arguments passed on unformatted";
}

TEST_F(LoggerTest, SettingAParentLaterHandsOverTheQueueInOrderWithItsTimes) {
  Logger logger;
  logger.Log(LogLevel::TRACE, "first");
  // The step between the two calls shows that Created is stamped when Log runs. Stamping at the
  // hand-over would make the difference 0 instead of 5 seconds.
  clock_->AdvanceSeconds(5);
  logger.Log(LogLevel::INFO, "second");
  auto parent = std::make_shared<RecordingConsumer>();
  logger.SetParent(parent);
  ASSERT_EQ(parent->entries.size(), 2u);
  EXPECT_EQ(parent->entries[0].Message, "first");
  EXPECT_EQ(parent->entries[1].Created.Ticks() - parent->entries[0].Created.Ticks(), 5 * engine::kTicksPerSecond);
  EXPECT_TRUE(logger.Entries().empty());
}

TEST_F(LoggerTest, ListenerFailuresAreSwallowedParentFailuresKeepTheQueue) {
  Logger logger;
  logger.Log(LogLevel::INFO, "kept");
  int calls = 0;
  // Registering delivers the queued "kept" at once, which is the first call. The throw neither
  // leaves AddLogListener nor unregisters the listener, so "again" reaches it as the second.
  logger.AddLogListener([&](const std::string&) {
    ++calls;
    throw std::runtime_error("listener failed");
  });
  EXPECT_EQ(calls, 1);
  EXPECT_NO_THROW(logger.Log(LogLevel::INFO, "again"));
  EXPECT_EQ(calls, 2);

  Logger queued;
  queued.Log(LogLevel::INFO, "a");
  queued.Log(LogLevel::INFO, "b");
  auto parent = std::make_shared<RecordingConsumer>();
  parent->throwNext = true;
  // The parent fails on "a", the first entry handed over, and both entries must still be queued
  // afterwards.
  EXPECT_THROW(queued.SetParent(parent), std::runtime_error);
  EXPECT_EQ(queued.Entries().size(), 2u);
  // Armed again because the consumer cleared the flag. The parent stayed attached although
  // SetParent threw, so logging "c" reaches it and fails.
  parent->throwNext = true;
  EXPECT_THROW(queued.Log(LogLevel::INFO, "c"), std::runtime_error) << "the caller of Log sees it";
}

TEST_F(LoggerTest, AListenerMayRemoveItselfWhileCalled) {
  Logger logger;
  std::uint64_t id = 0;
  int calls = 0;
  // The lambda reads id by reference. Nothing is queued yet, so it first runs on "one", after id
  // has been assigned; with a queued entry it would run inside AddLogListener and see 0.
  id = logger.AddLogListener([&](const std::string&) {
    ++calls;
    logger.RemoveLogListener(id);
  });
  logger.Log(LogLevel::INFO, "one");
  logger.Log(LogLevel::INFO, "two");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(logger.Entries().size(), 1u) << "nobody listens any more";
}

TEST_F(LoggerTest, CapacityBelowOneKeepsOnlyTheNewest) {
  // Both values behave like a capacity of 1, so "b" pushes out "a". Entries stay queued only
  // because the null listener does not count.
  for (int capacity : {0, -3}) {
    Logger logger(capacity);
    logger.AddLogListener(nullptr);  // a null listener is no listener
    logger.Log(LogLevel::INFO, "a");
    logger.Log(LogLevel::INFO, "b");
    ASSERT_EQ(logger.Entries().size(), 1u);
    EXPECT_EQ(logger.Entries()[0].Message, "b");
  }
}

TEST_F(LoggerTest, MultiLevelLoggerFansOutByLevel) {
  MultiLevelLogger multi;
  std::string trace, debug, info;
  multi.AddTraceListener([&](const std::string& t) { trace += t; });
  multi.AddDebugListener([&](const std::string& t) { debug += t; });
  multi.AddInfoListener([&](const std::string& t) { info += t; });
  multi.Log(LogLevel::DEBUG, "d");
  multi.Log(LogLevel::INFO, "i {0}", "x");
  // A level of -1 must reach none of the three, not even the trace listener.
  multi.Log(static_cast<LogLevel>(-1), "ignored");
  EXPECT_EQ(trace, "2024-Jan-02 3:04:05 - d\n2024-Jan-02 3:04:05 - i x\n");
  EXPECT_EQ(debug, trace);
  EXPECT_EQ(info, "2024-Jan-02 3:04:05 - i x\n");
}

TEST(RedactTest, ShowsFourCharactersAndTheLength) {
  // The three escaped bytes are the UTF-8 form of the ellipsis character. The number is the length
  // of the full value; a value shorter than four characters is shown whole.
  EXPECT_EQ(Redact(std::string("S3SSIONSECRET")), "S3SS\xE2\x80\xA6(13)");
  EXPECT_EQ(Redact(std::string("ab")), "ab\xE2\x80\xA6(2)");
  EXPECT_EQ(Redact(std::nullopt), "null");
}

TEST(ConvertersTest, MillisecondsBothWays) {
  nlohmann::json out;
  // A tick is 100 ns, so 10,000 make a millisecond. 19,000 ticks are cut to 1, and -19,000 to -1,
  // where rounding down would give -2.
  TimeSpanConverter::Write(out, Quorbit::TimeSpan::FromTicks(19'000));  // 1.9 ms
  EXPECT_EQ(out, 1);
  TimeSpanConverter::Write(out, Quorbit::TimeSpan::FromTicks(-19'000));
  EXPECT_EQ(out, -1) << "toward zero";
  EXPECT_EQ(TimeSpanConverter::Read(1500), Quorbit::TimeSpan::FromTicks(15'000'000));
  UnixEpochToDateTimeConverter::Write(out, Quorbit::DateTime(1970, 1, 2));
  EXPECT_EQ(out, 86400000);
  const auto read = UnixEpochToDateTimeConverter::Read(86400000);
  EXPECT_EQ(read.Ticks(), Quorbit::DateTime(1970, 1, 2).Ticks());
  EXPECT_EQ(read.Kind(), Quorbit::DateTimeKind::Utc);
  // A fraction, a string, null, and the largest 64-bit integer, whose conversion to ticks would
  // overflow. Both readers must throw; the exception type is left open.
  for (const char* bad : {"1.5", "\"1\"", "null", "9223372036854775807"}) {
    const auto j = nlohmann::json::parse(bad);
    EXPECT_ANY_THROW(TimeSpanConverter::Read(j)) << bad;
    EXPECT_ANY_THROW(UnixEpochToDateTimeConverter::Read(j)) << bad;
  }
}

TEST(PagedCollectionTest, ItemsAreCopiedOrEmpty) {
  PagedCollection<int> empty(10, 5, 5);
  EXPECT_TRUE(empty.items().empty());
  PagedCollection<int> page(10, 5, 0, {3, 1, 2});
  EXPECT_EQ(page.items(), (std::vector<int>{3, 1, 2}));
  // The total is independent of the page: it stays 10 with three items present.
  EXPECT_EQ(page.totalItems, 10);
}

}  // namespace
