#pragma once
// The daily-reward panel and the canister popup over the shipped MainMenu layout inside the root
// view (its stand-in hub loads the real scene), with the server clock set by hand, remote
// settings per test, the scripted advertisements and a host that records what the popups ask of
// the play mode. The reward animator is the real one over the play panel's "SceneRewards".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "src/economy/DailyRewardUI.h"
#include "src/economy/PombletoniumPopup.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TXTimer.h"
#include "src/foundation/TimeUtil.h"
#include "src/shell/hub/UIClickOptions.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "tests/shell/root/UiRootFixture.h"

namespace daily_canister_test {

using namespace Quorbit;

class RecordingPlayHost : public IDailyRewardHost, public IPombletoniumHost {
 public:
  SceneRewardAnimationHandler* RewardAnimator() override { return animator; }
  void CheckRevealPopups() override {
    calls.push_back("CheckRevealPopups");
    if (onCheck) onCheck();
  }
  void UpdatePips() override { calls.push_back("UpdatePips"); }
  // The hub's gate: (mask 0 and generalCheck) or every bit of the option in the mask.
  bool CanClick(std::int32_t option, bool generalCheck) const override {
    return (mask == 0 && generalCheck) || (mask != 0 && (mask & option) == option);
  }
  void FireOpenedPombletonium() override { calls.push_back("OpenedPombletonium"); }
  void FireClosedPombletonium() override {
    calls.push_back("ClosedPombletonium");
    if (onClosed) onClosed();
  }
  void ShowHelperTutorial(const std::string& key, const std::string& character) override {
    calls.push_back("Helper " + key + " " + character);
  }
  void ShowMiniStore(bool outOfMM, int needed) override {
    calls.push_back(std::string("MiniStore ") + (outOfMM ? "out " : "") + std::to_string(needed));
  }
  void UpdateVirezeMoney() override { calls.push_back("UpdateVirezeMoney"); }
  void UpdatedRederertones() override {
    calls.push_back("UpdatedRederertones");
    if (onRederertones) onRederertones();
  }
  void HidePombletoniumPopup() override { calls.push_back("HidePombletoniumPopup"); }

  bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

  SceneRewardAnimationHandler* animator = nullptr;
  std::int32_t mask = 0;
  std::vector<std::string> calls;
  std::function<void()> onCheck;
  std::function<void()> onClosed;
  std::function<void()> onRederertones;
};

class DailyCanisterTest : public root_test::UiRootTest {
 protected:
  static constexpr std::int64_t kMinute = PlayerProfileData::TICKS_PER_MINUTE;
  static constexpr std::int64_t kHour = PlayerProfileData::TICKS_PER_HOUR;
  static constexpr std::int64_t kDay = PlayerProfileData::TICKS_PER_DAY;
  // 2026-12-20 09:00 UTC.
  static constexpr std::int64_t kNow = 639'333'540'000'000'000;

  void SetUp() override {
    UiRootTest::SetUp();
    clock->SetUtcTicks(kNow);
    TXTimer::ResetForTests();
    TXTimer::ServerTimeSuccess(DateTime(kNow, DateTimeKind::Utc));
    ConstructStartAndLoad();
    if (HasFatalFailure()) return;
    sku = std::make_shared<Sku>();
    UseSettings();
    auto* menu = dynamic_cast<root_test::FakeMainMenu*>(ui->mainMenu);
    engine::GameObject* hub = menu ? menu->Root() : nullptr;
    ASSERT_NE(hub, nullptr);
    hubRoot = hub->transform();
    hub->SetActive(true);
    rewardAnimator.Init(FindUtil::Child(hubRoot, "SceneRewards"), nullptr);
    rewardAnimator.SetPlayer(ui->player);
    host.animator = &rewardAnimator;
    triggers.clear();
    engine::Animator::SetTriggerRecorder([this](const engine::Animator& a, std::string_view t) {
      triggers.push_back(a.gameObject()->name() + ":" + std::string(t));
    });
  }
  void TearDown() override {
    engine::Animator::SetTriggerRecorder(nullptr);
    daily.reset();
    canisters.reset();
    TXTimer::ResetForTests();
    UiRootTest::TearDown();
  }

  // The settings in `sku`, with the basic powerup set a daily bonus draws from (one powerup, so
  // every bonus is known) unless the test replaced it.
  void UseSettings() {
    if (!sku->rewards.randomPowerupWeightingSets.count("Basic")) {
      PowerupWeightings basic;
      basic.weightings["Radar"] = 1;
      sku->rewards.randomPowerupWeightingSets["Basic"] = basic;
    }
    SkuSettings::SetInstance(sku);
  }
  // One set whose tier t pays t + 10 vireze money, tier 0 also 5 Rederertones.
  static JackPotData CountingSet(const std::string& id, std::int32_t base = 10) {
    JackPotData set;
    set.jackpotId = id;
    for (int t = 0; t < 9; ++t) {
      JackPotRewards tier;
      tier.rewards.push_back({"VirezeMoney", base + t});
      if (t == 0) tier.rewards.push_back({"Rederertones", 5});
      set.jackPotRewards.push_back(tier);
    }
    return set;
  }

  DailyRewardUI& Daily() {
    if (!daily) {
      daily = std::make_unique<DailyRewardUI>();
      daily->Init(FindUtil::Child(hubRoot, "DailyReward"), &host, adHandler);
      daily->SetPlayer(ui->player);
    }
    return *daily;
  }
  PombletoniumPopup& Canisters() {
    if (!canisters) {
      canisters = std::make_unique<PombletoniumPopup>();
      canisters->Init(&host, FindUtil::Child(hubRoot, "PombletoniumPopup"), adHandler);
      canisters->SetPlayer(ui->player);
    }
    return *canisters;
  }
  static std::int64_t Now() { return TimeUtil::OnlineTime().Ticks(); }
  static void Tap(RedererBallButton* target) {
    ASSERT_NE(target, nullptr);
    engine::PointerEventData e;
    target->OnPointerEnter(e);
    target->OnPointerDown(e);
    target->OnPointerUp(e);
    target->OnPointerClick(e);
  }
  RedererBallButton* Ball(int index) { return Daily().rewardButtons[index].Get(); }
  // The texts of the reward items in a ball (the live clones, not the template).
  std::vector<std::string> BallItems(int index) {
    std::vector<std::string> out;
    engine::SceneRuntime::ProcessDestroys();  // the items a fill replaced go at the frame's end
    engine::Transform* group = FindUtil::Child(Ball(index)->transform(), "RewardsGroup");
    for (int i = 0; i < group->childCount(); ++i) {
      engine::Transform* item = group->GetChild(i);
      if (auto* count = FindUtil::Child<engine::Text>(item, "Count")) out.push_back(count->text());
    }
    return out;
  }
  bool Triggered(const std::string& entry) const {
    return std::find(triggers.begin(), triggers.end(), entry) != triggers.end();
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(triggers.begin(), triggers.end(), entry));
  }
  std::vector<AnalyticsEventData> Named(const std::string& name) const { return analytics->Named(name); }
  // Frames with the popups' per-frame work, as the play mode drives them.
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) {
      loop->RunFrames(1, 1.0f / 60.0f, *clock);
      if (daily) daily->Update();
      if (canisters && canisters->IsShown()) canisters->Update();
    }
  }

  std::shared_ptr<Sku> sku;
  engine::Transform* hubRoot = nullptr;
  SceneRewardAnimationHandler rewardAnimator;
  RecordingPlayHost host;
  std::unique_ptr<DailyRewardUI> daily;
  std::unique_ptr<PombletoniumPopup> canisters;
  std::vector<std::string> triggers;
};

}  // namespace daily_canister_test
