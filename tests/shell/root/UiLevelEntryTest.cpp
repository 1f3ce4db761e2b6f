// Player load, level entry with the lives check, and the loading curtain.
#include <gtest/gtest.h>

#include "src/foundation/TimeUtil.h"
#include "src/player/service/PlayerService.h"
#include "src/shell/views/RedererBallButton.h"
#include "tests/shell/root/UiRootFixture.h"

namespace root_test {
namespace {

// Adds helpers for setting up the player's lives and for pressing buttons of the out-of-lives
// popup by name.
class UiLevelEntryTest : public UiRootTest {
 protected:
  std::int64_t Now() const { return TimeUtil::OnlineTime().Ticks(); }
  void SetLives(int lives, bool infinite = false) {
    Profile().lives = lives;
    // The regeneration time is set to now, so no waiting time has built up that could add a life
    // during the test.
    Profile().lastLifeRegen = Now();
    // Infinite lives are stored as an end time in ticks: one hour from now when on, 0 when off.
    Profile().infiniteLivesTicks = infinite ? Now() + PlayerProfileData::TICKS_PER_HOUR : 0;
  }
  void Click(const char* popupChild) {
    engine::Transform* found = FindUtil::Child(ui->outofLivesPopup->transform(), popupChild, true);
    // A failed ASSERT leaves only this helper, not the test that called it, but it still marks the
    // test as failed.
    ASSERT_NE(found, nullptr) << popupChild;
    found->gameObject()->GetComponent<RedererBallButton>()->Click(0);
  }
};

TEST_F(UiLevelEntryTest, PlayLevelStartsTheLevelWhileALifeOrInfiniteLivesRemain) {
  struct Case {
    int lives;
    bool infinite;
    bool starts;
  };
  // Two lives start the level, no lives with infinite time start it too, and no lives without it
  // bring up the popup.
  for (const Case& c : {Case{2, false, true}, Case{0, true, true}, Case{0, false, false}}) {
    ConstructStartAndLoad();
    SetLives(c.lives, c.infinite);
    ui->PlayLevel(7);
    // Two seconds are more than the 0.5 s before the work and the 1.2 s that the curtain stays up.
    Run(2.0);
    EXPECT_EQ(Noted("LoadLevel 7"), c.starts) << c.lives << c.infinite;
    EXPECT_EQ(Shown(ui->outofLivesPopup), !c.starts) << c.lives << c.infinite;
    EXPECT_EQ(Profile().lives, c.lives);  // the level takes its life itself
    ui.reset();
    UI::ResetForTests();
    Sound::ResetForTests();
  }
}

TEST_F(UiLevelEntryTest, ClosingTheOutOfLivesPopupAnswersFalseAndChangesNothing) {
  for (const char* button : {"CloseBg", "Close"}) {
    ConstructStartAndLoad();
    SetLives(0);
    ui->PlayLevel(3);
    std::vector<bool> answers;
    // Copied before the member is replaced, so the wrapper can note each answer and still pass it
    // on. Calling the member from inside the wrapper would call the wrapper itself.
    auto inner = ui->OnWatchedAd;
    ui->OnWatchedAd = [&, inner](bool r) {
      answers.push_back(r);
      inner(r);
    };
    Click(button);
    EXPECT_FALSE(Shown(ui->outofLivesPopup)) << button;
    EXPECT_EQ(answers, std::vector<bool>{false}) << button;
    EXPECT_EQ(Profile().lives, 0) << button;
    EXPECT_FALSE(Noted("UpdateLives")) << button;
    ui.reset();
    UI::ResetForTests();
    Sound::ResetForTests();
  }
}

TEST_F(UiLevelEntryTest, AWatchedAdvertisementGivesOneLifeAndShowsThePreGamePanel) {
  struct Case {
    int lives;
    int after;
  };
  // A life is added at 0, giving 1, but not at 5, which stays 5. The event below reports an amount
  // of 1 in both cases.
  for (const Case& c : {Case{0, 1}, Case{5, 5}}) {
    ConstructStartAndLoad();
    SetLives(0);
    ui->PlayLevel(3);
    // Changed after the popup has opened, so the result shows that the count is read when the
    // reward arrives and not when the level was asked for.
    Profile().lives = c.lives;  // lives at the moment the reward arrives
    // The fake handler's answer has to be queued before the click that asks for it.
    adHandler->rewarded.push_back(engine::Task<bool>::FromResult(true));
    // Drops the events of the start-up, so that exactly one GainedLife can be expected.
    analytics->Clear();
    Click("WatchButton");
    Run(0.1);
    EXPECT_EQ(Profile().lives, c.after);
    const auto gained = analytics->Named("GainedLife");
    ASSERT_EQ(gained.size(), 1u);
    EXPECT_EQ(gained[0].Get("amount"), "1");
    EXPECT_EQ(gained[0].Get("reason"), "ad watch to start level");
    EXPECT_TRUE(Noted("UpdateLives"));
    EXPECT_TRUE(Noted("ShowPreGame"));
    EXPECT_FALSE(Noted("LoadLevel 3"));  // the player presses play again
    EXPECT_FALSE(Shown(ui->outofLivesPopup));
    ui.reset();
    UI::ResetForTests();
    Sound::ResetForTests();
  }
}

TEST_F(UiLevelEntryTest, TheCurtainCoversTheWorkAndOnLoadedRunsBeforeItFades) {
  ConstructStartAndLoad();
  const std::int64_t start = engine::Clock::MonotonicNanos();
  // Stays at -1 if the callback never runs, which then fails the 500,000,000 ns check below.
  std::int64_t loadedAt = -1;
  bool curtainUpAtLoaded = false;
  ui->SetCancelAction(nullptr);  // a cancel button showing goes down with the curtain
  ui->SelectLevel(4, true, [&] {
    loadedAt = engine::Clock::MonotonicNanos() - start;
    curtainUpAtLoaded = Shown(ui->loading);
  });
  EXPECT_TRUE(Shown(ui->loading));
  Run(0.45);
  EXPECT_FALSE(Noted("LoadLevel 4 debug"));  // still the 0.5 s before the work
  // 0.55 s in all, just past the half second that the curtain gets before the work begins.
  Run(0.1);
  EXPECT_TRUE(Noted("LoadLevel 4 debug"));
  EXPECT_TRUE(curtainUpAtLoaded);
  EXPECT_GE(loadedAt, 500'000'000);
  Run(0.1);  // 0.65 s
  // The work ends at about 0.5 s and the fade follows 0.2 s later, so it is due at about 0.7 s:
  // not yet at 0.65 s, but under way at 0.75 s.
  EXPECT_FALSE(ui->loadingAnimator->GetCurrentAnimatorStateInfo().IsName("FadingOut"));
  Run(0.1);  // 0.75 s, 0.2 s after the work: "FadeOut"
  EXPECT_TRUE(ui->loadingAnimator->GetCurrentAnimatorStateInfo().IsName("FadingOut"));
  EXPECT_TRUE(Shown(ui->loading));
  EXPECT_TRUE(ui->cancelButton->gameObject()->activeSelf());
  Run(0.4);  // 1.15 s
  EXPECT_TRUE(Shown(ui->loading));  // at least 1.2 s in all
  // 1.25 s in all, past the minimum of 1.2 s, so the curtain and the cancel button must now both
  // be down.
  Run(0.1);
  EXPECT_FALSE(Shown(ui->loading));
  EXPECT_FALSE(ui->cancelButton->gameObject()->activeSelf());
}

TEST_F(UiLevelEntryTest, EachEntryCallsItsOwnPlayScreenLoad) {
  ConstructStartAndLoad();
  ui->SelectLevel(2, false);
  ui->LoadLevel(5);
  ui->DebugSelectLevel("Data/LevelData/Test/t1", false);
  // The three sequences overlap, and one wait covers them all. Each has to reach its own load
  // although another is still running.
  Run(2.0);
  EXPECT_TRUE(Noted("LoadLevel 2"));
  EXPECT_TRUE(Noted("UnloadAndLoadLevel 5"));
  EXPECT_TRUE(Noted("LoadDebugLevel Data/LevelData/Test/t1"));
  // Unloading goes straight through without the curtain, so it is noted with no Run in between.
  ui->UnloadLevel();
  EXPECT_TRUE(Noted("UnloadLevel"));
}

TEST_F(UiLevelEntryTest, OverlappingSequencesShareOneCurtainThatTheFirstToFinishLowers) {
  ConstructStartAndLoad();
  engine::TaskCompletionSource<> slow;
  int calls = 0;
  // The first call answers at once and the later ones wait for the slow task, which keeps the
  // second sequence in its work.
  Gameplay().answer = [&]() -> engine::Task<> { return ++calls == 1 ? engine::Task<>::CompletedTask() : slow.Task(); };
  ui->LoadLevel(1);
  Run(0.3);
  ui->LoadLevel(2);  // its work is held
  // The first sequence is 1.3 s old here and done after 1.2 s. It lowers the shared curtain
  // although the second is still held.
  Run(1.0);          // the first has finished its OnLoadOut by now
  EXPECT_FALSE(Shown(ui->loading));
  slow.SetResult();
  // Finishing the held work must not bring the curtain back up.
  Run(1.0);
  EXPECT_FALSE(Shown(ui->loading));
}

TEST_F(UiLevelEntryTest, AFailedLoadLowersTheCurtainLogsAndSkipsOnLoaded) {
  ConstructStartAndLoad();
  Gameplay().answer = [] {
    return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("level file missing")));
  };
  bool loaded = false;
  // The small loading sign is put up first, so that the test can see the failure path take it down
  // together with the curtain.
  ui->MiniLoad(true);
  ui->SelectLevel(9, false, [&] { loaded = true; });
  Run(1.5);
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(Shown(ui->loading));
  EXPECT_FALSE(Shown(ui->miniLoading));
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "level file missing"));
}

TEST_F(UiLevelEntryTest, ASecondPlayerLoadServesEveryReceiverAgainInTheSameOrder) {
  auto building = Construct();
  ASSERT_TRUE(building.IsCompletedSuccessfully());
  std::vector<std::vector<std::string>> rounds;
  // The journal is cleared before each round, so each list holds only the hand-overs of one load
  // and a receiver skipped the second time would be missed.
  for (int round = 0; round < 2; ++round) {
    Journal().clear();
    auto loading = ui->LoadPlayer();
    RunUntil(loading);
    ASSERT_TRUE(loading.IsCompletedSuccessfully());
    EXPECT_EQ(ui->player, loading.Result());
    rounds.push_back(Journal());
  }
  const std::vector<std::string> order{"Purchaser.SetPlayer", "MainMenuTutorial.SetPlayer", "SceneIntro.SetPlayer",
                                       "Options.SetPlayer",   "MainMenu.SetPlayer",         "GamePlay.SetPlayer",
                                       "Store.SetPlayer",     "SceneStore.SetPlayer",       "ThemeSelect.SetPlayer",
                                       "Dedoreziziza.SetPlayer", "Pip.SetPlayer",           "Goals.SetPlayer",
                                       "Events.SetPlayer"};
  EXPECT_EQ(rounds[0], order);
  EXPECT_EQ(rounds[1], order);
}

TEST_F(UiLevelEntryTest, AFailedPlayerLoadReachesTheCallerAndKeepsTheEarlierPlayer) {
  ConstructStartAndLoad();
  auto earlier = ui->player;
  // From here on, asking for the player ends in an exception, while the one loaded earlier is
  // still held by the root.
  PlayerService::SetPlayerSource([]() -> engine::Task<std::shared_ptr<RuzavevArededUdedur>> {
    return engine::Task<std::shared_ptr<RuzavevArededUdedur>>::FromException(
        std::make_exception_ptr(std::runtime_error("no account")));
  });
  auto loading = ui->LoadPlayer();
  RunUntil(loading);
  EXPECT_TRUE(loading.IsFaulted());
  // The member changes only after a successful load, so a failure leaves the old player in use.
  EXPECT_EQ(ui->player, earlier);
  EXPECT_TRUE(Journal().empty());  // nobody was handed anything
}

}  // namespace
}  // namespace root_test
