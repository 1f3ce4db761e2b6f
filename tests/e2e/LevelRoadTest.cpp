// The shipped levels played through the play screen as a person plays them: from the hub's Play
// and the pre-game panel's Go, aims picked from the live board and dragged on the screen, the
// guides' taps, powerups from the tray, the pause panel, a retry, the bonus round skipped or let
// run out; each level must end on its win or lose panel with a way on, and that way must lead
// back to the hub. A lost level is played again with other aims, a bounded number of times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "src/model/PowerupsEnumUtil.h"
#include "src/player/profile/TutorialType.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

using namespace Quorbit;

class LevelRoadTest : public e2e_test::GameRunTest {
 protected:
  void SetUp() override {
    StartGame("quorbit-e2e-levels-");
    UseScript(input_);
  }
  void TearDown() override {
    Frames(1.0);  // the hub's settings refresh finishes
    GameRunTest::TearDown();
  }

  // A player who has won every level before `level` (every guide of the hub seen), with lives
  // that do not run out and five of each of `kinds` in the tray (of every usable powerup when
  // none are named), on the hub.
  void ReachHubAt(int level, std::vector<PowerUpType> kinds = {}) {
    tray_ = kinds.empty() ? std::vector<PowerUpType>(PowerupsEnumUtil::UseablePowerups.begin(),
                                                     PowerupsEnumUtil::UseablePowerups.end())
                          : kinds;
    AnalyticsManager::SetSink(std::make_shared<e2e_test::GuideReports>(guide));
    OpenHubWith([this, level](PlayerProfileData& data) {
      data.SetTutorialAsSeen(TutorialType::All);
      data.levelIndex = level;
      data.infiniteLivesTicks = e2e_test::kStartTicks + 400LL * 24 * 3600 * engine::kTicksPerSecond;
      for (PowerUpType kind : tray_) data.AwardPowerup(kind, 5);
    });
  }

  // Level `index` from the hub until won (at most `tries` tries), back to the hub after each
  // try. `plan` is the first try's; later tries keep its pause, aim otherwise and, from the third
  // on, take a powerup from the tray. The end of the last try, with the pause, retry and the
  // planned powerup counted over all tries.
  LevelEnd WinLevel(int index, LevelPlan plan, int tries = 8) {
    LevelEnd end;
    bool paused = false, retried = false, planned = false;
    for (int attempt = 0; attempt < tries; ++attempt) {
      SCOPED_TRACE("level " + std::to_string(index) + ", try " + std::to_string(attempt + 1));
      StartLevelFromHub();
      if (HasFatalFailure()) return end;
      EXPECT_EQ(Play()->levelIndex, index);
      plan.attempt = attempt;
      end = PlayLevel(plan, &guide);
      paused = paused || end.paused;
      retried = retried || end.retried;
      planned = planned || (attempt == 0 && end.powerupUsed);
      if (!end.ended) {
        ADD_FAILURE() << "level " << index << " did not end with a way on: " << end.stuck;
        return end;
      }
      HomeFromPanel();
      if (HasFatalFailure()) return end;
      if (end.won) break;
      plan.retryAtShot = 0;
      plan.skipBonus = false;
      plan.powerup = attempt >= 1 ? HelpingPowerup() : PowerUpType::None;
    }
    if (!end.won) ADD_FAILURE() << "level " << index << " was not won in " << tries << " tries";
    end.paused = paused;
    end.retried = retried;
    end.powerupUsed = planned;
    return end;
  }

  // The tray's kinds in turn, as a player tries one after the other.
  PowerUpType HelpingPowerup() {
    for (std::size_t i = 0; i < tray_.size(); ++i) {
      const PowerUpType kind = tray_[helps_++ % tray_.size()];
      if (Ui().player->Data().GetPowerupCount(kind) > 0) return kind;
    }
    return PowerUpType::None;
  }

  void ExpectNoErrorLogged() {
    for (const auto& entry : log_->entries)
      if (entry.type == engine::LogType::Error) ADD_FAILURE() << "logged: " << entry.message;
  }

  // Levels first..last in a row from the hub: the pause panel once a level, a retry on the
  // stretch's first level (its second when that is level 1, whose pause panel has no Retry), the
  // tray's powerups `kinds` on the stretch's next levels, the bonus rounds skipped on even levels
  // and let run out on odd ones. A level need not be won, but every try must end on its win or
  // lose panel with a way on, and that way must lead home.
  void PlayStretch(int first, int last, std::vector<PowerUpType> kinds, int tries = 2) {
    ReachHubAt(first, kinds);
    if (HasFatalFailure()) return;
    for (int index = first; index <= last; ++index) {
      SCOPED_TRACE("level " + std::to_string(index));
      LevelPlan plan;
      plan.pauseAtShot = 1;
      const int retryLevel = first == 1 ? 2 : first;
      plan.retryAtShot = index == retryLevel ? 3 : 0;
      plan.skipBonus = index % 2 == 0;
      const std::size_t k = static_cast<std::size_t>(index - first - 1);
      if (index > first && k < kinds.size()) plan.powerup = kinds[k];
      bool won = false;
      for (int attempt = 0; attempt < tries && !won; ++attempt) {
        SCOPED_TRACE("try " + std::to_string(attempt + 1));
        StartLevelFromHub();
        if (HasFatalFailure()) return;
        EXPECT_EQ(Play()->levelIndex, index);
        plan.attempt = attempt;
        const LevelEnd end = PlayLevel(plan, &guide);
        if (!end.ended) {
          ADD_FAILURE() << "level " << index << " did not end with a way on: " << end.stuck;
          return;
        }
        if (end.bonusShown) (end.bonusSkipped ? skipped : ranOut).push_back(index);
        HomeFromPanel();
        if (HasFatalFailure()) return;
        won = end.won;
        plan.retryAtShot = 0;
        plan.powerup = PowerUpType::None;
      }
      if (won) {
        EXPECT_EQ(Ui().player->Data().levelIndex, index + 1);
        continue;
      }
      // Not won in its tries: the next level stays locked, so the profile grants this one as won
      // (as the game's own win does, by moving the player's level on) and the hub is entered again
      // so that its Play offers the next level.
      EXPECT_EQ(Ui().player->Data().levelIndex, index) << "a lost level moved the player on";
      Ui().player->Data().levelIndex = index + 1;
      Ui().MoveToMainMenu();
      ASSERT_TRUE(RunUntil([] { return Hub() && Hub()->IsRevealed(); }, 30.0)) << "no hub after the grant";
    }
    ExpectNoErrorLogged();
  }
  // Two kinds a stretch of the road, so the road as a whole uses every kind.
  static std::vector<PowerUpType> KindsFor(int stretch) {
    const auto& all = PowerupsEnumUtil::UseablePowerups;
    return {all[(2 * stretch) % all.size()], all[(2 * stretch + 1) % all.size()]};
  }

  std::vector<std::string> guide;
  std::vector<int> skipped, ranOut;
  std::vector<PowerUpType> tray_;  // the kinds the player holds
  std::size_t helps_ = 0;  // the levels whose bonus round was skipped, let run out
};

// The shipped levels 1 to 60 in stretches of ten, each from its own hub.
TEST_F(LevelRoadTest, Levels01To10) { PlayStretch(1, 10, KindsFor(0)); }
TEST_F(LevelRoadTest, Levels11To20) { PlayStretch(11, 20, KindsFor(1)); }
TEST_F(LevelRoadTest, Levels21To30) { PlayStretch(21, 30, KindsFor(2)); }
TEST_F(LevelRoadTest, Levels31To40) { PlayStretch(31, 40, KindsFor(3)); }
TEST_F(LevelRoadTest, Levels41To50) { PlayStretch(41, 50, KindsFor(4)); }
TEST_F(LevelRoadTest, Levels51To60) { PlayStretch(51, 60, KindsFor(5)); }

// Level 6's guide stops the bonus round's countdown and tells the player to skip when ready: the
// banner's "Skip" shows and ends the round, and the win panel leads home. Level 7's bonus round,
// with no guide holding it, ends by its countdown.
TEST_F(LevelRoadTest, LevelSixBonusRoundEndsBySkipAndLevelSevenByItsCountdown) {
  ReachHubAt(6);
  if (HasFatalFailure()) return;
  LevelPlan plan;
  plan.skipBonus = true;
  LevelEnd six = WinLevel(6, plan);
  ASSERT_TRUE(six.won);
  EXPECT_TRUE(six.bonusShown) << "the bonus banner came without its Skip";
  EXPECT_TRUE(six.bonusSkipped);
  EXPECT_TRUE(std::find(guide.begin(), guide.end(), "Yub Intro: Exit") != guide.end()) << "the bonus guide never ended";
  EXPECT_EQ(Ui().player->Data().levelIndex, 7);

  plan.skipBonus = false;
  LevelEnd seven = WinLevel(7, plan);
  ASSERT_TRUE(seven.won);
  if (seven.bonusShown) {
    EXPECT_TRUE(seven.bonusRanOut) << "the countdown never ended the bonus round";
  }
  EXPECT_EQ(Ui().player->Data().levelIndex, 8);
  ExpectNoErrorLogged();
}

// From level 20 the shuffle button shows while the level waits for a shot, under the open tray's
// second item: a tap there must use that powerup, not offer the shuffle.
TEST_F(LevelRoadTest, ATapOnTheOpenTraysSecondItemUsesThatPowerup) {
  ReachHubAt(20);
  if (HasFatalFailure()) return;
  StartLevelFromHub();
  if (HasFatalFailure()) return;
  GameplayUI* play = Play();
  ASSERT_TRUE(RunUntil([&] { return play->level->CurrentStateType() == LevelStateType::WaitForShot &&
                                    Active(play->togglePowerups.Get()); }, 30.0));
  Frames(0.5);
  Tap(play->togglePowerups.Get());
  Frames(0.5);  // the tray slides in
  std::vector<const TrayItem*> shown;
  for (const TrayItem& item : play->flows.trayItems)
    if (item.type != PowerUpType::None && Active(item.object.Get())) shown.push_back(&item);
  ASSERT_GE(shown.size(), 2u);
  const PowerUpType kind = shown[1]->type;
  const int before = Ui().player->Data().GetPowerupCount(kind);
  const bool shuffleUp = Active(play->shuffleShots.Get());
  Tap(shown[1]->object.Get());
  Frames(0.5);
  EXPECT_EQ(Ui().player->Data().GetPowerupCount(kind), before - 1)
      << "the tray's second item was tapped and not used (shuffle button shown: " << shuffleUp << ")";
  EXPECT_FALSE(Active(On(play, "ShuffleShotsPopup"))) << "the tap reached the shuffle button";
}

}  // namespace
