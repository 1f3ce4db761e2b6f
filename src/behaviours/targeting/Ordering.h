#pragma once
// Stable ordering of candidate lists by a key, without the temporary buffer std::stable_sort
// takes: entries are sorted by (key, original position) in a scratch vector the caller keeps, so
// a warmed-up selection allocates nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quorbit {

class LevelEntity;

struct OrderEntry {
  float key = 0.0f;
  std::uint32_t index = 0;
  LevelEntity* entity = nullptr;
};

// As StableOrderBy, but only the first `count` entries are needed: items keeps just those, in
// order, at the cost of a partial sort (selections that pick among the nearest few of a board).
template <class KeyFn>
void StableOrderFirst(std::vector<LevelEntity*>& items, std::vector<OrderEntry>& scratch, KeyFn key,
                      std::size_t count) {
  scratch.clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    scratch.push_back({key(*items[i]), static_cast<std::uint32_t>(i), items[i]});
  }
  const auto before = [](const OrderEntry& a, const OrderEntry& b) {
    return a.key < b.key || (a.key == b.key && a.index < b.index);
  };
  const std::size_t n = std::min(count, scratch.size());
  if (n == scratch.size()) {
    std::sort(scratch.begin(), scratch.end(), before);
  } else {
    std::partial_sort(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(n), scratch.end(), before);
  }
  items.resize(n);
  for (std::size_t i = 0; i < n; ++i) items[i] = scratch[i].entity;
}

// Reorders items by ascending key(entity); equal keys keep their order in items.
template <class KeyFn>
void StableOrderBy(std::vector<LevelEntity*>& items, std::vector<OrderEntry>& scratch, KeyFn key) {
  StableOrderFirst(items, scratch, key, items.size());
}

}  // namespace Quorbit
