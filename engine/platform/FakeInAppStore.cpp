/*
 * Runs a shop in memory: a start registers products and a listener, a purchase or restore makes a
 * signed transaction, and Deliver hands it to the listener. A delivered transaction enters
 * pending_ first and leaves it when the listener answers other than Pending or confirms it. What
 * remains blocks another purchase of the same product and is delivered again at the next
 * successful start. Product lookups are empty until a start has succeeded.
 */
#include "engine/platform/FakeInAppStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string_view>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Ed25519.h"

namespace engine {

namespace {
// The test key pair's private half (the public half is kTestPublicKey), and a key no receipt
// check trusts, for forged receipts.
constexpr crypto::Ed25519PrivateKey kTestPrivateKey = {
    0xd8, 0x45, 0xdf, 0xe8, 0xc6, 0x78, 0x20, 0x59, 0xa9, 0xec, 0xa1, 0xdc, 0xf5, 0xdb, 0x33, 0xac,
    0xfe, 0xfe, 0x76, 0xfc, 0x2e, 0x45, 0x2e, 0x42, 0x01, 0xee, 0x26, 0x88, 0xd1, 0x52, 0xe1, 0x39};
constexpr crypto::Ed25519PrivateKey kForgerKey = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10,
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f, 0x20};
}  // namespace

void FakeInAppStore::Initialize(std::vector<ProductDefinition> products, std::weak_ptr<IStoreListener> listener) {
  std::string call = "Initialize ";
  for (std::size_t i = 0; i < products.size(); ++i)
    call += (i ? "," : "") + products[i].id + ":" + ProductTypeName(products[i].type);
  Record(std::move(call));
  DeliverWhenReady(
      initializations.Next(), Life(),
      [this, products = std::move(products), listener](std::optional<InitializationFailureReason> failure) {
        auto l = listener.lock();
        // A failed start changes nothing here: definitions_, listener_ and initialized_ keep the
        // values of any earlier start.
        if (failure) {
          if (l) l->OnInitializeFailed(*failure);
          return;
        }
        definitions_ = products;
        listener_ = listener;
        // All state is in place before OnInitialized, so the listener can look up products or buy
        // from inside it.
        initialized_ = true;
        if (l) l->OnInitialized();
        // As a platform store does, what was bought and never confirmed comes again.
        std::vector<Product> waiting;
        // Deliver appends to pending_, so the loop must walk a separate list; each purchase goes
        // out with its old transaction id and receipt, then waits in pending_ again if still not
        // confirmed.
        waiting.swap(pending_);
        for (const Product& bought : waiting) Deliver(bought);
      });
}

Product FakeInAppStore::Make(const ProductDefinition& def) const {
  Product p;
  p.definition = def;
  auto it = catalog_.find(def.id);
  // An id without a catalogue entry gets the entry's defaults; prices are read at each lookup, so
  // a later SetCatalogEntry shows up at once.
  const FakeCatalogEntry entry = it == catalog_.end() ? FakeCatalogEntry{} : it->second;
  p.availableToPurchase = entry.available;
  p.metadata.localizedPriceString = entry.priceString;
  p.metadata.isoCurrencyCode = entry.currencyCode;
  p.metadata.localizedPrice = entry.price;
  p.metadata.localizedTitle = def.id;
  return p;
}

std::vector<Product> FakeInAppStore::products() const {
  std::vector<Product> out;
  if (!initialized_) return out;
  for (const auto& d : definitions_) out.push_back(Make(d));
  return out;
}

std::optional<Product> FakeInAppStore::WithID(const std::string& productId) const {
  if (!initialized_) return std::nullopt;
  for (const auto& d : definitions_)
    if (d.id == productId) return Make(d);
  return std::nullopt;
}

std::string FakeInAppStore::RunPrefix() {
  // The device's randomness mixed with the clock: either alone may repeat (a device without
  // entropy, two starts in the same tick), both together do not in practice.
  std::random_device device;
  const std::uint64_t drawn = (std::uint64_t{device()} << 32) ^ device();
  const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  // seed_seq works on 32-bit words, so both 64-bit values go in as halves.
  std::seed_seq seed{static_cast<std::uint32_t>(drawn), static_cast<std::uint32_t>(drawn >> 32),
                     static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32)};
  std::mt19937_64 mix(seed);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(mix()));
  return std::string("fake-transaction-") + text + "-";
}

std::string FakeInAppStore::NextTransactionID() const { return idPrefix_ + std::to_string(transactions_ + 1); }

std::vector<std::string> FakeInAppStore::pendingPurchases() const {
  std::vector<std::string> ids;
  for (const Product& p : pending_) ids.push_back(p.definition.id);
  return ids;
}

Product FakeInAppStore::Bought(const Product& product, bool forged) {
  Product bought = product;
  // Read before the counter moves: with transactions_ at 0, this purchase gets the number 1 that
  // NextTransactionID announced, and the next gets 2.
  bought.transactionID = NextTransactionID();
  ++transactions_;
  bought.receipt = ReceiptPayload(bought.definition.id, bought.transactionID);
  const std::string_view text = bought.receipt;
  const auto signature = crypto::Ed25519Sign(
      forged ? kForgerKey : kTestPrivateKey, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  bought.receiptSignature = crypto::Base64::Encode(signature);
  return bought;
}

void FakeInAppStore::Deliver(const Product& bought) {
  auto l = listener_.lock();
  if (!l) {
    // Nobody heard it: it stays open, as an unconfirmed purchase does.
    pending_.push_back(bought);
    return;
  }
  // Pending before the listener answers: a listener that confirms inside the call finds it.
  pending_.push_back(bought);
  if (l->ProcessPurchase(bought) != PurchaseProcessingResult::Pending) {
    // Looked up by transaction after the call: the listener may have confirmed it already, or
    // bought more and moved the elements, so no iterator from before would hold.
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const Product& p) { return p.transactionID == bought.transactionID; });
    if (it != pending_.end()) pending_.erase(it);
  }
}

void FakeInAppStore::InitiatePurchase(const std::string& productId) {
  Record("InitiatePurchase " + productId);
  auto l = listener_.lock();
  if (!initialized_) {
    if (l) l->OnPurchaseFailed(nullptr, PurchaseFailureReason::PurchasingUnavailable);
    return;
  }
  const std::optional<Product> product = WithID(productId);
  if (!product || !product->availableToPurchase) {
    // An unknown id reports a null product, an unavailable one reports the product itself.
    if (l) l->OnPurchaseFailed(product ? &*product : nullptr, PurchaseFailureReason::ProductUnavailable);
    return;
  }
  // One open purchase per product at the time of the request. This check and the two above come
  // before purchases.Next(), so a refused request uses up no scripted answer.
  if (std::any_of(pending_.begin(), pending_.end(), [&](const Product& p) { return p.definition.id == productId; })) {
    if (l) l->OnPurchaseFailed(&*product, PurchaseFailureReason::ExistingPurchasePending);
    return;
  }
  DeliverWhenReady(purchases.Next(), Life(), [this, p = *product](FakePurchase answer) {
    if (answer.success) {
      Deliver(Bought(p, answer.forgedReceipt));
    } else if (auto listener = listener_.lock()) {
      listener->OnPurchaseFailed(&p, answer.reason);
    }
  });
}

void FakeInAppStore::ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) {
  Record("ConfirmPendingPurchase " + productId);
  // Both ids must match; a confirmation that finds nothing, such as a repeated one, is recorded
  // and otherwise ignored.
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Product& p) {
    return p.definition.id == productId && p.transactionID == transactionId;
  });
  if (it != pending_.end()) pending_.erase(it);
}

void FakeInAppStore::RestoreTransactions(std::function<void(bool)> onDone) {
  Record("RestoreTransactions");
  DeliverWhenReady(restores.Next(), Life(), [this, onDone = std::move(onDone)](FakeRestore answer) {
    if (initialized_) {
      // Ids outside the registered products are skipped; the others each get a new transaction and
      // may stay pending like a purchase.
      for (const auto& id : answer.productIds)
        if (auto p = WithID(id)) Deliver(Bought(*p, false));
    }
    // Called after the deliveries; a store that has not started reports false whatever the script
    // says.
    if (onDone) onDone(answer.success && initialized_);
  });
}

}  // namespace engine
