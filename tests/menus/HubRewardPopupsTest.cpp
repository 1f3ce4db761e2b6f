// The daily-reward panel and the canister popup as the hub's play mode hosts them: the panel on
// the first return from a level and what its close runs, the canister button and the back key.
#include "tests/menus/HubFixture.h"

#include "src/economy/DailyRewardUI.h"
#include "src/economy/HubRewardPopups.h"
#include "src/economy/PombletoniumPopup.h"

namespace root_test {
namespace {

class HubRewardPopupsTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    RegisterHubRewardPopups();
    Load();
    auto sku = std::make_shared<Sku>();
    JackPotData set;
    set.jackpotId = "test";
    for (int t = 0; t < 9; ++t) {
      JackPotRewards tier;
      tier.rewards.push_back({"VirezeMoney", 10 + t});
      set.jackPotRewards.push_back(tier);
    }
    sku->rewards.jackpots = {set};
    PowerupWeightings basic;
    basic.weightings["Radar"] = 1;
    sku->rewards.randomPowerupWeightingSets["Basic"] = basic;
    SkuSettings::SetInstance(sku);
  }
  void TearDown() override {
    SkuSettings::ResetForTests();
    HubTest::TearDown();
  }
  DailyRewardUI& Daily() { return *dynamic_cast<DailyRewardUI*>(Play().dailyRewardUi.get()); }
  PombletoniumPopup& Canisters() { return *dynamic_cast<PombletoniumPopup*>(Play().pombletoniumPopup.get()); }
};

TEST_F(HubRewardPopupsTest, TheFirstReturnFromALevelOpensThePanelInsteadOfThePreGameAndItsCloseChecksAgain) {
  GoToHub(AfterWin());
  ASSERT_TRUE(Daily().IsShown());
  EXPECT_FALSE(PreGame().IsShown());
  EXPECT_EQ(Profile().preGameShown, 0);
  // Before a pick the back key passes on; after it, it closes the panel.
  EXPECT_FALSE(Daily().OnGoBack());
  Tap(Daily().rewardButtons[4].Get());
  EXPECT_TRUE(Play().OnGoBack());
  EXPECT_FALSE(Daily().IsShown());
  Frames(0.2);
  // Claimed for today: a second return shows no panel and opens the pre-game panel.
  GoToHub(AfterWin());
  EXPECT_FALSE(Daily().IsShown());
  EXPECT_TRUE(PreGame().IsShown());
}

TEST_F(HubRewardPopupsTest, TheCanisterButtonOpensThePopupWhichThePlayModeDrivesUntilItCloses) {
  Profile().dailyRewardTime = TimeUtil::OnlineTime().Ticks() + PlayerProfileData::TICKS_PER_DAY;
  GoToHub();
  RedererBallButton* button = Play().pombletoniumPopupButton.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->gameObject()->activeSelf());
  Tap(button);
  EXPECT_TRUE(Canisters().IsShown());
  EXPECT_TRUE(Play().showingPombletoniumPopup);
  Profile().pombletoniumCanisters[0] = 120;
  Frames(0.1);
  EXPECT_EQ(Canisters().containers[0].pombletoniumCount->text(), "120/500");
  EXPECT_TRUE(Play().OnGoBack());
  EXPECT_FALSE(Canisters().IsShown());
  EXPECT_FALSE(Play().showingPombletoniumPopup);
  // A tutorial mask without the canister keeps the button shut.
  Hub().clickOptions = static_cast<std::int32_t>(UIClickOptions::Play);
  Frames(0.05);
  EXPECT_FALSE(button->interactable());
  Play().ShowPombletoniumPopup();
  EXPECT_FALSE(Canisters().IsShown());
  Hub().clickOptions = 0;
}

}  // namespace
}  // namespace root_test
