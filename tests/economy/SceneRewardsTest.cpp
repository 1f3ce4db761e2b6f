// The scene-progress panel over a small "SceneProgression" layout: the bar's fill and the ready
// and claimed stars as props are bought, tier claims in order (with the settings' tier or the
// fallback), the click gate, the chest of a completed scene and its timer, and a claim whose
// notification tears the panel down.
#include <memory>
#include <string>
#include <vector>

#include <filesystem>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/Texture2D.h"
#include "src/economy/SceneReward.h"
#include "src/economy/SceneRewardData.h"
#include "src/economy/SceneRewards.h"
#include "src/foundation/FindUtil.h"
#include "tests/economy/HubRewardsFixture.h"

namespace hub_rewards_test {
namespace {

class SceneRewardsTest : public HubRewardsTest {
 protected:
  void SetUp() override {
    HubRewardsTest::SetUp();
    root = Child("SceneProgression", nullptr);
    engine::Transform* r = root->transform();
    engine::Transform* fillbar = Child("Fillbar", r)->transform();
    fill = Child("FillColour", fillbar)->AddComponent<engine::Image>();
    for (int i = 1; i <= 5; ++i) {
      engine::Transform* star = Child(("Star" + std::to_string(i)).c_str(), fillbar)->transform();
      Child("Claimed", star)->SetActive(false);
      Child("Ready", star)->SetActive(false);
    }
    Child("ProgressButton", r)->AddComponent<RedererBallButton>();
    Child("ChestReadyButton", r)->AddComponent<RedererBallButton>();
    Child("Timer", Child("ChestTimer", r)->transform())->AddComponent<engine::Text>();
    engine::Transform* available = Child("RewardsAvailable", r)->transform();
    for (int i = 1; i <= 5; ++i)
      Child("Item", Child(("RewardItem" + std::to_string(i)).c_str(), available)->transform())
          ->AddComponent<engine::Image>();
    Child("SceneIcon", r)->AddComponent<engine::Image>();
    panel = std::make_unique<SceneRewards>();
    panel->Init(r, &host);
    panel->SetPlayer(player);
    // Tiers 1 to 4 are listed; tier 5 is not.
    const std::vector<std::vector<RewardData>> tiers = {
        {{"VirezeMoney", 10}}, {{"Rederertones", 3}}, {{"Lives", 2}}, {{"PowerUp:Radar", 1}}};
    SceneRewardSkuData scene{kScene, {}};
    for (std::size_t i = 0; i < tiers.size(); ++i)
      scene.tieredSceneRewards.push_back({static_cast<std::int32_t>(i + 1), tiers[i]});
    sku->rewards.sceneRewards.push_back(scene);
  }
  void TearDown() override {
    panel.reset();
    HubRewardsTest::TearDown();
  }
  bool Shown(const char* name) { return FindUtil::Child(root, name)->activeSelf(); }
  // One letter per star: C claimed, R ready, - neither.
  std::string Stars() {
    std::string marks;
    for (int i = 1; i <= 5; ++i) {
      engine::GameObject* star = FindUtil::Child(root, ("Star" + std::to_string(i)).c_str());
      marks += FindUtil::Child(star, "Claimed")->activeSelf() ? 'C' : FindUtil::Child(star, "Ready")->activeSelf() ? 'R' : '-';
    }
    return marks;
  }
  std::string ReadyItems() {
    std::string marks;
    for (int i = 1; i <= 5; ++i) marks += FindUtil::Child(root, ("RewardItem" + std::to_string(i)).c_str())->activeSelf() ? 'R' : '-';
    return marks;
  }
  void CompleteScene(std::int64_t chestDue) {
    Buy(kProps);
    Profile().completedScenes.insert(kScene);
    Profile().collectedTiers[kScene] = 5;
    Profile().rewardTimers[kScene] = DateTime(chestDue, DateTimeKind::Utc);
  }

  engine::GameObject* root = nullptr;
  engine::Image* fill = nullptr;
  std::unique_ptr<SceneRewards> panel;
};

TEST(SceneRewardTiers, CountsFromTheFirstRequirementAndTheNeighboursOfTheCount) {
  struct Case {
    int count, reached, previous, next;
  };
  for (const Case& c : {Case{0, 0, 0, 3}, Case{2, 0, 0, 3}, Case{3, 1, 3, 6}, Case{8, 2, 6, 9}, Case{14, 4, 12, 15},
                        Case{15, 5, 15, 1}, Case{40, 5, 15, 1}}) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(SceneReward::TiersReached(c.count), c.reached);
    EXPECT_EQ(SceneReward::PreviousRequirement(c.count), c.previous);
    EXPECT_EQ(SceneReward::NextRequirement(c.count), c.next);
  }
  // The starting object is not progress; no props at all is no negative progress.
  EXPECT_EQ(SceneReward::ProgressCount(1), 0);
  EXPECT_EQ(SceneReward::ProgressCount(0), 0);
}

TEST_F(SceneRewardsTest, TheBarFillsPerTierStretchAndMarksReadyAndClaimedStars) {
  struct Case {
    int bought, collected;
    float fill;
    const char* stars;
  };
  const Case cases[] = {
      {2, 0, 0.115f / 3.0f, "-----"},                         // count 1, no tier
      {4, 0, 0.21f, "R----"},                                 // count 3: tier 1 ready
      {7, 1, 0.405f, "CR---"},                                // count 6: tier 2 ready, 1 claimed
      {9, 2, 0.405f + 2.0f / 3.0f * (0.497f - 0.405f), "CC---"},
      {16, 0, 1.0f, "RRRRR"},                                 // five tiers with props left: full
      {kProps, 5, 1.0f, "CCCCC"},                             // everything bought
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bought);
    Buy(c.bought);
    Profile().collectedTiers[kScene] = c.collected;
    panel->Reveal();
    EXPECT_NEAR(fill->fillAmount(), c.fill, 1e-5f);
    EXPECT_EQ(Stars(), c.stars);
    std::string items(c.stars);
    for (char& mark : items) mark = mark == 'R' ? 'R' : '-';
    EXPECT_EQ(ReadyItems(), items);
    EXPECT_TRUE(Shown("Fillbar"));
    EXPECT_TRUE(Shown("ProgressButton"));
    EXPECT_FALSE(Shown("ChestReadyButton"));
    EXPECT_FALSE(Shown("ChestTimer"));
  }
}

TEST_F(SceneRewardsTest, TiersAreClaimedOneAtATimeInOrderAndSaved) {
  Buy(7);  // tiers 1 and 2 reached
  Profile().collectedTiers[kScene] = 1;
  panel->Reveal();
  const int stones = Profile().redereRtones;
  const int saves = player->SaveCount();
  panel->ClaimProgress();
  EXPECT_EQ(Profile().redereRtones, stones + 3);
  EXPECT_EQ(Profile().collectedTiers[kScene], 2);
  EXPECT_EQ(player->SaveCount(), saves + 1);
  EXPECT_EQ(host.calls, std::vector<std::string>{"ClaimedReward(false)"});
  EXPECT_EQ(host.asked, std::vector<std::int32_t>{static_cast<std::int32_t>(UIClickOptions::ClaimReward)});
  ASSERT_EQ(analytics->Named("ProgressClaimed").size(), 1u);
  EXPECT_EQ(Stars(), "CC---");

  // Nothing more until tier 3 is reached; the button's tap is the same claim.
  views_test::ViewsTest::Pump();
  auto* button = FindUtil::Child<RedererBallButton>(root->transform(), "ProgressButton");
  engine::PointerEventData e;
  button->OnPointerDown(e);
  button->OnPointerUp(e);
  button->OnPointerClick(e);
  panel->ClaimProgress();
  EXPECT_EQ(Profile().redereRtones, stones + 3);
  EXPECT_EQ(Profile().collectedTiers[kScene], 2);
  EXPECT_EQ(player->SaveCount(), saves + 1);
  EXPECT_EQ(host.calls.size(), 1u);
}

TEST_F(SceneRewardsTest, AnUnlistedTierPaysTheFallbackAndTheLastTierCompletes) {
  Buy(16);
  Profile().collectedTiers[kScene] = 4;
  panel->Reveal();
  const int money = Profile().virezeMoney;
  panel->ClaimProgress();
  EXPECT_EQ(Profile().virezeMoney, money + SceneReward::kMissingTierVirezeMoney);
  EXPECT_EQ(host.calls, std::vector<std::string>{"ClaimedReward(true)"});
  // A scene the settings do not list at all pays the same.
  sku->rewards.sceneRewards.clear();
  EXPECT_EQ(SceneReward::GetRewardForTier(kScene, 1).virezeMoney, SceneReward::kMissingTierVirezeMoney);
}

TEST_F(SceneRewardsTest, ClaimsWaitForTheClickGateAndAnUnbuildableTierStaysUnclaimed) {
  Buy(4);
  panel->Reveal();
  host.allow = false;
  panel->ClaimProgress();
  EXPECT_EQ(Profile().collectedTiers[kScene], 0);
  EXPECT_TRUE(host.calls.empty());

  host.allow = true;
  sku->rewards.sceneRewards[0].tieredSceneRewards[0].rewards = {{"PowerUp:NoSuchPowerup", 1}};
  const int saves = player->SaveCount();
  panel->Reveal();  // the icon of the broken tier is not found, and said so
  panel->ClaimProgress();
  EXPECT_EQ(Profile().collectedTiers[kScene], 0);
  EXPECT_EQ(player->SaveCount(), saves);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "cannot be claimed"));
}

TEST_F(SceneRewardsTest, ACompletedSceneShowsItsChestWhenDueAndItsTimerOtherwise) {
  CompleteScene(kNow - 1);
  panel->Reveal();
  EXPECT_FALSE(Shown("Fillbar"));
  EXPECT_FALSE(Shown("ProgressButton"));
  EXPECT_FALSE(Shown("RewardsAvailable"));
  EXPECT_TRUE(Shown("ChestReadyButton"));
  EXPECT_FALSE(Shown("ChestTimer"));

  // No chest in the settings: one SpikeBallStorm, next in 12 hours.
  panel->ClaimChest();
  EXPECT_EQ(Profile().powerUpsCount[PowerUpType::SpikeBallStorm], 1);
  EXPECT_EQ(Profile().rewardTimers[kScene].Ticks(), Now() + 12 * kHour);
  EXPECT_EQ(host.calls, std::vector<std::string>{"ClaimedChest"});
  ASSERT_EQ(analytics->Named("ChestUnlocked").size(), 1u);
  EXPECT_FALSE(Shown("ChestReadyButton"));
  EXPECT_TRUE(Shown("ChestTimer"));
  panel->Update();
  EXPECT_EQ(FindUtil::Child<engine::Text>(root->transform(), "Timer")->text(), "12:00:00");
  // A second open before the timer has run pays nothing.
  panel->ClaimChest();
  EXPECT_EQ(Profile().powerUpsCount[PowerUpType::SpikeBallStorm], 1);
  EXPECT_EQ(host.calls.size(), 1u);

  // The settings' chest for the scene: its rewards and its hours.
  sku->rewards.sceneDailyRewards[kScene] = SceneDailyReward{3, {{"VirezeMoney", 25}}};
  CompleteScene(kNow - 1);
  const int money = Profile().virezeMoney;
  panel->ClaimChest();
  EXPECT_EQ(Profile().virezeMoney, money + 25);
  EXPECT_EQ(Profile().rewardTimers[kScene].Ticks(), Now() + 3 * kHour);
}

TEST_F(SceneRewardsTest, AReachedTierLeftUnclaimedKeepsACompletedSceneInProgress) {
  CompleteScene(kNow - 1);
  Profile().collectedTiers[kScene] = 4;
  panel->Reveal();
  EXPECT_TRUE(Shown("Fillbar"));
  EXPECT_FALSE(Shown("ChestReadyButton"));
  EXPECT_EQ(Stars(), "CCCCR");
  // The chest is not opened from a progress panel either.
  panel->ClaimChest();
  EXPECT_EQ(Profile().powerUpsCount[PowerUpType::SpikeBallStorm], 0);
}

TEST_F(SceneRewardsTest, TheTimerTextFollowsTheClockAndIsWrittenOnlyWhenItChanges) {
  CompleteScene(kNow + 2 * kHour);
  panel->Reveal();
  auto* timer = FindUtil::Child<engine::Text>(root->transform(), "Timer");
  EXPECT_TRUE(Shown("ChestTimer"));
  EXPECT_EQ(timer->text(), "02:00:00");
  timer->SetText("changed elsewhere");
  panel->Update();  // the same second: not written again
  EXPECT_EQ(timer->text(), "changed elsewhere");
  TXTimer::ServerTimeSuccess(DateTime(kNow + 61 * 10'000'000LL, DateTimeKind::Utc));
  panel->Update();
  EXPECT_EQ(timer->text(), "01:58:59");
  // A scene that is not completed shows zero.
  Profile().completedScenes.clear();
  panel->Update();
  EXPECT_EQ(timer->text(), "00:00:00");
}

TEST_F(SceneRewardsTest, APropBoughtBetweenRevealsOfTheSceneShowsTheProgressPopupOnce) {
  Buy(4);
  panel->Reveal();
  EXPECT_EQ(host.animatorAsked, 0);  // the first look at a scene shows no progress
  Buy(5);
  panel->Reveal();
  EXPECT_EQ(host.animatorAsked, 1);
  panel->Reveal();
  EXPECT_EQ(host.animatorAsked, 1);
  // Another scene, then back with more props: a scene change never shows it on its first look.
  Profile().activeScene = "OtherScene";
  panel->Reveal();
  Profile().activeScene = kScene;
  Buy(6);
  panel->Reveal();
  EXPECT_EQ(host.animatorAsked, 1);
}

TEST_F(SceneRewardsTest, AClaimWhoseNotificationDestroysThePanelEndsCleanly) {
  Buy(4);
  panel->Reveal();
  host.onClaimed = [this] { panel.reset(); };
  panel->ClaimProgress();
  EXPECT_EQ(panel, nullptr);
  EXPECT_EQ(Profile().collectedTiers[kScene], 1);
  EXPECT_EQ(analytics->Named("ProgressClaimed").size(), 1u);

  CompleteScene(kNow - 1);
  panel = std::make_unique<SceneRewards>();
  panel->Init(root->transform(), &host);
  panel->SetPlayer(player);
  panel->Reveal();
  panel->ClaimChest();
  EXPECT_EQ(panel, nullptr);
  EXPECT_EQ(analytics->Named("ChestUnlocked").size(), 1u);
}

TEST_F(SceneRewardsTest, AnActiveSceneOutsideTheThemeListNamesNoIconAddress) {
  // The profile's text is no asset address: even where the address it would make up names a
  // picture, a scene the theme list lacks loads no icon, and the panel still shows its progress.
  const std::string made = std::string(SceneRewards::kSceneIconPrefix) + "../../Secrets" + SceneRewards::kSceneIconSuffix;
  auto catalog = std::make_shared<engine::AssetCatalog>(std::filesystem::path(QUORBIT_FIXTURES_DIR) / "golden");
  catalog->Add({made, "goals.png", "", engine::AssetType::Sprite, {}});
  const std::string listed = std::string(SceneRewards::kSceneIconPrefix) + kScene + SceneRewards::kSceneIconSuffix;
  catalog->Add({listed, "win-panel.png", "", engine::AssetType::Sprite, {}});
  engine::AssetStore::SetCatalog(catalog);
  engine::Texture2D::SetDecoder([](const std::string& path, float) { return std::make_shared<engine::Texture2D>(8, 8, path); });
  Profile().activeScene = "../../Secrets";
  panel->Reveal();
  Pump(5);
  EXPECT_EQ(FindUtil::Child(root, "SceneIcon")->GetComponent<engine::Image>()->spriteObject(), nullptr);
  EXPECT_TRUE(Shown("Fillbar"));
  Profile().activeScene = kScene;
  panel->Reveal();
  Pump(5);
  EXPECT_NE(FindUtil::Child(root, "SceneIcon")->GetComponent<engine::Image>()->spriteObject(), nullptr);
  engine::Texture2D::SetDecoder(nullptr);
}

}  // namespace
}  // namespace hub_rewards_test
