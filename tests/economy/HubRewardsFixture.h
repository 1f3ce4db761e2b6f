/*
 * Gives tests of the hub's reward widgets a world that is built afresh for each test and taken
 * down after it. SetUp fills process-wide state step by step (clock, server time, settings,
 * analytics, theme) and then makes a player whose profile points at the registered scene. TearDown
 * resets the static parts in the opposite order before the base class takes down its own. The host
 * answers a widget's questions from plain fields and logs its notifications, so a test can compare
 * both with what it expects.
 */
#pragma once
// Shared set-up of the hub reward widgets' tests: the views' clean engine, the server clock set by
// hand, remote settings installed per test, recording analytics, one theme with a scene of twenty
// props, a player whose active scene it is, and a host that records what the widgets tell it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/TXTimer.h"
#include "src/foundation/TimeUtil.h"
#include "src/model/ThemeData.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/hub/IHubRewards.h"
#include "src/shell/hub/UIClickOptions.h"
#include "tests/shell/views/ViewsFixture.h"

namespace hub_rewards_test {

using namespace Quorbit;

class RecordingHost : public IHubRewardsHost {
 public:
  bool CanClick(std::int32_t option, bool) const override {
    // The method is const, so the list of asked options has to be mutable. The answer is the same
    // for each option, and the second argument plays no part.
    asked.push_back(option);
    return allow;
  }
  void ClaimedReward(bool completed) override {
    calls.push_back(completed ? "ClaimedReward(true)" : "ClaimedReward(false)");
    // The call is logged before the callback runs, so a callback that ends the widget still finds
    // its entry. Calling an empty std::function would throw, hence the check.
    if (onClaimed) onClaimed();
  }
  void ClaimedChest() override {
    calls.push_back("ClaimedChest");
    if (onClaimed) onClaimed();
  }
  SceneRewardAnimationHandler* RewardAnimator() override {
    ++animatorAsked;
    return nullptr;
  }
  std::int32_t MainSlotIndex() const override { return mainSlot; }

  bool allow = true;
  std::int32_t mainSlot = 3;
  int animatorAsked = 0;  // each reward animation asks for the animator once
  mutable std::vector<std::int32_t> asked;
  std::vector<std::string> calls;
  std::function<void()> onClaimed;
};

class HubRewardsTest : public views_test::ViewsTest {
 protected:
  static constexpr std::int64_t kHour = PlayerProfileData::TICKS_PER_HOUR;
  // 2026-12-20 09:00 UTC.
  static constexpr std::int64_t kNow = 639'333'540'000'000'000;
  static constexpr const char* kScene = "ParkPath";
  static constexpr int kProps = 20;

  void SetUp() override {
    ViewsTest::SetUp();
    clock->SetUtcTicks(kNow);
    TXTimer::ResetForTests();
    TXTimer::ServerTimeSuccess(DateTime(kNow, DateTimeKind::Utc));
    SkuSettings::ResetForTests();
    sku = std::make_shared<Sku>();
    SkuSettings::SetInstance(sku);
    AnalyticsManager::ResetForTests();
    AnalyticsManager::enabled = true;
    AnalyticsManager::SetSink(analytics);
    ThemeData::ResetForTests();
    std::vector<ThemeScenePropData> props;
    props.emplace_back("StartingObject", ThemeSlotSize::LARGE);
    props.emplace_back("RepairedObject", ThemeSlotSize::MAIN);
    // The two named props hold indices 0 and 1, so the loop starts at 2: Prop2 is LARGE, Prop3
    // SMALL, and Prop19 is the last of the twenty.
    for (int i = 2; i < kProps; ++i)
      props.emplace_back("Prop" + std::to_string(i), i % 2 ? ThemeSlotSize::SMALL : ThemeSlotSize::LARGE);
    ThemeData::RegisterTheme(std::make_shared<const ThemeData>(
        "Jungle", std::vector<std::string>{"Backgrounds/Jungle"},
        std::vector<ThemeSceneData>{ThemeSceneData{kScene, "", "", props}}));
    player = std::make_shared<RuzavevArededUdedur>();
    // Both names must match the theme registered above, because Buy looks the scene up by the same
    // pair.
    Profile().activeTheme = "Jungle";
    Profile().activeScene = kScene;
  }
  void TearDown() override {
    ThemeData::ResetForTests();
    AnalyticsManager::ResetForTests();
    SkuSettings::ResetForTests();
    TXTimer::ResetForTests();
    ViewsTest::TearDown();
  }

  PlayerProfileData& Profile() { return player->Data(); }
  // The first `count` props of the scene bought, the starting object among them.
  void Buy(int count) {
    // The entry is made on first use and then emptied, so Buy replaces the earlier purchases:
    // Buy(5) followed by Buy(2) leaves two. The count must stay within 0 to kProps, the number of
    // props in the scene.
    auto& bought = Profile().purchasedProps[kScene];
    bought.clear();
    const ThemeSceneData* scene = ThemeData::GetSceneData("Jungle", kScene);
    for (int i = 0; i < count; ++i) bought.push_back(scene->sceneProps[static_cast<std::size_t>(i)].id);
  }
  template <class Set>
  static std::vector<std::string> Items(const Set& set) {
    // Keeps the container's own iteration order, so a comparison with a vector also checks that
    // order.
    return std::vector<std::string>(set.begin(), set.end());
  }
  static std::int64_t Now() { return TimeUtil::OnlineTime().Ticks(); }
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const auto& e : analytics->Events()) names.push_back(e.name);
    return names;
  }

  std::shared_ptr<Sku> sku;
  std::shared_ptr<RecordingAnalyticsSink> analytics = std::make_shared<RecordingAnalyticsSink>();
  std::shared_ptr<RuzavevArededUdedur> player;
  RecordingHost host;
};

inline engine::GameObject* Child(const char* name, engine::Transform* parent) {
  return engine::GameObject::CreateUI(name, parent);
}

}  // namespace hub_rewards_test
