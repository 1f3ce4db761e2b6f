#pragma once
// A store without a platform behind it. The catalogue gives prices; a product registered but
// not listed there sells at "$0.99" (USD). Start, purchase and restore answers are scripted.
// Receipts are signed with a test key pair (kTestPublicKey is its public half); a purchase
// answered Pending stays pending until confirmed and is delivered again, with its transaction,
// each time the store starts. Transaction ids carry a prefix drawn anew by each fake, so a
// run never repeats an id an earlier run granted (the player keeps granted ids across runs).
//
// Calls recorded: "Initialize <id>:<type>,...", "InitiatePurchase <id>",
// "ConfirmPendingPurchase <id>", "RestoreTransactions". A confirmation closes the pending
// purchase of that product and transaction only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FakeService.h"
#include "engine/platform/IInAppStore.h"

namespace engine {

struct FakeCatalogEntry {
  std::string priceString = "$0.99";
  std::string currencyCode = "USD";
  double price = 0.99;
  bool available = true;
};

struct FakePurchase {
  bool success = true;
  PurchaseFailureReason reason = PurchaseFailureReason::UserCancelled;  // when not successful
  bool forgedReceipt = false;  // the receipt is signed with another key
};

struct FakeRestore {
  bool success = true;
  std::vector<std::string> productIds;  // restored, in order
};

class FakeInAppStore final : public IInAppStore, public FakeService {
 public:
  // The base64 of the raw public key the fake's receipts verify with.
  static constexpr const char* kTestPublicKey = "ieV82SoN2HEdSvf3d8of0I03gkQ+dWYhtVKfXVPHpd8=";

  // Nothing: the store starts; a reason: it fails with it.
  ScriptedReplies<std::optional<InitializationFailureReason>> initializations;
  ScriptedReplies<FakePurchase> purchases;
  ScriptedReplies<FakeRestore> restores;

  void SetCatalogEntry(const std::string& productId, FakeCatalogEntry entry) { catalog_[productId] = std::move(entry); }

  void Initialize(std::vector<ProductDefinition> products, std::weak_ptr<IStoreListener> listener) override;
  bool IsInitialized() const override { return initialized_; }
  std::vector<Product> products() const override;
  std::optional<Product> WithID(const std::string& productId) const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) override;
  void RestoreTransactions(std::function<void(bool)> onDone) override;

  // Purchases answered Pending and not confirmed yet (their ids), oldest first.
  std::vector<std::string> pendingPurchases() const;
  // The transaction id the next purchase or restored product gets.
  std::string NextTransactionID() const;

 private:
  Product Make(const ProductDefinition& def) const;
  // A new transaction of the product, with its receipt.
  Product Bought(const Product& product, bool forged);
  void Deliver(const Product& bought);

  std::map<std::string, FakeCatalogEntry> catalog_;
  std::vector<ProductDefinition> definitions_;
  std::weak_ptr<IStoreListener> listener_;
  std::vector<Product> pending_;
  bool initialized_ = false;
  // "fake-transaction-<random>-": unique to this fake, so ids differ from any earlier run's.
  std::string idPrefix_ = RunPrefix();
  int transactions_ = 0;

  static std::string RunPrefix();
};

}  // namespace engine
