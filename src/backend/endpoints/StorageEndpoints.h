#pragma once
// Cloud files (Storage_Save, Storage_Load on VantuAccount; Storage_SaveTemp on Api) and the named
// currency wallets of an account holder (Bank_*, on Api).
#include <cstdint>
#include <optional>
#include <string>

#include "src/backend/endpoints/DataModels.h"
#include "src/backend/endpoints/EndpointTable.h"

namespace Tessaro {

using Text = OptionalText;

// Saves a file. Every option is passed on for the service to interpret; `expiresIn` absent is one
// hour. Buffered saves go to "/storage/save/buffer".
TESSARO_ENDPOINT(Storage_Save, StorageModel,
                 (const Text& filename, const Text& data, const Text& metadata = std::nullopt, bool buffered = true,
                  bool isPublic = true, bool compress = false, bool decode = false, bool reducedRedundancy = false,
                  std::optional<Quorbit::TimeSpan> expiresIn = std::nullopt, const Text& render = std::string("plain"),
                  const Text& contentType = std::string("text/plain"), bool dorvek = false))
// Loads a file of `owner` (an account id), only its metadata unless `metaOnly` is false. Content
// whose etag does not hold the MD5 of its data is refused ("etag validation failed").
TESSARO_ENDPOINT(Storage_Load, StorageModel, (const Text& filename, const Text& owner, bool metaOnly = true))
// A temporary copy under `id`; `expiresIn` absent is 14 days. The reply's "success".
TESSARO_ENDPOINT(Storage_SaveTemp, bool,
                 (const Text& id, const Text& filename, const Text& data,
                  std::optional<Quorbit::TimeSpan> expiresIn = std::nullopt))

// The balances of the holder's wallet, from the first wallet of the reply; a reply without a
// wallet is refused.
TESSARO_ENDPOINT(Bank_GetWallet, Currencies, (const Text& accountHolderID, const Text& walletName))
// Overwrite / add to the balances of one wallet; the reply's "wallets" flag.
TESSARO_ENDPOINT(Bank_SetWallet, bool,
                 (const Text& accountHolderID, const std::string& walletName, const Currencies& currencies))
TESSARO_ENDPOINT(Bank_AddToWallet, bool,
                 (const Text& accountHolderID, const std::string& walletName, const Currencies& currencies))

class Bank_PurchaseItem;
struct Bank_PurchaseItemResponse {
  Bank_PurchaseItemResponse() = default;
  Bank_PurchaseItemResponse(bool success, Currencies newBalances)
      : Success(success), NewBalances(std::move(newBalances)) {}
  bool Success = false;
  Currencies NewBalances;
};

class Bank_PurchaseItem : public Endpoint<Bank_PurchaseItemResponse> {
 public:
  using Response = Bank_PurchaseItemResponse;
  using ResultType = Response;
  using Endpoint::Endpoint;
  // "referenceCode" is sent only when given.
  engine::Task<Response> Call(const Text& accountHolderID, const Text& walletName, const Text& itemName,
                              std::int32_t quantity, const Text& referenceCode = std::nullopt);

 protected:
  Response Receive(const std::string& json) override;
};

}  // namespace Tessaro
