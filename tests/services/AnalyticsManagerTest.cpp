#include <gtest/gtest.h>

#include <memory>

#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {
namespace {

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AnalyticsManager::ResetForTests();
    AnalyticsManager::SetSink(sink);
  }
  void TearDown() override { AnalyticsManager::ResetForTests(); }
  std::shared_ptr<RecordingAnalyticsSink> sink = std::make_shared<RecordingAnalyticsSink>();
};

TEST_F(AnalyticsManagerTest, SendsNothingWhileDisabled) {
  AnalyticsManager::SpentLife(1, "begin level");
  AnalyticsManager::StartGame(1, 2, "m", "d", 3, false, true, 4, 5, 6, 7, 8, 9);
  EXPECT_TRUE(sink->Events().empty());
}

TEST_F(AnalyticsManagerTest, StartGameSaysWhereThePlayerCameFrom) {
  AnalyticsManager::enabled = true;
  AnalyticsManager::StartGame(1, 2, "progression_level_00000002", "null", 3, false, true, 4, 5, 6, 7, 8, 9);
  AnalyticsManager::StartGame(1, 2, "m", "d", 3, false, false, 4, 5, 6, 7, 8, 9);
  const auto starts = sink->Named("StartGame");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].Get("from"), "main menu");
  EXPECT_EQ(starts[1].Get("from"), "continued");
  EXPECT_EQ(starts[0].Get("map_name"), "progression_level_00000002");
}

TEST_F(AnalyticsManagerTest, AmountEventsCarryAmountAndReason) {
  AnalyticsManager::enabled = true;
  AnalyticsManager::SpentLife(1, "begin level");
  AnalyticsManager::GainedVirezeMoney(10, "won level");
  ASSERT_EQ(sink->Events().size(), 2u);
  EXPECT_EQ(sink->Events()[0].name, "SpentLife");
  EXPECT_EQ(sink->Events()[0].Get("reason"), "begin level");
  EXPECT_EQ(sink->Events()[1].Get("amount"), "10");
}

// A sink that swaps itself out while it is sending must stay alive until it returns.
class SelfReplacingSink final : public IAnalyticsSink {
 public:
  void Send(const AnalyticsEventData& event) override {
    AnalyticsManager::SetSink(nullptr);
    received = event.name;
  }
  std::string received;
};

TEST_F(AnalyticsManagerTest, SinkReplacedWhileSendingSurvivesTheCall) {
  AnalyticsManager::enabled = true;
  auto* raw = new SelfReplacingSink();
  std::weak_ptr<IAnalyticsSink> weak;
  {
    std::shared_ptr<IAnalyticsSink> owned(raw);
    weak = owned;
    AnalyticsManager::SetSink(std::move(owned));
  }
  AnalyticsManager::GainedLife(1, "x");
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(AnalyticsManager::Sink(), nullptr);
  AnalyticsManager::GainedLife(1, "x");  // no sink: nothing happens
}

TEST_F(AnalyticsManagerTest, RecordingSinkKeepsTheNewestEvents) {
  AnalyticsManager::enabled = true;
  for (std::size_t i = 0; i < RecordingAnalyticsSink::MAX_EVENTS + 5; ++i)
    AnalyticsManager::GainedLife(static_cast<std::int32_t>(i), "r");
  ASSERT_EQ(sink->Events().size(), RecordingAnalyticsSink::MAX_EVENTS);
  EXPECT_EQ(sink->Events().front().Get("amount"), "5");
}

}  // namespace
}  // namespace Quorbit
