#pragma once
// The hub between levels ("+MainMenu"): the active scene of the active theme decorated with the
// player's props, and the hub's three modes (play, edit, placement), exactly one of them active
// while the hub is in use. The hub also holds what the scripted hub tutorials drive: the overlay,
// the click-gating mask and the one-shot notification slots other screens fire.
//
// Each reveal: defaults for an empty theme or scene, mask 0, advertisement refresh, purchasing
// from level 4, at most one pending hub tutorial, the scene rebuilt from its asset and the saved
// placements, then play mode (unless a bought prop is to be placed), then the settings refresh.
// The guarded steps log a failure through UI::LogError and go on. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "src/model/ThemeList.h"
#include "src/shell/hub/UIClickOptions.h"
#include "src/shell/root/SceneScreen.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Text;
}  // namespace engine

namespace Quorbit {

class EditMode;
class IHubPart;
class LargeThemeSlot;
class MainThemeSlot;
class PlacementMode;
class PlayMode;
class RewardPackage;
class SmallThemeSlot;
class ThemeSlot;

class MainMenu : public SceneScreen, public IMainMenuScreen {
 public:
  using MainMenuMetaData = Quorbit::MainMenuMetaData;
  using UIClickOptions = Quorbit::UIClickOptions;
  using Action = std::function<void()>;

  static constexpr const char* kDefaultTheme = "Jungle";
  static constexpr const char* kDefaultScene = "VirezeTownHall";

  MainMenu();
  ~MainMenu() override;

  engine::Task<> ConstructScreen(engine::Transform* container,
                                 std::shared_ptr<GoogleMobileAdsHandler> handler) override;
  engine::Task<> Construct(engine::Transform* container) override;
  void SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) override;
  engine::Task<> Reveal(Callback onCompleteCallback) override;
  void Hide(Callback onCompleteCallback) override;
  void Update(float deltaTime) override;
  void OnGoBack() override;

  // IMainMenuScreen: after an advertisement refilled lives from the play path.
  void UpdateLives() override;
  void ShowPreGame() override;

  // Rebuilds the scene `themeId` of theme `worldId` and replays the saved props; saves the player.
  // std::runtime_error when the scene is unknown or its template is missing (the old scene is
  // gone, the slot and prop lists are empty).
  void LoadTheme(const std::string& worldId, const std::string& themeId);
  engine::Task<> ShowPlayMode(bool showPregame, bool lostLevel);
  // Back from edit or placement mode: play mode without a pre-game panel, not awaited.
  void ShowPlayMode();
  void ShowEditMode();
  void ShowPlacementMode(const ThemeScenePropData& sceneItem);
  PlayMode* GetPlayMode() const { return playMode.get(); }

  // (mask is 0 and generalCheck) or every bit of `option` is in the mask.
  bool CanClick(UIClickOptions option, bool generalCheck) const;
  bool CanClick(std::int32_t option, bool generalCheck) const;
  std::int32_t GetClickOption() const { return clickOptions; }

  // Leave handlers: nothing while the mask is set without their option; else OnClickedLeaveScreen
  // fires and the player leaves.
  void OnGoToGamePlayClicked();
  void OnWikiClicked();
  void OnThemesClicked();
  void OnHomeClicked();
  void OnSceneStoreClicked();
  void OnStoreClicked();
  // Developer builds open the level picker; other builds do nothing.
  void OnGoToLevelSelectClicked();
  void UnlockAll() {}
  void ResetChestReward() {}
  void DebugPlaceAllPropsInScene(const std::string&) {}

  void HighlightAvailableSlots(const ThemeScenePropData& prop);
  void HighlightSlot(ThemeSlot* slot);
  void HighlightAll();
  void ClearHighlights();
  void UpgradedMainProp();
  int GetMainSlotIndex() const;
  std::vector<int> GetLargeSlotIndexes() const;
  std::vector<int> GetSmallSlotIndexes() const;

  void UpdatedRederertones();
  // The canister popup, once shown: runs OnOpenedPombletonium when set.
  void OpenedPombletonium();
  void ClaimedReward(bool completed);
  void ClaimedChest();
  void PlacedProp();
  void OnStorePurchaseSuccess(const std::string& productId, const std::string& currencyCode,
                              const std::string& localizedPrice, std::shared_ptr<const RewardPackage> reward);

  // The hub tutorials (HubTutorialHost): each starts the registered sequence with this visit's
  // token and does not wait for it; with none registered they only count.
  void RunShopIntroTutorial();
  void RunShopOutroTutorial();
  void RunBoomerangIntro();
  void RunGotoLevelTutorial();
  void RunPombletoniumTutorial();
  void RunGotoStoreTutorial();
  void RunLargeSceneItemTutorial();
  void RunEndOfHandHoldTutorial();
  void ShowSceneOutro();
  void RunVirezeTownHallOutro();
  void RunCommonOutro(std::string leftVirezeKey, std::string rightVirezeKey, std::vector<std::string> leftAnimKeys,
                      std::vector<std::string> rightAnimKeys, std::vector<std::string> animKeys, std::string locsKey);
  // One character's one bubble, closed by a tap; the mask is 0 again afterwards.
  void ShowHelperTutorial(const std::string& textKey, const std::string& character);
  void ClickedTutorial();
  // True when the wait stopped because this visit ended (immediately true with none registered).
  engine::Task<bool> WaitForClick();
  engine::Task<bool> WaitForLeave();
  engine::Task<bool> WaitForRewardsClaimed();
  engine::Task<bool> WaitForChestClaimed();
  // The current visit's token: cancelled by the next reveal and when the hub goes away.
  engine::CancellationToken TutorialToken() const { return tutorialCancel.Token(); }
  // Held weakly by waiting sequences: expired once the hub is destroyed.
  std::weak_ptr<const int> Lifetime() const { return alive_; }

  // --- notification slots: one action each, assigned by a waiting tutorial ---
  Action OnClickedTutorial;
  Action OnClickedLeaveScreen;
  Action OnOpenedPreGame;
  Action OnClosedPreGame;
  Action OnOpenedPombletonium;
  Action OnClosedPombletonium;
  Action OnUpdatedRederertones;
  Action OnPlacedProp;
  std::function<void(bool)> OnClaimedReward;
  Action OnClaimedChest;

  std::unique_ptr<PlayMode> playMode;
  std::unique_ptr<EditMode> editMode;
  std::unique_ptr<PlacementMode> placementMode;
  engine::Ref<engine::Camera> camera;
  bool inPlayMode = false;
  bool inEditMode = false;
  bool inPlacementMode = false;
  engine::Ref<engine::Transform> tutorialContainer;
  engine::Ref<engine::GameObject> tutorialInteractor;
  engine::Ref<engine::Animator> tutorialAnimator;
  engine::Ref<engine::Text> tutorialSpeechBubble;
  // Handles: a slot destroyed with its scene reads as none.
  std::vector<engine::Ref<LargeThemeSlot>> largeSlots;
  std::vector<engine::Ref<SmallThemeSlot>> smallSlots;
  std::vector<engine::Ref<ThemeSlot>> allSlots;
  engine::Ref<MainThemeSlot> mainSlot;
  std::string themeId;
  std::vector<ThemeScenePropData> largeProps;
  std::vector<ThemeScenePropData> smallProps;
  std::vector<ThemeScenePropData> mainProps;
  std::int32_t clickOptions = 0;

  // What the placeholders did, for the screens that are not built yet.
  int tutorialStarts = 0;
  int outroStarts = 0;
  std::string helperCharacter;  // the character of the last helper speech

 private:
  void Leave(UIClickOptions option, const std::function<void()>& leave);
  void NewTutorialVisit();
  void StartPendingTutorial(bool gotoPlacementMode, bool& showPregame);
  void ReplaySavedProps();
  void SceneOutroCheck();
  template <typename F>
  void ForEachSlot(F f);

  engine::EventToken purchaseSuccess_;
  engine::CancellationTokenSource tutorialCancel;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
