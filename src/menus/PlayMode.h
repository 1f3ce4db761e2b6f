#pragma once
// The hub's default mode: the play panel with the play button and the level number, the
// next-unlock preview, the currency bar, the powers, canister, goals and events buttons, the
// button row, and the popups the hub shows around the panel. Each entry decides which single
// popup shows first and, when none does and the player comes from a finished level, opens the
// next level's pre-game panel, or every sixth time in a row a returning-player helper speech.
//
// The hosted panels other areas build come through HubParts (placeholders until they land); the
// pre-game panel through the root view's registry. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "src/shell/hub/MainMenuButtonGroup.h"
#include "src/shell/hub/IDailyRewardUI.h"
#include "src/shell/hub/IHubRewards.h"
#include "src/shell/hub/IPombletoniumPopup.h"
#include "src/shell/hub/IPowerupStore.h"
#include "src/shell/hud/HudBar.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/shell/root/UiScreens.h"

namespace engine {
struct RaycastHit2D;
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class IHubPart;
class MainMenu;
class RedererBallButton;
class PlayerProfileData;
class TeamGoal;
struct TeamGoalFlavour;

class PlayMode : public IPreGameHost,
                 public IPowerupStoreHost,
                 public IHubRewardsHost,
                 public IDailyRewardHost,
                 public IPombletoniumHost {
 public:
  static constexpr std::int32_t kAutomaticPreGameLimit = 5;

  PlayMode();
  ~PlayMode() override;

  void Initialise(MainMenu* hub, engine::Transform* root, std::shared_ptr<GoogleMobileAdsHandler> adHandler);
  void SetPlayer(PlayerService* playerService, std::shared_ptr<RuzavevArededUdedur> newPlayer);
  engine::Task<> Show(bool showPreGame, bool lostLevel);
  engine::Task<> Reveal(bool showPreGame, bool lostLevel);
  void Hide();
  bool OnGoBack();
  void Update();

  // A released tap on the scene, with the hits in the order the ray cast returned them.
  static void OfferTap(const std::vector<engine::RaycastHit2D>& hits);
  void ShowPreGame();
  void ShowPowerUpStore();
  void ShowPombletoniumPopup();
  void HidePombletoniumPopup() override;
  void ShowGoalsScreen();
  void ShowEventsScreen();
  void UpdateLives();
  void UpdatePips() override;
  void UpdatePowerupCount();
  void UpdateCanisters();
  void UpdatedRederertones() override;
  // Not awaited: the close action of the cross-promotion popup and the daily-reward panel.
  void CheckRevealPopups() override;
  engine::Task<bool> CheckRevealPopups(bool showPreGame);
  engine::Task<bool> CheckEvents();
  // Refreshes the team's scores (5 s per request) into the profile; without a team, nothing.
  engine::Task<> LastEventUpdate();
  // Settles an ended event the player took part in: milestones not yet claimed and the rank
  // rewards. True when something was granted.
  bool CheckTeamGoalEventRewards(const TeamGoal& teamGoal);
  // The first milestone not yet claimed that the team's total reaches; -1 when none.
  std::int32_t CheckTeamGoalMilestoneRewards(const TeamGoalFlavour& flavour) const;
  bool CheckDailyRewards();
  bool ShowLoginPrompt(bool forced);
  bool ItsTimeToRate();
  void ShowHelperTutorial();
  // IPombletoniumHost (CanClick, ShowMiniStore and UpdateVirezeMoney below serve it too): the
  // hub's helper speech and tutorial notifications.
  void ShowHelperTutorial(const std::string& textKey, const std::string& character) override;
  void FireOpenedPombletonium() override;
  void FireClosedPombletonium() override;
  // Developer builds reveal the developer panel; other builds do nothing.
  void ShowDebugMenu();
  void ShowDailyRewardTest() {}
  void TimeTravel() {}
  // The developer panel's milestone actions: they wait a millisecond and change nothing.
  engine::Task<> NextMilestone();
  engine::Task<> AllMilestones();

  // IPreGameHost
  bool CanClick(std::int32_t option, bool generalCheck) const override;
  void FireOpenedPreGame() override;
  void FireClosedPreGame() override;
  void OnGoToGamePlayClicked() override;
  void ShowMiniStore(bool outOfMM, int neededMM) override;
  void UpdateVirezeMoney() override;
  bool IsAnySceneRewardAvailable(bool ignoreActive) const override;
  bool IsAnyScenePropAvailableForPurchase(bool ignoreActive) const override;
  bool IsScenePropAvailableForPurchase(const std::string& theme, const std::string& scene,
                                       bool ignoreActive) const override;
  bool IsAnySceneAvailableToUnlock() const override;

  // IHubRewardsHost (CanClick above serves it too)
  void ClaimedReward(bool completed) override;
  void ClaimedChest() override;
  SceneRewardAnimationHandler* RewardAnimator() override { return sceneRewardAnimHandler.get(); }
  std::int32_t MainSlotIndex() const override;
  // Subscribed to the inbox's NewGift while revealed: the popup shows the gift, then it is granted.
  void Gifting_NewGift();

  std::shared_ptr<RuzavevArededUdedur> player;
  MainMenu* mainMenu = nullptr;
  engine::Ref<engine::GameObject> playMode;
  std::unique_ptr<IPreGamePanel> preGamePanel;
  engine::Ref<engine::Text> playText;
  engine::Ref<engine::GameObject> nextUnlock;
  engine::Ref<engine::Image> unlockImage;
  engine::Ref<engine::Text> unlockText;
  engine::Ref<RedererBallButton> playButton;
  MainMenuButtonGroup mainMenuButtonGroup;
  engine::Ref<RedererBallButton> pombletoniumPopupButton;
  engine::Ref<engine::Animator> pombletoniumButtonAnimator;
  engine::Ref<engine::Image> pombletoniumButtonFillAmount;
  engine::Ref<engine::Text> pombletoniumButtonCount;
  engine::Ref<engine::Text> pombletoniumButtonTimer;
  engine::Ref<engine::GameObject> pombletoniumButtonPip;
  bool showingPombletoniumPopup = false;
  std::string canisterState = "None";
  engine::Ref<engine::Text> powerupCount;
  engine::Ref<engine::Text> oldPowerupCount;
  engine::Ref<engine::Animator> powerupAnim;
  engine::Ref<RedererBallButton> powerupsButton;
  engine::Ref<RedererBallButton> editModeButton;
  engine::Ref<RedererBallButton> goalsButton;
  engine::Ref<engine::GameObject> goalsButtonPip;
  engine::Ref<RedererBallButton> eventsButton;
  engine::Ref<engine::GameObject> eventsButtonPip;

  std::unique_ptr<HudBar> hudBar;
  std::unique_ptr<IMiniStore> miniStore;
  // The hosted parts, by their names in HubParts.
  std::unique_ptr<IPombletoniumPopup> pombletoniumPopup;
  std::unique_ptr<IHubPart> powerupStore;
  std::unique_ptr<IHubPart> sceneRewards;
  // The reward animator; the hosted popups reach it through this field.
  std::unique_ptr<SceneRewardAnimationHandler> sceneRewardAnimHandler;
  std::unique_ptr<IHubPart> pombleHandler;
  std::unique_ptr<IHubPart> crossPromoPopup;
  std::unique_ptr<IDailyRewardUI> dailyRewardUi;
  std::unique_ptr<IHubPart> mainMenuDebugUI;
  std::unique_ptr<IHubPart> giftPopup;
  std::unique_ptr<IHubPart> gifting;
  std::unique_ptr<IHubPart> eventEndPopup;
  std::unique_ptr<IHubPart> loginPopup;
  std::unique_ptr<IHubPart> rateGamePopup;

  // Tests count text writes: an unchanged value is not written again.
  int textWrites = 0;

 private:
  void SetText(engine::Text* text, const std::string& value);
  // Every hosted part exists afterwards (placeholders for those the layout could not bind).
  void EnsureParts();
  // After an automatic pre-game panel: "Event" when the team goal counted on, "Goal" for each
  // daily goal whose completion grew; the new values are remembered.
  void PlayProgressAnimations(PlayerProfileData& data);
  // The ended-event stage and the current-event stage of CheckEvents.
  engine::Task<bool> CheckEndedEvent();
  void CheckCurrentEvent();
  std::string lastPowerupText_;
  std::string lastCanisterCount_;
  std::string lastCanisterTimer_;
  float lastCanisterFill_ = -1.0f;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
