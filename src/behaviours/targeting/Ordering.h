#pragma once
// Stable ordering of candidate lists by a key, without the temporary buffer std::stable_sort
// takes: entries are sorted by (key, original position) in a scratch vector the caller keeps, so
// a warmed-up selection allocates nothing.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace Quorbit {

class LevelEntity;

struct OrderEntry {
  float key = 0.0f;
  std::uint32_t index = 0;
  LevelEntity* entity = nullptr;
};

// Reorders items by ascending key(entity); equal keys keep their order in items.
template <class KeyFn>
void StableOrderBy(std::vector<LevelEntity*>& items, std::vector<OrderEntry>& scratch, KeyFn key) {
  scratch.clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    scratch.push_back({key(*items[i]), static_cast<std::uint32_t>(i), items[i]});
  }
  std::sort(scratch.begin(), scratch.end(), [](const OrderEntry& a, const OrderEntry& b) {
    return a.key < b.key || (a.key == b.key && a.index < b.index);
  });
  for (std::size_t i = 0; i < scratch.size(); ++i) items[i] = scratch[i].entity;
}

}  // namespace Quorbit
