#pragma once
// How the root view knows the screens and the widgets of the screen modules (menus, economy,
// tutorials, play screen) without including them: each implements the small interface below
// with just what the root view calls, and the app registers a factory for it under its name at
// start-up (tests register their own). The root view builds them in its own fixed order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/platform/IInAppStore.h"
#include "src/shell/views/IUiView.h"

namespace engine {
class Transform;
}

namespace Quorbit {

class GoogleMobileAdsHandler;
class PlayerService;
class RewardPackage;
class RuzavevArededUdedur;
class UiNode;

// What the root view does with every screen besides the view contract.
class IScreen {
 public:
  virtual ~IScreen() = default;
  // The screen's construction under the canvas; screens that show no advertisement ignore the
  // handler (the root view hands it only to those that do).
  virtual engine::Task<> ConstructScreen(engine::Transform* container,
                                         std::shared_ptr<GoogleMobileAdsHandler> adHandler) = 0;
  // The loaded player (and the service, for the screens that want it).
  virtual void SetPlayer(PlayerService* playerService, std::shared_ptr<RuzavevArededUdedur> player) = 0;
};

// The play screen's level loads; each reveals the screen.
class IGameplayScreen {
 public:
  virtual ~IGameplayScreen() = default;
  virtual engine::Task<> LoadLevel(int levelIndex, bool debug) = 0;
  virtual engine::Task<> UnloadAndLoadLevel(int levelIndex) = 0;
  virtual engine::Task<> LoadDebugLevel(std::string levelId, bool debug) = 0;
  virtual void UnloadLevel() = 0;
};

// The hub's play mode, as the lives check uses it.
class IMainMenuScreen {
 public:
  virtual ~IMainMenuScreen() = default;
  virtual void UpdateLives() = 0;
  virtual void ShowPreGame() = 0;
};

// The hub's navigation metadata: what the screen that sends the player to the hub asks of it.
// A reveal without metadata reads all three as false.
struct MainMenuMetaData : IUIViewMetadata {
  bool showNextLevelPopup = false;  // after a won level: open the next level's pre-game panel
  bool gotoPlacementMode = false;   // after buying a prop: the store's completion places it
  bool lostLevel = false;           // the player left a level without winning it
};

// The hub as its pre-game panel sees it (the panel lives with the play screen, the hub with the
// menus). The click option is a `UIClickOptions` value (src/shell/hub/UIClickOptions.h).
class IPreGameHost {
 public:
  virtual ~IPreGameHost() = default;
  virtual bool CanClick(std::int32_t option, bool generalCheck) const = 0;
  virtual void FireOpenedPreGame() = 0;
  virtual void FireClosedPreGame() = 0;
  virtual void OnGoToGamePlayClicked() = 0;
  virtual void ShowMiniStore(bool outOfMM, int neededMM) = 0;
  virtual void UpdateVirezeMoney() = 0;
  // The notification-dot questions the panel's home pip asks.
  virtual bool IsAnySceneRewardAvailable(bool ignoreActive) const = 0;
  virtual bool IsAnyScenePropAvailableForPurchase(bool ignoreActive) const = 0;
  virtual bool IsScenePropAvailableForPurchase(const std::string& theme, const std::string& scene,
                                               bool ignoreActive) const = 0;
  virtual bool IsAnySceneAvailableToUnlock() const = 0;
};

// The pre-level panel the hub's play mode opens: Reveal(fromLevel) starts the opening and
// returns at once; OnGoBack is true when the panel was open and took the back key.
class IPreGamePanel {
 public:
  virtual ~IPreGamePanel() = default;
  virtual void Init(engine::Transform* container, IPreGameHost* host) = 0;
  virtual void SetPlayer(std::shared_ptr<RuzavevArededUdedur> player) = 0;
  virtual void Reveal(bool fromLevel) = 0;
  virtual void Hide() = 0;
  virtual bool OnGoBack() = 0;
  virtual bool IsShown() const = 0;
};

// The purchase panels: in progress, complete, failed (with its no-internet variant), cancelled.
class IPurchasePopups {
 public:
  virtual ~IPurchasePopups() = default;
  virtual void Init(engine::Transform* container, std::function<void()> onHidePurchaseComplete) = 0;
  virtual void SetSiblingIndex(int index) = 0;
  virtual void ShowProcessPurchase() = 0;
  virtual void HideProcessPurchase() = 0;
  virtual void ShowPurchaseCancelled() = 0;
  virtual void ShowPurchaseFailed(engine::PurchaseFailureReason reason) = 0;
  virtual void ShowPurchaseComplete(const std::string& productId) = 0;
  // What each panel's "Confirm" does; closing the completion panel runs the hide callback.
  virtual void HidePurchaseComplete() {}
  virtual void HidePurchaseFailed() {}
  virtual void HidePurchaseFailedNoInternet() {}
  virtual void HidePurchaseCancelled() {}
};

// The store purchasing client. The root view holds it shared: the platform store keeps a weak
// reference to it as its listener.
class IPurchaser {
 public:
  using Success = std::function<void(const std::string& productId, const std::string& currencyCode,
                                     const std::string& localizedPrice, std::shared_ptr<const RewardPackage> reward)>;
  using Failure = std::function<void(const std::string& productId, engine::PurchaseFailureReason reason)>;
  using Cancel = std::function<void(const std::string& productId)>;

  virtual ~IPurchaser() = default;
  virtual void Init(Success success, Failure failure, Cancel cancel) = 0;
  virtual void SetPlayer(std::shared_ptr<RuzavevArededUdedur> player, PlayerService* playerService) = 0;
  virtual void BuyProductID(const std::string& productId) = 0;
  virtual bool IsProcessing() const = 0;
  // Hides the in-progress panel itself when the restore ends or is not offered.
  virtual void RestorePurchases() = 0;
  virtual void ProcessingUpdate() = 0;
  // Starts the store client once Init has armed it; again only after a failed start.
  virtual void InitializePurchasing() {}
  // The store client has started.
  virtual bool IsInitialized() const { return false; }
  // The started store's localised price text; "-" before the start and for an id it does not sell.
  virtual std::string GetLocalizedProductPrice(const std::string& /*productId*/) const { return "-"; }
};

// The play screen's vireze-money top-up panel (an economy widget; the app registers it, a
// recording stand-in answers when none is registered).
class IMiniStore {
 public:
  virtual ~IMiniStore() = default;
  virtual void Init(engine::Transform* container) = 0;
  virtual void SetPlayer(std::shared_ptr<RuzavevArededUdedur> player) = 0;
  // Shown with the amount still needed; outOfMM says the player is short.
  virtual void Reveal(bool outOfMM, int neededMM) = 0;
  virtual void Hide() = 0;
  // Closes the panel when it is shown: true; otherwise false.
  virtual bool OnGoBack() = 0;
};

// The hub's notification-dot questions; the root view only hands it the player.
class IPipHandler {
 public:
  virtual ~IPipHandler() = default;
  virtual void Init() = 0;
  virtual void SetPlayer(std::shared_ptr<RuzavevArededUdedur> player) = 0;
  // The questions the screens' pips ask (the menus answer them from the scene catalogue).
  virtual bool IsAnySceneRewardAvailable(bool /*ignoreActive*/) const { return false; }
  virtual bool IsAnyScenePropAvailableForPurchase(bool /*ignoreActive*/) const { return false; }
  virtual bool IsScenePropAvailableForPurchase(const std::string& /*theme*/, const std::string& /*scene*/,
                                               bool /*ignoreActive*/) const {
    return false;
  }
  virtual bool IsAnySceneAvailableToUnlock() const { return false; }
};

// The factories, by the screen's id ("Title", "GamePlay", ...) and the data loads of the screen
// modules by name ("ThemeData", "ThemeSlot", "VirezePortraitHandler"; a registration under the
// name of a lower layer's load replaces it). Main thread only.
class UiScreenRegistry {
 public:
  using ScreenFactory = std::function<std::unique_ptr<UiNode>()>;
  using Load = std::function<engine::Task<>()>;

  static void RegisterScreen(const std::string& id, ScreenFactory factory);
  static void RegisterLoad(const std::string& name, Load load);
  // Shared from the start: a purchaser that listens to the store hands it a weak reference to
  // itself (a factory may still return a unique_ptr of its own class).
  static void RegisterPurchaser(std::function<std::shared_ptr<IPurchaser>()> factory);
  static void RegisterPurchasePopups(std::function<std::unique_ptr<IPurchasePopups>()> factory);
  static void RegisterPipHandler(std::function<std::unique_ptr<IPipHandler>()> factory);
  static void RegisterPreGamePanel(std::function<std::unique_ptr<IPreGamePanel>()> factory);

  // A new screen; std::runtime_error naming the id when none is registered or it makes nothing.
  static std::unique_ptr<UiNode> MakeScreen(const std::string& id);
  // The registered load, or an empty function.
  static Load FindLoad(const std::string& name);
  // New widgets; std::runtime_error naming the kind when none is registered.
  static std::shared_ptr<IPurchaser> MakePurchaser();
  static std::unique_ptr<IPurchasePopups> MakePurchasePopups();
  static std::unique_ptr<IPipHandler> MakePipHandler();
  // The play screen's top-up panel; the recording stand-in when none is registered
  // (MiniStoreRegistry.cpp).
  static void RegisterMiniStore(std::function<std::unique_ptr<IMiniStore>()> factory);
  static std::unique_ptr<IMiniStore> MakeMiniStore();
  // A new pre-game panel; null when none is registered (the hub then opens none).
  static std::unique_ptr<IPreGamePanel> MakePreGamePanel();

  static void ResetForTests();
};

}  // namespace Quorbit
