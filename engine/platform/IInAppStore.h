#pragma once
// The platform store's purchasing service as the purchase flow uses it: start with a product
// list and a listener, look products up (availability, localised price, currency), buy, confirm
// pending purchases, and restore earlier ones (Apple platforms). Listener calls arrive on the
// main thread; the store holds the listener weakly, so one that has gone hears nothing. A store
// that starts hands every purchase still waiting for its confirmation to ProcessPurchase again
// (right after OnInitialized), so a purchase the game never confirmed is not lost.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

enum class PurchaseFailureReason {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};

enum class PurchaseProcessingResult { Complete, Pending };

const char* ProductTypeName(ProductType t);
const char* InitializationFailureReasonName(InitializationFailureReason r);
const char* PurchaseFailureReasonName(PurchaseFailureReason r);

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
  std::string localizedPriceString;  // "$0.99", "0,99 €"
  std::string isoCurrencyCode;       // "USD"
  double localizedPrice = 0.0;
  std::string localizedTitle;
  std::string localizedDescription;
};

struct Product {
  ProductDefinition definition;
  bool availableToPurchase = false;
  ProductMetadata metadata;
  std::string transactionID;  // set on a purchase event
  // The store's receipt of a purchase event: `receipt` is ReceiptPayload(id, transactionID) and
  // `receiptSignature` the base64 of its Ed25519 signature with the store's private key. Anyone
  // can call the listener; only the store can sign.
  std::string receipt;
  std::string receiptSignature;
};

// The signed text of a receipt; each part carries its length, so no two (id, transaction) pairs
// share a text.
std::string ReceiptPayload(const std::string& productId, const std::string& transactionId);
// True when the product's receipt is the payload of its own id and transaction, signed with the
// key whose raw 32 bytes `publicKeyBase64` encodes. False for anything else (no receipt, another
// product's, a bad key or signature); never throws.
bool VerifyReceipt(const Product& product, const std::string& publicKeyBase64);

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  // A purchase (new or restored). Pending keeps it open until ConfirmPendingPurchase.
  virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
  // `product` is null when the id is unknown to the store.
  virtual void OnPurchaseFailed(const Product* product, PurchaseFailureReason reason) = 0;
  virtual void OnInitialized() = 0;
};

class IInAppStore {
 public:
  virtual ~IInAppStore() = default;

  // Starts the store; the listener hears OnInitialized or OnInitializeFailed later.
  virtual void Initialize(std::vector<ProductDefinition> products, std::weak_ptr<IStoreListener> listener) = 0;
  virtual bool IsInitialized() const = 0;
  // The started store's products, in registration order (empty before).
  virtual std::vector<Product> products() const = 0;
  virtual std::optional<Product> WithID(const std::string& productId) const = 0;
  // The outcome reaches the listener (ProcessPurchase or OnPurchaseFailed).
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // Closes that one transaction of the product; two purchases of one product pending at once are
  // confirmed one by one.
  virtual void ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) = 0;
  // Restored purchases reach ProcessPurchase; `onDone(success)` runs after them.
  virtual void RestoreTransactions(std::function<void(bool)> onDone) = 0;
};

}  // namespace engine
