// The play screen's own events through the game's analytics pipeline: each action of the screen
// is driven as the player does it, and its events are read where the pipeline hands them to the
// analytics services, after the pipeline's switches (not from a hook beside it).
#include <memory>
#include <string>
#include <vector>

#include "src/playscreen/InGamePowerupStore.h"
#include "src/services/analytics/AnalyticsService.h"
#include "src/services/analytics/TXAnalytics.h"
#include "tests/playscreen/FlowsFixture.h"

namespace playscreen_test {
namespace {

// An analytics service of the pipeline that keeps each event it is handed.
class QueueService final : public AnalyticsService {
 public:
  void SendDataEventWithID(const std::string&, AnalyticsData& data) override { events.push_back(data); }
  std::vector<AnalyticsData> events;
};

class PlayAnalyticsTest : public FlowsTest {
 protected:
  // The game's singleton (made by the fixture) with its events on and one service to read.
  void ListenToThePipeline() {
    TXAnalytics* pipeline = TXAnalytics::Instance();
    ASSERT_NE(pipeline, nullptr);
    service = std::make_shared<QueueService>();
    pipeline->analyticsServices.items = {{service, "", 0}};
    pipeline->eventsEnabled = true;
    TXAnalytics::Initialise(false, "1");
  }
  std::vector<const AnalyticsData*> Received(const std::string& name) const {
    std::vector<const AnalyticsData*> out;
    for (const AnalyticsData& e : service->events)
      if (e.EventName == name) out.push_back(&e);
    return out;
  }
  std::shared_ptr<QueueService> service;
};

TEST_F(PlayAnalyticsTest, EachPlayScreenActionsEventsReachTheAnalyticsServices) {
  struct Case {
    const char* name;
    int level;
    std::function<void()> act;
    std::string event;
    std::string column, value;  // one column the event must carry
  };
  const std::vector<Case> cases{
      {"powerup used", 5,
       [this] {
         Profile().powerUpsCount[PowerUpType::Radar] = 1;
         Play().BuildPowerups();
         Play().ActivatePowerUp(PowerUpType::Radar);
       },
       "PowerupUsed", "powerup_name", "Radar"},
      {"continue for an advertisement", 2,
       [this] {
         RunOutOfShots();
         Earn(true);
         Continue().OnWatchVideo();
         Run(0.2);
       },
       "RetryLostLevel", "was_ad", "true"},
      {"continue bought", 2,
       [this] {
         RunOutOfShots();
         Profile().virezeMoney = 250;
         Continue().OnPurchase();
       },
       "SpentVirezeMoney", "reason", "purchase shot continue"},
      {"retry with a life", 2,
       [this] {
         RunOutOfShots();
         Play().ShowGameOverPanel();
         Lost().CheckOnFireLossRetry();
         Run(3.0);
       },
       "RestartLevel", "was_ad", "false"},
      {"more shots for an advertisement", 2,
       [this] {
         Play().GetMoreShotsInGameClicked();
         Earn(true);
         Play().flows.popup.onOkay();
         Run(0.2);
       },
       "GetMoreShots", "reason", "in level"},
      {"shuffle for an advertisement", 2,
       [this] {
         Play().WatchAdToShuffleShots();
         Earn(true);
         Play().flows.shufflePopup.onOkay();
         Run(0.2);
       },
       "ShuffleShots", "was_ad", "true"},
      {"powerup bought in the level", 5,
       [this] {
         InGamePowerupStore& store = *Play().flows.powerupStore;
         Profile().virezeMoney = 1000;
         store.Reveal();
         store.ShowConfirmPanel(PowerUpType::Radar);
         store.AttemptPowerUpPurchase();
       },
       "PurchasedPowerup", "item_id", "Radar"},
      {"powerup bought in the level, the money", 5,
       [this] {
         InGamePowerupStore& store = *Play().flows.powerupStore;
         Profile().virezeMoney = 1000;
         store.Reveal();
         store.ShowConfirmPanel(PowerUpType::Radar);
         store.AttemptPowerUpPurchase();
       },
       "SpentVirezeMoney", "reason", "purchased powerup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InGamePowerupStore::rowsSource = [] {
      return std::vector<InGamePowerupStore::ShopRow>{{PowerUpType::Radar, 300}};
    };
    StartLevel(c.level);
    ListenToThePipeline();
    c.act();
    const auto received = Received(c.event);
    ASSERT_EQ(received.size(), 1u) << c.event;
    const std::string* value = received[0]->Find(c.column);
    ASSERT_NE(value, nullptr) << c.column;
    EXPECT_EQ(*value, c.value);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace playscreen_test
