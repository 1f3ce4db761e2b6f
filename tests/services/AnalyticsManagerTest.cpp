/*
 * Drives the static analytics facade through test sinks. Every test begins from a reset manager
 * with a fresh recording sink, and events reach a sink only once the test has set `enabled`. One
 * test also builds `AnalyticsData` directly to check that events don't leak columns into each
 * other, and another installs a sink that removes itself during a send.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {
namespace {

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AnalyticsManager::ResetForTests();
    AnalyticsManager::SetSink(sink);
  }
  // `enabled` and the sink are static and outlive the fixture object, so a test that turned events
  // on must not leave them on for the next suite.
  void TearDown() override { AnalyticsManager::ResetForTests(); }
  // gtest builds a new fixture per test, so this starts empty each time. Member initialisation
  // runs before SetUp, which hands it to the manager while the test keeps a reference for reading.
  std::shared_ptr<RecordingAnalyticsSink> sink = std::make_shared<RecordingAnalyticsSink>();
};

TEST_F(AnalyticsManagerTest, SendsNothingWhileDisabled) {
  AnalyticsManager::SpentLife(1, "begin level");
  AnalyticsManager::StartGame(1, 2, "m", "d", 3, false, true, 4, 5, 6, 7, 8, 9);
  EXPECT_TRUE(sink->Events().empty());
}

TEST_F(AnalyticsManagerTest, StartGameSaysWhereThePlayerCameFrom) {
  AnalyticsManager::enabled = true;
  // The expected origin follows the seventh argument: true here gives "main menu", false in the
  // next call gives "continued".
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
  EXPECT_EQ(sink->Events()[1].Get("amount_gained"), "10");
}

TEST_F(AnalyticsManagerTest, ShotReportsCarryTheirKeysInOrder) {
  const std::array<std::string, 6> queue{"DartVireze", "BombShooter", "", "", "", ""};
  // The same call is made before and after enabling, so the silence can only come from the switch
  // and not from the arguments.
  AnalyticsManager::ShotStarted(3, "DartVireze", queue, 12.5f, true, 1, 40, 7, 20, 35, 18, 30, false);
  EXPECT_TRUE(sink->Events().empty());  // disabled
  AnalyticsManager::enabled = true;
  AnalyticsManager::ShotStarted(3, "DartVireze", queue, 12.5f, true, 1, 40, 7, 20, 35, 18, 30, false);
  AnalyticsManager::ShotFinished(3, "DartVireze", "Radar", "5,3", "DartVireze,Radar", 1, 48, 6, 18, 30, 16, 25);
  ASSERT_EQ(sink->Events().size(), 2u);
  std::vector<std::string> keys;
  // Comparing vectors checks order as well as presence. The six queue slots each become a column,
  // empty ones too, so 13 arguments give 18 keys.
  for (const auto& [key, value] : sink->Events()[0].parameters) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"game_index", "tower_name", "tower_queue_1", "tower_queue_2",
                                            "tower_queue_3", "tower_queue_4", "tower_queue_5", "tower_queue_6",
                                            "shot_angle", "merge_available", "shot_number", "current_score",
                                            "shots_remaining", "rederer_left", "damage_left",
                                            "rederer_left_on_screen", "damage_left_on_screen", "is_yub"}));
  // Queue columns count from one, so index 1 of the array is `tower_queue_2`.
  EXPECT_EQ(sink->Events()[0].Get("tower_queue_2"), "BombShooter");
  EXPECT_EQ(sink->Events()[0].Get("is_yub"), "false");
  const AnalyticsEventData& finished = sink->Events()[1];
  EXPECT_EQ(finished.name, "ShotFinished");
  EXPECT_EQ(finished.parameters.size(), 12u);
  EXPECT_EQ(finished.Get("damage_dealt_from"), "DartVireze,Radar");
  EXPECT_EQ(finished.Get("damage_left_on_screen"), "25");
}

// Events take their column storage from the events before them on the thread: each must hold
// exactly its own columns, however many and however long the last ones' were, including the
// columns a service added to an event after it was built, and two events alive at once must not
// share anything.
TEST_F(AnalyticsManagerTest, AnEventHoldsOnlyItsOwnColumnsWhateverTheLastOnesHeld) {
  using Columns = AnalyticsData::Columns;
  const std::string longText(300, 'x');
  {
    // The scope destroys this event before the next is built, leaving behind storage from 21 long
    // columns that `small` may reuse.
    AnalyticsData big("AnEventWithARatherLongName");
    for (int i = 0; i < 20; ++i) big.AddPair("a_rather_long_column_name_" + std::to_string(i), longText);
    big.Add("user_id", "added by a service");
  }
  {
    AnalyticsData small("Small");
    small.AddPair("n", 7).AddPair("flag", true).AddPair("text", "ab").AddPair("none", static_cast<const char*>(nullptr));
    EXPECT_EQ(small.EventName, "Small");
    EXPECT_EQ(small.EventData, (Columns{{"n", "7"}, {"flag", "true"}, {"text", "ab"}, {"none", ""}}));
    EXPECT_FALSE(small.Contains("user_id"));
    AnalyticsData inner("Inner");
    inner.AddPair("n", 8);
    EXPECT_EQ(inner.EventName, "Inner");
    EXPECT_EQ(inner.EventData, (Columns{{"n", "8"}}));
    EXPECT_EQ(small.EventData.size(), 4u);
    // The copy must own its columns: the fifth one added to `small` leaves it at four.
    const AnalyticsData copy = small;
    small.AddPair("later", 1);
    EXPECT_EQ(copy.EventData.size(), 4u);
    EXPECT_THROW(small.AddPair("n", 9), std::invalid_argument);
  }
  AnalyticsManager::enabled = true;
  const std::array<std::string, 6> queue{longText, "", "", "", "", ""};
  // Same check through the manager: 18 columns with long text go first, then 12 short ones, so a
  // leftover would show as a wrong size or value.
  AnalyticsManager::ShotStarted(3, longText, queue, 1.0f, false, 1, 2, 3, 4, 5, 6, 7, false);
  AnalyticsManager::ShotFinished(3, "DartVireze", "", "5", "DartVireze", 1, 48, 6, 18, 30, 16, 25);
  ASSERT_EQ(sink->Events().size(), 2u);
  EXPECT_EQ(sink->Events()[0].Get("tower_queue_1"), longText);
  const AnalyticsEventData& finished = sink->Events()[1];
  EXPECT_EQ(finished.parameters.size(), 12u);
  EXPECT_EQ(finished.Get("tower_name"), "DartVireze");
  EXPECT_EQ(finished.Get("powerups"), "");
  EXPECT_EQ(finished.Get("damage_dealt"), "5");
}

// A sink that swaps itself out while it is sending must stay alive until it returns.
class SelfReplacingSink final : public IAnalyticsSink {
 public:
  void Send(const AnalyticsEventData& event) override {
    // Drops the manager's reference in the middle of its own call; the write to `received` below
    // would touch a dead object unless the sender still holds one.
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
    // Leaving this block ends the local reference, so the manager is the sole owner and `weak` can
    // show when the sink dies.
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
  // Amounts run from 0 to MAX_EVENTS + 4; the five oldest, 0 to 4, are dropped, which leaves 5 at
  // the front.
  for (std::size_t i = 0; i < RecordingAnalyticsSink::MAX_EVENTS + 5; ++i)
    AnalyticsManager::GainedLife(static_cast<std::int32_t>(i), "r");
  ASSERT_EQ(sink->Events().size(), RecordingAnalyticsSink::MAX_EVENTS);
  EXPECT_EQ(sink->Events().front().Get("amount"), "5");
}

}  // namespace
}  // namespace Quorbit
