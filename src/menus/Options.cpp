/*
 * Runs the options screen: it shows the volumes, the version and a background, and passes clicks
 * on to popups, the root view and the sound service. Construct finds the widgets by name and hooks
 * up their handlers, SetPlayer hands the player to the parts already built, Reveal fills in the
 * current state and Hide saves the volumes. Click and widget callbacks, like the account and
 * back-up coroutines, hold a weak_ptr to alive_ and check it before they touch the screen. A set
 * webviewCanceller means that an account view is open.
 */
#include "src/menus/Options.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/transport/InternetException.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizationManager.h"
#include "src/model/ThemeList.h"
#include "src/menus/CrossPromoPopup.h"
#include "src/menus/LanguagePopup.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/Sound.h"
#include "src/shell/root/UI.h"
#include "src/shell/startup/BuildNumber.h"
#include "src/shell/views/PopInput.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

// A null reference is ignored, so callers need not check whether the scene has the object.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* object = go.Get()) object->SetActive(shown);
}

engine::GameObject* ObjectOf(engine::Transform* t) { return t ? t->gameObject() : nullptr; }

}  // namespace

Options::Options() : SceneScreen("Options") {}

Options::~Options() {
  // The manager outlives the screens: its handler list must not keep this screen.
  if (languageSubscription_)
    if (LocalizationManager* manager = LocalizationManager::Instance())
      manager->OnLanguageChanged.Unsubscribe(languageSubscription_);
}

engine::Task<> Options::Construct(engine::Transform* container) {
  auto loading = SceneScreen::Construct(container);  // named first: see Task.h
  co_await loading;
  // The lookups below need the objects of the loaded scene, so they must stay after the await.
  engine::Transform* root = Root()->transform();
  std::weak_ptr<const int> alive = alive_;
  // Wraps a member function for use as a click action. The weak_ptr is tested before this is used,
  // so a click that arrives after the screen has gone does nothing.
  auto bind = [this, alive](auto handler) {
    return [this, alive, handler] {
      if (!alive.expired()) (this->*handler)();
    };
  };

  hudBar = std::make_unique<HudBar>();
  hudBar->Init(FindUtil::Child(root, "TopHud"));

  crossPromoPopup = std::make_unique<CrossPromoPopup>();
  crossPromoPopup->Init(FindUtil::Child(root, "CrossPromoPopup"), nullptr);
  crossPromoPopup->Hide();

  languagePopup = std::make_unique<LanguagePopup>();
  languagePopup->Init(FindUtil::Child(root, "LanguagesPopUp"));

  engine::Transform* panel = FindUtil::Child(root, "PanelBg");
  bgImage = panel ? FindUtil::Child<engine::Image>(panel, "Image") : nullptr;

  mainMenuButtonGroup = std::make_unique<MainMenuButtonGroup>();
  mainMenuButtonGroup->Init(FindUtil::Child(root, "MainMenuButtons"), bind(&Options::OnWikiClicked),
                            bind(&Options::OnThemesClicked), bind(&Options::OnHomeClicked),
                            bind(&Options::OnSceneStoreClicked), bind(&Options::OnStoreClicked), adHandler);

  SetVersion();
  InitAudioSettings();

  UiUtil::AttachClick(root, "AccountButton", [this, alive] {
    // A click action cannot await, so the task is left to run by itself; the coroutine logs its
    // own standard exceptions.
    if (!alive.expired()) OnAccountButtonClicked().Forget();
  });
  UiUtil::AttachClick(root, "LanguagesButton", bind(&Options::OnLanguageSelectClicked));
  UiUtil::AttachClick(root, "MoreGamesButton", bind(&Options::OnMoreGamesClicked));
  RedererBallButton* backUp = UiUtil::AttachClick(root, "BackUpButton", [this, alive] {
    if (!alive.expired()) OnBackUpClicked().Forget();
  });
  // Both markers are children of the back-up button. Without that button they stay null and
  // SetShown skips them.
  backUpLoadingSpinner = backUp ? ObjectOf(FindUtil::Child(backUp->transform(), "LoadingSpinner")) : nullptr;
  backUpTick = backUp ? ObjectOf(FindUtil::Child(backUp->transform(), "Tick")) : nullptr;

  if (LocalizationManager* manager = LocalizationManager::Instance()) {
    // A second Construct would otherwise leave two handlers on the list, with only the newer id
    // kept for unsubscribing.
    if (languageSubscription_) manager->OnLanguageChanged.Unsubscribe(languageSubscription_);
    languageSubscription_ = manager->OnLanguageChanged.Subscribe([this, alive] {
      if (!alive.expired()) SetVersion();
    });
  }
}

void Options::SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) {
  SceneScreen::SetPlayer(service, newPlayer);
  if (hudBar) hudBar->SetPlayer(newPlayer);
  if (mainMenuButtonGroup) mainMenuButtonGroup->SetPlayer(newPlayer);
  // The last use of newPlayer, so it may be moved from; a use added below would find it empty.
  if (crossPromoPopup) crossPromoPopup->SetPlayerService(service, std::move(newPlayer));
}

// Runs at construction and again on each language change, because the word in front of the number
// is translated. With the text "Version", version 1.2 and build 34, the label is kVersionNotice
// followed by "Version: v1.2.34".
void Options::SetVersion() {
  engine::GameObject* root = Root();
  auto* text = root ? FindUtil::Child<engine::Text>(root->transform(), "VersionText") : nullptr;
  if (!text) return;
  LocalizationManager* manager = LocalizationManager::Instance();
  const std::string version = manager ? manager->GetText("Version") : std::string("Version");
  text->SetText(std::string(kVersionNotice) + version + ": v" + engine::Application::version() + "." +
                BuildNumber::GetBuildID());
}

// Music and SoundFx use the same child names, Slider and Button, so each pair is looked up below
// its own parent. If a parent is missing its widgets stay null and get no listener.
void Options::InitAudioSettings() {
  engine::GameObject* root = Root();
  soundContainer = root ? FindUtil::Child(root->transform(), "SoundGroup") : nullptr;
  engine::Transform* sounds = soundContainer.Get();
  engine::Transform* music = sounds ? FindUtil::Child(sounds, "Music") : nullptr;
  engine::Transform* effects = sounds ? FindUtil::Child(sounds, "SoundFx") : nullptr;
  musicVolumeSlider = music ? FindUtil::Child<engine::Slider>(music, "Slider") : nullptr;
  musicMuteBtn = music ? FindUtil::Child<engine::Toggle>(music, "Button") : nullptr;
  soundVolumeSlider = effects ? FindUtil::Child<engine::Slider>(effects, "Slider") : nullptr;
  soundMuteBtn = effects ? FindUtil::Child<engine::Toggle>(effects, "Button") : nullptr;
  std::weak_ptr<const int> alive = alive_;
  if (engine::Slider* s = musicVolumeSlider.Get())
    s->onValueChanged().Add([this, alive](float v) {
      if (!alive.expired()) SetMusicVolume(v);
    });
  if (engine::Slider* s = soundVolumeSlider.Get())
    s->onValueChanged().Add([this, alive](float v) {
      if (!alive.expired()) SetSoundVolume(v);
    });
  if (engine::Toggle* t = musicMuteBtn.Get())
    t->onValueChanged().Add([this, alive](bool on) {
      if (!alive.expired()) SetMusicMute(on);
    });
  if (engine::Toggle* t = soundMuteBtn.Get())
    t->onValueChanged().Add([this, alive](bool on) {
      if (!alive.expired()) SetSoundMute(on);
    });
}

void Options::AudioSettingDisplay() {
  // The widgets' listeners run too, with the values the service already holds: nothing changes.
  if (engine::Slider* s = musicVolumeSlider.Get()) s->SetValue(Sound::MusicVolume());
  if (engine::Slider* s = soundVolumeSlider.Get()) s->SetValue(Sound::SoundVolume());
  if (engine::Toggle* t = musicMuteBtn.Get()) t->SetIsOn(Sound::MusicMuted());
  if (engine::Toggle* t = soundMuteBtn.Get()) t->SetIsOn(Sound::SoundMuted());
}

void Options::SetMusicVolume(float vol) { Sound::SetMusicVolume(vol); }
void Options::SetSoundVolume(float vol) { Sound::SetSoundVolume(vol); }
void Options::SetMusicMute(bool isMuted) { Sound::MuteMusic(isMuted); }
void Options::SetSoundMute(bool isMuted) { Sound::MuteSound(isMuted); }

engine::Task<> Options::Reveal(Callback onCompleteCallback) {
  auto revealing = SceneScreen::Reveal(std::move(onCompleteCallback));  // named first: see Task.h
  co_await revealing;
  // Clears the tick left by an earlier successful back-up.
  SetShown(backUpTick, false);
  AudioSettingDisplay();
  if (hudBar) hudBar->Reveal(false);
  if (engine::Image* image = bgImage.Get(); image && player) {
    // Only a scene of the catalogue names a picture: anything else in the profile would make up an
    // address.
    const std::string& active = player->Data().activeScene;
    // Goes through the scenes of every theme, so a match in any of them counts. Without a match no
    // load starts and the image keeps what it shows.
    bool known = false;
    for (const auto& [theme, scenes] : ThemeList::completeList())
      for (const std::string& scene : scenes) known = known || scene == active;
    if (known) ResourceLoader::LoadSpriteAsync("UiBackgroundBlurImages/" + active + ".png", image, true);
  }
}

void Options::Hide(Callback onCompleteCallback) {
  // Read before the base call, which may end the revealed state; the save below depends on the
  // state on entry.
  const bool wasRevealed = IsRevealed();
  SceneScreen::Hide(std::move(onCompleteCallback));
  // Whichever way the screen is left (home, back key, another screen), the volumes the player set
  // here are kept: the service writes only what changed.
  if (wasRevealed) Sound::SaveAudioPrefs();
}

void Options::Update(float deltaTime) {
  // Comes before the key check, so a hidden screen does not take the Escape press.
  if (!IsRevealed()) return;
  SceneScreen::Update(deltaTime);
  if (hudBar) hudBar->Update();
  if (PopInput::GetKeyDownOnce(engine::KeyCode::Escape)) OnGoBack();
}

void Options::OnGoBack() {
  // With an account view open, going back closes only that view. The canceller is then empty, so
  // the next press reaches the base class and leaves the screen.
  if (webviewCanceller) {
    CancelWebviewIfOpen();
    return;
  }
  SceneScreen::OnGoBack();
}

void Options::OnHomeClicked() {
  CancelWebviewIfOpen();
  if (UI::instance) UI::instance->MoveToMainMenu(nullptr, nullptr, false, false);
  // Saved here as well, so that keeping the volumes does not depend on when the move hides this
  // screen.
  Sound::SaveAudioPrefs();
}

void Options::CancelWebviewIfOpen() {
  if (!webviewCanceller) return;
  // The member is emptied before Cancel runs, because cancelling may resume the waiting coroutine
  // at once and that code looks at the member. The local pointer keeps the source alive until
  // Cancel returns.
  auto canceller = std::move(webviewCanceller);
  webviewCanceller.reset();
  canceller->Cancel();
}

engine::Task<> Options::OnAccountButtonClicked() {
  UI* ui = UI::instance;
  if (!ui) co_return;
  std::weak_ptr<const int> alive = alive_;
  // Held by this coroutine as well as by the member: a second press may replace the member while
  // this view is still waiting, and the pointer is compared at the end to tell whose view it was.
  auto canceller = std::make_shared<engine::CancellationTokenSource>();
  webviewCanceller = canceller;
  try {
    auto showing = ui->ShowWebviewTillClosed(player, canceller->Token());  // named first: see Task.h
    co_await showing;
  } catch (const std::exception& e) {
    if (!alive.expired()) engine::Debug::LogError(std::string("Options: account view failed: ") + e.what());
  }
  // The screen may have been destroyed during the await, so members are off limits until this
  // check has passed.
  if (alive.expired()) co_return;
  // A second press replaced the source: that view's canceller stays.
  if (webviewCanceller == canceller) webviewCanceller.reset();
}

engine::Task<> Options::OnBackUpClicked() {
  // Without a player or a linked account the click opens the account view instead. No back-up
  // follows when that view closes; the player has to press the button again.
  if (!player || !player->VantuAccount()) {
    auto account = OnAccountButtonClicked();  // named first: see Task.h
    co_await account;
    co_return;
  }
  std::weak_ptr<const int> alive = alive_;
  // Keeps the player object alive through the sync, even if SetPlayer swaps the member meanwhile.
  std::shared_ptr<RuzavevArededUdedur> backedUp = player;
  networkFailure_ = false;
  SetShown(backUpLoadingSpinner, true);
  try {
    // If saving throws, the sync is not started and the tick is not shown.
    backedUp->Save();
    auto syncing = backedUp->Sync();  // named first: see Task.h
    co_await syncing;
    if (!alive.expired()) SetShown(backUpTick, true);
  } catch (const Tessaro::NetworkException&) {
    // Only noted here, because C++ does not allow co_await inside a catch block; the reachability
    // check runs after the try.
    if (!alive.expired()) networkFailure_ = true;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("Options: back-up failed: ") + e.what());
  }
  if (alive.expired()) co_return;
  if (networkFailure_ && UI::instance) {
    // Shows the no-internet popup when the device is offline; the answer is not used further.
    try {
      auto checking = UI::instance->HasInternetAccess(false);  // named first: see Task.h
      co_await checking;
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(std::string("Options: reachability check failed: ") + e.what());
    }
    if (alive.expired()) co_return;
  }
  // Reached after a success and after a logged or noted failure alike, so the spinner stops in
  // each case.
  SetShown(backUpLoadingSpinner, false);
}

void Options::OnMoreGamesClicked() {
  if (crossPromoPopup) crossPromoPopup->Reveal(true).Forget();
}

void Options::OnLanguageSelectClicked() {
  if (languagePopup) languagePopup->Reveal();
}

void Options::Unload() {
  if (languageSubscription_) {
    if (LocalizationManager* manager = LocalizationManager::Instance())
      manager->OnLanguageChanged.Unsubscribe(languageSubscription_);
    // Zero stands for no subscription, so the destructor does not unsubscribe a second time.
    languageSubscription_ = 0;
  }
  SceneScreen::Unload();
}

}  // namespace Quorbit
