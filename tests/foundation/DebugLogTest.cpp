/*
 * Captures the log and compares what each DebugLog call leaves there: the entry's type, its
 * message text and the name of the object passed as context. Each test opens its own
 * ScopedLogCapture before the first call, so entries are indexed from zero in call order.
 * Assertion calls are the exception, as they must leave no entry.
 */
#include "src/foundation/DebugLog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/log/Log.h"

namespace {

using engine::LogType;
using Quorbit::DebugLog;

constexpr const char* kLocTag = "<color=#99FFA7>[LocManager]</color>";

struct Named {
  std::string ToString() const { return "named thing"; }
};

TEST(DebugLog, EachCallWritesOneEntryAtItsLevel) {
  engine::ScopedLogCapture log;
  engine::Object context("Panel");
  DebugLog::Log("plain");
  DebugLog::Log(42, &context);
  DebugLog::LogFormat("{0} of {1}", 3, "five");
  DebugLog::LogFormat(&context, "{0:N0}", 12345);
  DebugLog::LogWarning(Named{});
  DebugLog::LogWarningFormat("w{0}", 1);
  DebugLog::LogError(std::string("bad"));
  DebugLog::LogErrorFormat(&context, "e{0}", 2.5);
  DebugLog::LogException(std::runtime_error("boom"), &context);
  // The cast gives the null a C string type. It must still produce an entry, with the text Null,
  // so it fills the tenth row of the table.
  DebugLog::Log(static_cast<const char*>(nullptr));

  struct Expected {
    LogType type;
    const char* message;
    const char* context;
  };
  // Row i is compared with entry i, so the rows must keep the order of the calls above. Adding a
  // call in the middle means adding its row at the same place.
  const Expected expected[] = {
      {LogType::Log, "plain", ""},          {LogType::Log, "42", "Panel"},
      {LogType::Log, "3 of five", ""},      {LogType::Log, "12,345", "Panel"},
      {LogType::Warning, "named thing", ""}, {LogType::Warning, "w1", ""},
      {LogType::Error, "bad", ""},          {LogType::Error, "e2.5", "Panel"},
      {LogType::Exception, "boom", "Panel"}, {LogType::Log, "Null", ""},
  };
  // Stops the test on a size mismatch, since the loop below would otherwise index past the
  // captured entries.
  ASSERT_EQ(log.entries().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(log.entries()[i].type, expected[i].type) << i;
    EXPECT_EQ(log.entries()[i].message, expected[i].message) << i;
    EXPECT_EQ(log.entries()[i].contextName, expected[i].context) << i;
  }
}

TEST(DebugLog, TaggedMessagesStartWithTheTag) {
  engine::ScopedLogCapture log;
  DebugLog::LogErrorTag(kLocTag, "missing key");
  DebugLog::LogTag(kLocTag, 7);
  DebugLog::LogWarningTag("[X]", "w");
  ASSERT_EQ(log.entries().size(), 3u);
  EXPECT_EQ(log.sink().Count(LogType::Error), 1u);
  // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
  EXPECT_EQ(log.entries()[0].message.rfind(kLocTag, 0), 0u);
  EXPECT_NE(log.entries()[0].message.find("missing key"), std::string::npos);
  EXPECT_EQ(log.entries()[1].type, LogType::Log);
  EXPECT_EQ(log.entries()[2].type, LogType::Warning);
  EXPECT_EQ(log.entries()[2].message.rfind("[X]", 0), 0u);
}

TEST(DebugLog, AssertionsAreDropped) {
  engine::ScopedLogCapture log;
  engine::Object context("Panel");
  DebugLog::LogAssertion("a");
  DebugLog::LogAssertion("a", &context);
  DebugLog::LogAssertionFormat("{0}", 1);
  DebugLog::LogAssertionFormat(&context, "{0}", 1);
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
