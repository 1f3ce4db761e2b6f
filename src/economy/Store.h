#pragma once
// The store screen ("+Store"): vireze-money packs, bundles, the insta-mega pack and the third
// canister sold through the platform store, and once a day a prize for watching an advertisement.
// It shows a short list (the default) or the long one (asked for by the powerup store, or by the
// "ShowMore" toggle). Purchases go through the root view's purchase flow; the screen only
// refreshes its list when a bought item changes its place, and plays the package's reward
// animation when the completion panel closes.
//
// Lists are built over several frames (25 ms between items). Each build takes a generation: a
// newer build stops an older one at its next wait, before it adds anything, and only the newest
// clears `loadingNewItems`; the waits end when the screen goes. Products missing from the
// store catalogue are skipped (logged). A bundle shows its first four powerup kinds. Main
// thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "src/shell/hub/MainMenuButtonGroup.h"
#include "src/shell/hud/HudBar.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/shell/root/SceneScreen.h"
#include "src/shell/views/IUiView.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class RewardPackage;

class Store : public SceneScreen {
 public:
  struct StoreMetaData : IUIViewMetadata {
    bool showFullStore = false;  // reveal the long list
  };

  // The pause between two added items.
  static constexpr int kItemPauseMs = 25;

  // Every product the lists can show with a picture of its own (bundles, the insta-mega pack,
  // the canister), and the address of that picture.
  static std::vector<std::string> PicturedProducts();
  static std::string IconAddress(const std::string& id);

  Store();
  ~Store() override;

  engine::Task<> Construct(engine::Transform* container) override;
  void SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) override;
  engine::Task<> Reveal(Callback onComplete) override;
  void Update(float deltaTime) override;

  // Start a build and return at its first wait.
  void BuildShortList();
  void BuildLongList();
  // The "ShowMore" button: nothing while a list is being built.
  void ToggleItems();
  void TryPurchaseStoreItem(const std::string& id);
  engine::Task<> TryWatchAdForPrize();
  void PurchaseSuccess(const std::string& id, const std::string& currencyCode, const std::string& localizedPrice,
                       std::shared_ptr<const RewardPackage> package);
  void OnClaimedPurchase();
  void RestorePurchases();

  void OnWikiClicked();
  void OnThemesClicked();
  void OnHomeClicked();
  void OnSceneStoreClicked();
  void OnStoreClicked() {}

  // Item set-ups; false (logged) when the product is missing from the catalogue or its package
  // cannot be built.
  bool SetUpBundle(engine::GameObject* item, const std::string& id);
  bool SetupMiniStoreItem(engine::GameObject* item, const std::string& id);
  bool SetupLargeStoreItem(engine::GameObject* item, const std::string& id);
  bool SetupCanisterStoreItem(engine::GameObject* item, const std::string& id);
  void SetupAdBonus(engine::GameObject* item);

  engine::Ref<engine::Image> bgImage;
  MainMenuButtonGroup mainMenuButtonGroup;
  engine::Ref<engine::Transform> buttonContainer;
  engine::Ref<engine::GameObject> adWatchStoreItemPrefab;
  engine::Ref<engine::GameObject> bundleStoreItemPrefab;
  engine::Ref<engine::GameObject> singleStoreItemPrefab;
  engine::Ref<engine::GameObject> smallStoreItemPrefab;
  engine::Ref<engine::Text> showMoreText;
  engine::Ref<engine::GameObject> restorePurchasesButton;
  SceneRewardAnimationHandler sceneRewardAnimHandler;
  HudBar hudBar;
  bool showingFull = false;
  bool loadingNewItems = false;
  std::shared_ptr<const RewardPackage> latestReward;

  // Builds started (the newest one's number is the current generation).
  int buildGeneration = 0;

 private:
  enum class Kind { AdPrize, Bundle, Pack, InstaMega, Canister };
  struct Entry {
    Kind kind;
    std::string id;
  };
  std::vector<Entry> ListEntries(bool full) const;
  bool AddItem(const Entry& entry);
  void StartBuild(bool full);
  static engine::Task<> Build(Store* self, std::weak_ptr<const int> alive, engine::CancellationToken life,
                              bool full, int generation);
  static engine::Task<> WatchAdForPrize(Store* self, std::weak_ptr<const int> alive);
  // The package of a consumable product, or null (logged) when the catalogue lacks it or its
  // rewards cannot be read.
  std::shared_ptr<const RewardPackage> PackageOf(const std::string& id) const;
  void SetBuyButton(engine::Transform* item, const std::string& id);

  engine::EventToken purchaseSuccess_;
  engine::EventToken hidePurchaseComplete_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  // Cancelled when the screen goes: a build's pause ends at once.
  engine::CancellationTokenSource life_;
};

}  // namespace Quorbit
