// The hub's floating pombles over a small "Rederer" layout: when they run and spawn, the burst
// timers' ranges, a tap's layer pops with sound and effect, the pools, the windowed coins, and a
// coin whose animation request takes the handler down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "src/foundation/TXTimer.h"
#include "src/foundation/TimeUtil.h"
#include "src/menus/MainMenuPomble.h"
#include "src/menus/MainMenuPombleHandler.h"
#include "src/menus/MainMenuPopEffect.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "tests/shell/views/ViewsFixture.h"

namespace views_test {
namespace {

// Runs a real MainMenuPombleHandler against a hand-built canvas, with this stub standing in for
// the hub. Control starts in a test, which calls Reveal and Update on the handler or taps a
// pomble. The handler then works on its pools, the shared player's profile and the stub. Results
// are read back from those, from the recorded sounds and from the analytics sink. The random seed
// and server time are fixed before the handler is built, so timers and reward windows repeat from
// run to run.
class PombleHost : public IHubRewardsHost {
 public:
  bool CanClick(std::int32_t, bool) const override { return true; }
  void ClaimedReward(bool) override {}
  void ClaimedChest() override {}
  SceneRewardAnimationHandler* RewardAnimator() override {
    ++animations;
    if (onAnimator) onAnimator();
    // Coins have to be paid without an animator too, since null is what the handler gets here.
    return nullptr;
  }
  std::int32_t MainSlotIndex() const override { return 0; }
  int animations = 0;
  std::function<void()> onAnimator;
};

class HubPomblesTest : public ViewsTest {
 protected:
  // All reward window times are set relative to this instant, so no test depends on the real
  // clock.
  static constexpr std::int64_t kNow = 639'333'540'000'000'000;  // 2026-12-20 09:00 UTC
  static constexpr std::int64_t kDay = PlayerProfileData::TICKS_PER_DAY;

  void SetUp() override {
    ViewsTest::SetUp();
    engine::Random::InitState(7);
    TXTimer::ResetForTests();
    TXTimer::ServerTimeSuccess(DateTime(kNow, DateTimeKind::Utc));
    AnalyticsManager::ResetForTests();
    AnalyticsManager::enabled = true;
    AnalyticsManager::SetSink(analytics);
    canvas = engine::GameObject::CreateUI("Canvas");
    auto* rect = dynamic_cast<engine::RectTransform*>(canvas->transform());
    // With 960 units of height the edges lie at -480 and 480 around the centre, the figures the
    // position checks use.
    rect->SetSizeDelta({540, 960});
    UI::uiCanvasRect = rect;
    container = engine::GameObject::CreateUI("Rederer", canvas->transform());
    auto* pomble = engine::GameObject::CreateUI("Pomble", container->transform());
    pomble->AddComponent<engine::Image>();
    pomble->AddComponent<RedererBallButton>();
    engine::GameObject::CreateUI("PopEffect", container->transform());
    player = std::make_shared<RuzavevArededUdedur>();
    player->Data().levelIndex = 6;
    handler = std::make_unique<MainMenuPombleHandler>();
    // Init gets only the container, so both templates must already be its children at this point.
    handler->Init(container->transform(), &host);
    handler->SetPlayer(player);
  }
  void TearDown() override {
    handler.reset();
    // The pointer is static and would otherwise outlast this test's canvas.
    UI::uiCanvasRect = nullptr;
    AnalyticsManager::ResetForTests();
    TXTimer::ResetForTests();
    ViewsTest::TearDown();
  }
  // activeRederer is the pool and keeps idle pombles, so its size is not the number afloat. The
  // active flag tells them apart.
  int Active() const {
    int n = 0;
    for (const auto& p : handler->activeRederer) n += p->active ? 1 : 0;
    return n;
  }
  // activePops likewise keeps finished effects for reuse; only those with a visible container
  // count as shown.
  int ShownEffects() const {
    int n = 0;
    for (const auto& e : handler->activePops) n += e->container->activeSelf() ? 1 : 0;
    return n;
  }
  // A pomble of that type, just spawned.
  MainMenuPomble& Spawn(PombleType type) {
    // Skips the handler's pause and spawn timers. CreatePomble may hand back an idle object, so
    // the type is set afresh before Reveal starts it.
    MainMenuPomble& pomble = handler->CreatePomble();
    pomble.SetType(type);
    pomble.Reveal();
    return pomble;
  }

  std::shared_ptr<RecordingAnalyticsSink> analytics = std::make_shared<RecordingAnalyticsSink>();
  engine::GameObject* canvas = nullptr;
  engine::GameObject* container = nullptr;
  std::shared_ptr<RuzavevArededUdedur> player;
  PombleHost host;
  // Declared after host and player and so destroyed before them, because Init was given the host's
  // bare address.
  std::unique_ptr<MainMenuPombleHandler> handler;
};

TEST_F(HubPomblesTest, TheTemplatesAreHiddenAndPombleFloatOnlyAboveLevelFive) {
  EXPECT_FALSE(handler->pomblePrefab->activeSelf());
  EXPECT_FALSE(handler->popPrefab->activeSelf());
  handler->Reveal(5);
  EXPECT_FALSE(handler->active);
  for (int i = 0; i < 30 * 60; ++i) handler->Update(1.0f / 60.0f);
  EXPECT_TRUE(handler->activeRederer.empty());

  handler->Reveal(6);
  EXPECT_TRUE(handler->active);
  handler->Update(2.9f);  // within the first pause (3 to 5 s)
  EXPECT_TRUE(handler->activeRederer.empty());
  // The longest wait is a 5 s pause plus a 2 s spawn interval, 7 s in all; 2.9 s have passed and
  // up to 5 s follow, so 7.9 s is enough. Stopping at the first pomble keeps a second from joining
  // it.
  for (int i = 0; i < 5 * 60 && handler->activeRederer.empty(); ++i) handler->Update(1.0f / 60.0f);
  ASSERT_EQ(handler->activeRederer.size(), 1u);
  EXPECT_TRUE(handler->activeRederer[0]->container->activeSelf());
  // A spawned pomble starts below the bottom edge, within the middle 70 % of the width.
  const auto* rect = handler->activeRederer[0]->transform.Get();
  EXPECT_LT(rect->anchoredPosition().y, -480.0f);
  // 0.35 of 540 is 189 units either side of the centre; the extra 100 exceeds the largest wobble
  // amount, 99.
  EXPECT_LE(std::abs(rect->anchoredPosition().x), 0.35f * 540.0f + 100.0f);

  // One long frame spawns one pomble, however long it is.
  // The first pomble leaves the top in it and its idle object floats up again.
  handler->Reveal(6);
  // Even at the lowest speed, 150, 20 s cover 3000 units, far more than the canvas height. A pool
  // still holding one object shows that the old pomble went idle before the spawn looked for a
  // free one.
  handler->Update(20.0f);
  EXPECT_EQ(handler->activeRederer.size(), 1u);
  EXPECT_EQ(Active(), 1);
  EXPECT_LT(rect->anchoredPosition().y, -480.0f);
}

TEST_F(HubPomblesTest, WholeNumberRangesIncludeTheirUpperEnd) {
  int lowest = 99, highest = 0;
  float minSpeed = 1e9f, maxSpeed = 0, minWobble = 1e9f, maxWobble = 0;
  // Speed has 100 possible values, 150 to 249, so 3000 draws leave next to no chance of missing
  // either end.
  for (int i = 0; i < 3000; ++i) {
    handler->Reveal(6);
    lowest = std::min(lowest, handler->spawnCount);
    highest = std::max(highest, handler->spawnCount);
    EXPECT_GE(handler->delayTimer, 3.0f);
    EXPECT_LE(handler->delayTimer, 5.0f);
    EXPECT_GE(handler->spawnTimer, 1.0f);
    EXPECT_LE(handler->spawnTimer, 2.0f);
    MainMenuPomble& pomble = Spawn(PombleType::Red);
    minSpeed = std::min(minSpeed, pomble.speed);
    maxSpeed = std::max(maxSpeed, pomble.speed);
    minWobble = std::min(minWobble, pomble.wobbleAmount);
    maxWobble = std::max(maxWobble, pomble.wobbleAmount);
    // Puts the pomble out of use without flying it off the top, as the test needs only its drawn
    // values.
    pomble.active = false;
  }
  EXPECT_EQ(lowest, 1);
  EXPECT_EQ(highest, 5);
  // Exact comparison works because the drawn values are whole numbers, which a float holds exactly
  // at this size.
  EXPECT_EQ(minSpeed, 150.0f);
  EXPECT_EQ(maxSpeed, 249.0f);
  EXPECT_EQ(minWobble, 50.0f);
  EXPECT_EQ(maxWobble, 99.0f);
}

TEST_F(HubPomblesTest, APinkPombleTakesFiveTapsEachWithSoundAndEffect) {
  ScopedSoundRecorder sounds;
  const int pops = player->Data().currentPlayModePopCount;
  MainMenuPomble& pomble = Spawn(PombleType::Pink);
  std::vector<PombleType> seen;
  for (int tap = 0; tap < 4; ++tap) {
    pomble.OnTapped();
    seen.push_back(pomble.type);
    EXPECT_TRUE(pomble.active);
  }
  EXPECT_EQ(seen, (std::vector<PombleType>{PombleType::Yellow, PombleType::Green, PombleType::Blue, PombleType::Red}));
  // Peeling a layer leaves the profile's count alone; only the tap that removes the last layer,
  // Red, adds one.
  EXPECT_EQ(player->Data().currentPlayModePopCount, pops);
  // The last tap goes through the button, which makes no click sound of its own.
  auto* button = pomble.container->GetComponent<RedererBallButton>();
  EXPECT_TRUE(button->MuteButton());
  engine::PointerEventData e;
  button->OnPointerEnter(e);
  button->OnPointerDown(e);
  button->OnPointerUp(e);
  button->OnPointerClick(e);
  EXPECT_FALSE(pomble.active);
  EXPECT_FALSE(pomble.container->activeSelf());
  EXPECT_EQ(player->Data().currentPlayModePopCount, pops + 1);
  EXPECT_EQ(sounds.Count(Sound::Fx::Pop), 5u);
  // The total equals the number of pop sounds, which proves that the button added no sound of its
  // own.
  EXPECT_EQ(sounds.Calls().size(), 5u);
  EXPECT_EQ(sounds.Calls()[0].limitTimer, 2);
  EXPECT_EQ(sounds.Calls()[0].trackNumber, -1);
  // All five within a second: five effects, each hidden once its second has passed.
  EXPECT_EQ(handler->activePops.size(), 5u);
  EXPECT_EQ(ShownEffects(), 5);
  handler->Update(0.5f);
  EXPECT_EQ(ShownEffects(), 5);
  // 0.5 + 0.6 makes 1.1 s, just past the effect's one second.
  handler->Update(0.6f);
  EXPECT_EQ(ShownEffects(), 0);
  // An idle effect and pomble are used again.
  MainMenuPomble& again = Spawn(PombleType::Red);
  EXPECT_EQ(&again, &pomble);
  again.OnTapped();
  // Still five: the sixth pop took a hidden effect instead of creating another.
  EXPECT_EQ(handler->activePops.size(), 5u);
  // A tap on an idle pomble pops nothing.
  again.OnTapped();
  EXPECT_EQ(sounds.Count(Sound::Fx::Pop), 6u);
}

TEST_F(HubPomblesTest, APombleLeavingTheTopGoesIdleUncountedAndIsReused) {
  MainMenuPomble& pomble = Spawn(PombleType::Blue);
  // The pomble is driven directly, without the handler. The 10 s limit ends the loop if it never
  // leaves; at the lowest speed that is 1500 units of travel.
  for (int i = 0; i < 60 * 10 && pomble.active; ++i) pomble.Update(1.0f / 60.0f);
  EXPECT_FALSE(pomble.active);
  EXPECT_GT(pomble.transform->anchoredPosition().y, 480.0f + 100.0f);
  EXPECT_EQ(player->Data().currentPlayModePopCount, 0);
  EXPECT_EQ(&handler->CreatePomble(), &pomble);
  EXPECT_EQ(handler->activeRederer.size(), 1u);
}

TEST_F(HubPomblesTest, CoinsComeAtTheCumulativeTargetsOfTheWindow) {
  PlayerProfileData& data = player->Data();
  data.playModePombleRewardTime = kNow + kDay / 2;  // a window in progress
  const int money = data.virezeMoney;
  std::vector<int> paidAt;
  // Targets count from the start of the window, not from the last coin, so the second coin needs
  // 15 more pops after the tenth. Going on to 120 shows that nothing is paid after the fourth.
  for (int pop = 1; pop <= 120; ++pop) {
    const int before = data.virezeMoney;
    handler->PoppedPomble(Spawn(PombleType::Red));
    if (data.virezeMoney != before) paidAt.push_back(pop);
  }
  EXPECT_EQ(paidAt, (std::vector<int>{10, 25, 50, 100}));
  EXPECT_EQ(data.virezeMoney, money + 4);
  EXPECT_EQ(player->SaveCount(), 4);
  EXPECT_EQ(host.animations, 4);
  const auto gained = analytics->Named("GainedVirezeMoney");
  ASSERT_EQ(gained.size(), 4u);
  EXPECT_EQ(gained[0].Get("gained_by"), "Popping Main Menu Rederer");

  // The window passes: the next pop is the first of the new one.
  TXTimer::ServerTimeSuccess(DateTime(kNow + kDay, DateTimeKind::Utc));
  // The clock is now half a day past the window's end, so the count restarts at 1 and the paid
  // coins at 0.
  handler->PoppedPomble(Spawn(PombleType::Red));
  EXPECT_EQ(data.currentPlayModePopCount, 1);
  EXPECT_EQ(data.playModePombleRewardCount, 0);

  // A reward count outside the rules: the next pop pays.
  data.playModePombleRewardCount = 7;
  handler->PoppedPomble(Spawn(PombleType::Red));
  // This is the second pop of the window and the target for an invalid count is 1, so reaching or
  // passing the target pays; an exact match is not required.
  EXPECT_EQ(data.virezeMoney, money + 5);
  struct Case {
    int paid, target;
  };
  // Paid counts 0 to 3 give the next target, 4 gives 0 for no further coin, and values outside
  // that range give 1.
  for (const Case& c : {Case{0, 10}, Case{1, 25}, Case{2, 50}, Case{3, 100}, Case{4, 0}, Case{-1, 1}, Case{5, 1}})
    EXPECT_EQ(MainMenuPombleHandler::PopTarget(c.paid), c.target) << c.paid;
}

TEST_F(HubPomblesTest, ACoinWhoseAnimationRequestDestroysTheHandlerStillPaysAndSaves) {
  PlayerProfileData& data = player->Data();
  data.playModePombleRewardTime = kNow + kDay / 2;
  // One short of the first target, so the single tap below makes the tenth pop and earns a coin.
  data.currentPlayModePopCount = 9;
  // The handler is destroyed while its own call to RewardAnimator is still running, so whatever
  // follows that call must not depend on the handler.
  host.onAnimator = [this] { handler.reset(); };
  MainMenuPomble& pomble = Spawn(PombleType::Red);
  pomble.OnTapped();
  // From here the pomble reference must not be used, as its pool went with the handler. The checks
  // read the player, which the fixture keeps alive.
  EXPECT_EQ(handler, nullptr);
  EXPECT_EQ(data.playModePombleRewardCount, 1);
  EXPECT_EQ(player->SaveCount(), 1);
}

}  // namespace
}  // namespace views_test
