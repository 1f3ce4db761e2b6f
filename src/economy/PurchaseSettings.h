#pragma once
// The purchase flow's settings, read once from Data/Settings/Store.json:
//   {"receiptPublicKey": "<base64 of the store's raw Ed25519 public key>"}
// A missing or malformed document (logged) leaves the key empty, and no receipt verifies.
#include <optional>
#include <string>

namespace Quorbit {

struct PurchaseSettings {
  std::string receiptPublicKey;

  static PurchaseSettings Parse(const std::string& json);
  static const PurchaseSettings& Current();
  // As if the shipped document held `json`; nullopt reads the shipped one again.
  static void SetDocumentForTests(std::optional<std::string> json);
};

}  // namespace Quorbit
