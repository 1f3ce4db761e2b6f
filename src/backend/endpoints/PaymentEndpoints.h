#pragma once
// Steam in-game purchases and the website account's store (all on Api). Nothing in the game calls
// them; they complete the client's catalogue.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/backend/endpoints/EndpointTable.h"

namespace Tessaro {

using Text = OptionalText;

class SteamIapModel {
 public:
  SteamIapModel() = default;
  SteamIapModel(Text name, Text priceLocalised, std::int32_t priceRaw, std::int32_t priceTier)
      : Name(std::move(name)), PriceLocalised(std::move(priceLocalised)), PriceRaw(priceRaw), PriceTier(priceTier) {}
  Text Name;
  Text PriceLocalised;
  std::int32_t PriceRaw = 0;
  std::int32_t PriceTier = 0;
};

class SteamIapsModel {
 public:
  SteamIapsModel() = default;
  SteamIapsModel(Text currency, bool currencyIsAligned, std::map<std::string, SteamIapModel> items)
      : Currency(std::move(currency)), CurrencyIsAligned(currencyIsAligned), Items(std::move(items)) {}
  Text Currency;
  bool CurrencyIsAligned = false;
  std::map<std::string, SteamIapModel> Items;
};

struct SteamOrderModel {
  Text ItemID;          // "itemid"
  Text OrderID;         // "orderid"
  bool Success = true;  // "success"; true unless the reply says otherwise
};

struct VuRO_ItemModel {
  std::int32_t id = 0;
  std::int32_t cost = 0;
  Text name;
  Text description;
  Text thumnailUrl;
  bool hidden = false;
  bool isACombo = false;
  std::int32_t maxBuyable = 0;
  std::int32_t maxOwnable = 0;
  Text uuid;
  Text tag;
};

struct VuRO_ReceiptModel {
  Text id;
  Text uuid;
  Text tag;
  std::int32_t cost = 0;
};

struct VuRO_UserInfoModel {
  bool active = false;
  bool admin = false;
  std::int32_t txCoins = 0;
  std::int32_t awesome = 0;
};

struct VuRO_SetAchievementResponse {
  bool AchievedNow = false;
};

// Items paired with their price tiers; an item whose tier is not listed is left out.
TESSARO_ENDPOINT(Payment_SteamGetIAPs, SteamIapsModel, (const Text& playerSteamID, const Text& currency = std::nullopt))
// Fails with "response.success was false" when the service refuses the order.
TESSARO_ENDPOINT(Payment_SteamStart, SteamOrderModel,
                 (const Text& itemID, const Text& itemDescription, const Text& playerSteamID, const Text& languageCode))
// `vantuID` absent is sent as "NO_VANTU". "success".
TESSARO_ENDPOINT(Payment_SteamEnd, bool, (const Text& orderID, const Text& itemID, const Text& vantuID))

TESSARO_ENDPOINT(VuRO_GetGameStore, std::vector<VuRO_ItemModel>, (const Text& gameName))
TESSARO_ENDPOINT(VuRO_GetUserInventory, std::vector<VuRO_ItemModel>, (const Text& userID, const Text& gameName))
// The first entry of "info"; an empty list fails the reply.
TESSARO_ENDPOINT(VuRO_GetUserInfo, VuRO_UserInfoModel, (const Text& userID))
// The item id travels as decimal text.
TESSARO_ENDPOINT(VuRO_ItemBuy, VuRO_ReceiptModel, (const Text& userID, std::int32_t itemID, const Text& tag))
TESSARO_ENDPOINT(VuRO_ItemConsume, bool, (const Text& userID, const Text& itemUuid))
// AchievedNow: the third entry of "consumed" is "u"; fewer than three entries fail the reply.
TESSARO_ENDPOINT(VuRO_SetAchievement, VuRO_SetAchievementResponse,
                 (const Text& userID, std::int32_t achievementID, const Text& gameName, std::int32_t percent))

}  // namespace Tessaro
