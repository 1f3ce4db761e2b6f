// Level loads through the root view: the shipped first level becomes a playable screen; a level
// that cannot be loaded leaves nothing behind and tells the player.
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "src/localization/LocalizationManager.h"
#include "tests/playscreen/PlayScreenFixture.h"

namespace playscreen_test {
namespace {

TEST_F(PlayScreenTest, SelectLevelOneGivesARevealedInitializedScreen) {
  ConstructStartAndLoad();
  ui->SelectLevel(1, false);
  Run(3.0);
  GameplayUI& play = Play();
  // Templates the content pass has not made yet are logged by the level; the screen logs none.
  for (const auto& entry : log.entries()) {
    if (entry.type == engine::LogType::Error && entry.message.starts_with("GamePlay")) ADD_FAILURE() << entry.message;
  }
  EXPECT_EQ(play.levelId, "progression_level_00000001");
  EXPECT_EQ(play.levelIndex, 1);
  ASSERT_NE(play.level, nullptr);
  EXPECT_TRUE(play.IsRevealed());
  EXPECT_TRUE(play.initialized);
  EXPECT_TRUE(play.levelSceneLoaded);
  EXPECT_EQ(play.portraitHandler.activeTheme, Profile().activeTheme);
  // Frames drive the level on towards its first wait for a shot.
  Run(6.0);
  EXPECT_FALSE(play.level->IsGameOver());
}

struct FailedLoad {
  const char* name;
  std::function<void(UI&)> start;
};

TEST_F(PlayScreenTest, AFailedLoadLeavesNoLevelNoSceneAndShowsThePopup) {
  const FailedLoad cases[] = {
      {"missing developer level", [](UI& u) { u.DebugSelectLevel("Data/LevelData/Levels/no_such_level", true); }},
      {"missing numbered level", [](UI& u) { u.SelectLevel(99999, false); }},
  };
  ConstructStartAndLoad();
  for (const FailedLoad& c : cases) {
    SCOPED_TRACE(c.name);
    c.start(*ui);
    Run(2.0);
    GameplayUI& play = Play();
    EXPECT_EQ(play.level, nullptr);
    EXPECT_FALSE(play.levelSceneLoaded);
    EXPECT_FALSE(play.initialized);
    EXPECT_FALSE(play.IsRevealed());
    EXPECT_TRUE(Shown(ui->sessionIssuePopup));
    if (ui->sessionIssuePopup) ui->sessionIssuePopup->SetActive(false);
  }
}

// The game going away (its quit, or a reset) while a level still loads: the root view and its
// play screen are freed first, then the level's scene goes and settles what the load waits on.
// The load must end without touching the freed screen, wherever it was waiting (the parameter:
// frames after the level object was made).
class PendingLoadTest : public PlayScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(PendingLoadTest, ALoadStillWaitingWhenTheScreenGoesNeverResumesIntoIt) {
  ConstructStartAndLoad();
  ui->SelectLevel(1, false);
  for (int i = 0; i < 600 && Play().level == nullptr; ++i) loop->RunFrames(1, 1.0f / 60.0f, *clock);
  ASSERT_NE(Play().level, nullptr);
  loop->RunFrames(GetParam(), 1.0f / 60.0f, *clock);
  ui.reset();
  engine::SceneManager::ResetForTests();
  Pump(30);
  loop->RunFrames(30, 1.0f / 60.0f, *clock);
}

INSTANTIATE_TEST_SUITE_P(FramesIntoTheLoad, PendingLoadTest, ::testing::Values(0, 1, 2, 4, 8));

TEST_F(PlayScreenTest, UnloadResetsTimeScaleAndDropsTheSubscription) {
  ConstructStartAndLoad();
  ui->SelectLevel(1, false);
  Run(3.0);
  GameplayUI& play = Play();
  ASSERT_NE(play.level, nullptr);
  play.ToggleFastForward();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 3.0f);
  const std::size_t handlers = play.level->SetScore.Count();
  play.UnloadLevel();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(play.initialized);
  EXPECT_FALSE(play.levelSceneLoaded);
  EXPECT_EQ(play.level->SetScore.Count(), handlers - 1);
}

TEST_F(PlayScreenTest, FastForwardTogglesBackToOne) {
  ConstructStartAndLoad();
  GameplayUI& play = Play();
  play.ToggleFastForward();
  play.ToggleFastForward();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace playscreen_test

namespace playscreen_test {
namespace {

TEST_F(PlayScreenTest, SelectionOutsideTheFirstThreeOrTheRemainingShotsIsRefused) {
  ConstructStartAndLoad();
  ui->SelectLevel(1, false);
  Run(3.0);
  GameplayUI& play = Play();
  ASSERT_NE(play.level, nullptr);
  int selections = 0;
  auto counting = play.OnSelectedVireze.Subscribe([&](int) { ++selections; });
  const int remaining = play.level->GetRemainingAttempts();
  struct Case {
    int index;
    bool refused;
  };
  const Case cases[] = {{-1, true}, {3, true}, {remaining, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const int before = selections;
    const bool changed = play.SelectVireze(c.index, false);
    if (c.refused) {
      EXPECT_FALSE(changed);
      EXPECT_EQ(selections, before);  // a refusal raises nothing
    } else {
      EXPECT_EQ(selections, before + 1);
    }
  }
}

TEST_F(PlayScreenTest, ScoreEventsOfOneStepGiveOneTextWrite) {
  ConstructStartAndLoad();
  ui->SelectLevel(1, false);
  Run(3.0);
  GameplayUI& play = Play();
  ASSERT_NE(play.level, nullptr);
  for (float v : {1.0f, 10.0f, 100.0f, 1000.0f, 1234.9f}) play.level->SetScore.Invoke(v);
  play.level->SetCombo.Invoke(0.0f);
  EXPECT_EQ(play.score, 1234);
  play.LateUpdate();
  // Grouped by the player's culture when the localization manager is up; plain digits without.
  EXPECT_EQ(play.scoreText->text(), LocalizationManager::Instance() ? "1,234" : "1234");
  EXPECT_EQ(play.comboText->text(), "0X");
  EXPECT_FALSE(play.comboObject->activeSelf());  // 0 writes the text without replaying the callout
}

}  // namespace
}  // namespace playscreen_test
