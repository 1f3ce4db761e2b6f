// The back request, the pause screen with its audio controls, home, the way on to the next
// level with the interstitial rule, and the two confirmation popups the flows share.
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/GameObjectExtensions.h"
#include "src/foundation/TimeUtil.h"
#include "src/level/Level.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/playscreen/GameplayUI.h"
#include "src/playscreen/InGamePowerupStore.h"
#include "src/presentation/Sound.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/hud/HudText.h"
#include "src/shell/root/UI.h"

namespace Quorbit {

namespace {

// Ticks of 100 nanoseconds: 86,400 seconds a day times 10,000,000 ticks a second.
constexpr std::int64_t kTicksPerDay = 864'000'000'000LL;

constexpr auto& Show = GameObjectExtensions::SetActiveIfNotAlready;

// An object that is not set counts as not shown.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

// Builds the message for the hub: whether to open the next level popup, and whether the player
// arrives from a loss.
std::shared_ptr<MainMenuMetaData> HubEntry(bool showNextLevelPopup, bool lostLevel) {
  auto meta = std::make_shared<MainMenuMetaData>();
  meta->showNextLevelPopup = showNextLevelPopup;
  meta->lostLevel = lostLevel;
  return meta;
}

}  // namespace

// --- popups ---

void GameplayUI::ShowPopup(const std::string& title, const std::string& description, const std::string& okayText,
                           const std::string& cancelText, bool showClose, Action onClickedOkay, Action onClickedCancel,
                           Action onClickedClose) {
  flows.popup.Show(title, description, okayText, cancelText, showClose, std::move(onClickedOkay),
                   std::move(onClickedCancel), std::move(onClickedClose));
}

// Uses a popup object separate from ShowPopup's, so each must be closed with its own method. The
// close button is always on here, while ShowPopup leaves that to its caller.
void GameplayUI::ShowLivesPopup(const std::string& title, const std::string& description, const std::string& okayText,
                                const std::string& cancelText, Action onClickedOkay, Action onClickedCancel,
                                Action onClickedClose) {
  flows.livesPopup.Show(title, description, okayText, cancelText, true, std::move(onClickedOkay),
                        std::move(onClickedCancel), std::move(onClickedClose));
}

void GameplayUI::ClosePopup() { flows.popup.Hide(); }
void GameplayUI::CloseLivesPopup() { flows.livesPopup.Hide(); }
void GameplayUI::CloseShufflePopup() { flows.shufflePopup.Hide(); }

// --- back request ---

void GameplayUI::OnGoBack() {
  // One back request closes one thing. With several popups open, the first in this order goes and
  // the rest wait for the next request.
  if (flows.popup.IsOpen()) return ClosePopup();
  if (flows.livesPopup.IsOpen()) return CloseLivesPopup();
  if (flows.shufflePopup.IsOpen()) return CloseShufflePopup();
  const bool won = level && level->HasWonGame();
  if (!Shown(pauseScreen)) {
    // Without a level the state falls back to WaitForShot, and the test below opens the pause
    // screen in that case.
    const LevelStateType state = level ? level->CurrentStateType() : LevelStateType::WaitForShot;
    // The two golden pomble states still lead to the pause screen even when the level already
    // counts as over. In other states a finished level is left at once: to the hub after a loss,
    // or on to the next level otherwise.
    if (!level || !level->IsGameOver() || state == LevelStateType::GoldenPombleTimeIntro ||
        state == LevelStateType::ProcessGoldenPombleTime) {
      return OnShowPauseScreen();
    }
    if (level->HasLostGame()) return OnQuitGameOnLoseClicked();
    return OnNextLevelSelectClicked();
  }
  // From here on the pause screen is open. On level 1, where it shows no home button, a back
  // request toggles the quit popup instead of resuming.
  if (levelIndex == 1) {
    if (UI::instance) {
      if (engine::GameObject* quit = UI::instance->quitPopup.Get()) quit->SetActive(!quit->activeSelf());
    }
    return;
  }
  // In a level not yet won, back simply resumes play. After a win it asks before leaving for the
  // hub.
  if (!won) return OnHidePauseScreen();
  ShowPopup(
      HudText::Get("HomeConfirmTitle"), HudText::Get("HomeConfirmDescription"), HudText::Get("Confirm"),
      HudText::Get("Cancel"), false,
      [this] {
        ClosePopup();
        if (UI::instance) UI::instance->MoveToMainMenu([this] { UnloadLevel(); }, nullptr, true, false);
      },
      [this] { ClosePopup(); }, [this] { ClosePopup(); });
}

// --- pause screen ---

void GameplayUI::OnShowPauseScreen() {
  Show(pauseScreen.Get(), true);
  // Stops scaled time while the screen is open. OnHidePauseScreen and UnloadLevel both set it back
  // to 1, and any new way out of the pause screen has to do the same.
  engine::Time::SetTimeScale(0.0f);
  const bool won = level && level->HasWonGame();
  const bool over = level && level->IsGameOver();
  // After a win one is taken off the profile's level, so a profile standing at 13 shows 12.
  // Without a player the screen's own index is shown.
  const int shownLevel = player ? player->Data().levelIndex - (won ? 1 : 0) : levelIndex;
  if (flows.pauseLevelCount) flows.pauseLevelCount->SetText(HudText::Format("PlayLevel", HudText::Number(shownLevel)));
  Show(flows.pauseHome.Get(), levelIndex != 1 && !over);
  const bool lifeLeft = player && player->Data().LifeRemaining(1, TimeUtil::OnlineTime().Ticks());
  // Retry needs a level other than 1 that is not over, plus a way to pay for it: a life, or a
  // rewarded advertisement already loaded. With no lives and nothing loaded the button stays
  // hidden.
  const bool retryShown =
      levelIndex != 1 && !over &&
      (lifeLeft || (adHandler && adHandler->IsRewardedAdLoaded(GoogleMobileAdsHandler::RewardedAdType::OutOfLives)));
  Show(flows.pauseRetry.Get(), retryShown);
  if (flows.pauseRetryText) flows.pauseRetryText->SetText(HudText::Get("Retry"));
  // The icon tells the price of the retry: a broken heart when it uses a life, the clock when it
  // takes an advertisement.
  if (flows.pauseRetryIcon) {
    ResourceLoader::LoadSpriteAsync(
        lifeLeft ? "Sprites/UI/CurrencyIconsSmall/LivesBrokenIconSmall.png" : "Sprites/UI/Clock.png",
        flows.pauseRetryIcon.Get());
  }
  // Read anew at each opening, so the controls match the values Sound holds now.
  AudioSettingDisplay();
}

// Undoes OnShowPauseScreen and saves the audio preferences, since the sliders and toggles only
// pass their changes to Sound.
void GameplayUI::OnHidePauseScreen() {
  Sound::SaveAudioPrefs();
  Show(pauseScreen.Get(), false);
  engine::Time::SetTimeScale(1.0f);
  Show(fastForwardGlow.Get(), false);
}

// --- home ---

void GameplayUI::OnReturnToMainMenuClicked() {
  Sound::SaveAudioPrefs();
  // Shared by both confirmations below. It is copied into their callbacks and captures only this,
  // so it stays valid after this method returns.
  auto home = [this](bool won) {
    // Leaving a level that is not won counts as losing it. The level is told before the move,
    // whose callback unloads it.
    if (!won && level) level->GameLost();
    CloseLivesPopup();
    CloseShufflePopup();
    if (UI::instance) UI::instance->MoveToMainMenu([this] { UnloadLevel(); }, HubEntry(false, !won), true, false);
  };
  if (level && level->HasWonGame()) {
    ShowPopup(
        HudText::Get("HomeConfirmTitle"), HudText::Get("HomeConfirmDescription"), HudText::Get("Confirm"),
        HudText::Get("Cancel"), false, [home] { home(true); }, [this] { ClosePopup(); }, [this] { ClosePopup(); });
    return;
  }
  // The streak only changes the wording, warning a player who is on one; the action behind Confirm
  // is the same.
  const bool onFire = level && level->GetCurrentWinStreak() > 0;
  ShowLivesPopup(
      HudText::Get("HomeConfirmTitle"),
      HudText::Get(onFire ? "HomeConfirmOnFireDescription" : "HomeConfirmDescription"), HudText::Get("Confirm"),
      HudText::Get("Cancel"), [home] { home(false); }, [this] { CloseLivesPopup(); }, [this] { CloseLivesPopup(); });
}

// --- next level ---

void GameplayUI::OnNextLevelSelectClicked() {
  // Decides on the interstitial first, then asks for the move to the hub with the next level
  // popup, and last raises the two prompt counters.
  bool showInterstitial = false;
  if (player) {
    PlayerProfileData& data = player->Data();
    const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
    // Without settings from the service, default values are used, so the rule below still has
    // numbers to work with.
    const InterstitialSettings settings = sku ? sku->settings.InterstitialOrDefault() : InterstitialSettings{};
    // In this order; the first test that fails ends the decision.
    if (!data.HasPurchasedAnyStoreItems() && TimeUtil::OnlineTime().Ticks() > data.startDate + kTicksPerDay &&
        levelIndex >= settings.startAt && levelIndex - data.lastSeenAd >= settings.reevaluateAt &&
        levelIndex - data.lastSeenInterstitial >= settings.cadence) {
      // Stored and saved straight away, so the cadence is counted from this level even if the game
      // closes during the move.
      data.lastSeenInterstitial = levelIndex;
      player->Save();
      // Sent when decided, whether or not an interstitial is loaded later.
      AnalyticsManager::WatchInterstitialAd(Level::GetGameIndex(), levelIndex);
      showInterstitial = true;
    }
  }
  if (UI::instance)
    UI::instance->MoveToMainMenu([this] { UnloadLevel(); }, HubEntry(true, false), true, showInterstitial);
  if (player) {
    // Not saved here: the next save writes them.
    ++player->Data().lastSeenLoginPrompt;
    ++player->Data().lastSeenRatingPrompt;
  }
}

// --- audio controls ---

void GameplayUI::InitAudioSettings() {
  // Finds the controls by name under the pause screen and binds them. A missing child gives a null
  // reference, which is skipped here and in AudioSettingDisplay, so part of the group may be
  // absent.
  engine::Transform* pause = pauseScreen ? pauseScreen->transform() : nullptr;
  engine::Transform* group = pause ? FindUtil::Child(pause, "SoundGroup") : nullptr;
  flows.soundContainer = group;
  if (!group) return;
  engine::Transform* music = FindUtil::Child(group, "Music");
  engine::Transform* effects = FindUtil::Child(group, "SoundFx");
  flows.musicVolumeSlider = music ? FindUtil::Child<engine::Slider>(music, "Slider", true) : nullptr;
  flows.soundVolumeSlider = effects ? FindUtil::Child<engine::Slider>(effects, "Slider", true) : nullptr;
  flows.musicMuteBtn = music ? FindUtil::Child<engine::Toggle>(music, "Button", true) : nullptr;
  flows.soundMuteBtn = effects ? FindUtil::Child<engine::Toggle>(effects, "Button", true) : nullptr;
  // The handlers hold a plain pointer to this screen, so the controls must not fire after it is
  // gone.
  if (auto* s = flows.musicVolumeSlider.Get()) s->onValueChanged().Add([this](float v) { SetMusicVolume(v); });
  if (auto* s = flows.soundVolumeSlider.Get()) s->onValueChanged().Add([this](float v) { SetSoundVolume(v); });
  if (auto* t = flows.musicMuteBtn.Get()) t->onValueChanged().Add([this](bool v) { SetMusicMute(v); });
  if (auto* t = flows.soundMuteBtn.Get()) t->onValueChanged().Add([this](bool v) { SetSoundMute(v); });
}

// With notification, each assignment would call the handlers bound in InitAudioSettings and write
// the value back into Sound.
void GameplayUI::AudioSettingDisplay() {
  // Without notifying: showing the stored values is no change of them.
  if (auto* s = flows.musicVolumeSlider.Get()) s->SetValueWithoutNotify(Sound::MusicVolume());
  if (auto* s = flows.soundVolumeSlider.Get()) s->SetValueWithoutNotify(Sound::SoundVolume());
  if (auto* t = flows.musicMuteBtn.Get()) t->SetIsOnWithoutNotify(Sound::MusicMuted());
  if (auto* t = flows.soundMuteBtn.Get()) t->SetIsOnWithoutNotify(Sound::SoundMuted());
}

// These setters take effect in Sound at once but do not save. SaveAudioPrefs does that when the
// player resumes, retries or goes home.
void GameplayUI::SetMusicVolume(float vol) { Sound::SetMusicVolume(vol); }
void GameplayUI::SetSoundVolume(float vol) { Sound::SetSoundVolume(vol); }
void GameplayUI::SetMusicMute(bool isMuted) { Sound::MuteMusic(isMuted); }
void GameplayUI::SetSoundMute(bool isMuted) { Sound::MuteSound(isMuted); }

}  // namespace Quorbit
