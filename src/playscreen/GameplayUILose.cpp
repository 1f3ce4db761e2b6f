// The loss entry, the rescues that put a lost level back into play, and quit and retry.
#include "engine/scene/GameObject.h"
#include "src/foundation/TimeUtil.h"
#include "src/level/GameOverType.h"
#include "src/level/Level.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/playscreen/GameplayUI.h"
#include "src/playscreen/LossPanels.h"
#include "src/playscreen/PlayAnalytics.h"
#include "src/presentation/Sound.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/hud/HudText.h"
#include "src/shell/root/UI.h"

namespace Quorbit {

namespace {

using AdType = GoogleMobileAdsHandler::RewardedAdType;

// Without a level this answers false, so callers fall back to the out-of-shots texts.
bool Leaked(const Level* level) { return level && level->GetLoseType() == GameLostType::LEAKED_REDERER; }

int Attempts(const Level* level) { return level ? level->GetAttemptsMade() : 0; }

// The pause screen's retry without a life: an advertisement grants one, then the level reloads.
engine::Task<> PauseRetryAdStep(GameplayUI* screen, std::weak_ptr<const int> life) {
  // Stays false unless WatchAd reports a reward, so a missing UI, a failed show and a skipped
  // advertisement all end the same way: no life, no reload, and the popup closes.
  bool earned = false;
  if (UI::instance) {
    try {
      auto watching = UI::instance->WatchAd(AdType::OutOfLives);  // named first: see Task.h
      earned = co_await watching;
    } catch (const std::exception&) {
      earned = false;  // a failed show is a refused one
    }
  }
  // The screen is a raw pointer and may have been destroyed during the advertisement, so nothing
  // of it may be touched before this test.
  if (life.expired()) co_return;
  // Both figures are read before LoadLevel is called, so the reports describe the attempt being
  // left.
  const int gameIndex = Level::GetGameIndex();
  const int attempts = Attempts(screen->level.get());
  if (earned) {
    if (screen->player) {
      screen->player->Data().AddLives(1);
      --screen->player->Data().loseStreak;
    }
    AnalyticsManager::GainedLife(1, "retry level");
    if (UI::instance) UI::instance->LoadLevel(screen->levelIndex, nullptr);
    PlayAnalytics::RestartLevel(gameIndex, attempts, true);
  }
  AnalyticsManager::WatchAd(gameIndex, earned, attempts, "restarting level");
  // Tested again because LoadLevel and the reports ran since the last test.
  if (!life.expired()) screen->ClosePopup();
}

}  // namespace

// Offers one continue per kind of loss and goes straight to the game over panel after that. Setup
// clears both flags. For example, a first leak gets the popup, a later loss by shots still gets
// its own, and a second leak goes to the panel.
void GameplayUI::ShowLosePanel() {
  if (bonusTimeTitle) bonusTimeTitle->SetActive(false);
  const bool leak = Leaked(level.get());
  // A reference, so the assignment below marks the flag of this kind of loss and leaves the other
  // alone.
  bool& seen = leak ? seenLeakContinue : seenMoreShotsContinue;
  if (seen) return ShowGameOverPanel();
  // Marked when the offer is made, not when it is accepted, so a declined offer counts as used
  // too.
  seen = true;
  if (flows.continuePopup && level) {
    flows.continuePopup->Reveal(leak ? "GameLost.Leaked.Title" : "GameLost.Shots.Title", leak, level->GetVictoryTypes(),
                                level->GetVictoryPombleTypes(), level->GetVictoryCounts(),
                                level->GetCurrentVictoryCounts(), level->GetCurrentPombleCount(), Level::GetGameIndex(),
                                Attempts(level.get()));
  }
}

// Closes the lives popup first, because the confirmation in ShowGameOverPanelFromContinue leads
// here with that popup still open.
void GameplayUI::ShowGameOverPanel() {
  CloseLivesPopup();
  const bool leaked = Leaked(level.get());
  if (!flows.gameLostPanel) return;
  flows.gameLostPanel->Enable(leaked ? "GameLost.Leaked.Title" : "GameLost.Shots.Title",
                              leaked ? "GameLost.Leaked.Description" : "GameLost.Shots.Description", leaked,
                              Level::GetGameIndex(), Attempts(level.get()), level && level->GetCurrentWinStreak() > 0);
}

// Giving up the continue offer asks for confirmation first, with a different text when a win
// streak is running. Cancel and close only drop the question, leaving the continue popup as it
// was.
void GameplayUI::ShowGameOverPanelFromContinue() {
  const bool onFire = level && level->GetCurrentWinStreak() > 0;
  ShowLivesPopup(
      HudText::Get("HomeConfirmTitle"),
      HudText::Get(onFire ? "HomeConfirmOnFireDescription" : "HomeConfirmDescription"), HudText::Get("Confirm"),
      HudText::Get("Cancel"),
      [this] {
        // The lives popup needs no closing here, since ShowGameOverPanel does that itself.
        if (flows.continuePopup) flows.continuePopup->Close();
        ShowGameOverPanel();
      },
      [this] { CloseLivesPopup(); }, [this] { CloseLivesPopup(); });
}

// The paid rescue shifts with stun, the advertisement one without. The last argument of the report
// tells them apart: false for a purchase, true for an advertisement.
void GameplayUI::PurchaseLeakRetry() {
  ShiftDownRederer(true);
  PlayAnalytics::RetryLostLevel(Level::GetGameIndex(), Attempts(level.get()), "leaked pombles", false);
}

void GameplayUI::AdWatchLeakRetry() {
  ShiftDownRederer(false);
  PlayAnalytics::RetryLostLevel(Level::GetGameIndex(), Attempts(level.get()), "leaked pombles", true);
}

// Shared end of both leak rescues. Play continues only as the last step, once the shift is made,
// the danger zones are off, the lost panel is disabled and the shot count is topped up and shown.
void GameplayUI::ShiftDownRederer(bool stun) {
  if (!level) return;
  level->ShiftDownRederer(stun);
  level->OnDangerZoneActivated(false);
  level->OnCriticalDangerZoneActivated(false);
  if (flows.gameLostPanel) flows.gameLostPanel->Disable();
  // Tops up a nearly empty count by one: 0 becomes 1 and 1 becomes 2, while 2 or more stays as it
  // is.
  if (level->GetRemainingAttempts() <= 1) level->AddExtraAttempts(1);
  ShowRemainingAttempts();
  level->ContinueLevel();
}

// A purchase adds 5 shots and an advertisement 3. Each sends two reports, one for the shots gained
// and one for the lost level resumed.
void GameplayUI::PurchaseMovesRetry() {
  AddExtraShots(5);
  PlayAnalytics::GetMoreShots(Level::GetGameIndex(), Attempts(level.get()), false, "end of level");
  PlayAnalytics::RetryLostLevel(Level::GetGameIndex(), Attempts(level.get()), "out of shots", false);
}

void GameplayUI::AdWatchMovesRetry() {
  AddExtraShots(3);
  PlayAnalytics::GetMoreShots(Level::GetGameIndex(), Attempts(level.get()), true, "end of level");
  PlayAnalytics::RetryLostLevel(Level::GetGameIndex(), Attempts(level.get()), "out of shots", true);
}

// The count is raised before the icons and the display are refreshed, so both work from the new
// number, and the level continues last.
void GameplayUI::AddExtraShots(int count) {
  if (!level) return;
  level->AddExtraAttempts(count);
  widgets.virezeButtonHandler.UpdateIconsAndBackgrounds(false);
  ShowRemainingAttempts();
  level->ContinueLevel();
}

// UnloadLevel is handed over as a callback rather than called here, so the move to the hub decides
// when the level goes.
void GameplayUI::OnQuitGameOnLoseClicked() {
  auto meta = std::make_shared<MainMenuMetaData>();
  meta->lostLevel = true;
  if (UI::instance) UI::instance->MoveToMainMenu([this] { UnloadLevel(); }, meta, true, false);
}

// Lowers the lose streak by one, as the other retry paths do, and reads the report's figures
// before the reload is requested.
void GameplayUI::OnRetryOnLoseClicked() {
  if (player) --player->Data().loseStreak;
  const int gameIndex = Level::GetGameIndex();
  const int attempts = Attempts(level.get());
  if (UI::instance) UI::instance->LoadLevel(levelIndex, nullptr);
  PlayAnalytics::RestartLevel(gameIndex, attempts, false);
}

void GameplayUI::OnFirePopupClosed(bool returnToMain) {
  if (returnToMain) {
    OnQuitGameOnLoseClicked();
  } else {
    OnRetryOnLoseClicked();
  }
}

// With a life left, the retry asks for confirmation in the lives popup; without one, the other
// popup offers an advertisement. The choice is made here, at the click, not when the pause screen
// was opened.
void GameplayUI::OnRetryClicked() {
  Sound::SaveAudioPrefs();
  if (player && player->Data().LifeRemaining(1, TimeUtil::OnlineTime().Ticks())) {
    ShowLivesPopup(
        HudText::Get("Restart"), HudText::Get("RestartLoseLifeDescription"), HudText::Get("Confirm"),
        HudText::Get("Cancel"),
        [this] {
          // The callback runs on a later tap, so player and UI are tested again here.
          if (player) --player->Data().loseStreak;
          const int gameIndex = Level::GetGameIndex();
          const int attempts = Attempts(level.get());
          if (UI::instance) UI::instance->LoadLevel(levelIndex, nullptr);
          PlayAnalytics::RestartLevel(gameIndex, attempts, false);
          CloseLivesPopup();
          // Also puts the time scale back to 1, which OnShowPauseScreen had set to 0.
          OnHidePauseScreen();
        },
        [this] { CloseLivesPopup(); }, [this] { CloseLivesPopup(); });
    return;
  }
  ShowPopup(
      HudText::Get("Restart"), HudText::Get("RestartAdWatchDescription"), HudText::Get("WatchAd"),
      HudText::Get("Cancel"), false,
      [this] {
        // The step runs on without being awaited, so it gets flows.alive to learn whether the
        // screen still exists once the advertisement ends.
        auto step = PauseRetryAdStep(this, flows.alive);
        step.Forget();
      },
      [this] { ClosePopup(); }, [this] { ClosePopup(); });
}

}  // namespace Quorbit
