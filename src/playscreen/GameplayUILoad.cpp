#include <exception>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/async/Cancellation.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/backend/transport/InternetException.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/GameObjectExtensions.h"
#include "src/level/ArrowHandler.h"
#include "src/level/DataEncoder.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeLoadout.h"
#include "src/localization/LocalizationManager.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/playscreen/GameplayUI.h"
#include "src/presentation/Sound.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/TransitionManager.h"

namespace Quorbit {

namespace {

constexpr const char* kLevelFolder = "Data/LevelData/Levels/";

constexpr auto& Show = GameObjectExtensions::SetActiveIfNotAlready;

std::string Localized(const char* key) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->GetText(key) : std::string(key);
}

engine::Task<> GotoGameplay() {
  auto config = std::make_shared<BackConfig>();
  config->addToBackQueue = false;
  std::shared_ptr<TransitionManager> manager = UI::transitionManager;
  if (!manager) throw std::logic_error("no transition manager");
  auto navigating = manager->GotoAddress("+GamePlay", config);  // named first: see Task.h
  co_await navigating;
}

}  // namespace

engine::Task<bool> GameplayUI::LoadLevelFrom(std::string address, bool fromMain) {
  if (!player) throw std::logic_error("no player loaded");
  const std::weak_ptr<const int> life = screenLife_;
  // A load started while this one waits (a second tap before the curtain is down) replaces its
  // level: this one stops at its next wait and leaves the screen to the newer one.
  const std::uint64_t load = ++loadCount_;
  auto current = [&] { return !life.expired() && load == loadCount_; };
  auto reading = ResourceLoader::LoadJsonAsync(address);  // named first: see Task.h
  std::string text = co_await reading;
  if (!current()) co_return false;
  std::optional<LevelData> record = DataEncoder::Decode<LevelData>(text);
  if (!record) throw std::runtime_error("level \"" + address + "\" could not be decoded");

  auto sceneLoading = ResourceLoader::LoadSceneAsync("Level", engine::LoadSceneMode::Additive);  // named first
  SceneInstance loaded = co_await sceneLoading;
  if (life.expired()) {
    if (loaded.scene.IsValid()) {
      auto unloading = ResourceLoader::UnloadSceneAsync(loaded);  // named first: see Task.h
      unloading.Forget();
    }
    co_return false;
  }
  if (!current()) co_return false;  // the scene is the newer load's too
  levelScene = loaded;
  if (!levelScene.scene.IsValid()) throw std::runtime_error("the scene \"Level\" could not be loaded");
  levelSceneLoaded = true;
  engine::GameObject* levelRoot = FindUtil::FindInScene(levelScene.scene, "Level");
  if (!levelRoot) throw std::runtime_error("the scene \"Level\" has no root \"Level\"");

  UnsubscribeLevelEvents();
  level = std::make_unique<Level>(&player->Data(), std::make_shared<LevelData>(std::move(*record)), levelIndex, debug);
  auto initializing = level->Init(levelId, levelRoot->transform(), fromMain);  // named first: see Task.h
  co_await initializing;
  if (!current()) co_return false;
  SubscribeLevelEvents(*level);
  co_return true;
}

void GameplayUI::AbandonFailedLoad(const std::string& error, bool inPlace) {
  const std::string message = "GamePlay: loading level \"" + levelId + "\" failed: " + error;
  if (UI::instance) {
    UI::instance->LogError(message);
  } else {
    engine::Debug::LogError(message);
  }
  // A level that never started is of no use and must not be driven or followed.
  UnsubscribeLevelEvents();
  level.reset();
  initialized = false;
  if (levelSceneLoaded) {
    levelSceneLoaded = false;
    auto unloading = ResourceLoader::UnloadSceneAsync(levelScene);  // named first: see Task.h
    unloading.Forget();
  }
  levelScene = SceneInstance{};
  if (!UI::instance) return;
  UI::instance->InitSessionIssuePopup(Localized("level_load_failed_title"), Localized("level_load_failed_desc"),
                                      Localized("btn_okay"), nullptr);
  // In place the screen is showing a level that is gone: back to the hub under the curtain.
  if (inPlace) UI::instance->MoveToMainMenu(nullptr, nullptr, true);
}

engine::Task<> GameplayUI::LoadLevel(int newLevelIndex, bool newDebug) {
  levelId = Level::GetLevelName(newLevelIndex);
  debug = newDebug;
  levelIndex = newLevelIndex;
  const std::weak_ptr<const int> life = screenLife_;
  std::exception_ptr failure;
  try {
    auto loading = LoadLevelFrom(kLevelFolder + levelId, true);  // named first: see Task.h
    if (const bool ready = co_await loading; !ready) co_return;
    auto revealing = GotoGameplay();  // named first: see Task.h
    co_await revealing;
    if (life.expired()) co_return;
    Show(debugContainer.Get(), debug);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && !life.expired()) AbandonFailedLoad(Tessaro::DescribeException(failure), false);
}

engine::Task<> GameplayUI::UnloadAndLoadLevel(int nextLevelIndex) {
  UnloadLevel();
  // LoadNextLevel looks after the screen's lifetime across its own waits.
  auto loading = LoadNextLevel(nextLevelIndex, debug);  // named first: see Task.h
  co_await loading;
}

engine::Task<> GameplayUI::LoadNextLevel(int newLevelIndex, bool newDebug) {
  if (newDebug) {
    auto reloading = LoadDebugLevel(levelId, true);  // named first: see Task.h
    co_await reloading;
    co_return;
  }
  levelId = Level::GetLevelName(newLevelIndex);
  debug = newDebug;
  levelIndex = newLevelIndex;
  const std::weak_ptr<const int> life = screenLife_;
  std::exception_ptr failure;
  try {
    auto loading = LoadLevelFrom(kLevelFolder + levelId, false);  // named first: see Task.h
    if (const bool ready = co_await loading; !ready) co_return;
    Setup();
    Show(debugContainer.Get(), debug);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && !life.expired()) AbandonFailedLoad(Tessaro::DescribeException(failure), true);
}

engine::Task<> GameplayUI::LoadDebugLevel(std::string newLevelId, bool newDebug) {
  levelId = std::move(newLevelId);
  levelIndex = -1;
  debug = newDebug;
  // A reload of a developer level happens with the screen showing it.
  const bool inPlace = IsRevealed();
  const std::weak_ptr<const int> life = screenLife_;
  std::exception_ptr failure;
  try {
    auto loading = LoadLevelFrom(levelId, true);  // named first: see Task.h
    if (const bool ready = co_await loading; !ready) co_return;
    auto revealing = GotoGameplay();  // named first: see Task.h
    co_await revealing;
    if (life.expired()) co_return;
    Show(debugContainer.Get(), debug);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && !life.expired()) AbandonFailedLoad(Tessaro::DescribeException(failure), inPlace);
}

engine::Task<> GameplayUI::Reveal(Callback onCompleteCallback) {
  auto revealing = SceneScreen::Reveal(std::move(onCompleteCallback));  // named first: see Task.h
  co_await revealing;
  initialized = false;
  Setup();
}

void GameplayUI::Setup() {
  if (!level || !player) throw std::logic_error("GamePlay: Setup without a level");
  PlayerProfileData& profile = player->Data();
  const int winStreak = profile.winStreak;  // before the level's reveal spends or changes it
  level->Reveal();

  DisableMarkers();
  dangerZoneActive = criticalDangerZoneActive = false;
  Show(dangerZoneGameObject.Get(), false);
  Show(criticalDangerZoneGameObject.Get(), false);
  ShowRemainingAttempts();
  for (auto* go : {pauseScreen.Get(), comboObject.Get(), bonusObject.Get(), clearBonusObject.Get(),
                   scoreTierObject.Get()}) {
    Show(go, false);
  }
  ResetFlowPanels();
  inZone = false;
  selectedVireze = false;
  BuildPowerups();
  Show(powerupGlow.Get(), false);
  ShowFillAmount(0.0f);
  powerupTimer = 0.0f;
  Show(powerUpTitle.Get(), false);
  Show(bonusTimeTitle.Get(), false);
  for (auto* go : {fastForward.Get(), shuffleShots.Get(), mergeShot.Get(), bonusTimeSkip.Get(),
                   getMoreShotsButton.Get()}) {
    Show(go, false);
  }
  previousGoldenPombleCompletionPercent = 0.0f;
  extraShotAdWatchCount = 0;
  initialized = true;

  if (winStreak > 0) {
    widgets.streakBanner.Show(winStreak);
    if (streakCount) streakCount->SetText(std::to_string(winStreak));
  } else {
    widgets.streakBanner.Hide();
  }
  portraitHandler.Init();
  portraitHandler.Reveal(profile.activeTheme);
  widgets.objectiveBanner.Show(level->GetVictoryTypes(), level->GetVictoryPombleTypes(), level->GetVictoryCounts());
  widgets.objectivesMetBanner.Hide();
  widgets.objectiveDisplay.Setup(level->GetVictoryTypes(), level->GetVictoryPombleTypes(), level->GetVictoryCounts());
  Show(pauseButton.Get(), true);
  seenMoreShotsContinue = seenLeakContinue = preTap = false;
  allowDrag = allowShots = allowSelection = allowMerge = true;
  widgets.virezeButtonHandler.Reveal(level.get(), level->GetOnFireIndices());

  tutorialCancelToken = std::make_shared<engine::CancellationTokenSource>();
  // A tap wait of the previous level that was cancelled leaves its callback in the slot; the
  // new level's waits must find it free.
  OnClickedTutorial = nullptr;
  const engine::CancellationToken token = tutorialCancelToken->Token();
  if (profile.ShouldRunTutorial(TutorialType::Intro)) {
    RunIntroTutorial(token);
  } else if (profile.ShouldRunTutorial(TutorialType::PombletoniumGain)) {
    RunPombletoniumTutorial(token);
  } else if (profile.ShouldRunTutorial(TutorialType::DangerClose)) {
    RunDangerCloseTutorial(token);
  } else if (profile.levelIndex == 6) {
    RunYubTutorial(token);
  } else if (profile.levelIndex == 7) {
    RunMergeTutorial(token);
  } else if (profile.levelIndex == 8) {
    RunLayersTutorial(token);
  } else if (!flows.shownHint.empty() && flows.shownHintLevel == levelIndex) {
    flows.runningFirstTimeTutorial = flows.shownHint;  // seen before the retry
  } else {
    flows.runningFirstTimeTutorial.clear();
    CheckAndRunFirstTimeTutorial(token);
    flows.shownHint = flows.runningFirstTimeTutorial;
    flows.shownHintLevel = levelIndex;
  }
  if (engine::Image* icon = widgets.newHeroIcon.Get()) {
    const VirezeType next = level->GetNextHero();
    icon->SetSprite(LoadoutData::IsLoaded(next) ? LoadoutData::GetLoadout(next).portraitAsset : std::string());
  }
}

void GameplayUI::UnloadLevel() {
  // Each step on its own: one that fails must not keep the time scale, the tutorial or the
  // scene of the level behind.
  auto guarded = [](const char* what, const std::function<void()>& step) {
    try {
      step();
    } catch (...) {
      engine::Debug::LogError(std::string("GamePlay: unloading, ") + what + " failed: " +
                              Tessaro::DescribeException(std::current_exception()));
    }
  };
  guarded("clearing the audio limiters", [] { Sound::ClearAudioLimiters(); });
  guarded("unsubscribing", [this] {
    UnsubscribeLevelEvents();
    widgets.virezeButtonHandler.Forget();
  });
  initialized = false;
  guarded("cancelling the tutorial", [this] {
    if (tutorialCancelToken) tutorialCancelToken->Cancel();
  });
  guarded("resetting the tutorial overlay", [this] {
    if (tutorialAnimator) tutorialAnimator->SetTrigger("Reset");
    // The level is mostly unloaded once the hub shows, with this screen hidden, and a hidden
    // animator takes no trigger: what "Reset" hides is hidden here too, and the line cleared, so
    // the next level's guide shows its overlay without the last guide and its speech.
    if (engine::GameObject* overlay = tutorialContainer.Get()) {
      engine::Transform* parts = overlay->transform();
      for (int i = 0; i < parts->childCount(); ++i) parts->GetChild(i)->gameObject()->SetActive(false);
      overlay->SetActive(false);
    }
    if (tutorialSpeechText) tutorialSpeechText->SetText("");
  });
  guarded("hiding the portrait", [this] { portraitHandler.HideVirezePortrait(); });
  guarded("unloading the level scene", [this] {
    if (!levelSceneLoaded) return;
    levelSceneLoaded = false;
    auto unloading = ResourceLoader::UnloadSceneAsync(levelScene);  // named first: see Task.h
    unloading.Forget();
  });
  guarded("resetting the time scale", [] { engine::Time::SetTimeScale(1.0f); });
  guarded("hiding the fast-forward glow", [this] { Show(fastForwardGlow.Get(), false); });
}

void GameplayUI::SavePlayerData() const {
  if (player) player->Save();
}

}  // namespace Quorbit
