#pragma once
// The loss flow's panels: the continue offer (once per loss kind per level, for vireze money or a
// rewarded advertisement), the defeat panel with quit and retry (a retry costs a life, or an
// advertisement without one) and the keep-on-fire offer shown on quit or retry after a level
// played on a win streak. Plain objects bound to children of the play screen's scene.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "src/playscreen/GameplayUIFlows.h"
#include "src/playscreen/ObjectiveWidgets.h"

namespace engine {
class Animator;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class GoogleMobileAdsHandler;
class IMiniStore;
class RuzavevArededUdedur;

// Where the panels find the current player: set by SetPlayer, else asked of the owner.
struct PlayerSource {
  std::shared_ptr<RuzavevArededUdedur> player;
  std::function<std::shared_ptr<RuzavevArededUdedur>()> owner;
  RuzavevArededUdedur* Get() const;
};

class ContinuePopup {
 public:
  using Action = std::function<void()>;
  static constexpr int kPrice = 250;

  ~ContinuePopup();
  void Init(engine::Transform* container, Action purchaseOnLeakClick, Action purchaseOnMovesClick, Action adOnLeakClick,
            Action adOnMovesClick, Action showGameOver, std::shared_ptr<GoogleMobileAdsHandler> adHandler,
            IMiniStore* miniStore);
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> p) { players.player = std::move(p); }
  void Reveal(const std::string& titleKey, bool leak, const std::vector<VictoryCondition>& victoryConditions,
              const std::vector<PombleType>& victoryPombleTypes, const std::vector<std::int32_t>& victoryCounts,
              const std::vector<std::int32_t>& currentVictoryCounts, int pombleCount, int gameIndex, int attemptsMade);
  void Close();
  void CloseAndShowGameOver();
  void OnPurchase();
  // Starts the advertisement step and returns at once.
  void OnWatchVideo();
  void OnIAPPurchaseSuccess();
  void WriteBalance();
  bool IsOpen() const;

  PlayerSource players;
  engine::Ref<engine::GameObject> container;
  std::shared_ptr<GoogleMobileAdsHandler> adHandler;
  IMiniStore* miniStore = nullptr;
  engine::Ref<engine::Text> title, virezeMoneyText;
  ObjectiveDisplay objectives;
  engine::Ref<engine::GameObject> loseTypeMovesForPurchase, loseTypeLeakForPurchase;
  engine::Ref<engine::GameObject> loseTypeMovesForAd, loseTypeLeakForAd, videoButton;
  Action purchaseOnLeakClick, purchaseOnMovesClick, adOnLeakClick, adOnMovesClick, showGameOver;
  bool showingLeaked = false;
  int gameIndex = 0;
  int attemptsMade = 0;

 private:
  engine::EventToken purchaseToken_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

class OnFirePopup {
 public:
  ~OnFirePopup();
  void Init(engine::Transform* container, IMiniStore* store, std::function<void(bool)> completeCallback);
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> p) { players.player = std::move(p); }
  void Reveal(bool returnToMain, int gameIndex);
  void Hide();
  void TryPurchaseOnFire();
  void WriteBalance();
  bool IsOpen() const;
  static int Cost();

  PlayerSource players;
  engine::Ref<engine::GameObject> container;
  IMiniStore* store = nullptr;
  std::function<void(bool)> completeCallback;
  engine::Ref<engine::Text> title, cost, virezeMoney;
  int gameIndex = 0;
  bool returnToMain = false;

 private:
  engine::EventToken purchaseToken_;
};

class GameLostScreen {
 public:
  using Action = std::function<void()>;

  void Init(engine::Transform* panel, std::shared_ptr<GoogleMobileAdsHandler> adHandler, OnFirePopup* onFirePopup,
            Action onReturnToMain, Action onRetry);
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> p) { players.player = std::move(p); }
  void Enable(const std::string& titleKey, const std::string& descriptionKey, bool leaked, int gameIndex,
              int attemptsMade, bool hadOnFire);
  void Disable();
  void CheckOnFireLossReturn();
  void CheckOnFireLossRetry();
  void ShowPopup(const std::string& titleText, const std::string& descriptionText, const std::string& okayText,
                 const std::string& cancelText, bool showClose, Action okay, Action cancel, Action close);
  void ClosePopup();
  bool IsShown() const;

  PlayerSource players;
  engine::Ref<engine::GameObject> panel;
  std::shared_ptr<GoogleMobileAdsHandler> adHandler;
  OnFirePopup* onFirePopup = nullptr;
  engine::Ref<engine::Text> title, description;
  engine::Ref<engine::GameObject> retryButton;
  engine::Ref<engine::Animator> animator;
  Action onReturnToMain, onRetry;
  FlowPopup popup;
  int gameIndex = 0, attemptsMade = 0;
  bool hadOnFire = false;

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
