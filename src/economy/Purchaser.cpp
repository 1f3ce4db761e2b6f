#include "src/economy/Purchaser.h"

#include <exception>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/economy/PurchasePopups.h"
#include "src/economy/PurchaseSettings.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"

namespace Quorbit {

namespace {

// The products registered with the store, in registration order: the four vireze-money packs,
// the ten bundles, the insta-mega pack.
constexpr const char* kConsumables[] = {
    "qorb_virezemoney",    "qorb_pileofvirezemoney", "qorb_vaultofvirezemoney", "qorb_mountainofvirezemoney",
    "qorb_starterpack",    "qorb_basicbundle",       "qorb_greatbundle",        "qorb_heroicbundle",
    "qorb_megabundle",     "qorb_popperpack",        "qorb_minibundle",         "qorb_bigbundle",
    "qorb_powerfulbundle", "qorb_epicbundle",        "qorb_instamegapack",
};

void Log(const std::string& message) { engine::Debug::LogError("Purchaser: " + message); }

void HideProcessPanel() {
  if (UI::instance && UI::instance->purchasePopups) UI::instance->purchasePopups->HideProcessPurchase();
}

// The save file's folder, or empty for a player kept in memory.
std::filesystem::path GrantedFileOf(const RuzavevArededUdedur* player) {
  const auto* file = player ? player->GetDataFile() : nullptr;
  if (!file) return {};
  return file->SaveStrategy().MainPath().parent_path() / GrantedTransactions::kFileName;
}

}  // namespace

Purchaser::Purchaser() : receiptPublicKey(PurchaseSettings::Current().receiptPublicKey) {
  for (const char* id : kConsumables) ConsumableProducts.emplace_back(id);
  NonConsumableProducts.emplace_back(kThirdCanister);
}

Purchaser::~Purchaser() = default;

void Purchaser::Init(Success success, Failure failure, Cancel cancel) {
  OnPurchaseSuccess = std::move(success);
  OnPurchaseFailure = std::move(failure);
  OnPurchaseCancelled = std::move(cancel);
  // Armed for a first start; a start already under way is not begun a second time.
  if (!starting_) initFailed = true;
}

void Purchaser::SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer, PlayerService* service) {
  player = std::move(newPlayer);
  playerService = service;
  // Earlier builds kept the granted ids in a file of their own; they join the profile's record
  // (saved with its next save), so those purchases are not granted again.
  GrantedTransactions earlier;
  earlier.Load(GrantedFileOf(player.get()));
  if (player && player->HasData()) {
    auto& ledger = player->Data().grantedPurchases;
    std::vector<std::string> missing;
    for (const std::string& id : earlier.ids())
      if (!ledger.Contains(id)) missing.push_back(id);
    ledger.confirmed.insert(ledger.confirmed.begin(), missing.begin(), missing.end());
  }
}

void Purchaser::InitializePurchasing() {
  if (IsInitialized() || !initFailed) return;
  std::weak_ptr<Purchaser> self = weak_from_this();
  if (self.expired()) {
    Log("not owned by a shared_ptr; the store could not call back, so it is not started");
    return;
  }
  std::shared_ptr<engine::IInAppStore> store = engine::PlatformServices::Store();
  if (!store) {
    Log("no store service");
    return;
  }
  initFailed = false;
  std::vector<engine::ProductDefinition> products;
  for (const auto& id : ConsumableProducts) products.push_back({id, engine::ProductType::Consumable});
  for (const auto& id : NonConsumableProducts) products.push_back({id, engine::ProductType::NonConsumable});
  starting_ = store;
  store->Initialize(std::move(products), self);
}

void Purchaser::OnInitialized() {
  // The one store service is both the controller and the extension provider here.
  storeController = starting_ ? starting_ : engine::PlatformServices::Store();
  storeExtensionProvider = storeController;
  starting_.reset();
  initComplete = true;
}

void Purchaser::OnInitializeFailed(engine::InitializationFailureReason reason) {
  engine::Debug::LogWarning(std::string("Purchaser: the store did not start: ") +
                            engine::InitializationFailureReasonName(reason));
  starting_.reset();
  initFailed = true;
}

void Purchaser::BuyProductID(const std::string& productId) {
  if (IsProcessing()) return;
  engine::PurchaseFailureReason reason = engine::PurchaseFailureReason::PurchasingUnavailable;
  std::optional<engine::Product> product;
  if (IsInitialized()) {
    product = storeController->WithID(productId);
    if (product && product->availableToPurchase) {
      startProcessingCalled = true;
      startedId_ = productId;
      // The store may answer inside this call; nothing here runs after it.
      std::shared_ptr<engine::IInAppStore> store = storeController;
      store->InitiatePurchase(productId);
      return;
    }
    reason = engine::PurchaseFailureReason::ProductUnavailable;
  }
  Failed(product ? &*product : nullptr, productId, reason);
}

engine::PurchaseProcessingResult Purchaser::ProcessPurchase(const engine::Product& product) {
  processingPurchases.push_back(product);
  return engine::PurchaseProcessingResult::Pending;
}

void Purchaser::OnPurchaseFailed(const engine::Product* product, engine::PurchaseFailureReason reason) {
  processing = false;
  startProcessingCalled = false;
  const std::string id = product ? product->definition.id : startedId_;
  if (reason == engine::PurchaseFailureReason::UserCancelled) {
    Cancelled(product, id);
  } else {
    Failed(product, id, reason);
  }
}

void Purchaser::Failed(const engine::Product*, const std::string& productId, engine::PurchaseFailureReason reason) {
  processing = false;
  startProcessingCalled = false;
  // A copy: the callback may end this purchaser.
  if (Failure failure = OnPurchaseFailure) failure(productId, reason);
}

void Purchaser::Cancelled(const engine::Product*, const std::string& productId) {
  processing = false;
  startProcessingCalled = false;
  if (Cancel cancel = OnPurchaseCancelled) cancel(productId);
}

void Purchaser::ProcessingUpdate() {
  // The queue waits for a player to grant to.
  if (!initComplete || processing || processingPurchases.empty() || !player) return;
  engine::Product product = std::move(processingPurchases.front());
  processingPurchases.pop_front();
  processing = true;
  PurchaseSuccess(product);
}

void Purchaser::PurchaseSuccess(const engine::Product& product) {
  processing = false;
  startProcessingCalled = false;
  const std::string& id = product.definition.id;
  // Held: a callback below may end this purchaser or replace the player.
  const std::shared_ptr<Purchaser> self = weak_from_this().lock();
  const std::shared_ptr<RuzavevArededUdedur> grantee = player;
  const std::shared_ptr<engine::IInAppStore> store = storeController;

  if (!engine::VerifyReceipt(product, receiptPublicKey)) {
    Log("the receipt of \"" + id + "\" (transaction \"" + product.transactionID +
        "\") does not verify; not granted, not confirmed");
    Failed(&product, id, engine::PurchaseFailureReason::SignatureInvalid);
    return;
  }
  if (!grantee->HasData()) {
    Log("no profile to grant \"" + id + "\" to; left unconfirmed");
    return;
  }
  const std::string& transaction = product.transactionID;
  if (grantee->Data().grantedPurchases.Contains(transaction)) {
    // Granted and saved before; only the confirmation was lost. Noted as confirmed in memory: the
    // next save writes it, and until then the id is kept either way.
    if (store) store->ConfirmPendingPurchase(id, transaction);
    grantee->Data().grantedPurchases.MarkConfirmed(transaction);
    HideProcessPanel();
    return;
  }

  const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
  std::shared_ptr<const RewardPackage> package;
  std::string canisterCost;
  if (id == kThirdCanister) {
    if (const NonConsumableStoreItem* item = sku ? sku->store.GetNonConsumableStoreItem(id) : nullptr)
      canisterCost = item->cost;
  } else {
    const ConsumableStoreItem* item = nullptr;
    try {
      item = sku ? sku->store.GetConsumableStoreItem(id) : nullptr;
      if (item) package = std::make_shared<const RewardPackage>(item->rewards, -1);
    } catch (const std::exception& e) {
      Log("the store item \"" + id + "\" cannot be read: " + e.what());
      item = nullptr;
    }
    if (!item) {
      // Left open with the store: it comes again once the catalogue holds it.
      Log("the store catalogue has no item \"" + id + "\"; not granted, not confirmed");
      Failed(&product, id, engine::PurchaseFailureReason::ProductUnavailable);
      return;
    }
  }

  // The profile as it was: a grant that does not reach the disk is taken back, so the player
  // never plays with money the next start would not have, and the store delivers it again then.
  // The queue waits (IsProcessing holds, the in-progress cover stays) until the save answers.
  std::optional<PlayerProfileData> before;
  try {
    before.emplace(grantee->Data());
    PlayerProfileData& data = grantee->Data();
    data.AwardReward(package.get(), kGrantReason);
    data.OnPurchaseStoreItem(id);
    if (id == kThirdCanister && !data.purchasedSecondExtraCanister) {
      data.purchasedSecondExtraCanister = true;
      data.FillCanister(2);
      AnalyticsManager::UnlockedCanister(canisterCost, data.purchasedFirstExtraCanister ? 2 : 1, "IAP");
    }
    // The grant and the record that it happened go to disk in the same write.
    data.grantedPurchases.AddUnconfirmed(transaction);
    processing = true;
    const std::int32_t request = grantee->SaveCount() + 1;
    std::weak_ptr<Purchaser> weakSelf = self;
    grantee->Save([weakSelf, grantee, store, product, package, request,
                   before = std::move(before)](bool durable) mutable {
      const std::string& id = product.definition.id;
      const std::string& transaction = product.transactionID;
      const std::shared_ptr<Purchaser> purchaser = weakSelf.lock();
      if (!durable) {
        // Taken back unless the game asked for another save meanwhile: that one may reach the
        // disk, and it carries the grant with its record, so the next start only confirms it.
        if (before && grantee->HasData() && grantee->SaveCount() == request) grantee->Data() = std::move(*before);
        Log("the grant of \"" + id + "\" (transaction \"" + transaction +
            "\") could not be saved; taken back and left unconfirmed, the store delivers it again at the next start");
        if (purchaser) purchaser->Failed(&product, id, engine::PurchaseFailureReason::ExistingPurchasePending);
        return;
      }
      // On disk: confirmed now, even when the purchaser went meanwhile.
      if (store) store->ConfirmPendingPurchase(id, transaction);
      if (grantee->HasData()) grantee->Data().grantedPurchases.MarkConfirmed(transaction);
      if (!purchaser) return;
      purchaser->processing = false;
      if (Success success = purchaser->OnPurchaseSuccess)
        success(id, product.metadata.isoCurrencyCode, product.metadata.localizedPriceString, package);
    });
  } catch (const std::exception& e) {
    // The player went while granting (a new account took over); the store delivers it again.
    processing = false;
    Log("granting \"" + id + "\" failed, left unconfirmed: " + e.what());
  }
}

void Purchaser::RestorePurchases() {
  const engine::RuntimePlatform platform = engine::Application::platform();
  const bool apple =
      platform == engine::RuntimePlatform::IPhonePlayer || platform == engine::RuntimePlatform::OSXPlayer;
  if (!IsInitialized() || !apple) {
    HideProcessPanel();
    return;
  }
  // What is restored reaches ProcessPurchase and the queue; the answer only ends the panel.
  std::weak_ptr<Purchaser> self = weak_from_this();
  storeExtensionProvider->RestoreTransactions([self](bool) {
    if (!self.expired()) HideProcessPanel();
  });
}

std::string Purchaser::GetLocalizedProductPrice(const std::string& productId) const {
  if (!IsInitialized()) return "-";
  const std::optional<engine::Product> product = storeController->WithID(productId);
  return product ? product->metadata.localizedPriceString : "-";
}

}  // namespace Quorbit
