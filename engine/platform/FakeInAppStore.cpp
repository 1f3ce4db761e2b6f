#include "engine/platform/FakeInAppStore.h"

#include <algorithm>

namespace engine {

void FakeInAppStore::Initialize(std::vector<ProductDefinition> products, std::weak_ptr<IStoreListener> listener) {
  std::string call = "Initialize ";
  for (std::size_t i = 0; i < products.size(); ++i)
    call += (i ? "," : "") + products[i].id + ":" + ProductTypeName(products[i].type);
  Record(std::move(call));
  DeliverWhenReady(
      initializations.Next(), Life(),
      [this, products = std::move(products), listener](std::optional<InitializationFailureReason> failure) {
        auto l = listener.lock();
        if (failure) {
          if (l) l->OnInitializeFailed(*failure);
          return;
        }
        definitions_ = products;
        listener_ = listener;
        initialized_ = true;
        if (l) l->OnInitialized();
      });
}

Product FakeInAppStore::Make(const ProductDefinition& def) const {
  Product p;
  p.definition = def;
  auto it = catalog_.find(def.id);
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

void FakeInAppStore::Deliver(const Product& product) {
  auto l = listener_.lock();
  if (!l) return;
  Product bought = product;
  bought.transactionID = "fake-transaction-" + std::to_string(++transactions_);
  if (l->ProcessPurchase(bought) == PurchaseProcessingResult::Pending) pending_.push_back(product.definition.id);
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
    if (l) l->OnPurchaseFailed(product ? &*product : nullptr, PurchaseFailureReason::ProductUnavailable);
    return;
  }
  if (std::find(pending_.begin(), pending_.end(), productId) != pending_.end()) {
    if (l) l->OnPurchaseFailed(&*product, PurchaseFailureReason::ExistingPurchasePending);
    return;
  }
  DeliverWhenReady(purchases.Next(), Life(), [this, p = *product](FakePurchase answer) {
    if (answer.success) {
      Deliver(p);
    } else if (auto listener = listener_.lock()) {
      listener->OnPurchaseFailed(&p, answer.reason);
    }
  });
}

void FakeInAppStore::ConfirmPendingPurchase(const std::string& productId) {
  Record("ConfirmPendingPurchase " + productId);
  auto it = std::find(pending_.begin(), pending_.end(), productId);
  if (it != pending_.end()) pending_.erase(it);
}

void FakeInAppStore::RestoreTransactions(std::function<void(bool)> onDone) {
  Record("RestoreTransactions");
  DeliverWhenReady(restores.Next(), Life(), [this, onDone = std::move(onDone)](FakeRestore answer) {
    if (initialized_) {
      for (const auto& id : answer.productIds)
        if (auto p = WithID(id)) Deliver(*p);
    }
    if (onDone) onDone(answer.success && initialized_);
  });
}

}  // namespace engine
