/*
 * Names the store's enum values and builds and verifies purchase receipts. Verification rebuilds
 * the expected text from the product's own id and transaction, compares it, and only then checks
 * the Ed25519 signature over the same bytes. Every failure gives the same plain false, so callers
 * cannot tell a missing receipt from a bad key.
 */
#include "engine/platform/IInAppStore.h"

#include <algorithm>
#include <string_view>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Ed25519.h"

namespace engine {

const char* ProductTypeName(ProductType t) {
  switch (t) {
    case ProductType::Consumable: return "Consumable";
    case ProductType::NonConsumable: return "NonConsumable";
    case ProductType::Subscription: return "Subscription";
  }
  return "Consumable";
}

const char* InitializationFailureReasonName(InitializationFailureReason r) {
  switch (r) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "PurchasingUnavailable";
}

const char* PurchaseFailureReasonName(PurchaseFailureReason r) {
  switch (r) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

// Lengths count bytes, not characters: id "gem" with transaction "T1" gives the lines "3:gem" and
// "2:T1" after the header. Changing this layout makes receipts signed over the old text fail.
std::string ReceiptPayload(const std::string& productId, const std::string& transactionId) {
  return "quorbit-receipt/1\n" + std::to_string(productId.size()) + ":" + productId + "\n" +
         std::to_string(transactionId.size()) + ":" + transactionId;
}

bool VerifyReceipt(const Product& product, const std::string& publicKeyBase64) {
  // The comparison ties the receipt to this purchase; a genuine signature made for another id or
  // transaction stops here.
  if (product.receipt.empty() || product.receipt != ReceiptPayload(product.definition.id, product.transactionID))
    return false;
  const auto key = crypto::Base64::TryDecode(publicKeyBase64);
  const auto signature = crypto::Base64::TryDecode(product.receiptSignature);
  // The exact key size matters for the copy below, which would otherwise run past the fixed array
  // or leave part of it zero.
  if (!key || !signature || key->size() != sizeof(crypto::Ed25519PublicKey)) return false;
  crypto::Ed25519PublicKey publicKey{};
  std::copy(key->begin(), key->end(), publicKey.begin());
  const std::string_view text = product.receipt;
  return crypto::Ed25519Verify(
      publicKey, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), *signature);
}

}  // namespace engine
