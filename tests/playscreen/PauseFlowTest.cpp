// The back rules, the pause screen, home and the interstitial rule of the next level.
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/foundation/TimeUtil.h"
#include "src/presentation/Sound.h"
#include "src/shell/hud/HudText.h"
#include "src/shell/views/UiViewBase.h"
#include "tests/playscreen/FlowsFixture.h"

namespace playscreen_test {
namespace {

// Opening the pause screen sets the global time scale to 0 and closing it puts back 1, so a path
// that skips OnHidePauseScreen would leave the game frozen.
TEST_F(FlowsTest, PauseStopsTimeShowsTheLevelAndClosingSavesAndRestores) {
  StartLevel(2);
  Play().OnShowPauseScreen();
  EXPECT_TRUE(Shown(Play().pauseScreen));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  // The expected text is built through HudText from the profile's levelIndex, so the check holds
  // whatever wording the "PlayLevel" entry has.
  EXPECT_EQ(Play().flows.pauseLevelCount->text(), HudText::Format("PlayLevel", HudText::Number(Profile().levelIndex)));
  EXPECT_TRUE(Shown(Play().flows.pauseHome));
  EXPECT_TRUE(Shown(Play().flows.pauseRetry));
  // Switched on by hand during the pause, so that finding it hidden afterwards proves that closing
  // the screen turned it off.
  Play().fastForwardGlow->SetActive(true);
  Play().OnHidePauseScreen();
  EXPECT_FALSE(Shown(Play().pauseScreen));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown(Play().fastForwardGlow));
}

TEST_F(FlowsTest, ASliderMoveReachesTheSoundService) {
  StartLevel(2);
  Play().OnShowPauseScreen();
  ASSERT_NE(Play().flows.soundVolumeSlider, nullptr);
  Play().flows.soundVolumeSlider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(Sound::SoundVolume(), 0.25f);
  Play().OnHidePauseScreen();
}

// One row of the back key table: arrange brings the screen into a state, then a single OnGoBack
// must make expect true.
struct BackCase {
  const char* name;
  std::function<void(GameplayUI&)> arrange;
  std::function<bool(GameplayUI&)> expect;
};

TEST_F(FlowsTest, TheBackRulesApplyInOrder) {
  const BackCase cases[] = {
      {"general popup open: closed", [](GameplayUI& p) { p.ShowPopup("t", "d", "ok", "", false, {}, {}, {}); },
       [](GameplayUI& p) { return !p.flows.popup.IsOpen(); }},
      {"lives popup open: closed", [](GameplayUI& p) { p.ShowLivesPopup("t", "d", "ok", "no", {}, {}, {}); },
       [](GameplayUI& p) { return !p.flows.livesPopup.IsOpen(); }},
      {"shuffle popup open: closed", [](GameplayUI& p) { p.ShowShuffleShotsPopup({}, {}, {}); },
       [](GameplayUI& p) { return !p.flows.shufflePopup.IsOpen(); }},
      {"playing: pause opens", [](GameplayUI&) {}, [](GameplayUI& p) { return p.pauseScreen->activeSelf(); }},
      {"paused, not won: pause closes", [](GameplayUI& p) { p.OnShowPauseScreen(); },
       [](GameplayUI& p) { return !p.pauseScreen->activeSelf(); }},
  };
  StartLevel(2);
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange(Play());
    Play().OnGoBack();
    EXPECT_TRUE(c.expect(Play()));
    // All four closers run after each row, whichever popup it opened. The "playing" row, for one,
    // ends with the pause screen up, and the next row must start from plain play.
    Play().ClosePopup();
    Play().CloseLivesPopup();
    Play().CloseShufflePopup();
    Play().OnHidePauseScreen();
  }
}

TEST_F(FlowsTest, OnLevelOneTheBackKeyOnThePauseScreenTogglesTheQuitPopup) {
  StartLevel(1);
  Play().OnShowPauseScreen();
  // Level 1 offers neither home nor retry on the pause screen, unlike level 2 in the first test,
  // so the back key leads to the quit popup instead.
  EXPECT_FALSE(Shown(Play().flows.pauseHome));
  EXPECT_FALSE(Shown(Play().flows.pauseRetry));
  ASSERT_NE(ui->quitPopup, nullptr);
  // Forced to hidden first, so that the first back key has to be what shows the popup and the
  // second what hides it.
  ui->quitPopup->SetActive(false);
  Play().OnGoBack();
  EXPECT_TRUE(Shown(ui->quitPopup));
  Play().OnGoBack();
  EXPECT_FALSE(Shown(ui->quitPopup));
  // Both presses went to the quit popup, so the pause screen underneath must still be open.
  EXPECT_TRUE(Shown(Play().pauseScreen));
}

TEST_F(FlowsTest, TheBackKeyAfterALostLevelQuitsToTheHubWithLostLevel) {
  StartLevel(2);
  RunOutOfShots();
  // Closing the continue offer without taking it leaves the level lost, which is the state the
  // back key is tested in.
  Continue().Close();
  Play().OnGoBack();
  Run(3.0);
  auto* hub = dynamic_cast<UiViewBase*>(ui->mainMenu);
  ASSERT_TRUE(hub && hub->IsRevealed());
  // The cast gives null when the hub was opened with another kind of metadata, so the pointer is
  // asserted before lostLevel is read.
  auto meta = std::dynamic_pointer_cast<MainMenuMetaData>(hub->metadata);
  ASSERT_NE(meta, nullptr);
  EXPECT_TRUE(meta->lostLevel);
}

struct InterstitialCase {
  const char* name;
  int levelIndex;
  std::int64_t sinceStart;  // ticks since startDate
  bool bought;
  bool shown;
};

TEST_F(FlowsTest, TheInterstitialRuleDecidesInOrder) {
  // A tick is 100 ns, so a day is 24 * 3,600 * 10,000,000 = 864,000,000,000 ticks.
  constexpr std::int64_t day = 864'000'000'000LL;
  const InterstitialCase cases[] = {
      {"11 - 9 below the cadence", 11, 2 * day, false, false},
      {"level 12", 12, 2 * day, false, true},
      {"exactly one day", 12, day, false, false},
      {"one tick later", 12, day + 1, false, true},
      {"a buyer", 12, 2 * day, true, false},
  };
  StartLevel(2);
  Settings({}, [](Quorbit::Settings& s) { s.interstitialSettings = InterstitialSettings{10, 2, 3}; });
  for (const InterstitialCase& c : cases) {
    SCOPED_TRACE(c.name);
    analytics->Clear();
    // The two marks differ on purpose. Level 11 is 3 past lastSeenAd but only 2 past
    // lastSeenInterstitial, and the first row expects no ad, so the cadence must count from the
    // interstitial.
    Profile().lastSeenAd = 8;
    Profile().lastSeenInterstitial = 9;
    // The start date is set back from the current online time. The "exactly one day" row expects
    // no ad while one tick more shows it, so the clock must not advance between this line and the
    // click.
    Profile().startDate = TimeUtil::OnlineTime().Ticks() - c.sinceStart;
    Profile().purchasedStoreItems.clear();
    if (c.bought) Profile().purchasedStoreItems.insert("pack");
    // Only the index on the screen changes while the loaded level stays level 2, which lets the
    // rule see level 12 without playing up to it.
    Play().levelIndex = c.levelIndex;
    Play().OnNextLevelSelectClicked();
    EXPECT_EQ(Events("WatchInterstitialAd") == 1, c.shown);
    // A shown ad moves the mark to the level index, here 12; a refused one must leave the 9 in
    // place, or the cadence would start over without an ad.
    EXPECT_EQ(Profile().lastSeenInterstitial, c.shown ? c.levelIndex : 9);
    Run(3.0);
    // The click moved on from the level, so level 2 is selected again to give the next row a
    // running play screen.
    ui->SelectLevel(2, false);
    Run(3.0);
  }
}

}  // namespace
}  // namespace playscreen_test

#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"

namespace playscreen_test {
namespace {

TEST_F(FlowsTest, EscapeWhileWaitingPausesAndEscapeAgainResumesAndSavesTheAudio) {
  StartLevel(2);
  engine::ScriptedInput script;
  loop->SetInputHook(script.Hook());
  script.TapKey(engine::KeyCode::Escape);
  Drive(0.1);
  ASSERT_TRUE(Shown(Play().pauseScreen));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  Play().flows.soundVolumeSlider->SetValue(0.4f);
  EXPECT_FLOAT_EQ(Sound::SoundVolume(), 0.4f);
  // At time scale 0 the frame passes on: the back key still reaches the paused screen.
  script.TapKey(engine::KeyCode::Escape);
  Drive(0.1);
  EXPECT_FALSE(Shown(Play().pauseScreen));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  // The default of -1 is no valid volume, so a missing key fails the check instead of passing for
  // a stored value.
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Sound Volume", -1.0f), 0.4f);
  // The hook must come off here, because script is a local of this test while the loop belongs to
  // the fixture and outlives it.
  loop->SetInputHook(nullptr);
}

}  // namespace
}  // namespace playscreen_test
