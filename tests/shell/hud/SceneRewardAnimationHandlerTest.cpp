// The reward animator over a small "SceneRewards" layout and a HUD bar: which pop-ups a package
// shows and when, the HUD count-ups from the old values, reveals in the middle of a sequence, and
// a handler destroyed while its sequences wait.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/foundation/TXTimer.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/shell/hud/HudBar.h"
#include "src/shell/hud/HudText.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "tests/shell/views/ViewsFixture.h"

namespace views_test {
namespace {

// Names of the hidden template objects. They double as the prefixes that Shown() reports, so a
// renamed entry changes the expected strings in the tests below.
constexpr const char* kTemplates[] = {"PowerUp", "VirezeMoney", "Rederertones", "Lives", "InfiniteLives",
                                      "Pombletonium", "SceneXp", "Generic", "PombletoniumCanister", "Goal",
                                      "Event", "RemoveAds"};

engine::Text* AddText(const char* name, engine::Transform* parent) {
  return engine::GameObject::CreateUI(name, parent)->AddComponent<engine::Text>();
}

// Builds the HUD counters, a reward root with its templates and a handler wired to both. Tests
// play rewards, move the fake clock with Wait() and read the result through Shown().
class RewardAnimationTest : public ViewsTest {
 protected:
  void SetUp() override {
    // The base fixture goes first because the lines below already use its clock.
    ViewsTest::SetUp();
    TXTimer::ResetForTests();
    clock->SetUtcTicks(639'333'540'000'000'000);  // 2026-12-20 09:00 UTC
    engine::GameObject* hud = engine::GameObject::CreateUI("TopHud");
    // Each counter needs three texts: the current value, the old value that the count-up starts
    // from, and the reward amount.
    for (const char* counter : {"VirezeMoney", "Lives", "Rederertones"}) {
      auto* go = engine::GameObject::CreateUI(counter, hud->transform());
      for (const char* t : {"Text", "UpdatedText", "RewardText"}) AddText(t, go->transform());
    }
    bar.Init(hud->transform());
    // The bar and the handler share this one player, so a change made through Profile() is seen by
    // both.
    player = std::make_shared<RuzavevArededUdedur>();
    bar.SetPlayer(player);

    root = engine::GameObject::CreateUI("SceneRewards");
    // The root starts inactive so that the first test can tell that Init switched it on.
    root->SetActive(false);
    // The container sits beside the templates under the same root. Pop-ups are cloned into it,
    // which lets Shown() list them without meeting a template.
    container = engine::GameObject::CreateUI("RewardContainer", root->transform())->transform();
    for (const char* name : kTemplates) {
      auto* go = engine::GameObject::CreateUI(name, root->transform());
      AddText("Count", go->transform());
      if (std::string(name) == "PowerUp")
        engine::GameObject::CreateUI("Icon", go->transform())->AddComponent<engine::Image>();
      go->SetActive(false);
    }
    handler = std::make_unique<SceneRewardAnimationHandler>();
    // The handler gets a plain pointer to the bar. The bar is a fixture member declared before the
    // handler, so it outlives it.
    handler->Init(root->transform(), &bar);
    handler->SetPlayer(player);
  }
  void TearDown() override {
    // The handler goes first, while the timers, the clock and the scene objects it may refer to
    // still exist.
    handler.reset();
    TXTimer::ResetForTests();
    ViewsTest::TearDown();
  }

  PlayerProfileData& Profile() { return player->Data(); }

  // The shown pop-ups, oldest first: "<template>=<Count text>".
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (int i = 0; i < container->childCount(); ++i) {
      engine::GameObject* go = container->GetChild(i)->gameObject();
      if (!go->activeSelf()) continue;
      // Cuts the clone suffix: "Lives(Clone)" becomes "Lives". A name without the suffix stays
      // whole, because find then returns npos and substr takes everything.
      std::string name = go->name().substr(0, go->name().find("(Clone)"));
      auto* count = FindUtil::Child<engine::Text>(go->transform(), "Count", false);
      // A pop-up without a Count text shows up as "?", which differs from one whose text is empty,
      // such as "Goal=".
      shown.push_back(name + "=" + (count ? count->text() : "?"));
    }
    return shown;
  }
  // Moves the clock on in steps, running what became due.
  void Wait(int ms) {
    // Small steps matter because a sequence sets its next pause only when the previous one has
    // run. One big jump would start that pause at the end of the jump, not when it was due. Waits
    // are rounded up to a multiple of 10 ms.
    for (int waited = 0; waited < ms; waited += 10) {
      clock->AdvanceMilliseconds(10);
      engine::MainThread::Pump();
    }
  }

  HudBar bar;
  std::shared_ptr<RuzavevArededUdedur> player;
  engine::GameObject* root = nullptr;
  engine::Transform* container = nullptr;
  std::unique_ptr<SceneRewardAnimationHandler> handler;
};

TEST_F(RewardAnimationTest, InitActivatesTheRootAndFindsEveryTemplateOutsideTheContainer) {
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(handler->rewardContainer.Get(), container);
  for (auto* prefab : {handler->powerupRewardPrefab.Get(), handler->virezeRewardPrefab.Get(),
                       handler->pomblestonesRewardPrefab.Get(), handler->livesRewardPrefab.Get(),
                       handler->infiniteLivesRewardPrefab.Get(), handler->pombletoniumRewardPrefab.Get(),
                       handler->sceneXpRewardPrefab.Get(), handler->genericRewardPrefab.Get(),
                       handler->canisterRewardPrefab.Get(), handler->goalRewardPrefab.Get(),
                       handler->eventRewardPrefab.Get(), handler->removeAdsRewardPrefab.Get()}) {
    ASSERT_NE(prefab, nullptr);
    EXPECT_FALSE(prefab->activeSelf());
    // A template inside the container would be counted among the pop-ups, so Init must not take
    // one from there.
    EXPECT_NE(prefab->transform()->parent(), container);
  }
}

TEST_F(RewardAnimationTest, MoneyThenStonesASecondApartWithTheHudCountingUpFromTheOldValues) {
  Profile().virezeMoney = 150;  // granted before the animation
  Profile().redereRtones = 12;
  RewardPackage package;
  package.virezeMoney = 50;
  package.pomblestones = 2;
  handler->PlayRewardAnimations(&package);
  // The first pop-up is there without any Wait: the sequence runs up to its first pause inside the
  // call.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"VirezeMoney=50"}));
  // The profile already holds the reward, so the old value is worked out backwards: 150 now minus
  // the 50 granted gives $100.
  EXPECT_EQ(bar.oldVirezeMoney->text(), "$100");
  EXPECT_EQ(bar.virezeMoneyRewardCount->text(), "+50");
  EXPECT_EQ(bar.virezeMoney->text(), "$150");
  // At 990 ms the second step is still 10 ms away, which pins the pause to one second within one
  // clock step.
  Wait(990);
  EXPECT_EQ(Shown().size(), 1u);
  // The old value is read when the step runs: a change during the pause counts.
  Profile().redereRtones = 20;
  Wait(10);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"VirezeMoney=50", "Rederertones=2"}));
  // 20 at the moment of the step minus the 2 rewarded gives 18. Had the value been read at the
  // start, it would be 12 - 2 = 10.
  EXPECT_EQ(bar.oldRederertones->text(), "18");
  EXPECT_EQ(handler->runningSequences, 1);
  Wait(990);
  // The last pop-up has its own one-second pause too, so the sequence counts as running until 2000
  // ms, although nothing more appears.
  EXPECT_EQ(handler->runningSequences, 1);
  Wait(10);
  EXPECT_EQ(handler->runningSequences, 0);
  // Finishing a sequence does not take its pop-ups down.
  EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(RewardAnimationTest, EmptyPackagesShowNothing) {
  RewardPackage empty;
  empty.virezeMoney = 0;
  // Negative amounts count as nothing, just like zero.
  empty.pomblestones = -3;
  empty.lives = -1;
  empty.infiniteLifeTime = 0;
  empty.pombletonium = -5;
  empty.genericItem = 0;
  handler->PlayRewardAnimations(&empty);
  // The cast picks the raw-pointer overload; a bare nullptr would fit the shared_ptr overload as
  // well. The next line covers that one.
  handler->PlayRewardAnimations(static_cast<const RewardPackage*>(nullptr));
  handler->PlayRewardAnimations(std::shared_ptr<const RewardPackage>());
  EXPECT_TRUE(Shown().empty());
  // The counter is already zero with no Wait in between, so an empty package leaves no pause
  // behind.
  EXPECT_EQ(handler->runningSequences, 0);
}

TEST_F(RewardAnimationTest, EveryKindInItsOrder) {
  Profile().virezeMoney = 10;
  Profile().redereRtones = 3;
  Profile().lives = 5;
  RewardPackage p;
  p.virezeMoney = 10;
  p.pomblestones = 3;
  p.pombletonium = 1500;
  p.lives = 2;
  p.infiniteLifeTime = 90;
  p.powerups.emplace(PowerUpType::Radar, 2);
  p.genericItem = 4;
  p.canister = true;
  // Unlike the amounts in the empty package, a negative value here still brings up the RemoveAds
  // pop-up.
  p.removeAds = -1;
  handler->PlayRewardAnimations(&p);
  // Nine pop-ups with a second each take 9000 ms, so the sequence has just ended when the counter
  // is checked below.
  Wait(9000);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"VirezeMoney=10", "Rederertones=3", "Pombletonium=" + HudText::Number(1500), "Lives=2",
                                               "InfiniteLives=1 HRS", "PowerUp=2", "Generic=4",
                                               "PombletoniumCanister=", "RemoveAds="}));
  EXPECT_EQ(bar.oldLives->text(), "3");  // five now, two of them the reward
  EXPECT_EQ(handler->runningSequences, 0);
}

// Minutes are divided by 60 and the rest is dropped: 90 gives 1, 59 gives 0 and 120 gives 2.
TEST_F(RewardAnimationTest, InfiniteLivesShowWholeHours) {
  const std::pair<int, const char*> cases[] = {{90, "InfiniteLives=1 HRS"}, {59, "InfiniteLives=0 HRS"},
                                               {120, "InfiniteLives=2 HRS"}};
  for (const auto& [minutes, shown] : cases) {
    // Clears the pop-up of the previous case. Destroying is deferred, so without ProcessDestroys
    // the old one could still be listed beside the new one.
    handler->Reveal();
    engine::SceneRuntime::ProcessDestroys();
    handler->PlayInfiniteLivesUpdateAnimation(minutes);
    EXPECT_EQ(Shown(), std::vector<std::string>{shown});
  }
}

// Entries play in the order they were put in, not in the order of the enum: here Phoenix comes
// before Radar, while the reveal test below puts Radar in first and sees it first.
TEST_F(RewardAnimationTest, PowerupsComeASecondApartInTheMapsOrder) {
  RewardPackage p;
  p.powerups.emplace(PowerUpType::Phoenix, 1);
  p.powerups.emplace(PowerUpType::Radar, 3);
  p.powerups.emplace(PowerUpType::Maelstrom, 2);
  handler->PlayRewardAnimations(&p);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"PowerUp=1"}));
  Wait(1000);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"PowerUp=1", "PowerUp=3"}));
  Wait(1000);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"PowerUp=1", "PowerUp=3", "PowerUp=2"}));
  // The third entry's own pause has to pass before the sequence ends, at 3000 ms in all.
  Wait(1000);
  EXPECT_EQ(handler->runningSequences, 0);
}

TEST_F(RewardAnimationTest, ARevealStopsTheSequenceAtItsNextCheckButNotAmidThePowerups) {
  // In the stones' pause: the leftovers go and nothing of that package follows.
  {
    RewardPackage p;
    p.virezeMoney = 5;
    p.pomblestones = 1;
    p.lives = 1;
    handler->PlayRewardAnimations(&p);
    // Money shows at 0 ms and stones at 1000 ms, so 1500 ms lies in the stones' pause. The lives
    // would be due at 2000 ms.
    Wait(1500);
    ASSERT_EQ(Shown().size(), 2u);
    handler->Reveal();
    engine::SceneRuntime::ProcessDestroys();
    EXPECT_TRUE(Shown().empty());
    // Well past the moment the lives would have come, so an empty list means that the sequence
    // gave up and is not merely late.
    Wait(3000);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(handler->runningSequences, 0);
  }
  // Amid the powerups: the remaining entries still show, then the sequence ends.
  {
    RewardPackage p;
    p.powerups.emplace(PowerUpType::Radar, 1);
    p.powerups.emplace(PowerUpType::Phoenix, 2);
    p.powerups.emplace(PowerUpType::Maelstrom, 3);
    p.genericItem = 9;
    handler->PlayRewardAnimations(&p);
    // Radar is up and Phoenix is due at 1000 ms, so the reveal falls between two entries of the
    // powerup loop.
    Wait(500);
    handler->Reveal();
    engine::SceneRuntime::ProcessDestroys();
    Wait(3000);
    // Radar went with the reveal. Phoenix and Maelstrom still came, but the generic item after the
    // loop did not, because the reveal is noticed once the loop is over.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"PowerUp=2", "PowerUp=3"}));
    EXPECT_EQ(handler->runningSequences, 0);
  }
  // A sequence started after the reveal runs whole.
  {
    RewardPackage p;
    p.virezeMoney = 1;
    p.genericItem = 2;
    handler->PlayRewardAnimations(&p);
    Wait(2000);
    // Only the last pop-up is checked, since the two powerups of the block above are still in the
    // container.
    EXPECT_EQ(Shown().back(), "Generic=2");
  }
}

TEST_F(RewardAnimationTest, DestroyingTheHandlerEndsItsSequencesWhileTheyWait) {
  RewardPackage p;
  p.virezeMoney = 5;
  p.pomblestones = 1;
  p.powerups.emplace(PowerUpType::Radar, 1);
  p.powerups.emplace(PowerUpType::Phoenix, 2);
  handler->PlayRewardAnimations(&p);
  // Money at 0, stones at 1000 and Radar at 2000 ms put this moment in Radar's pause, with Phoenix
  // still to come.
  Wait(2500);  // inside the powerups, where a reveal would not stop it
  // A second sequence now waits in its first pause, so the destruction has to end two of them at
  // different points.
  handler->PlayRewardAnimations(&p);
  handler.reset();
  engine::SceneRuntime::ProcessDestroys();
  // Counted after the deferred destroys, so whatever the handler takes down with it is already
  // gone and only a new pop-up could change the number.
  const std::size_t shown = Shown().size();
  Wait(5000);
  EXPECT_EQ(Shown().size(), shown);
}

TEST_F(RewardAnimationTest, MissingTemplatesAreLoggedAndTheSequenceGoesOn) {
  // Destroyed at once and not deferred, so that the template is already gone when the package is
  // played.
  engine::DestroyImmediate(handler->pomblestonesRewardPrefab.Get());
  RewardPackage p;
  p.pomblestones = 4;
  p.genericItem = 1;
  handler->PlayRewardAnimations(&p);
  // One pause is enough to reach the generic item, although the stones before it have no template
  // to clone.
  Wait(1000);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Generic=1"}));

  // A handler over a root without its children binds nothing and shows nothing.
  auto* bare = engine::GameObject::CreateUI("SceneRewards");
  SceneRewardAnimationHandler lonely;
  // The bar may be null as well: the calls below must get by without a HUD and without a single
  // template.
  lonely.Init(bare->transform(), nullptr);
  lonely.PlayGoalAnimation();
  lonely.PlayRewardAnimations(&p);
  lonely.Reveal();
  EXPECT_FALSE(log.entries().empty());
}

TEST_F(RewardAnimationTest, SinglePopupsWithoutAPackage) {
  handler->PlaySceneXpUpdateAnimation();
  handler->PlayGoalAnimation();
  handler->PlayEventAnimation();
  handler->PlayGenericItemAnimation(12000);
  // Played directly, the pop-ups appear at once and in call order, with no pause between them.
  // Those that carry no amount have an empty Count text.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"SceneXp=", "Goal=", "Event=", "Generic=" + HudText::Number(12000)}));
  // Clones are shown; the templates stay hidden.
  EXPECT_FALSE(handler->goalRewardPrefab->activeSelf());
}

}  // namespace
}  // namespace views_test
