// In-level rewards: the win-streak mini powerups and their draws, the bonus purse, and powerups
// triggered by pops or used by the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "level/LevelTestSupport.h"
#include "src/level/PowerUpHandler.h"
#include "src/level/PowerUpRegistry.h"
#include "src/level/states/ILevelState.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/player/profile/PlayerProfileData.h"

namespace Quorbit::leveltest {
namespace {

using P = PowerUpType;
using T = PombleType;

class NoOpPowerUp : public IPowerUp {
 public:
  void Init(PowerUpHandler* h, std::int32_t) override { handler = h; }
  void Activate(engine::Vector2) override {}
  void Process(float) override { handler->ExpirePowerUp(this); }
  void UpdateDisplay() override {}
  void Expire() override { handler->ExpirePowerUp(this); }
  PowerUpHandler* handler = nullptr;
};

class LevelRewardsTest : public LevelFixture {
 protected:
  LevelRewardsTest() {
    PowerUpHandler::ResetForTests();
    PowerUpRegistry::ResetForTests();
    PowerUpHandler::SetSource([this](P, const std::string&) {
      pending.emplace_back();
      return pending.back().Task();
    });
    for (P t : {P::Phoenix, P::LightningStorm, P::TackBlast})
      PowerUpRegistry::Register(t, [](const PowerUp&) { return std::make_unique<NoOpPowerUp>(); });
    level.ActivatedPowerUp.Add([this](PowerUpType t) { activated.push_back(t); });
  }
  ~LevelRewardsTest() override {
    PowerUpHandler::ResetForTests();
    PowerUpRegistry::ResetForTests();
  }

  std::vector<engine::TaskCompletionSource<std::shared_ptr<const PowerUp>>> pending;
  std::vector<PowerUpType> activated;
};

TEST_F(LevelRewardsTest, MiniPowerupDrawsAKeyPerCandidateThenOneTableIndex) {
  PombleSetup carrying;
  carrying.powerUp = P::Radar;
  AddPomble(carrying);
  Pomble* candidates[] = {&AddPomble(T::Red, {100, 0}), &AddPomble(T::Blue, {200, 0}), &AddPomble(T::Green, {300, 0})};
  RebuildGrid();

  Random reference(1234);
  std::int32_t keys[3];
  for (auto& k : keys) k = reference.Next();
  const std::size_t lowest = static_cast<std::size_t>(std::min_element(std::begin(keys), std::end(keys)) - keys);
  const P expected = Level::MiniPowerUps[static_cast<std::size_t>(reference.Next(0, 5))];

  level.SetRandomMiniPowerUp(1);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(candidates[i]->containedPowerUp, i == lowest ? expected : P::None) << i;
  }
  EXPECT_EQ(level.RNG().Next(), reference.Next());  // nothing more was drawn
  EXPECT_EQ(FactoryLog().Count("CreateEffect"), 1u);
  EXPECT_EQ(ViewLog(*candidates[lowest]).Last("SetMiniPowerUpIcon"), std::to_string(static_cast<int>(expected)));
}

TEST_F(LevelRewardsTest, MiniPowerupDrawsNothingWhenEveryPombleCarriesOne) {
  PombleSetup setup;
  setup.powerUp = P::TackBlast;
  AddPomble(setup);
  setup.position = {100, 0};
  setup.powerUp = P::Maelstrom;
  AddPomble(setup);
  RebuildGrid();
  level.SetRandomMiniPowerUp(1);
  EXPECT_EQ(level.RNG().Next(), Random(1234).Next());
  EXPECT_EQ(FactoryLog().Count("CreateEffect"), 0u);
}

TEST_F(LevelRewardsTest, MiniPowerupCountIsCappedByTheCandidates) {
  AddPomble(T::Red);
  AddPomble(T::Red, {100, 0});
  RebuildGrid();
  level.SetRandomMiniPowerUp(5);
  for (const auto& p : level.rederer) EXPECT_TRUE(PowerupsEnumUtil::IsMiniPowerUp(p->containedPowerUp));
}

TEST_F(LevelRewardsTest, RoundStartGivesAMiniPowerupOnlyOnAWinStreakOutsideDebugMode) {
  struct Case {
    std::int32_t streak;
    bool debug;
    bool given;
  };
  for (const Case c : {Case{0, false, false}, Case{1, false, true}, Case{3, true, false}}) {
    SCOPED_TRACE(c.streak);
    level.rederer.clear();
    AddPomble(T::Red);
    RebuildGrid();
    level.currentWinStreak = c.streak;
    level.debug = c.debug;
    level.StartRound();
    EXPECT_EQ(level.rederer[0]->containedPowerUp != P::None, c.given);
  }
}

TEST_F(LevelRewardsTest, FiveGoldenAndTwoPombletoniumPopsFillThePurse) {
  for (int i = 0; i < 5; ++i) AddPomble(T::Golden, {i * 60.0f, 0}).Damage(50, false, false, false, "dart", {});
  for (int i = 0; i < 2; ++i) AddPomble(T::Pombletonium, {i * 60.0f, 100}).Damage(50, false, false, false, "dart", {});
  EXPECT_EQ(level.yubVirezeMoney, 5);
  EXPECT_EQ(level.yubPombletonium, 6);
}

TEST_F(LevelRewardsTest, PoppedCarriersTriggerTheirPowerupsAndTheEventFollowsTheLoad) {
  PlayerProfileData profile;
  level.playerData = &profile;
  PombleSetup setup;
  setup.type = T::Powerup;
  setup.powerUp = P::LightningStorm;
  AddPomble(setup).Damage(3, false, false, false, "dart", {});
  setup.type = T::Red;
  setup.powerUp = P::TackBlast;
  setup.position = {100, 0};
  AddPomble(setup).Damage(1, false, false, false, "dart", {});
  EXPECT_EQ(level.hitPowerups, (std::vector<std::string>{"LightningStorm_inGame", "TackBlast_inGame"}));
  // Only the full powerup goes into the encyclopedia.
  EXPECT_TRUE(profile.HasSeenDedorezizizaEntry("LightningStorm"));
  EXPECT_FALSE(profile.HasSeenDedorezizizaEntry("TackBlast"));
  EXPECT_TRUE(activated.empty());
  ASSERT_EQ(pending.size(), 2u);
  pending[1].SetResult(std::make_shared<PowerUp>());
  pending[0].SetResult(std::make_shared<PowerUp>());
  EXPECT_EQ(activated, (std::vector<P>{P::TackBlast, P::LightningStorm}));
  level.playerData = nullptr;
}

TEST_F(LevelRewardsTest, PlayerPowerupEntersProcessPowerupBeforeItsAssetHasLoaded) {
  level.ActivatePowerUp(P::Phoenix);
  EXPECT_EQ(level.CurrentStateType(), LevelStateType::ProcessPowerup);
  EXPECT_EQ(level.hitPowerups, (std::vector<std::string>{"Phoenix_playerTriggered"}));
  EXPECT_EQ(level.AllUsedPowerups(), (std::vector<P>{P::Phoenix}));
  EXPECT_TRUE(level.usedPowerup);
  EXPECT_TRUE(activated.empty());
  EXPECT_TRUE(level.AreVirezesActive());  // the round waits for the load
  ASSERT_EQ(pending.size(), 1u);
  pending[0].SetResult(std::make_shared<PowerUp>());
  EXPECT_EQ(activated, (std::vector<P>{P::Phoenix}));
}

TEST_F(LevelRewardsTest, FailedActivationRaisesNoEventAndLevelGoneMeanwhileIsNotTouched) {
  level.TriggerPowerUp({0, 0}, P::SupplyCrate, false, false);  // no asset: fails at once
  EXPECT_TRUE(activated.empty());
  EXPECT_EQ(level.hitPowerups, (std::vector<std::string>{"SupplyCrate_inGame"}));

  auto data = std::make_shared<LevelData>();
  auto other = std::make_unique<Level>(nullptr, data, 1, false);
  other->SetDisplayFactory(factory);
  int raised = 0;
  other->ActivatedPowerUp.Add([&raised](PowerUpType) { ++raised; });
  other->TriggerPowerUp({0, 0}, P::Phoenix, false, false);
  other.reset();
  pending.back().SetResult(std::make_shared<PowerUp>());
  EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace Quorbit::leveltest
