// Every game event: its name, its column keys in order and its texts, as the send hook sees it.
#include <functional>

#include "AnalyticsTestSupport.h"

namespace Quorbit::analytics_test {
namespace {

class AnalyticsEventsTest : public AnalyticsWorldTest {
 protected:
  // The base class is set up first, so the enabled flag and the sink chosen here are what the
  // tests see.
  void SetUp() override {
    AnalyticsWorldTest::SetUp();
    AnalyticsManager::enabled = true;
    AnalyticsManager::SetSink(sink);
  }
  // Returns the keys in the order the event stores them, so a comparison covers order as well as
  // names. Inside the tests this member hides the type alias of the same name declared below.
  std::vector<std::string> Keys(const AnalyticsEventData& e) const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : e.parameters) keys.push_back(k);
    return keys;
  }
  std::shared_ptr<RecordingAnalyticsSink> sink = std::make_shared<RecordingAnalyticsSink>();
};

using Keys = std::vector<std::string>;

// One builder call and what it must send. The builder name serves as the label in failure messages
// and is kept apart from the event name because the two can differ: UsedPowerup sends
// "PowerupUsed", OnTappedObject sends "TappedSceneItem".
struct Row {
  const char* builder;
  std::function<void()> call;
  const char* event;
  Keys keys;
};

// Runs all builders from one table, first enabled and then disabled. Keys are compared letter by
// letter, so the trailing blank in "old_userid " and spellings such as "rederer_left" are part of
// what is checked. A key changed in a builder has to be changed here too.
TEST_F(AnalyticsEventsTest, EveryBuilderSendsItsEventWithItsColumnsInOrder) {
  using M = AnalyticsManager;
  // Its six entries fill the six tower_queue columns, and an empty entry still gets its column.
  // The ShotStarted row captures this array by reference, so it has to live as long as the rows
  // are called.
  const std::array<std::string, 6> queue{"a", "b", "", "", "", ""};
  const std::vector<Row> rows = {
      {"StartSession", [] { M::StartSession("217", "Android"); }, "StartSession", {"game_version", "platform", "client_version"}},
      {"MergedAccount", [] { M::MergedAccount("n1"); }, "MergedAccount", {"old_userid ", "new_userid "}},
      {"StartGame", [] { M::StartGame(1, 2, "m", "d", 3, false, true, 4, 5, 6, 7, 8, 9); }, "StartGame",
       {"game_index", "level_index", "difficulty", "map_name", "attempts", "was_debug", "from", "rederer_left",
        "damage_left", "current_lives", "current_vireze_money", "current_pomblestones", "on_fire_level"}},
      {"ShotStarted", [&] { M::ShotStarted(1, "t", queue, 12.7f, true, 1, 2, 3, 4, 5, 6, 7, false); }, "ShotStarted",
       {"game_index", "tower_name", "tower_queue_1", "tower_queue_2", "tower_queue_3", "tower_queue_4",
        "tower_queue_5", "tower_queue_6", "shot_angle", "merge_available", "shot_number", "current_score",
        "shots_remaining", "rederer_left", "damage_left", "rederer_left_on_screen", "damage_left_on_screen", "is_yub"}},
      {"ShotFinished", [] { M::ShotFinished(1, "t", "p", "d", "f", 1, 2, 3, 4, 5, 6, 7); }, "ShotFinished",
       {"game_index", "tower_name", "powerups", "damage_dealt", "damage_dealt_from", "shot_number", "current_score",
        "shots_remaining", "rederer_left", "damage_left", "rederer_left_on_screen", "damage_left_on_screen"}},
      {"UsedPowerup", [] { M::UsedPowerup(1, "Radar", 2, "Radar"); }, "PowerupUsed",
       {"game_index", "powerup_name", "powerups_remaining", "all_powerups_used"}},
      {"MergedVirezes", [] { M::MergedVirezes(1, 2, "v"); }, "MergedVirezes", {"game_index", "shot_number", "merged_vireze"}},
      {"EndGame", [] { M::EndGame(1, 2, true, 3, 4, 5, 6, 7, 8, 9, "p"); }, "EndGame",
       {"game_index", "shot_number", "game_won", "current_score", "star_count", "vireze_money", "rederer_left",
        "damage_left", "rederer_left_on_screen", "damage_left_on_screen", "popped_rederer"}},
      {"WatchAd", [] { M::WatchAd(-1, true, -1, "shuffle shots"); }, "WatchAd", {"game_index", "earned_reward", "shot_number", "reason"}},
      {"WatchInterstitialAd", [] { M::WatchInterstitialAd(1, 2); }, "WatchInterstitialAd", {"game_index", "level_index"}},
      {"SpentVirezeMoney", [] { M::SpentVirezeMoney(-1, 2, 3, "purchased prop"); }, "SpentVirezeMoney",
       {"game_index", "cost", "vireze_money_remaining", "reason"}},
      {"RestartLevel", [] { M::RestartLevel(1, 2, true); }, "RestartLevel", {"game_index", "shot_number", "was_ad"}},
      {"RetryLostLevel", [] { M::RetryLostLevel(1, 2, "out of shots", false); }, "RetryLostLevel",
       {"game_index", "shot_number", "lose_reason", "was_ad"}},
      {"GetMoreShots", [] { M::GetMoreShots(1, 2, true, "in level"); }, "GetMoreShots", {"game_index", "shot_number", "was_ad", "reason"}},
      {"ShuffleShots", [] { M::ShuffleShots(1, false); }, "ShuffleShots", {"game_index", "was_ad"}},
      {"UnlockSceneItem", [] { M::UnlockSceneItem("s", "i", 1, 2, 3, 4); }, "UnlockSceneItem",
       {"scene_id", "item_id", "mm_cost", "pomblestone_cost", "vireze_money_remaining", "pomblestones_remaining"}},
      {"SceneComplete", [] { M::SceneComplete("s"); }, "SceneComplete", {"scene_id"}},
      {"ChangeScene", [] { M::ChangeScene("s", "u", "p", "pu"); }, "ChangeScene",
       {"scene_id", "scene_unlocks", "previous_scene_id", "previous_scene_unlocks"}},
      {"ProgressClaimed", [] { M::ProgressClaimed("s", "r", 2); }, "ProgressClaimed", {"scene_id", "reward", "reward_count"}},
      {"ChestUnlocked", [] { M::ChestUnlocked("s", "r", 2); }, "ChestUnlocked", {"scene_id", "reward", "reward_count"}},
      {"PurchasedPowerup", [] { M::PurchasedPowerup("i", 1, 2, 3, 4, 5); }, "PurchasedPowerup",
       {"item_id", "item_count", "game_index", "vireze_money_cost", "vireze_money_remaining", "vireze_money_prior"}},
      {"PurchasedStoreItem", [] { M::PurchasedStoreItem("i"); }, "PurchasedStoreItem", {"item_id"}},
      {"FailedPurchasedStoreItem", [] { M::FailedPurchasedStoreItem("i"); }, "FailedPurchasedStoreItem", {"item_id"}},
      {"CancelledPurchasedStoreItem", [] { M::CancelledPurchasedStoreItem("i"); }, "CancelledPurchasedStoreItem", {"item_id"}},
      {"RateLevelUp", [] { M::RateLevelUp(7, 1); }, "RateLevelUp", {"game_index", "level_id"}},
      {"RateLevelDown", [] { M::RateLevelDown(7, 1); }, "RateLevelDown", {"game_index", "level_id"}},
      {"UnlockedCanister", [] { M::UnlockedCanister("400", 1, "MM"); }, "UnlockCanister", {"canister_cost", "no_unlocked", "MMorIAP"}},
      {"BrowsedDedoreziziza", [] { M::BrowsedDedoreziziza("p", true); }, "BrowsedDedoreziziza", {"page_name", "reward_given"}},
      {"GainedVirezeMoney", [] { M::GainedVirezeMoney(1, "g"); }, "GainedVirezeMoney", {"amount_gained", "gained_by"}},
      {"GainedRederertones", [] { M::GainedRederertones(1, "g"); }, "GainedRederertones", {"amount_gained", "gained_by"}},
      {"SpentRederertones", [] { M::SpentRederertones(1, 2, "r"); }, "SpentRederertones", {"cost", "pombletonium_remaining", "reason"}},
      {"GainedPombletonium", [] { M::GainedPombletonium(1, "g"); }, "GainedPombletonium", {"amount_gained", "gained_by"}},
      {"GainedPowerup", [] { M::GainedPowerup("Radar", 1, "g"); }, "GainedPowerup", {"powerup_type", "amount_gained", "gained_by"}},
      {"ChooseGoal", [] { M::ChooseGoal(1, "g", "r", "o1", "o1r", "o2", "o2r"); }, "ChooseGoal",
       {"goal_index", "goal_chosen", "chosen_reward", "other_goal1", "other_goal1_reward", "other_goal2", "other_goal2_reward"}},
      {"GoalComplete", [] { M::GoalComplete(true, 2); }, "GoalComplete", {"has_claimed", "goal_index"}},
      {"ClaimedDailyReward", [] { M::ClaimedDailyReward(1, "r", false); }, "ClaimedDailyReward", {"pomble_chosen", "reward", "was_jackpot"}},
      {"UnlockScene", [] { M::UnlockScene("s", "u"); }, "UnlockScene", {"scene_name", "scenes_unlocked"}},
      {"GainedLife", [] { M::GainedLife(1, "won level"); }, "GainedLife", {"amount", "reason"}},
      {"SpentLife", [] { M::SpentLife(1, "begin level"); }, "SpentLife", {"amount", "reason"}},
      {"TutorialStepStarted", [] { M::TutorialStepStarted("c", "s"); }, "TutorialStepStarted", {"tutorial_category", "tutorial_section"}},
      {"AdFailed", [] { M::AdFailed("rewarded", "r1", "Adapter", "why"); }, "AdFailed", {"ad_type", "response_id", "adapter_class", "reason"}},
      {"OnTappedObject", [] { M::OnTappedObject("t", "s", "p", 3, true); }, "TappedSceneItem",
       {"theme", "scene", "prop_id", "slot_index", "large_prop"}},
      {"MilestoneComplete", [] { M::MilestoneComplete("f", 2, false); }, "MilestoneComplete", {"flavour", "milestone_index", "finished"}},
  };
  // Guards the table against losing a row unnoticed. Adding a builder means adding its row and
  // raising this number.
  EXPECT_EQ(rows.size(), 43u);
  for (const Row& row : rows) {
    // Each row starts from an empty sink, so a count of one proves that this call sent a single
    // event and no side event.
    sink->Clear();
    row.call();
    // A fatal check, because the next two read the first event and need it to exist.
    ASSERT_EQ(sink->Events().size(), 1u) << row.builder;
    EXPECT_EQ(sink->Events()[0].name, row.event) << row.builder;
    // Compares whole lists, so a missing, extra or moved column fails alike.
    EXPECT_EQ(Keys(sink->Events()[0]), row.keys) << row.builder;
  }
  // The same calls run a second time with the switch off. The flag is looked at on each call, so
  // turning it off takes effect without installing another sink.
  AnalyticsManager::enabled = false;
  sink->Clear();
  for (const Row& row : rows) row.call();
  EXPECT_TRUE(sink->Events().empty()) << "nothing while disabled";
}

// Checks the values behind the keys, which the table above leaves out. The events are read by
// their place in the call order: session, two games, shot, ad.
TEST_F(AnalyticsEventsTest, TextsOfTheColumns) {
  // Set ahead of StartSession, which joins it with its first argument: "1.4" and "217" give
  // "1.4.217".
  engine::Application::SetVersion("1.4");
  AnalyticsManager::StartSession("217", "Android");
  AnalyticsManager::StartGame(1, 2, "m", "d", 3, true, true, -4, 5, 6, 7, 8, 9);
  // Repeats the call with both flags turned to false, which changes the "from" text from "main
  // menu" to "continued".
  AnalyticsManager::StartGame(1, 2, "m", "d", 3, false, false, 4, 5, 6, 7, 8, 9);
  const std::array<std::string, 6> queue{"a", "", "", "", "", ""};
  AnalyticsManager::ShotStarted(1, "t", queue, -12.7f, false, 1, 2, 3, 4, 5, 6, 7, true);
  // The short form has no response id to give, and the column is then empty rather than left out.
  AnalyticsManager::AdFailed("interstitial", "Tried to show a failed to load ad");
  const auto& e = sink->Events();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].Get("client_version"), "1.4.217");
  EXPECT_EQ(e[0].Get("platform"), "Android");
  EXPECT_EQ(e[1].Get("from"), "main menu");
  EXPECT_EQ(e[1].Get("was_debug"), "true");
  EXPECT_EQ(e[1].Get("rederer_left"), "-4");
  EXPECT_EQ(e[1].Get("current_pomblestones"), "9");
  // Arguments and columns run in different orders: on_fire_level is the last column but gets the
  // 7, while the last argument, 9, ends up in current_pomblestones. Reordering either list by the
  // other would swap values without a compile error.
  EXPECT_EQ(e[1].Get("on_fire_level"), "7");
  EXPECT_EQ(e[2].Get("from"), "continued");
  // The fraction is cut off: -12.7 gives -12, where rounding or flooring would give -13.
  EXPECT_EQ(e[3].Get("shot_angle"), "-12") << "whole degrees, toward zero";
  EXPECT_EQ(e[3].Get("is_yub"), "true");
  EXPECT_EQ(e[4].Get("ad_type"), "interstitial");
  EXPECT_EQ(e[4].Get("response_id"), "");
  EXPECT_EQ(e[4].Get("reason"), "Tried to show a failed to load ad");
}

// The call does two things, and the enabled flag governs one of them: the event is held back while
// disabled, but the user id changes either way.
TEST_F(AnalyticsEventsTest, MergedAccountMovesTheUserIdEvenWhileDisabled) {
  AnalyticsManager::enabled = false;
  AnalyticsManager::MergedAccount("n1");
  EXPECT_TRUE(sink->Events().empty());
  EXPECT_EQ(TXAnalytics::UserId(), "n1");
  AnalyticsManager::enabled = true;
  // An account without an id is sent as the text "no_vantudev1", not as an empty column.
  AnalyticsManager::MergedAccount(std::nullopt);
  ASSERT_EQ(sink->Events().size(), 1u);
  EXPECT_EQ(sink->Events()[0].Get("old_userid "), "no_vantudev1");
  EXPECT_EQ(sink->Events()[0].Get("new_userid "), "no_vantudev1");
  AnalyticsManager::MergedAccount("n2");
  // The sink was not cleared, so the second event sent sits at index 1.
  EXPECT_EQ(sink->Events()[1].Get("new_userid "), "n2");
}

// The whole road: a builder's event is queued by the shipped service and leaves only at the
// frame's end.
TEST_F(AnalyticsEventsTest, SendingDoesNoNetworkWork) {
  // Clears away any service already set up, so the one built below is the one in use.
  TXAnalytics::ResetForTests();
  auto carrier = std::make_shared<ScriptedTransport>();
  auto service = std::make_shared<TXAnalytics_Redshift>();
  service->productionHost = "http://127.0.0.1:9";
  // The scripted transport is in place before Initialise and keeps the requests in a list, so the
  // test can see what would be sent and when.
  service->transport = carrier;
  MakeSingleton({{service, 0}});
  TXAnalytics::Initialise(false, "1");
  const std::array<std::string, 6> queue{"a", "b", "c", "d", "e", "f"};
  AnalyticsManager::ShotStarted(1, "t", queue, 1.0f, true, 1, 2, 3, 4, 5, 6, 7, false);
  // The builder has returned and no request exists yet; the event waits in the service's queue.
  // Game code can therefore send events in the middle of play without waiting on a request.
  EXPECT_TRUE(carrier->sent.empty());
  EXPECT_EQ(service->EventQueue().size(), 1u);
  // A single frame is enough to turn the queued event into one request.
  Frames(1);
  ASSERT_EQ(carrier->sent.size(), 1u);
  // The event name forms the last part of the request path.
  EXPECT_TRUE(carrier->sent[0].spec.url.ends_with("/game/mobile/ShotStarted"));
}

}  // namespace
}  // namespace Quorbit::analytics_test

namespace Quorbit::analytics_test {
namespace {

// A reply handler that ends the whole pipeline while the service is reading the reply.
TEST_F(AnalyticsEventsTest, AReplyHandlerMayDestroyTheService) {
  // The handler that receives an accepted event tears down the service that is calling it. The
  // service must get through the rest of the reply without relying on its owner still being there.
  TXAnalytics::ResetForTests();
  auto carrier = std::make_shared<ScriptedTransport>();
  // The reply holds two results, the first accepted and the second not. An entry is therefore
  // still unread when the handler runs for the first.
  carrier->fallback = ScriptedTransport::Status(200, R"({"responses":[{"status":200,"body":""},{"status":500,"body":""}]})");
  // A weak reference lets the test watch the service without keeping it alive.
  std::weak_ptr<TXAnalytics_Redshift> weak;
  {
    // The strong reference ends with this block, which leaves the singleton as the owner. If the
    // test held on to it, the service could not be destroyed from the handler.
    auto service = std::make_shared<TXAnalytics_Redshift>();
    service->productionHost = "http://127.0.0.1:9";
    service->transport = carrier;
    weak = service;
    MakeSingleton({{service, 0}});
  }
  TXAnalytics::Initialise(false, "1");
  int accepted = 0;
  // The temporary strong reference from lock ends with this statement, so subscribing does not
  // prolong the service's life either.
  auto token = weak.lock()->EventAccepted.Subscribe([&](const std::string&, std::int64_t, const std::string&) {
    ++accepted;
    // Resets the whole pipeline from inside the event being raised, which is the case under test.
    TXAnalytics::ResetForTests();
  });
  // Two events to match the two results in the scripted reply.
  AnalyticsManager::SceneComplete("a");
  AnalyticsManager::SceneComplete("b");
  // Leaves enough frames for the events to go out and for the reply to be read.
  Frames(3);
  // The first result was accepted and counted; the second, with status 500, adds nothing.
  EXPECT_EQ(accepted, 1);
  // The service is really gone and not kept alive by a leftover callback or request, and no new
  // instance has taken its place.
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(TXAnalytics::Instance(), nullptr);
}

}  // namespace
}  // namespace Quorbit::analytics_test
