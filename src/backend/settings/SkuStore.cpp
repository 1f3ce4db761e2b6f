/*
 * Looks up store products by id through a lazily built index, and powerup prices by a plain scan.
 * Both product lookups pass through EnsureIndex, which rebuilds the maps of the two lists
 * together, so a duplicate id in one list also fails lookups in the other. The pointers returned
 * aim into the lists themselves and last only until that list is changed.
 */
#include "src/backend/settings/SkuStore.h"

#include "src/foundation/Exceptions.h"

namespace Quorbit {

namespace {

template <class Item>
void BuildIndex(const std::vector<Item>& items, std::unordered_map<std::string, std::size_t>& out) {
  out.clear();
  out.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    // emplace keeps the first entry and reports false for a repeat: ids "a", "b", "a" throw at i =
    // 2.
    if (!out.emplace(items[i].id, i).second)
      throw ArgumentException("An item with the same key has already been added. Key: " + items[i].id, "storeItemId");
  }
}

template <class Item>
const Item* Find(const std::vector<Item>& items, const std::unordered_map<std::string, std::size_t>& index,
                 std::string_view id) {
  const auto it = index.find(std::string(id));
  return it == index.end() ? nullptr : &items[it->second];
}

}  // namespace

const StoreData::Index& StoreData::EnsureIndex() const {
  // A move can leave the counts in place with the maps emptied; the last test then forces a
  // rebuild even if the lists are refilled to the same sizes.
  const bool stale = !index_ || index_->consumableCount != consumableStoreItems.size() ||
                     index_->nonConsumableCount != nonConsumableStoreItems.size() ||
                     (index_->consumable.empty() && index_->nonConsumable.empty());
  if (stale) {
    // Dropped first and rebuilt in a local, so a throw from BuildIndex leaves no half-filled index
    // behind and the next lookup builds again.
    index_.reset();
    Index index;
    BuildIndex(consumableStoreItems, index.consumable);
    BuildIndex(nonConsumableStoreItems, index.nonConsumable);
    index.consumableCount = consumableStoreItems.size();
    index.nonConsumableCount = nonConsumableStoreItems.size();
    index_ = std::move(index);
  }
  return *index_;
}

const ConsumableStoreItem* StoreData::GetConsumableStoreItem(std::string_view storeItemId) const {
  return Find(consumableStoreItems, EnsureIndex().consumable, storeItemId);
}

const NonConsumableStoreItem* StoreData::GetNonConsumableStoreItem(std::string_view storeItemId) const {
  return Find(nonConsumableStoreItems, EnsureIndex().nonConsumable, storeItemId);
}

std::int32_t PowerupStoreData::GetPowerupCost(PowerUpType type) const {
  for (const PowerupStoreItemData& item : powerupStoreItems)
    if (item.powerupType == type) return item.virezeMoneyCost;
  return 0;
}

}  // namespace Quorbit
