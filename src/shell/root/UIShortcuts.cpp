// The root view's navigation shortcuts: one per main destination, so that no screen builds view
// addresses, back configurations or metadata itself.
#include <utility>

#include "engine/log/Log.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/TransitionManager.h"

namespace Quorbit {

namespace {

// The local shared pointer keeps the manager alive across the await. A missing manager is thrown
// rather than logged, leaving the report to whichever runner started the work.
engine::Task<> Goto(std::string address, std::shared_ptr<BackConfig> config, std::shared_ptr<IUIViewMetadata> metaData) {
  std::shared_ptr<TransitionManager> manager = UI::transitionManager;
  if (!manager) throw std::logic_error("no transition manager");
  auto navigating = manager->GotoAddress(std::move(address), std::move(config), std::move(metaData));  // named first
  co_await navigating;
}

// Runs the work, then onLoaded; a failure is logged and onLoaded is not run.
engine::Task<> RunUncovered(std::function<engine::Task<>()> work, UI::Action onLoaded, std::string what) {
  // The try also covers onLoaded, so an exception from the callback is logged as a failure of the
  // move. With no manager, a move to the store logs "UI: moving to +Store failed: no transition
  // manager".
  try {
    auto running = work();  // named first: see Task.h
    co_await running;
    if (onLoaded) onLoaded();
  } catch (const std::exception& e) {
    engine::Debug::LogError("UI: " + what + " failed: " + e.what());
  }
}

engine::Task<> Navigate(std::string address, std::shared_ptr<BackConfig> config,
                        std::shared_ptr<IUIViewMetadata> metaData, UI::Action onLoaded) {
  const std::string what = "moving to " + address;
  // This lambda is not a coroutine: it copies its captures into Goto's parameters, so the running
  // task does not refer back to it.
  auto running = RunUncovered([address, config, metaData] { return Goto(address, config, metaData); },
                              std::move(onLoaded), what);  // named first: see Task.h
  co_await running;
}

std::shared_ptr<BackConfig> NotRecorded() {
  auto config = std::make_shared<BackConfig>();
  config->addToBackQueue = false;
  return config;
}

}  // namespace

// The ad and the navigation form one piece of work, so with showLoading the curtain covers both.
// The call returns before the menu is reached; onLoaded is the signal that it was, and it is
// skipped on failure.
void UI::MoveToMainMenu(Action onLoaded, std::shared_ptr<IUIViewMetadata> metaData, bool showLoading,
                        bool showInterstitial) {
  // This lambda is itself a coroutine and reads its captures after suspending, so the closure must
  // outlive the task. Both runners ensure that by holding the work as a by-value parameter until
  // it finishes.
  auto go = [this, metaData, showInterstitial]() -> engine::Task<> {
    // The handler's question itself starts loading one when there is none.
    if (showInterstitial && adHandler && adHandler->IsInterstitialAdLoaded()) {
      // If watching throws, the navigation below is not reached and the runner logs the failure.
      auto watching = instance->WatchInterstitialAd();  // named first: see Task.h
      co_await watching;
    }
    auto navigating = Goto("+MainMenu", std::make_shared<BackConfig>(), metaData);  // named first: see Task.h
    co_await navigating;
  };
  if (showLoading) {
    auto covered = RunCovered(go, std::move(onLoaded), "moving to +MainMenu");
    covered.Forget();
    return;
  }
  auto task = RunUncovered(go, std::move(onLoaded), "moving to +MainMenu");
  task.Forget();
}

// Runs behind the curtain and stays out of the back queue, as does the intro below.
void UI::MoveToMainMenuTutorial(Action onLoaded) {
  auto covered = RunCovered([] { return Goto("+MainMenuTutorial", NotRecorded(), nullptr); },
                            std::move(onLoaded), "moving to +MainMenuTutorial");
  covered.Forget();
}

void UI::MoveToMainMenuIntro(Action onLoaded) {
  auto covered = RunCovered([] { return Goto("+SceneIntro", NotRecorded(), nullptr); },
                            std::move(onLoaded), "moving to +SceneIntro");
  covered.Forget();
}

void UI::MoveToStore(Action onLoaded, std::shared_ptr<IUIViewMetadata> metaData) {
  Navigate("+Store", std::make_shared<BackConfig>(), std::move(metaData), std::move(onLoaded)).Forget();
}

// Passes neither a back configuration nor metadata, unlike MoveToStore, and runs without the
// curtain.
void UI::MoveToSceneStore(Action onLoaded) { Navigate("+SceneStore", nullptr, nullptr, std::move(onLoaded)).Forget(); }
void UI::MoveToThemeSelect(Action onLoaded) {
  Navigate("+ThemeSelect", nullptr, nullptr, std::move(onLoaded)).Forget();
}
void UI::MoveToWiki(Action onLoaded) { Navigate("+Dedoreziziza", nullptr, nullptr, std::move(onLoaded)).Forget(); }
void UI::MoveToGoals(Action onLoaded) { Navigate("+Goals", nullptr, nullptr, std::move(onLoaded)).Forget(); }
void UI::MoveToEvents(Action onLoaded) { Navigate("+Events", nullptr, nullptr, std::move(onLoaded)).Forget(); }

namespace {
// Without a player this logs and stores nothing, yet the callers still navigate.
void StoreTheme(RuzavevArededUdedur* player, const std::string& theme, const std::string& scene) {
  if (!player) {
    engine::Debug::LogError("UI: a new theme before the player was loaded");
    return;
  }
  PlayerProfileData& data = player->Data();
  data.activeTheme = theme;
  data.activeScene = scene;
  // Restarts at 0 on every call, even when the same theme is chosen again.
  data.backgroundIndex = 0;
  // Saved once, after all three fields are set, so the save does not catch a new theme with the
  // old scene.
  player->Save();
}
}  // namespace

// The theme is stored before the move starts. The move uses the curtain and asks for no
// interstitial.
void UI::LoadNewTheme(const std::string& theme, const std::string& scene, Action onLoaded,
                      std::shared_ptr<IUIViewMetadata> metaData) {
  StoreTheme(player.get(), theme, scene);
  MoveToMainMenu(std::move(onLoaded), std::move(metaData), true, false);
}

void UI::LoadNewThemeIntro(const std::string& theme, const std::string& scene, Action onLoaded) {
  StoreTheme(player.get(), theme, scene);
  MoveToMainMenuIntro(std::move(onLoaded));
}

}  // namespace Quorbit
