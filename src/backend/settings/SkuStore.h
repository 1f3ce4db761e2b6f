#pragma once
// The store catalogues of the remote settings: the platform store's products and the powerup
// shop. Field names are the document's keys.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "src/model/PowerUpType.h"
#include "src/model/RewardData.h"

namespace Quorbit {

// A product that grants its rewards each time it is bought (one package, seed -1).
struct ConsumableStoreItem {
  std::string id;    // the platform store's product id
  std::string cost;  // price label
  std::vector<RewardData> rewards;
};

// A product bought once.
struct NonConsumableStoreItem {
  std::string id;
  std::string cost;  // the price reported with the purchase
};

class StoreData {
 public:
  std::vector<ConsumableStoreItem> consumableStoreItems;
  std::vector<NonConsumableStoreItem> nonConsumableStoreItems;

  // The product with that id, or null. The id index over both lists is built on the first
  // lookup (and again when a list has changed size since); a duplicate id within a list makes
  // building it fail with ArgumentException, on every lookup, until the list is mended.
  const ConsumableStoreItem* GetConsumableStoreItem(std::string_view storeItemId) const;
  const NonConsumableStoreItem* GetNonConsumableStoreItem(std::string_view storeItemId) const;

 private:
  struct Index {
    std::size_t consumableCount = 0;
    std::size_t nonConsumableCount = 0;
    std::unordered_map<std::string, std::size_t> consumable;
    std::unordered_map<std::string, std::size_t> nonConsumable;
  };
  const Index& EnsureIndex() const;
  // Positions, not pointers, so that a copied record's index still points into its own lists.
  mutable std::optional<Index> index_;
};

// One powerup sold for vireze money.
struct PowerupStoreItemData {
  PowerUpType powerupType = PowerUpType::None;
  std::int32_t virezeMoneyCost = 0;
};

struct PowerupStoreData {
  // In shop order.
  std::vector<PowerupStoreItemData> powerupStoreItems;
  // Shown in the shop with a button that opens the full store instead of a price.
  std::vector<PowerUpType> nonPurchaseablePowerupItems;

  // The vireze-money price of the first item of that type; 0 for a type the shop does not sell.
  std::int32_t GetPowerupCost(PowerUpType type) const;
};

}  // namespace Quorbit
