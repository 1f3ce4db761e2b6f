#pragma once
// Weighted choice among items with whole-number weights. The selector is drawn from
// [0, totalWeight] with both ends included and neighbouring ranges share their boundary, so
// the first item wins one selector more than its weight (weights 5, 3, 1 give 6/10, 3/10,
// 1/10). Reward tables and goals rely on this bias, so it is kept.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Numeric.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "src/foundation/SeededRandom.h"

namespace Quorbit {

template <typename T>
class WeightedGroup {
 public:
  struct WeightedItem {
    T target;
    std::int32_t weight = 0;
    std::int32_t rangeLow = 0;
    std::int32_t rangeHigh = 0;
  };

  // Seeded from the engine's global generator, so groups built alike pick differently
  // unless SetSeed is called.
  WeightedGroup() : rnd(static_cast<std::int32_t>(1337)) {
    rnd.SetSeed(static_cast<std::int32_t>(engine::Random::Range(1, 2147483647)));
  }

  void SetSeed(std::int32_t seed) { rnd.SetSeed(seed); }

  void Add(T target, std::int32_t weight) {
    items.push_back(WeightedItem{std::move(target), weight, 0, 0});
    Recalculate();
  }

  // An empty group has nothing to pick: it answers the empty value without drawing.
  T GetRandom() {
    if (items.empty()) return T{};
    return Get(rnd.Range(0, engine::WrapAdd(totalWeight, 1)));
  }

  // howMany picks, repeats allowed.
  std::vector<T> GetRandomSet(int howMany) {
    std::vector<T> list;
    GetRandomSet(howMany, list);
    return list;
  }
  std::vector<T>& GetRandomSet(int howMany, std::vector<T>& targetList) {
    for (int i = 0; i < howMany; ++i) targetList.push_back(GetRandom());
    return targetList;
  }

  // The first item whose range holds the selector (clamped to [0, totalWeight]); the last
  // item when none does; the empty value for an empty group.
  T Get(std::int32_t randomSelector) const {
    if (items.empty()) return T{};
    // Clamp in this order: a negative total weight (after the error) wins over 0.
    if (randomSelector < 0) {
      randomSelector = 0;
    } else if (randomSelector > totalWeight) {
      randomSelector = totalWeight;
    }
    for (const auto& item : items) {
      if (item.rangeLow <= randomSelector && randomSelector <= item.rangeHigh) return item.target;
    }
    return items.back().target;
  }

  int Count() const { return static_cast<int>(items.size()); }
  // Empties the list; totalWeight keeps its value until the next Add.
  void Clear() { items.clear(); }

  const std::vector<WeightedItem>& Items() const { return items; }
  std::int32_t TotalWeight() const { return totalWeight; }
  const SeededRandom& Rnd() const { return rnd; }

  // Developer self-test: 1000 draws of a seeded group, counts logged.
  static void Test() {
    WeightedGroup<std::string> group;
    group.SetSeed(222);
    group.Add("Weight 5", 5);
    group.Add("Weight 3", 3);
    group.Add("Weight 1", 1);
    std::vector<int> counts(3, 0);
    for (int i = 0; i < 1000; ++i) {
      const std::string pick = group.GetRandom();
      for (std::size_t k = 0; k < group.items.size(); ++k) {
        if (group.items[k].target == pick) {
          counts[k]++;
          break;
        }
      }
    }
    engine::Debug::Log("Test Weighted Group Deterministic");
    for (std::size_t k = 0; k < group.items.size(); ++k) {
      engine::Debug::Log(group.items[k].target + " " + std::to_string(counts[k]));
    }
  }

 private:
  template <typename>
  friend class WeightedGroup;

  void Recalculate() {
    std::int32_t sum = 0;
    for (const auto& item : items) sum = engine::WrapAdd(sum, item.weight);
    totalWeight = sum;
    if (totalWeight <= 0) {
      engine::Debug::LogError("WeightedGroupDeterministic Error - total weight was zero");
      return;
    }
    std::int32_t s = 0;
    for (auto& item : items) {
      item.rangeLow = s;
      s = engine::WrapAdd(s, item.weight);
      item.rangeHigh = s;
    }
  }

  std::vector<WeightedItem> items;
  std::int32_t totalWeight = 0;
  SeededRandom rnd;
};

}  // namespace Quorbit
