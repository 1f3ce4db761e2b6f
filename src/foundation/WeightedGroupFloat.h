#pragma once
// Weighted choice among items with float weights. A pick can consume its item (a bag that
// empties until ResetConsumed), and a clone continues the random sequence of its original,
// so the level generator can try a branch and replay it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "src/foundation/SeededRandom.h"

namespace Quorbit {

template <typename T>
class WeightedGroupFloat {
 public:
  struct WeightedItem {
    T target;
    float weight = 0.0f;
    float rangeLow = 0.0f;
    float rangeHigh = 0.0f;
    bool consumed = false;
  };

  WeightedGroupFloat() : rnd(static_cast<std::int32_t>(1337)) {
    rnd.SetSeed(static_cast<std::int32_t>(engine::Random::Range(1, 2147483647)));
  }

  void SetSeed(std::uint32_t seed) { rnd.SetSeed(static_cast<std::int64_t>(seed)); }

  void Add(T target, float weight) {
    items.push_back(WeightedItem{std::move(target), weight, 0.0f, 0.0f, false});
    Recalculate();
  }

  T GetRandom() { return GetRandom(nullptr, false); }
  T GetRandom(bool consumeItem) { return GetRandom(nullptr, consumeItem); }
  // Always takes one step of the generator used (customRandom, or the group's own).
  T GetRandom(SeededRandom* customRandom, bool consumeItem) {
    SeededRandom& g = customRandom != nullptr ? *customRandom : rnd;
    return Get(g.Range(0.0f, 1.0f), consumeItem);
  }

  // The first unconsumed item whose range holds the selector (clamped to [0, 1]); the last
  // item of the list when none does (the last range can end a rounding step short of 1);
  // the empty value when nothing is left.
  T Get(float randomSelector, bool consumeItem) {
    if (items.empty() || totalUnconsumed == 0) return T{};
    if (randomSelector < 0.0f) {
      randomSelector = 0.0f;
    } else if (randomSelector > 1.0f) {
      randomSelector = 1.0f;
    }
    WeightedItem* chosen = &items.back();
    for (auto& item : items) {
      if (!item.consumed && item.rangeLow <= randomSelector && randomSelector <= item.rangeHigh) {
        chosen = &item;
        break;
      }
    }
    if (consumeItem) {
      chosen->consumed = true;
      Recalculate();
    }
    return chosen->target;
  }

  // Items, consumed ones included.
  int Count() const { return static_cast<int>(items.size()); }
  int TotalUnconsumed() const { return totalUnconsumed; }

  void ResetConsumed() {
    for (auto& item : items) item.consumed = false;
    Recalculate();
  }

  // A fresh group drawing the numbers this one would draw next, with nothing consumed.
  WeightedGroupFloat Clone() const {
    WeightedGroupFloat copy;
    copy.rnd = SeededRandom(rnd.CurrentSeed());
    for (const auto& item : items) copy.Add(item.target, item.weight);
    return copy;
  }

  void Clear() { items.clear(); }

  const std::vector<WeightedItem>& Items() const { return items; }
  float TotalWeight() const { return totalWeight; }
  const SeededRandom& Rnd() const { return rnd; }

  // Developer self-tests, logged.
  static void Test() {
    TestStandardBehaviour();
    TestConsumeBehaviour();
  }

  static void TestStandardBehaviour() {
    WeightedGroupFloat<std::string> group;
    group.SetSeed(222u);
    group.Add("Weight 5", 0.5f);
    group.Add("Weight 3", 0.3f);
    group.Add("Weight 1", 0.1f);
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

  static void TestConsumeBehaviour() {
    WeightedGroupFloat<std::string> group;
    group.SetSeed(222u);
    group.rnd.Randomize();
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
    const float weights[] = {100000000.0f, 9999999.0f, 999999.0f, 99999.0f, 9999.0f, 999.0f, 99.0f, 9.0f};
    for (int i = 0; i < 8; ++i) group.Add(names[i], weights[i]);

    engine::Debug::Log("Test Consume Behaviour");
    std::string text;
    auto draw = [&](const char* title, int times) {
      text += title;
      text += "\n";
      for (int i = 0; i < times; ++i) {
        const std::string pick = group.GetRandom(true);
        text += pick.empty() ? std::string("null") : pick;
        text += "\n";
      }
    };
    draw("Test 1 - Test Consume Behaviour", 8);
    group.ResetConsumed();
    draw("Test 2 - Test Consume Behaviour again after reset", 8);
    group.ResetConsumed();
    draw("Test 3 - Test Consume Behaviour when asking too many times....", 10);
    engine::Debug::Log(text);
  }

 private:
  template <typename>
  friend class WeightedGroupFloat;

  void Recalculate() {
    int unconsumed = 0;
    float sum = 0.0f;
    for (const auto& item : items) {
      if (item.consumed) continue;
      ++unconsumed;
      sum += item.weight;
    }
    totalUnconsumed = unconsumed;
    totalWeight = sum;
    if (totalWeight <= 0.0f) {
      // An emptied bag is expected; only live items without weight are an error.
      if (totalUnconsumed > 0) {
        engine::Debug::LogError("WeightedGroupDeterministic Error - total weight was zero");
      }
      return;
    }
    float s = 0.0f;
    for (auto& item : items) {
      if (item.consumed) continue;
      item.rangeLow = s;
      s += item.weight / totalWeight;
      item.rangeHigh = s;
    }
  }

  std::vector<WeightedItem> items;
  float totalWeight = 0.0f;
  SeededRandom rnd;
  int totalUnconsumed = 0;
};

}  // namespace Quorbit
