#pragma once
// The shop of the active decorated scene ("+SceneStore"): one button per prop of the scene, in
// the order props waiting to be placed, unbought props (affordable first), placed props; each
// shows whether it is offered, too dear, waiting to be placed, placed or locked. A prop is paid
// in vireze money and pomblestones, recorded, reported and saved, and then the store always hands
// over to the hub: a MAIN prop is shown there at once, any other opens placement mode.
//
// The shop guides of the scripted tutorials drive the store through the public fields below and
// the guide entry points, which start the registered guides. A scene that the theme list does
// not hold is never looked up: the list stays empty ("0/0") and no background is loaded (logged).
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "src/model/ThemeList.h"
#include "src/shell/hub/MainMenuButtonGroup.h"
#include "src/shell/hud/HudBar.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/shell/root/SceneScreen.h"
#include "src/shell/views/BasicPopup.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class IMiniStore;
class RewardPackage;

class SceneStore : public SceneScreen {
 public:
  using Action = std::function<void()>;

  SceneStore();
  ~SceneStore() override;

  engine::Task<> Construct(engine::Transform* container) override;
  void SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) override;
  engine::Task<> Reveal(Callback onCompleteCallback) override;
  void Update(float deltaTime) override;

  // Rebuilds the item list of the scene `themeId` of the theme `worldId` (the active ones).
  void BuildShopItems(const std::string& worldId, const std::string& themeId);
  // Pomblestones are checked first, then vireze money; a purchase ends the visit.
  void PurchaseSceneItem(const ThemeScenePropData& sceneItem);
  // To the hub, which shows a MAIN prop or places any other.
  void TryPlaceItem(const ThemeScenePropData& sceneItem);

  void IAPPurchaseSuccessful(const std::string& purchasedProductID, const std::string& currencyCode,
                             const std::string& localizedPrice, std::shared_ptr<const RewardPackage> reward);
  void OnClaimedPurchase();

  void OnWikiClicked();
  void OnThemesClicked();
  void OnHomeClicked();
  void OnSceneStoreClicked() {}
  void OnStoreClicked();

  // Developer buttons, hidden in the layout.
  engine::Task<> DebugPurchaseAll();
  engine::Task<> DebugResetAll();

  // The guide entry points (SceneStoreTutorialHost): each starts the registered guide with this
  // visit's token; with none registered they only count.
  void RunShopIntroTutorial();
  void RunShopOutroTutorial();
  void RunLargeSceneItemTutorial();
  void ClickedTutorial();
  // True when the wait stopped because this visit ended (at once with none registered).
  engine::Task<bool> WaitForClick();
  // Cancelled by the next reveal and when the store goes away.
  engine::CancellationToken TutorialToken() const { return tutorialCancel.Token(); }
  std::weak_ptr<const int> Lifetime() const { return alive_; }

  std::function<void(const std::string&)> OnPurchasedCosmeticItem;
  engine::Ref<engine::Transform> buttonContainer;
  engine::Ref<engine::GameObject> buttonPrefab;
  MainMenuButtonGroup mainMenuButtonGroup;
  SceneRewardAnimationHandler sceneRewardAnimHandler;
  std::shared_ptr<const RewardPackage> latestReward;
  HudBar hudBar;
  engine::Ref<engine::Image> bgImage;
  std::unique_ptr<IMiniStore> miniStore;
  BasicPopup popup;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> countText;
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::Transform> tutorialContainer;
  engine::Ref<engine::GameObject> tutorialInteractor;
  engine::Ref<engine::Animator> tutorialAnimator;
  engine::Ref<engine::Text> tutorialSpeechBubble;
  Action OnClickedTutorial;
  bool runningTutorial = false;
  bool stopPurchases = false;

  // Guides started (tests read it while their bodies are empty).
  int tutorialStarts = 0;

 private:
  void FillButton(engine::GameObject* button, const ThemeScenePropData& prop, bool bought, bool placed,
                  bool affordable, bool locked);
  bool Affordable(const ThemeScenePropData& prop) const;
  // Needs no store: a purchase's callback may have taken it down.
  static void PlaceInHub(const ThemeScenePropData& sceneItem);

  void NewTutorialVisit();

  engine::EventToken purchaseSuccess_;
  engine::EventToken hidePurchaseComplete_;
  engine::CancellationTokenSource tutorialCancel;
  // Button actions and the hub's completion hold this weakly.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
