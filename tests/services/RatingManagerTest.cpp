// The general rating-prompt policy, on a fake clock and a set running version.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/time/Clock.h"
#include "src/foundation/TXTimer.h"
#include "src/foundation/TimeUtil.h"
#include "src/services/popups/RatingManager.h"

namespace Tessaro::Common {
namespace {

using Quorbit::TimeSpan;
using Quorbit::TimeUtil;

// The clock, the running version and TXTimer are global state shared with other tests in the same
// program, so each test sets them up and TearDown puts them back.
class RatingManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Quorbit::TXTimer::ResetForTests();
    engine::Clock::Set(std::make_shared<engine::FakeClock>());
    // Must be read before SetVersion overwrites it, or TearDown would restore the test's own
    // version.
    previousVersion = engine::Application::version();
    engine::Application::SetVersion("2.4.0");
  }
  void TearDown() override {
    engine::Application::SetVersion(previousVersion);
    engine::Clock::Set(nullptr);
    Quorbit::TXTimer::ResetForTests();
  }
  // Statistics that pass every test, after Setup's use.
  static std::shared_ptr<RatingStatTracking> Passing() {
    auto stats = std::make_shared<RatingStatTracking>();
    stats->appUseCount = 1;  // Setup counts the second
    stats->significantEventCount = 1;
    // Differs from the running 2.4.0 in its minor number, which is enough for the version rule.
    stats->ratingLastPromptVersion = "2.3.9";
    return stats;
  }
  std::string previousVersion;
};

TEST_F(RatingManagerTest, EachRuleRefusesInTurn) {
  struct Case {
    const char* name;
    void (*change)(RatingStatTracking&);
    const char* running;
    bool allowed;
  };
  // Every refusing row breaks one rule and leaves the rest passing, so a refusal points to that
  // rule. Versions compare by major and minor only: 2.3.1 counts as the 2.3.9 already prompted,
  // and "7" equals 7.0.3. The waiting time is inclusive, so exactly 48 hours is enough.
  const Case cases[] = {
      {"all pass", [](RatingStatTracking&) {}, "2.4.0", true},
      {"never again", [](RatingStatTracking& s) { s.neverPromptAgain = true; }, "2.4.0", false},
      {"3 of 3 prompts", [](RatingStatTracking& s) { s.promptCount = 3; }, "2.4.0", false},
      {"same minor version", [](RatingStatTracking&) {}, "2.3.1", false},
      {"no dots compares as x.0", [](RatingStatTracking& s) { s.ratingLastPromptVersion = "7"; }, "7.0.3", false},
      {"one use only", [](RatingStatTracking& s) { s.appUseCount = 0; }, "2.4.0", false},
      {"no events", [](RatingStatTracking& s) { s.significantEventCount = 0; }, "2.4.0", false},
      {"47.9 h of 48",
       [](RatingStatTracking& s) { s.ratingPromptLastSeenTime = TimeUtil::OnlineTime() - TimeSpan::FromHours(47.9); },
       "2.4.0", false},
      {"48 h of 48",
       [](RatingStatTracking& s) { s.ratingPromptLastSeenTime = TimeUtil::OnlineTime() - TimeSpan::FromHours(48.0); },
       "2.4.0", true},
  };
  for (const Case& c : cases) {
    engine::Application::SetVersion(c.running);
    auto stats = Passing();
    // Runs before Setup, which then adds its own use: a count of 0 becomes 1 and is still too low,
    // while the usual 1 becomes 2 and passes.
    c.change(*stats);
    RatingManager manager;
    manager.Setup(RatingPromptSettings{}, stats);
    EXPECT_EQ(manager.GetIsAllowedToPrompt(), c.allowed) << c.name;
  }
}

TEST_F(RatingManagerTest, NothingSetUpRefusesAndChangesNothing) {
  // Without Setup there are no statistics to write to, so each call must return without touching
  // them.
  RatingManager none;
  EXPECT_FALSE(none.GetIsAllowedToPrompt());
  none.UserPrompted();
  none.IncreaseSignificantEventCount(2);
  none.SetNeverPromptAgain(true);
  EXPECT_EQ(none.ratingStats(), nullptr);

  RatingManager noSettings;
  auto stats = Passing();
  noSettings.Setup(std::nullopt, stats);
  EXPECT_FALSE(noSettings.GetIsAllowedToPrompt());
  // Setup counts the use (1 to 2) even without settings; only prompting is refused.
  EXPECT_EQ(stats->appUseCount, 2);
}

TEST_F(RatingManagerTest, CountsAndRecordsAPrompt) {
  auto stats = std::make_shared<RatingStatTracking>();
  RatingManager manager;
  manager.Setup(RatingPromptSettings{}, stats);
  EXPECT_EQ(stats->appUseCount, 1);
  manager.IncreaseSignificantEventCount(3);
  EXPECT_EQ(stats->significantEventCount, 3);
  manager.UserPrompted();
  EXPECT_EQ(stats->ratingLastPromptVersion, "2.4.0");
  // Exact equality holds because nothing moves the fake clock between the prompt and this check.
  // The version, time and count stored here are what the rules above later read.
  EXPECT_EQ(stats->ratingPromptLastSeenTime, TimeUtil::OnlineTime());
  EXPECT_EQ(stats->promptCount, 1);
  manager.SetNeverPromptAgain(true);
  EXPECT_TRUE(stats->neverPromptAgain);
}

}  // namespace
}  // namespace Tessaro::Common
