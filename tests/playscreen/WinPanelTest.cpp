// The win panel: the bonus on top of the level's rewards with the multiplier, the rows it shows,
// the unlock rows, the way back to the hub, and the team-event step in the background.
#include "engine/ui/Text.h"
#include "src/foundation/TimeUtil.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/model/AchievableEvent.h"
#include "src/player/goals/GoalEvents.h"
#include "src/player/goals/GoalFactory.h"
#include "src/shell/hud/HudText.h"
#include "src/shell/views/UiViewBase.h"
#include "tests/playscreen/FlowsFixture.h"

namespace playscreen_test {
namespace {

TEST(GameWonScreenText, MultiplierTextAndBonusCeiling) {
  struct Case {
    float m;
    const char* text;
    int amount, extra;
  };
  // The extra is the part above 1x, rounded up: 51 at 1.5x gives 25.5, so 26. At 1.2x, 50 gives 11
  // and not 10, because the float nearest to 1.2 lies slightly above it and the product lands just
  // over 10.
  const Case cases[] = {{1.5f, "1.5x", 50, 25}, {1.5f, "1.5x", 51, 26}, {2.0f, "2x", 50, 50},
                        {1.0f, "1x", 50, 0},    {2.5f, "2.5x", 10, 15}, {1.2f, "1.2x", 50, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GameWonScreen::MultiplierText(c.m), c.text);
    EXPECT_EQ(GameWonScreen::Extra(c.m, c.amount), c.extra);
  }
}

// The awarded amount is money plus bonusRoundMoney, and the bonus is worked out on that sum: 41 +
// 10 = 51, and half of it rounded up is 26.
struct WinCase {
  const char* name;
  float multiplier;  // 0: no event
  int money, bonusRoundMoney;
  int awarded, bonus;
  const char* text;
};

// The cases run one after another on the same profile, so money and saves are compared with their
// values just before each panel.
TEST_F(FlowsTest, TheWinPanelGrantsTheBonusOnceAndShowsIt) {
  const WinCase cases[] = {
      {"default multiplier", 0.0f, 40, 10, 50, 25, "1.5x"},
      {"rounded up", 0.0f, 41, 10, 51, 26, "1.5x"},
      {"multiplier event 2", 2.0f, 40, 10, 50, 50, "2x"},
      {"multiplier event 1", 1.0f, 40, 10, 50, 0, "1x"},
  };
  StartLevel(2);
  for (const WinCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::shared_ptr<const BaseGameEvent>> events;
    // A multiplier of 0 leaves the event list empty, and the panel must fall back to 1.5x.
    if (c.multiplier > 0.0f) {
      auto event = Running<RewardsMultiplier>("double");
      event->metadata.multiplier = c.multiplier;
      events.push_back(event);
    }
    Settings(events);
    const int moneyBefore = Profile().virezeMoney;
    const int savesBefore = ui->player->SaveCount();
    Play().ShowWinPanel(c.money, c.bonusRoundMoney, 0, 0);
    GameWonScreen& won = Won();
    EXPECT_TRUE(won.IsShown());
    EXPECT_EQ(won.extraVirezeMoney, c.bonus);
    // The panel shows the full sum while the profile grows by the bonus alone: in the first case
    // 75 is shown and 25 is added.
    EXPECT_EQ(won.awardedVirezeMoney, c.awarded + c.bonus);
    EXPECT_EQ(Profile().virezeMoney, moneyBefore + c.bonus);  // the level credited the rest itself
    EXPECT_EQ(won.multiplierString, c.text);
    EXPECT_EQ(won.standardVirezeMoneyEarned->text(), std::to_string(c.awarded + c.bonus));
    // The row depends on an event running, not on the size of its bonus: the 1x event adds 0 and
    // still shows the increased row.
    EXPECT_EQ(Shown(won.standardRewardsIncreasedBonus), c.multiplier > 0.0f);
    EXPECT_EQ(Shown(won.standardRewardsStandardBonus), c.multiplier == 0.0f);
    EXPECT_NE(won.standardRewardsBonusAmount->text().find(c.text), std::string::npos);
    EXPECT_GE(ui->player->SaveCount(), savesBefore + 1);
    won.Disable();
  }
}

TEST_F(FlowsTest, LevelOneShowsNoPombletoniumAndPoursNone) {
  StartLevel(1);
  // The last two amounts, 30 and 10, are not zero, so the zeros below come from the level and not
  // from empty input.
  Play().ShowWinPanel(40, 0, 30, 10);
  EXPECT_EQ(Won().awardedPombletonium, 0);
  EXPECT_EQ(Won().extraPombletonium, 0);
  // The row is the parent of the amount's text, so the check covers the whole row and not just the
  // number.
  EXPECT_FALSE(Shown(Won().standardPombletoniumEarned->transform()->parent()->gameObject()));
  EXPECT_TRUE(Shown(Won().standardVirezeMoneyEarned->transform()->parent()->gameObject()));
}

TEST_F(FlowsTest, UnlockRowsFollowTheUnlockTable) {
  StartLevel(2);
  const auto& table = LoadoutData::LevelUnlockIndex();
  // The table's first entry is read next, which needs at least one entry.
  ASSERT_FALSE(table.empty());
  // A level that unlocks a character shows it; one that does not shows the next to come.
  const auto [unlockLevel, unlockType] = table.front();
  Play().levelIndex = unlockLevel;
  Play().ShowWinPanel(10, 0, 0, 0);
  EXPECT_TRUE(Shown(Won().virezeUnlocked));
  EXPECT_FALSE(Shown(Won().nextVirezeUnlocked));
  EXPECT_TRUE(Profile().unlockedTowers.contains(unlockType));
  EXPECT_EQ(Won().virezeUnlockedText->text(),
            HudText::Get(VirezeTypeProperties::IsHero(unlockType) ? "NewHero" : "NewVireze"));
  Won().Disable();

  // Finds the lowest level index that unlocks nothing, whatever the table holds.
  int plain = 0;
  while (LoadoutData::GetUnlockAtLevel(plain) != VirezeType::NONE) ++plain;
  Play().levelIndex = plain;
  // The profile stands one past the level just won, and the search for the next unlock starts from
  // there.
  Profile().levelIndex = plain + 1;
  Play().ShowWinPanel(10, 0, 0, 0);
  int next = -1;
  // Takes the first entry at or past the profile's level, which is the nearest one as long as the
  // table is in ascending order. With none left, next stays -1 and the row must be hidden.
  for (const auto& [index, type] : table)
    if (index >= plain + 1) {
      next = index;
      break;
    }
  EXPECT_FALSE(Shown(Won().virezeUnlocked));
  EXPECT_EQ(Shown(Won().nextVirezeUnlocked), next >= 0);
  if (next >= 0) {
    // Indices count from 0 and the text from 1, so an unlock at index 7 must read 8.
    EXPECT_NE(Won().nextVirezeText->text().find(std::to_string(next + 1)), std::string::npos);
  }
}

TEST_F(FlowsTest, TheWinPanelLeadsToTheHubWithTheNextLevelPopupAndUnloads) {
  StartLevel(1);
  Play().ShowWinPanel(40, 0, 0, 0);
  Won().Disable();
  Play().OnNextLevelSelectClicked();
  // Gives the change to the hub and the unloading of the level time to finish before either is
  // checked.
  Run(3.0);
  auto* hub = dynamic_cast<UiViewBase*>(ui->mainMenu);
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->IsRevealed());
  auto meta = std::dynamic_pointer_cast<MainMenuMetaData>(hub->metadata);
  ASSERT_NE(meta, nullptr);
  EXPECT_TRUE(meta->showNextLevelPopup);
  EXPECT_FALSE(meta->lostLevel);
  EXPECT_FALSE(Play().levelSceneLoaded);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// One state of the profile before the step and what must be left after it. The cases share a
// profile, so the loop sets every field it depends on again.
struct TeamCase {
  const char* name;
  int levelIndex;
  std::string currentGoal;  // "" none
  int currentCount;
  const char* flavour;
  std::string goalAfter;  // "" none
  int countAfter;
  bool reachedForTheTeam;  // a join was tried (this fixture's backend is not configured: it fails)
};

TEST_F(FlowsTest, TheTeamEventStepMakesTheGoalOrTriesToSubmitInTheBackground) {
  const TeamCase cases[] = {
      {"below level 12", 11, "", 0, "Pop", "", 0, false},
      {"no goal yet", 12, "", 0, "Pop", "PopRedererGeneral:team1", 0, false},
      {"another event's goal", 12, "PopRedererGeneral:other", 3, "Pop", "PopRedererGeneral:team1", 0, false},
      {"same goal counted, offline", 12, "PopRedererGeneral:team1", 2, "Pop", "PopRedererGeneral:team1", 2, true},
      {"same goal, nothing counted", 12, "PopRedererGeneral:team1", 0, "Pop", "PopRedererGeneral:team1", 0, false},
      {"a flavour the settings lack", 12, "", 0, "Missing", "", 0, false},
  };
  StartLevel(2);
  engine::ScopedLogCapture log;
  for (const TeamCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto team = Running<TeamGoal>("team1");
    team->metadata.flavor = c.flavour;
    auto sku = std::make_shared<Sku>();
    sku->events = {team};
    sku->settings.teamEventDelay = 1;
    sku->gameEvents.teamGoalFlavors.emplace("Pop", TeamGoalFlavour{"PopRedererGeneral", {}, {}, {}});
    SkuSettings::SetInstance(sku);
    // The offline case logs a failure, which would otherwise be found again by the cases after it.
    log.sink().entries.clear();
    Profile().levelIndex = c.levelIndex;
    // An hour is 36,000,000,000 ticks of 100 ns, so the player started two hours ago, past the
    // delay of 1.
    Profile().startDate = TimeUtil::OnlineTime().Ticks() - 2 * 36'000'000'000LL;
    // Any value but 0 would do: a new goal resets it to 0, and 7 left in place shows that none was
    // made.
    Profile().previousTeamGoalCount = 7;
    Profile().currentTeamGoal.reset();
    if (!c.currentGoal.empty()) {
      Profile().currentTeamGoal = GetGoal(c.currentGoal, -1, std::nullopt, -1);
      Profile().currentTeamGoal->currentCount = c.currentCount;
    }
    // The call hands back nothing to wait on, so the frames run next let the background step
    // finish.
    Won().CheckEvents();
    Run(0.1);
    if (c.goalAfter.empty()) {
      EXPECT_FALSE(Profile().currentTeamGoal);
    } else {
      ASSERT_TRUE(Profile().currentTeamGoal);
      EXPECT_EQ(Profile().currentTeamGoal->goalId, c.goalAfter);
      // Compares the exact class of the goal behind the pointer, so a class derived from
      // PopRedererEvent would fail.
      EXPECT_EQ(typeid(*Profile().currentTeamGoal), typeid(PopRedererEvent));
      EXPECT_EQ(Profile().currentTeamGoal->currentCount, c.countAfter);
      EXPECT_EQ(Profile().currentTeamGoal->count, -1);
    }
    // A goal was made when one is expected and its id differs from the one before: "other" to
    // "team1" counts, while keeping "team1" or ending with none does not.
    const bool made = !c.goalAfter.empty() && c.goalAfter != c.currentGoal;
    EXPECT_EQ(Profile().previousTeamGoalCount, made ? 0 : 7);
    EXPECT_EQ(log.sink().Contains(engine::LogType::Log, "could not be reached"), c.reachedForTheTeam);
    // Holds for every case: either no join was tried, or it failed and must leave no team behind.
    EXPECT_FALSE(ui->player->EventTeam());
    EXPECT_FALSE(Profile().currentTeamEvent);
  }
}

}  // namespace
}  // namespace playscreen_test
