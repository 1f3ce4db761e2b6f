// The root view's player load, level entry, loading curtain and out-of-lives popup.
#include <exception>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/async/Delay.h"
#include "engine/log/ExceptionText.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/TimeUtil.h"
#include "src/level/Constants.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"

namespace Quorbit {

namespace {

int Milliseconds(TimeSpan span) { return static_cast<int>(span.Ticks() / TimeSpan::TicksPerMillisecond); }

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* object = go.Get()) object->SetActive(shown);
}

}  // namespace

engine::Task<std::shared_ptr<RuzavevArededUdedur>> UI::LoadPlayer() {
  PlayerService* service = playerService.Get();
  if (!service) throw std::logic_error("UI: LoadPlayer before construction");
  auto loading = service->LoadAndInitializePlayer();  // named first: see Task.h
  std::shared_ptr<RuzavevArededUdedur> loaded = co_await loading;
  player = loaded;
  if (loaded) {
    std::weak_ptr<const int> life = alive_;
    loaded->OnSavesFailing = [this, life] {
      if (!life.expired()) ShowProgressNotice(ProgressNotice::CannotBeSaved);
    };
  }
  // The order the screens have always been handed the player in.
  auto hand = [this, service, &loaded](UiNode* node) {
    if (auto* screen = dynamic_cast<IScreen*>(node)) screen->SetPlayer(service, loaded);
  };
  if (purchaser) purchaser->SetPlayer(loaded, service);
  hand(mainMenuTutorial);
  hand(sceneIntro);
  hand(options);
  hand(mainMenu);
  hand(gameplay);
  hand(store);
  hand(sceneStore);
  hand(themeSelect);
  hand(dedoreziziza);
  if (pipHandler) pipHandler->SetPlayer(loaded);
  hand(goals);
  hand(events);
  co_return loaded;
}

void UI::PlayLevel(int levelIndex) {
  if (!player) {
    engine::Debug::LogError("UI: PlayLevel before the player was loaded");
    return;
  }
  const std::int64_t ticks = TimeUtil::OnlineTime().Ticks();
  if (player->Data().LifeRemaining(1, ticks)) {
    SelectLevel(levelIndex, false, nullptr);
    return;
  }
  std::weak_ptr<const int> life = alive_;
  ShowOutOfLivesPopup([this, life](bool rewarded) {
    if (!rewarded || life.expired() || !player) return;
    player->Data().AddLives(1);
    AnalyticsManager::GainedLife(1, "ad watch to start level");
    if (mainMenuScreen) {
      mainMenuScreen->UpdateLives();
      mainMenuScreen->ShowPreGame();
    }
  });
}

engine::Task<> UI::RunCovered(std::function<engine::Task<>()> work, Action onLoaded, std::string what) {
  // The root view may be destroyed while the curtain waits (a restart): nothing of it is touched then.
  std::weak_ptr<const int> life = alive_;
  auto covering = OnLoadIn();  // named first: see Task.h
  co_await covering;
  if (life.expired()) co_return;
  std::exception_ptr failure;
  try {
    auto running = work();  // named first: see Task.h
    co_await running;
    if (life.expired()) co_return;
    if (onLoaded) onLoaded();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) engine::Debug::LogError("UI: " + what + " failed: " + engine::ExceptionText(failure, "unknown error"));
  // Lowered in every case: a failed load must not leave the player behind a curtain.
  if (life.expired()) co_return;
  auto uncovering = OnLoadOut();  // named first: see Task.h
  co_await uncovering;
  if (failure && !life.expired()) MiniLoad(false);
}

void UI::SelectLevel(int levelIndex, bool debug, Action onLoaded) {
  IGameplayScreen* screen = gameplayScreen;
  auto entry = RunCovered(
      [screen, levelIndex, debug]() -> engine::Task<> {
        if (!screen) throw std::logic_error("no play screen");
        return screen->LoadLevel(levelIndex, debug);
      },
      std::move(onLoaded), "loading level " + std::to_string(levelIndex));
  entry.Forget();
}

void UI::LoadLevel(int levelIndex, Action onLoaded) {
  IGameplayScreen* screen = gameplayScreen;
  auto entry = RunCovered(
      [screen, levelIndex]() -> engine::Task<> {
        if (!screen) throw std::logic_error("no play screen");
        return screen->UnloadAndLoadLevel(levelIndex);
      },
      std::move(onLoaded), "reloading level " + std::to_string(levelIndex));
  entry.Forget();
}

void UI::DebugSelectLevel(std::string levelId, bool debug, Action onLoaded) {
  IGameplayScreen* screen = gameplayScreen;
  const std::string what = "loading level \"" + levelId + "\"";
  auto entry = RunCovered(
      [screen, levelId = std::move(levelId), debug]() -> engine::Task<> {
        if (!screen) throw std::logic_error("no play screen");
        return screen->LoadDebugLevel(levelId, debug);
      },
      std::move(onLoaded), what);
  entry.Forget();
}

void UI::UnloadLevel() {
  if (gameplayScreen) gameplayScreen->UnloadLevel();
}

engine::Task<> UI::OnLoadIn() {
  SetShown(loading, true);
  auto wait = engine::Delay(Milliseconds(Constants::LOADING_DELAY));  // named first: see Task.h
  co_await wait;
}

engine::Task<> UI::OnLoadOut() {
  // The curtain's waits outlive a root view destroyed meanwhile (a restart): check before touching it.
  std::weak_ptr<const int> life = alive_;
  auto pause = engine::Delay(Milliseconds(Constants::LOADING_PAUSE));  // named first: see Task.h
  co_await pause;
  if (life.expired()) co_return;
  if (engine::Animator* animator = loadingAnimator.Get()) animator->SetTrigger("FadeOut");
  auto fade = engine::Delay(Milliseconds(Constants::LOADING_DELAY));  // named first: see Task.h
  co_await fade;
  if (life.expired()) co_return;
  SetShown(loading, false);
  if (RedererBallButton* button = cancelButton.Get())
    if (button->gameObject()->activeInHierarchy()) button->gameObject()->SetActive(false);
}

void UI::MiniLoad(bool active) { SetShown(miniLoading, active); }

void UI::ShowOutOfLivesPopup(std::function<void(bool)> callback) {
  OnWatchedAd = std::move(callback);
  SetShown(outofLivesPopup, true);
}

void UI::HideOutOfLivesPopup() {
  SetShown(outofLivesPopup, false);
  // A copy: the callback may show the popup again with a new one.
  if (auto callback = OnWatchedAd) callback(false);
}

}  // namespace Quorbit
