#pragma once
// The options screen: music and effect volumes with their mutes, the version line, the account
// web view, the cloud back-up, the language popup and the more-games promotion. Volumes go to the
// sound service at once and reach the stored preferences whenever the screen hides, whichever
// way it is left. The back key closes an open account web view first; the popups do not take it.
#include <cstdint>
#include <memory>

#include "engine/async/Cancellation.h"
#include "engine/core/Object.h"
#include "src/shell/hub/MainMenuButtonGroup.h"
#include "src/shell/hud/HudBar.h"
#include "src/shell/root/SceneScreen.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Toggle;
class Transform;
}  // namespace engine

namespace Quorbit {

class CrossPromoPopup;
class LanguagePopup;

class Options : public SceneScreen {
 public:
  // The ownership notice the version line starts with.
  static constexpr const char* kVersionNotice = "\xC2\xA9 Quorbit ";

  Options();
  ~Options() override;

  void Update(float deltaTime) override;
  engine::Task<> Construct(engine::Transform* container) override;
  void Unload() override;
  engine::Task<> Reveal(Callback onCompleteCallback) override;
  void Hide(Callback onCompleteCallback) override;
  void OnGoBack() override;
  void SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) override;

  void SetVersion();
  void InitAudioSettings();
  void AudioSettingDisplay();
  void SetMusicVolume(float vol);
  void SetSoundVolume(float vol);
  void SetMusicMute(bool isMuted);
  void SetSoundMute(bool isMuted);

  // Started without waiting by their buttons; the tasks are returned for tests.
  engine::Task<> OnAccountButtonClicked();
  engine::Task<> OnBackUpClicked();
  void OnMoreGamesClicked();
  void OnLanguageSelectClicked();

  // The menu row's buttons lead nowhere from this screen but home.
  void OnWikiClicked() {}
  void OnThemesClicked() {}
  void OnHomeClicked();
  void OnSceneStoreClicked() {}
  void OnStoreClicked() {}

  void CancelWebviewIfOpen();

  std::unique_ptr<HudBar> hudBar;
  std::unique_ptr<MainMenuButtonGroup> mainMenuButtonGroup;
  engine::Ref<engine::Transform> soundContainer;
  engine::Ref<engine::Slider> musicVolumeSlider, soundVolumeSlider;
  engine::Ref<engine::Toggle> musicMuteBtn, soundMuteBtn;
  engine::Ref<engine::Image> bgImage;
  engine::Ref<engine::GameObject> backUpLoadingSpinner, backUpTick;
  std::shared_ptr<engine::CancellationTokenSource> webviewCanceller;
  std::unique_ptr<CrossPromoPopup> crossPromoPopup;
  std::unique_ptr<LanguagePopup> languagePopup;

 private:
  // Button actions and the routines hold this weakly: nothing runs on a screen that is gone.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  std::uint64_t languageSubscription_ = 0;
  bool networkFailure_ = false;
};

}  // namespace Quorbit
