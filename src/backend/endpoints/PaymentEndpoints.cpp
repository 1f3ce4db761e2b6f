/*
 * Holds the request tables and reply readers for Steam purchases and the account store. Each
 * TESSARO_CALL entry ties an endpoint to its route and to the JSON arguments it sends; the
 * matching Receive parses the reply text and builds the result. The item lists of the store and of
 * a user's inventory share ReadItems, and the on/off values go through Flag. A reader reports a
 * bad reply by throwing, while some missing parts, such as the item lists, simply give an empty
 * result.
 */
#include "src/backend/endpoints/PaymentEndpoints.h"

#include <charconv>
#include <stdexcept>

#include "src/backend/endpoints/EndpointDefinitions.h"

namespace Tessaro {

namespace OJ = Quorbit::OrderedJson;

namespace {

using P = const Text&;

// The store's flags come as numbers (or booleans): anything but 0 or false is set.
bool Flag(const Json& object, const char* key) {
  // Missing and null both count as unset. Otherwise 2 and true are set, 0 and 0.0 are not, and a
  // text such as "1" throws even though it looks like a number.
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return false;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return *it != 0;
  throw std::runtime_error(std::string("\"") + key + "\" is not a number");
}

// "tier_<n>": exactly a decimal number after the five-character prefix, else the reply is bad.
std::int32_t TierNumber(const std::string& key) {
  // A key of five characters or fewer has no digits left to read, so "tier_" alone is refused
  // here.
  if (key.size() <= 5) throw std::runtime_error("bad price tier key \"" + key + "\"");
  std::int32_t value = 0;
  const char* first = key.data() + 5;
  const char* last = key.data() + key.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  // Both tests are needed: ec catches text that does not start with a number and values too large
  // for 32 bits, while end != last catches trailing characters. "tier_12" gives 12; "tier_1x"
  // parses the 1 but stops before the x and throws.
  if (ec != std::errc() || end != last) throw std::runtime_error("bad price tier key \"" + key + "\"");
  return value;
}

// Serves two reply shapes. The store calls the name "itemname" and has no per-copy data; the
// inventory calls it "name" and, with owned set, also supplies the uuid and tag of the copy the
// user holds.
VuRO_ItemModel ReadItem(const Json& value, const JsonPath& path, const char* nameKey, bool owned) {
  const Json& o = OJ::RequireObject(value, path);
  VuRO_ItemModel item;
  ReadReplyMember(o, path, "id", item.id);
  ReadReplyMember(o, path, "cost", item.cost);
  ReadReplyMember(o, path, nameKey, item.name);
  ReadReplyMember(o, path, "description", item.description);
  ReadReplyMember(o, path, "thumbnail", item.thumnailUrl);
  item.hidden = Flag(o, "hidden");
  item.isACombo = Flag(o, "iscombo");
  ReadReplyMember(o, path, "maxbuyable", item.maxBuyable);
  ReadReplyMember(o, path, "maxquantity", item.maxOwnable);
  if (owned) {
    ReadReplyMember(o, path, "uuid", item.uuid);
    ReadReplyMember(o, path, "tag", item.tag);
  }
  return item;
}

// A null list gives no items, but any other value that is not an array fails. Entries keep the
// order of the reply, and one bad entry fails the whole list.
std::vector<VuRO_ItemModel> ReadItems(const Json& list, const JsonPath& path, const char* nameKey, bool owned) {
  std::vector<VuRO_ItemModel> items;
  if (list.is_null()) return items;
  std::size_t i = 0;
  for (const Json& entry : OJ::RequireArray(list, path)) items.push_back(ReadItem(entry, path.Element(i++), nameKey, owned));
  return items;
}

// Lets callers treat a missing member and an explicit null alike. The result refers either into
// object or to the static null, so object has to outlive it; never pass a temporary.
const Json& MemberOrNull(const Json& object, const char* key) {
  static const Json kNull;
  const auto it = object.find(key);
  return it == object.end() ? kNull : *it;
}

}  // namespace

// The quoted keys in these tables are the wire names and are independent of the parameter names.
// Their spelling varies by endpoint: the store and inventory calls send "gameName", the
// achievement call "gamename". Number types vary as well: item and achievement ids are sent as
// decimal text, the percentage as a JSON number.
TESSARO_CALL(Payment_SteamGetIAPs, "Payment_SteamGetIAPs", "/payment/steam/iaps", (P playerSteamID, P currency),
             {{"steamid", Arg(playerSteamID)}, {"currency", Arg(currency)}})
TESSARO_CALL(Payment_SteamStart, "Payment_SteamStart", "/payment/steam/start",
             (P itemID, P itemDescription, P playerSteamID, P languageCode),
             {{"steamid", Arg(playerSteamID)},
              {"language", Arg(languageCode)},
              {"itemid", Arg(itemID)},
              {"description", Arg(itemDescription)}})
TESSARO_CALL(Payment_SteamEnd, "Payment_SteamEnd", "/payment/steam/end", (P orderID, P itemID, P vantuID),
             {{"identifier", vantuID.value_or("NO_VANTU")}, {"orderid", Arg(orderID)}, {"itemid", Arg(itemID)}})
TESSARO_CALL(VuRO_GetGameStore, "VuRO_GetGameStore", "/vuro/game/store", (P gameName), {{"gameName", Arg(gameName)}})
TESSARO_CALL(VuRO_GetUserInventory, "VuRO_GetUserInventory", "/vuro/user/inventory", (P userID, P gameName),
             {{"userid", Arg(userID)}, {"gameName", Arg(gameName)}})
TESSARO_CALL(VuRO_GetUserInfo, "VuRO_GetUserInfo", "/vuro/user/info", (P userID), {{"userid", Arg(userID)}})
TESSARO_CALL(VuRO_ItemBuy, "VuRO_ItemBuy", "/vuro/user/item/buy", (P userID, std::int32_t itemID, P tag),
             {{"userid", Arg(userID)}, {"itemid", std::to_string(itemID)}, {"itemtag", Arg(tag)}})
TESSARO_CALL(VuRO_ItemConsume, "VuRO_ItemConsume", "/vuro/user/item/consume", (P userID, P itemUuid),
             {{"userid", Arg(userID)}, {"itemuuid", Arg(itemUuid)}})
TESSARO_CALL(VuRO_SetAchievement, "VuRO_SetAchievement", "/vuro/user/achievement/set",
             (P userID, std::int32_t achievementID, P gameName, std::int32_t percent),
             {{"userid", Arg(userID)},
              {"achid", std::to_string(achievementID)},
              {"gamename", Arg(gameName)},
              {"perc", percent}})

Payment_SteamGetIAPs::ResultType Payment_SteamGetIAPs::Receive(const std::string& json) {
  // Has to stay alive to the end of the function, because iaps, tiers and the objects found below
  // are references into it.
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  Text currency;
  bool aligned = false;
  ReadReplyMember(data, root, "currency", currency);
  ReadReplyMember(data, root, "currencyAligned", aligned);
  const Json& iaps = MemberOrNull(data, "iaps");
  const Json& tiers = MemberOrNull(data, "tiers");
  std::map<std::string, SteamIapModel> items;
  // If either half is missing or null, nothing can be priced; the result then has the currency
  // fields and an empty item map.
  if (!iaps.is_null() && !tiers.is_null()) {
    // Paths keep a pointer to their parent, so each parent is a named local.
    const JsonPath iapsPath = root.Member("iaps");
    const JsonPath tiersPath = root.Member("tiers");
    const Json& tierObject = OJ::RequireObject(tiers, tiersPath);
    // The loop relies on RequireObject handing back the same object it was given, because begin()
    // comes from its result and end() from iaps.
    for (auto item = OJ::RequireObject(iaps, iapsPath).begin(); item != iaps.end(); ++item) {
      const JsonPath at = iapsPath.Member(item.key());
      Text tier;
      ReadReplyMember(OJ::RequireObject(item.value(), at), at, "tier", tier);
      // An item without a tier is dropped quietly, as is one whose tier is not in the table.
      if (!tier) continue;
      const auto found = tierObject.find(*tier);
      if (found == tierObject.end()) continue;
      const JsonPath tp = tiersPath.Member(*tier);
      const Json& t = OJ::RequireObject(*found, tp);
      Text localized;
      std::int32_t raw = 0;
      ReadReplyMember(t, tp, "localized", localized);
      ReadReplyMember(t, tp, "raw", raw);
      // TierNumber runs only for tiers found in the table, so a malformed key fails the reply only
      // when an item uses it and it is listed. An item "gems" with tier "tier_3", whose entry has
      // raw 299, is stored under "gems" with PriceRaw 299 and PriceTier 3.
      items[item.key()] = SteamIapModel(item.key(), localized, raw, TierNumber(*tier));
    }
  }
  return SteamIapsModel(currency, aligned, std::move(items));
}

Payment_SteamStart::ResultType Payment_SteamStart::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  SteamOrderModel order;
  ReadReplyMember(data, root, "itemid", order.ItemID);
  ReadReplyMember(data, root, "orderid", order.OrderID);
  ReadReplyMember(data, root, "success", order.Success);
  // Success starts as true in the model, so an explicit false is what leads here. A returned order
  // therefore always has Success set.
  if (!order.Success) throw std::runtime_error("response.success was false");
  return order;
}

TESSARO_RECEIVE_FIELD(Payment_SteamEnd, "success")

VuRO_GetGameStore::ResultType VuRO_GetGameStore::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  // A reply without "store" gives an empty list, not an error. The items own their texts, so they
  // stay valid after data is gone.
  return ReadItems(MemberOrNull(data, "store"), JsonPath::Root().Member("store"), "itemname", false);
}

VuRO_GetUserInventory::ResultType VuRO_GetUserInventory::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  const Json& inventory = MemberOrNull(data, "inventory");
  // A missing inventory means no items. When there is one it must be an object, though its "items"
  // may again be missing or null.
  if (inventory.is_null()) return {};
  const JsonPath at = root.Member("inventory");
  return ReadItems(MemberOrNull(OJ::RequireObject(inventory, at), "items"), at.Member("items"), "name", true);
}

VuRO_GetUserInfo::ResultType VuRO_GetUserInfo::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath at = JsonPath::Root().Member("info");
  // Stricter than the item lists: a missing "info" turns into null here, which is not an array, so
  // the reply is refused.
  const Json& list = OJ::RequireArray(MemberOrNull(data, "info"), at);
  // Has to precede list.front(), which is undefined on an empty array. Entries after the first are
  // ignored.
  if (list.empty()) throw std::runtime_error("the reply's \"info\" is empty");
  const JsonPath first = at.Element(0);
  const Json& o = OJ::RequireObject(list.front(), first);
  VuRO_UserInfoModel info;
  // These two accept numbers or booleans through Flag, while the balances below are read as plain
  // integers.
  info.active = Flag(o, "active");
  info.admin = Flag(o, "admin");
  ReadReplyMember(o, first, "koins", info.txCoins);
  ReadReplyMember(o, first, "points", info.awesome);
  return info;
}

VuRO_ItemBuy::ResultType VuRO_ItemBuy::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  // The receipt's fields sit one level down, so they are read from the wrapped object, with a path
  // that names "receipt" in error messages.
  const Json& r = RequireWrapper(data, root, "receipt");
  const JsonPath at = root.Member("receipt");
  VuRO_ReceiptModel receipt;
  ReadReplyMember(r, at, "itemid", receipt.id);
  ReadReplyMember(r, at, "itemuuid", receipt.uuid);
  ReadReplyMember(r, at, "itemtag", receipt.tag);
  ReadReplyMember(r, at, "itemcost", receipt.cost);
  return receipt;
}

VuRO_ItemConsume::ResultType VuRO_ItemConsume::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  // Starts as false, so consumption is reported only if the nested "success" says so.
  bool success = false;
  ReadReplyMember(RequireWrapper(data, root, "consumed"), root.Member("consumed"), "success", success);
  return success;
}

VuRO_SetAchievement::ResultType VuRO_SetAchievement::Receive(const std::string& json) {
  const auto consumed = ReadReplyField<std::vector<std::string>>(json, "consumed");
  // Guards the index 2 used below. With ["x", "y", "u"] AchievedNow is true; any other third text
  // gives false, which is a normal result and not an error.
  if (consumed.size() < 3) throw std::runtime_error("the reply's \"consumed\" has fewer than three entries");
  return VuRO_SetAchievementResponse{consumed[2] == "u"};
}

}  // namespace Tessaro
