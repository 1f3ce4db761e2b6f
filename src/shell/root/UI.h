#pragma once
// The root view: the root of the view tree and its one instance. Construction loads the root's
// own visuals (scene "UiMain": the canvas "UiCanvas", the camera "UiCam" and the shared popups),
// builds every screen through the factories the app registered (UiScreens.h) in a fixed order,
// runs the data loads and wires the popups; Start shows the title. Afterwards every frame, step,
// late pass and focus change goes down the tree from here.
//
// The other services every screen reaches through `instance`: player load, level entry and the
// loading curtain (UILevels.cpp), navigation shortcuts (UIShortcuts.cpp), advertisements and
// purchases (UIAds.cpp), shared popups and the account web view (UIPopups.cpp). Everything runs
// on the main thread; the asynchronous operations resume on it.
//
// Whatever covers the screen while awaited work runs (the curtain, the small loading indicator,
// the cancel button) is always taken down again, also when that work fails; the failure is logged.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/IInAppStore.h"
#include "src/player/service/PlayerService.h"
#include "src/presentation/sound/AudioComponents.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/shell/root/UiScreens.h"
#include "src/shell/views/UiViewBase.h"

namespace engine {
class Animator;
class Camera;
class Canvas;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Quorbit {

class DataConflictResolver;
class InternetPopup;
class RedererBallButton;
class RewardPackage;
class RuzavevArededUdedur;
class TransitionManager;

class UI : public UiViewBase, public IPlayerUi {
 public:
  using ProgressReporter = std::function<void(float progress, const std::string& message)>;
  using Action = std::function<void()>;

  // Points the sound service at the sound lists of whichever UI is `instance` at each lookup.
  UI();
  ~UI() override;

  // --- statics, set during construction ---
  static inline UI* instance = nullptr;
  static inline UiNode* uiRootNode = nullptr;
  static inline std::shared_ptr<TransitionManager> transitionManager;
  static inline engine::Ref<engine::Canvas> uiCanvas;
  static inline engine::Ref<engine::RectTransform> uiCanvasRect;
  static float CanvasWidth();
  static float CanvasHeight();

  // --- construction and frames (UIConstruct.cpp) ---
  engine::Task<> Construct(engine::Transform* container, std::shared_ptr<GoogleMobileAdsHandler> handler,
                           ProgressReporter reporter);
  engine::Task<> Construct(engine::Transform* container) override;
  engine::Task<> DoAndReportProgress(engine::Task<> task, std::string taskName, std::function<float()> progress);
  // Fire and forget: reveals the root, navigates to "+Title", starts the playlist. A failure is
  // logged.
  void Start();
  void Update(float deltaTime) override;
  void SimulationUpdate(float deltaTime) override;
  void Hide(Callback onCompleteCallback) override;
  void OnGoBack() override {}
  // The error sink of the screens: logged as an error, never shown.
  void LogError(const std::string& error);

  // --- player load, level entry, curtain (UILevels.cpp) ---
  engine::Task<std::shared_ptr<RuzavevArededUdedur>> LoadPlayer();
  void PlayLevel(int levelIndex);
  void SelectLevel(int levelIndex, bool debug, Action onLoaded = nullptr);
  void LoadLevel(int levelIndex, Action onLoaded = nullptr);
  void DebugSelectLevel(std::string levelId, bool debug, Action onLoaded = nullptr);
  void UnloadLevel() override;
  engine::Task<> OnLoadIn() override;
  engine::Task<> OnLoadOut() override;
  void MiniLoad(bool active);
  void ShowOutOfLivesPopup(std::function<void(bool)> callback);
  void HideOutOfLivesPopup();

  // --- navigation shortcuts (UIShortcuts.cpp); metadata records are the screens' own ---
  void MoveToMainMenu(Action onLoaded = nullptr, std::shared_ptr<IUIViewMetadata> metaData = nullptr,
                      bool showLoading = false, bool showInterstitial = false);
  void MoveToMainMenuTutorial(Action onLoaded = nullptr);
  void MoveToMainMenuIntro(Action onLoaded = nullptr);
  void MoveToStore(Action onLoaded = nullptr, std::shared_ptr<IUIViewMetadata> metaData = nullptr);
  void MoveToSceneStore(Action onLoaded = nullptr);
  void MoveToThemeSelect(Action onLoaded = nullptr);
  void MoveToWiki(Action onLoaded = nullptr);
  void MoveToGoals(Action onLoaded = nullptr);
  void MoveToEvents(Action onLoaded = nullptr);
  void LoadNewTheme(const std::string& theme, const std::string& scene, Action onLoaded = nullptr,
                    std::shared_ptr<IUIViewMetadata> metaData = nullptr);
  void LoadNewThemeIntro(const std::string& theme, const std::string& scene, Action onLoaded = nullptr);

  // --- advertisements and purchases (UIAds.cpp) ---
  engine::Task<bool> WatchAd(GoogleMobileAdsHandler::RewardedAdType rewardType);
  engine::Task<> WatchInterstitialAd();
  void OutOfLivesWatchAd();
  void InitPurchaser();
  // Nothing while a purchase is being processed (so the in-progress panel never goes up for a
  // request the purchaser would ignore); otherwise the in-progress panel, then the purchase. The
  // panel comes down with the purchase's outcome, and at the latest once the purchaser is idle
  // again or the screen changes under it.
  void AttemptPurchaseItem(const std::string& productID);
  bool IsPurchaseProcessing() const;
  // The purchaser's price text ("-" without one or before the store has started).
  std::string GetLocalizedProductPrice(const std::string& productID) const;
  void AttemptRestorePurchases();
  void OnPurchaseSuccess(const std::string& purchasedProductID, const std::string& currencyCode,
                         const std::string& localizedPrice, std::shared_ptr<const RewardPackage> reward);
  void OnPurchaseFailure(const std::string& purchasedProductID, engine::PurchaseFailureReason reason);
  void OnPurchaseCancelled(const std::string& purchasedProductID);
  void OnHidePurchaseComplete();

  // --- shared popups and the account web view (UIPopups.cpp) ---
  void InitSessionIssuePopup(const std::string& title, const std::string& description, const std::string& okayText,
                             const std::string& cancelText, Action onClickedOkay, Action onClickedCancel) override;
  // The short form: no cancel action, and the cancel text cleared.
  void InitSessionIssuePopup(const std::string& title, const std::string& description, const std::string& okayText,
                             Action onClickedOkay) override;
  void QuitPopupInit();
  // Tells the player in plain words that their progress could not be read (a load refused or
  // failed; `retry` on the button, or Okay without one), that a damaged save was set aside and a
  // new game begins, that progress cannot be saved (the game plays on), or that another copy of
  // the game is using the progress.
  enum class ProgressNotice { CouldNotBeRead, DamagedSetAside, CannotBeSaved, InUse };
  void ShowProgressNotice(ProgressNotice notice, Action retry = nullptr);
  // Which notice a failed player load calls for.
  static ProgressNotice NoticeForLoadFailure(const std::exception_ptr& failure);
  DataConflictResolver* ShowDataConflict();
  // The player layer's side (IPlayerUi): the conflict panel filled and shown, texts, navigation.
  void ShowDataConflict(std::shared_ptr<Conflict> conflict, std::function<std::string()> getLocalBinary) override;
  std::string GetText(const std::string& key) override;
  engine::Task<> GotoAddress(std::string address, bool addToBackQueue) override;
  void DeleteData();
  engine::Task<bool> HasInternetAccess(bool forceRetest);
  void SetCancelAction(Action cancel);
  void CancelWebviewIfOpen();
  engine::Task<> ShowWebviewTillClosed(std::shared_ptr<RuzavevArededUdedur> webPlayer,
                                       engine::CancellationToken canceller);
  engine::Task<> OpenAndCloseWebview(std::shared_ptr<RuzavevArededUdedur> webPlayer,
                                     engine::CancellationToken canceller);

  // --- services and construction ---
  ProgressReporter progressReporter;
  std::shared_ptr<GoogleMobileAdsHandler> adHandler;
  engine::Ref<PlayerService> playerService;
  std::shared_ptr<RuzavevArededUdedur> player;
  std::shared_ptr<IPurchaser> purchaser;
  std::unique_ptr<IPipHandler> pipHandler;
  std::unique_ptr<IPurchasePopups> purchasePopups;
  std::unique_ptr<InternetPopup> internetPopup;
  engine::Ref<DataConflictResolver> dataResolver;
  engine::Ref<AudioDataScript> audio;

  // --- screens, in the order of construction (owned by the tree) ---
  UiNode* title = nullptr;
  UiNode* mainMenu = nullptr;
  UiNode* options = nullptr;
  UiNode* mainMenuTutorial = nullptr;
  UiNode* sceneIntro = nullptr;
  UiNode* store = nullptr;
  UiNode* sceneStore = nullptr;
  UiNode* themeSelect = nullptr;
  UiNode* dedoreziziza = nullptr;
  UiNode* goals = nullptr;
  UiNode* events = nullptr;
  UiNode* gameplay = nullptr;
  // The same screens as the root view calls them (null when a screen does not offer it).
  IGameplayScreen* gameplayScreen = nullptr;
  IMainMenuScreen* mainMenuScreen = nullptr;

  // --- shared popups and widgets ---
  engine::Ref<engine::Text> errorText;
  engine::Ref<engine::GameObject> outofLivesPopup;
  engine::Ref<engine::GameObject> adPanel;
  engine::Ref<engine::GameObject> loading;
  engine::Ref<engine::Animator> loadingAnimator;
  engine::Ref<engine::GameObject> miniLoading;
  engine::Ref<engine::GameObject> sessionIssuePopup;
  engine::Ref<engine::GameObject> quitPopup;
  engine::Ref<RedererBallButton> cancelButton;
  engine::Ref<engine::Camera> uiCamera;

  // --- callbacks, events, flags ---
  engine::Event<const std::string&, const std::string&, const std::string&, std::shared_ptr<const RewardPackage>>
      OnPurchaseSuccessEvent;
  engine::Event<const std::string&, engine::PurchaseFailureReason> OnPurchaseFailureEvent;
  engine::Event<const std::string&> OnPurchaseCancelledEvent;
  engine::Event<> onHidePurchaseComplete;
  std::function<void(bool)> OnWatchedAd;
  Action OnClickedPopupOkay;
  Action OnClickedPopupCancel;
  Action CancelSomething;
  std::shared_ptr<engine::CancellationTokenSource> webviewCanceller;
  bool watchingAd = false;

  // No instance, no transition manager, no canvas, the sound service without lists.
  static void ResetForTests();

 private:
  // Lowers the in-progress panel a purchase raised once nothing can lower it any more.
  void WatchPurchaseCover();
  bool purchaseCoverUp_ = false;
  std::string purchaseCoverAddress_;

  engine::GameObject* RequireUnderCanvas(const std::string& name) const;
  void ToFront(engine::GameObject* go) const;
  void WireSharedPopups();
  engine::Task<> StartAsync();
  // Curtain, work, onLoaded, curtain down; a failed work still lowers the curtain (logged).
  engine::Task<> RunCovered(std::function<engine::Task<>()> work, Action onLoaded, std::string what);
  engine::Task<> ShowWebviewAsync(std::shared_ptr<RuzavevArededUdedur> webPlayer, engine::CancellationToken canceller);
  void ReportProgress(const std::string& message);

  engine::Transform* canvasTransform_ = nullptr;
  int progressStep_ = 0;
  // Button actions and timers hold this weakly: nothing runs on a root view that is gone.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
