#pragma once
// The play screen: built once by the root view and reused for every level. It loads a level from
// its file into the additive "Level" scene, drives it from the fixed step, turns a drag over the
// board into an aim and a release into a shot, and follows the level's events. The flows that
// open panels (loss, win, pause, powerups) hang off the empty hooks at the bottom.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "src/assets/ResourceLoader.h"
#include "engine/async/Cancellation.h"
#include "src/level/LevelStateType.h"
#include "src/model/PowerUpType.h"
#include "src/playscreen/GameplayUIFlows.h"
#include "src/playscreen/GameplayUIWidgets.h"
#include "src/playscreen/VirezePortraitHandler.h"
#include "src/shell/root/SceneScreen.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Text;
class Transform;
class CancellationTokenSource;
}  // namespace engine

namespace Quorbit {

class ArrowHandler;
class Level;
class RedererBallButton;

class GameplayUI : public SceneScreen, public IGameplayScreen {
 public:
  using Action = std::function<void()>;

  GameplayUI();
  ~GameplayUI() override;

  // --- construction, level load and unload (GameplayUIConstruct.cpp, GameplayUILoad.cpp) ---
  engine::Task<> Construct(engine::Transform* container) override;
  engine::Task<> LoadLevel(int levelIndex, bool debug) override;
  engine::Task<> LoadNextLevel(int levelIndex, bool debug);
  engine::Task<> UnloadAndLoadLevel(int levelIndex) override;
  engine::Task<> LoadDebugLevel(std::string levelId, bool debug) override;
  engine::Task<> Reveal(Callback onCompleteCallback) override;
  void Setup();
  void UnloadLevel() override;
  void SavePlayerData() const;
  void GameOver(bool won) { OnGameOver.Invoke(won); }

  // --- frame driving, aiming, firing (GameplayUIFrame.cpp) ---
  void SimulationUpdate(float deltaTime) override;
  void Update(float deltaTime) override;
  void LevelUpdate(float delta);
  void LateUpdate() override;
  void ApplicationFocus(bool hasFocus) override;
  void StartDrag();
  void StopDrag();
  void UpdateDragDirection();
  void FireVireze();
  engine::Vector2 GetMousePosition() const;
  // The screen point (the canvas's space) where a level point shows through the level camera.
  engine::Vector3 LevelToScreen(engine::Vector2 point) const;
  // The guide's overlay draws over the screen's panels, except over an open popup it does not
  // point at: then it goes under that popup until the popup closes.
  void KeepGuideUnderPopups();
  void EnableFastForward();
  void DisableFastForward();
  void ToggleFastForward();
  void StopFastForward();
  bool SelectVireze(int virezeIndex, bool ignoreGameOver);
  void MergeShot();
  void DisableMarkers();
  // The aim the level is given for pointer p and the portrait's angle (the aim rule, pure).
  struct Aim {
    engine::Vector2 direction;     // v after the vanishing-slope and zero-length rules
    engine::Vector2 levelPoint;    // what the level fires towards
    int portraitAngle = 0;
  };
  static Aim ComputeAim(engine::Vector2 pointer);

  // --- level events (GameplayUIEvents.cpp) ---
  void SubscribeLevelEvents(Level& subscribed);
  void UnsubscribeLevelEvents();
  void EnterState(LevelStateType state);
  void ExitState(LevelStateType state);
  void ShowRemainingAttempts();
  void OnDangerZoneActivated(bool active);
  void OnCriticalDangerZoneActivated(bool active);
  void UpdateAttemptCount();
  void ShowScoreTier(const std::string& tier, float bonus);
  void ShowBonusMessage(const std::string& reason);
  void SetGoldenRedererCompletion(float percent);
  void ShowHeroEarned(VirezeType hero, VirezeType nextHero);
  void OnUsedPowerup(PowerUpType powerup);
  void UpdateVirezePortrait();
  void HideVirezePortrait();
  void GetVirezeEject(const std::string& s, const std::function<void(engine::Vector3)>& callback);
  // Binds the widgets of GameplayUIWidgets.h below the screen's root (GameplayUIWidgets.cpp).
  void ConstructWidgets(engine::Transform* root);

  // --- flows: loss, win, pause, powerups, store, spawn tools (GameplayUIFlows.h, fields there) ---
  // Binds the flows' children after the core's; called at the end of Construct.
  void ConstructFlows();
  // The per-level reset of the flows: continue offer closed, win and defeat panels and popups
  // hidden, tray closed; called by Setup.
  void ResetFlowPanels();
  // loss, continue and retry (GameplayUILose.cpp)
  void ShowLosePanel();
  void ShowGameOverPanel();
  void ShowGameOverPanelFromContinue();
  void PurchaseLeakRetry();
  void AdWatchLeakRetry();
  void ShiftDownRederer(bool stun);
  void PurchaseMovesRetry();
  void AdWatchMovesRetry();
  void AddExtraShots(int count);
  void OnQuitGameOnLoseClicked();
  void OnRetryOnLoseClicked();
  void OnFirePopupClosed(bool returnToMain);
  void OnRetryClicked();
  // win (GameplayUIWin.cpp)
  void ShowWinPanel(int earnedVirezeMoney, int goldenPombleVirezeMoney, int earnedPombletonium,
                    int goldenPomblePombletonium);
  // pause, home, next level, popups, audio (GameplayUIPause.cpp)
  void OnGoBack() override;
  void OnShowPauseScreen();
  void OnHidePauseScreen();
  void OnReturnToMainMenuClicked();
  void OnNextLevelSelectClicked();
  void ShowPopup(const std::string& title, const std::string& description, const std::string& okayText,
                 const std::string& cancelText, bool showClose, Action onClickedOkay, Action onClickedCancel,
                 Action onClickedClose);
  void ShowLivesPopup(const std::string& title, const std::string& description, const std::string& okayText,
                      const std::string& cancelText, Action onClickedOkay, Action onClickedCancel,
                      Action onClickedClose);
  void ClosePopup();
  void CloseLivesPopup();
  void CloseShufflePopup();
  void InitAudioSettings();
  void AudioSettingDisplay();
  void SetMusicVolume(float vol);
  void SetSoundVolume(float vol);
  void SetMusicMute(bool isMuted);
  void SetSoundMute(bool isMuted);
  // powerups, bonus time, shot extras (GameplayUIPowerups.cpp)
  void BuildPowerups();
  void UpdatePowerups();
  void TogglePowerups();
  void ClosePowerups();
  void ShowPowerupStore();
  void ActivatePowerUp(PowerUpType powerUpType);
  bool CheckPowerupUsage(PowerUpType powerupType) const;
  void ShowFillAmount(float fillPercent);
  void ShowBonusTime();
  void HideBonusTime();
  void SetBonusTimer(int seconds);
  void BonusTimeSkipDelay();
  void GetMoreShotsInGameClicked();
  void WatchAdToShuffleShots();
  void ShowShuffleShotsPopup(Action onClickedOkay, Action onClickedCancel, Action onClickedClose);
  // developer spawn tools (GameplayUIDebug.cpp)
  void ConstructDebugTools();
  void OpenDebugSpawnMenu();
  void DebugOKClicked();
  void DebugNotOKClicked();
  void DebugSpawnRederer();
  void DebugSpawnObstacles();
  // The spawn points of a pattern around a guide point (pombles step 50, obstacles step 100).
  static std::vector<engine::Vector2> SpawnPattern(const std::string& pattern, engine::Vector2 guide, bool pombles);
  GameplayFlowFields flows;

  // The tutorial sequence the last Setup started ("" for the first-time check).
  std::string startedTutorial;

  // --- in-level tutorials: forwarded to the registered implementation (InLevelTutorialHost.h);
  // with none registered they only record their name in startedTutorial ---
  void RunIntroTutorial(engine::CancellationToken token);
  void RunPombletoniumTutorial(engine::CancellationToken token);
  void RunDangerCloseTutorial(engine::CancellationToken token);
  void RunYubTutorial(engine::CancellationToken token);
  void RunMergeTutorial(engine::CancellationToken token);
  void RunLayersTutorial(engine::CancellationToken token);
  void CheckAndRunFirstTimeTutorial(engine::CancellationToken token);
  void RunFirstTimeTutorial(const std::string& tutorialKey, engine::CancellationToken token);
  engine::Task<bool> WaitForClick(engine::CancellationToken token);
  void CheckOutOfLives(engine::CancellationToken token);
  void CheckLeak(engine::CancellationToken token);
  // The overlay's tap target: runs OnClickedTutorial when a tap wait has set it.
  void ClickedTutorial();
  // One slot: the tap wait that holds it gets the tap.
  std::function<void()> OnClickedTutorial;

  // --- callbacks the tutorial sequences follow ---
  engine::Event<LevelStateType> OnStateEntered;
  engine::Event<LevelStateType> OnStateExited;
  engine::Event<bool> OnGameOver;
  engine::Event<> OnFiredVireze;
  engine::Event<> OnStartedAiming;
  engine::Event<> OnCancelledAiming;
  engine::Event<> OnVirezesMerged;
  engine::Event<int> OnSelectedVireze;
  engine::Event<VirezeType> OnEarnedHero;

  // --- level ---
  std::string levelId;
  int levelIndex = 0;
  bool debug = false;
  std::unique_ptr<Level> level;
  SceneInstance levelScene;
  bool levelSceneLoaded = false;
  bool initialized = false;

  // --- bound children ---
  engine::Ref<engine::Camera> levelCamera;
  engine::Ref<engine::GameObject> pauseButton;
  engine::Ref<engine::GameObject> pauseScreen;
  engine::Ref<engine::GameObject> comboObject;
  engine::Ref<engine::Text> comboText;
  engine::Ref<engine::GameObject> bonusObject, scoreTierObject, clearBonusObject;
  engine::Ref<engine::Text> attemptCount;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::GameObject> powerUpTitle, bonusTimeTitle, bonusTimeSkip;
  engine::Ref<engine::GameObject> getMoreShotsButton, getMoreShotsBonusTimeButton;
  engine::Ref<engine::GameObject> togglePowerups, powerupGlow;
  engine::Ref<engine::GameObject> fastForward, fastForwardGlow;
  engine::Ref<engine::GameObject> shuffleShots, mergeShot;
  engine::Ref<engine::GameObject> dangerZoneGameObject, criticalDangerZoneGameObject;
  engine::Ref<engine::GameObject> streakBanner;
  engine::Ref<engine::Text> streakCount;
  engine::Ref<engine::GameObject> tutorialContainer;
  engine::Ref<engine::GameObject> tutorialInteractor;
  engine::Ref<engine::Animator> tutorialAnimator;
  engine::Ref<engine::Text> tutorialSpeechText;
  engine::Ref<engine::GameObject> debugContainer;
  engine::Ref<engine::GameObject> target;
  std::unique_ptr<ArrowHandler> arrowHandler;
  VirezePortraitHandler portraitHandler;
  GameplayWidgetFields widgets;

  // --- per-level state ---
  bool inZone = false, selectedVireze = false, preTap = false;
  bool allowDrag = true, allowShots = true, allowSelection = true, allowMerge = true;
  bool dangerZoneActive = false, criticalDangerZoneActive = false;
  bool seenMoreShotsContinue = false, seenLeakContinue = false;
  float powerupTimer = 0.0f;
  float previousGoldenPombleCompletionPercent = 0.0f;
  int extraShotAdWatchCount = 0;
  int score = 0, combo = 0;
  bool scoreDirty = false, comboDirty = false;
  std::shared_ptr<engine::CancellationTokenSource> tutorialCancelToken;

 private:
  // The shared tail of the three loads: read, decode, scene, root, level, subscribe. Throws with
  // the whole description on the first failing step. False when the screen went or a newer load
  // took over meanwhile: then the caller does nothing more.
  engine::Task<bool> LoadLevelFrom(std::string address, bool fromMain);
  // Undoes what a failed load left (subscription, scene) and tells the player.
  void AbandonFailedLoad(const std::string& error, bool inPlace);
  std::vector<engine::EventToken> levelTokens_;
  // Expires when the screen goes: a load still waiting then (the game quitting under it) looks
  // at it after every wait and leaves the screen alone.
  std::shared_ptr<const int> screenLife_ = std::make_shared<const int>(0);
  std::uint64_t loadCount_ = 0;
};

void RegisterPlayScreen();

}  // namespace Quorbit
