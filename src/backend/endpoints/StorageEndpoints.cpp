/*
 * Saves and loads cloud files and reads, changes and spends wallet balances. The Call methods
 * shape their arguments into the nested objects the service takes, filling in default lifetimes in
 * milliseconds, and the Receive methods unwrap the reply. Two of them do more than unwrap: a
 * loaded file's content is checked against its etag, and a wallet is taken from a map keyed by
 * wallet name.
 */
#include "src/backend/endpoints/StorageEndpoints.h"

#include <stdexcept>

#include "src/backend/endpoints/EndpointDefinitions.h"
#include "src/backend/transport/HashUtilities.h"

namespace Tessaro {

namespace {

using P = const Text&;

// 60 * 60 * 1000 ms; the constant below is 14 * 24 of these hours.
constexpr std::int64_t kOneHourMs = 3'600'000;
constexpr std::int64_t kFourteenDaysMs = 1'209'600'000;

// Only an absent value takes the fallback. A span of zero is sent as 0, and 1.5 seconds as 1500.
std::int64_t MillisecondsOr(const std::optional<Quorbit::TimeSpan>& value, std::int64_t fallback) {
  return value ? WholeMilliseconds(*value) : fallback;
}

// An empty set of currencies becomes {}, not null, because the object is created up front.
Json CurrenciesJson(const Currencies& currencies) {
  Json out = Json::object();
  for (const auto& [name, balance] : currencies) out[name] = balance;
  return out;
}

// Wraps the balances under the wallet's name, for example {"main":{"gold":5}}. The name becomes a
// JSON key, which cannot be null, so it is a plain string here and not an optional text.
Json OneWallet(const std::string& walletName, const Currencies& currencies) {
  Json wallets = Json::object();
  wallets[walletName] = CurrenciesJson(currencies);
  return wallets;
}

}  // namespace

engine::Task<StorageModel> Storage_Save::Call(P filename, P data, P metadata, bool buffered, bool isPublic,
                                              bool compress, bool decode, bool reducedRedundancy,
                                              std::optional<Quorbit::TimeSpan> expiresIn, P render, P contentType,
                                              bool dorvek) {
  // The nine option names are the same ones the StorageOptionsModel reader looks for, so a rename
  // has to be made in both places.
  const Json options{{"metadata", Arg(metadata)},
                     {"isPublic", isPublic},
                     {"compress", compress},
                     {"decode", decode},
                     {"reducedRedundancy", reducedRedundancy},
                     {"expiresIn", MillisecondsOr(expiresIn, kOneHourMs)},
                     {"render", Arg(render)},
                     {"contentType", Arg(contentType)},
                     {"dorvek", dorvek}};
  // Buffering is expressed by the path alone and does not appear among the options.
  return SendMessage(Message("Storage_Save", buffered ? "/storage/save/buffer" : "/storage/save",
                             Serialise(Json{{"filename", Arg(filename)}, {"data", Arg(data)}, {"options", options}})));
}

// The flag is inverted on the wire: `metaOnly` true, the default, sends "includeBody" false.
TESSARO_CALL(Storage_Load, "Storage_Load", "/storage/load", (P filename, P owner, bool metaOnly),
             {{"filename", Arg(filename)}, {"owner", Arg(owner)}, {"includeBody", !metaOnly}})
TESSARO_CALL(Storage_SaveTemp, "Storage_SaveTemp", "/storage/save/temp",
             (P id, P filename, P data, std::optional<Quorbit::TimeSpan> expiresIn),
             {{"identifier", Arg(id)}, {"filename", Arg(filename)}, {"data", Arg(data)},
              {"expiresIn", MillisecondsOr(expiresIn, kFourteenDaysMs)}})
TESSARO_CALL(Bank_GetWallet, "Bank_GetBalances", "/bank/balances", (P accountHolderID, P walletName),
             {{"accountHolder", Arg(accountHolderID)}, {"wallets", Json::array({Arg(walletName)})}})
TESSARO_CALL(Bank_SetWallet, "Bank_SetBalances", "/bank/set",
             (P accountHolderID, const std::string& walletName, const Currencies& currencies),
             {{"accountHolder", Arg(accountHolderID)}, {"wallets", OneWallet(walletName, currencies)}})
TESSARO_CALL(Bank_AddToWallet, "Bank_AddBalances", "/bank/update",
             (P accountHolderID, const std::string& walletName, const Currencies& currencies),
             {{"accountHolder", Arg(accountHolderID)}, {"wallets", OneWallet(walletName, currencies)}})

engine::Task<Bank_PurchaseItem::Response> Bank_PurchaseItem::Call(P accountHolderID, P walletName, P itemName,
                                                                  std::int32_t quantity, P referenceCode) {
  Json args{{"accountHolder", Arg(accountHolderID)},
            {"wallet", Arg(walletName)},
            {"item", Arg(itemName)},
            {"quantity", quantity}};
  // Added afterwards so that an absent code leaves no key at all, not even a null one. A code that
  // is present but empty is still sent.
  if (referenceCode) args["referenceCode"] = *referenceCode;
  return SendMessage(Message("Bank_PurchaseItem", "/bank/purchase/item", Serialise(args)));
}

TESSARO_RECEIVE_WRAPPED(Storage_Save, "storage")
TESSARO_RECEIVE_FIELD(Storage_SaveTemp, "success")
TESSARO_RECEIVE_FIELD(Bank_SetWallet, "wallets")
TESSARO_RECEIVE_FIELD(Bank_AddToWallet, "wallets")

StorageModel Storage_Load::Receive(const std::string& json) {
  StorageModel storage = ReadWrappedReply<StorageModel>(json, "storage");
  // Content is only taken when its etag vouches for it: a cut or altered body must never replace
  // the player's save. Metadata-only loads carry no content to check.
  if (storage.data && !storage.data->empty()) {
    // The hash is computed over the data text exactly as it came out of the JSON.
    const std::string md5 = HashUtilities::HexMD5(*storage.data);
    // A substring search, so an etag that wraps the hash in quotes still matches. The comparison
    // is case-sensitive, and content that arrives without an etag is refused as well.
    if (!storage.etag || storage.etag->find(md5) == std::string::npos)
      throw std::runtime_error("etag validation failed");
  }
  return storage;
}

Currencies Bank_GetWallet::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  const Json& wallets = RequireWrapper(data, root, "wallets");
  // Must precede begin(): an empty object has no first entry to dereference.
  if (wallets.empty()) throw std::runtime_error("the reply has no wallet");
  // The ordered JSON type keeps the reply's order, so this is the wallet written first in the
  // text. The request asks for a single name.
  const auto first = wallets.begin();
  WalletModel wallet;
  // The wallet's own key goes into the path, so an error names the wallet it came from. A null
  // entry fails, as the record must be an object.
  ReadReply(first.value(), root.Member("wallets").Member(first.key()), wallet);
  return wallet.currencies.value_or(Currencies{});
}

Bank_PurchaseItem::Response Bank_PurchaseItem::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  // Success and balances are read independently: a reply with "purchaseSuccess" false can still
  // deliver balances, and a missing flag counts as false.
  bool success = false;
  std::optional<WalletModel> wallet;
  ReadReplyMember(data, root, "purchaseSuccess", success);
  ReadReplyMember(data, root, "wallet", wallet);
  // Stays empty when the wallet or its currencies are missing or null, so an empty result does not
  // mean that the balances are zero.
  Currencies balances;
  if (wallet && wallet->currencies) balances = std::move(*wallet->currencies);
  return Response(success, std::move(balances));
}

}  // namespace Tessaro
