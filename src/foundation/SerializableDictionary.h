#pragma once
// A dictionary kept as two parallel lists, so data assets can store it as {"keys": [...],
// "values": [...]}. Lookups are linear; Add never looks for an existing key, so a second Add
// of a key makes an entry that lookups never reach. JSON reading and writing live in
// SerializableDictionaryJson.h to keep the JSON header out of this one.
#include <compare>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "src/foundation/LinqExtensions.h"

namespace Quorbit {

template <class TKey, class TValue>
class SerializableDictionary {
 public:
  SerializableDictionary() = default;

  std::vector<TKey>& Keys() { return keys; }
  const std::vector<TKey>& Keys() const { return keys; }
  std::vector<TValue>& Values() { return values; }
  const std::vector<TValue>& Values() const { return values; }
  std::size_t Count() const { return keys.size(); }

  void Add(const TKey& key, const TValue& value) {
    SanityCheck();
    keys.push_back(key);
    values.push_back(value);
  }
  void Add(const std::pair<TKey, TValue>& pair) { Add(pair.first, pair.second); }

  // The first index whose key compares equal, or -1.
  int FindIndex(const TKey& key) const {
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (KeysEqual(keys[i], key)) return static_cast<int>(i);
    return -1;
  }
  bool ContainsKey(const TKey& key) const {
    for (const TKey& k : keys)
      if (k == key) return true;
    return false;
  }
  bool TryGetValue(const TKey& key, TValue& value) const {
    SanityCheck();
    const int i = FindIndex(key);
    // A key without a value (lists of different lengths) reads as missing, never past the end.
    if (i < 0 || static_cast<std::size_t>(i) >= values.size()) {
      value = TValue{};
      return false;
    }
    value = values[static_cast<std::size_t>(i)];
    return true;
  }
  // Indexer read: the value, or a key-not-found error.
  const TValue& Get(const TKey& key) const {
    const int i = FindIndex(key);
    if (i < 0 || static_cast<std::size_t>(i) >= values.size())
      throw std::out_of_range("The given key was not present in the dictionary.");
    return values[static_cast<std::size_t>(i)];
  }
  const TValue& operator[](const TKey& key) const { return Get(key); }
  // Indexer write: replaces the value of the key, or adds the key when it is new.
  void Set(const TKey& key, const TValue& value) {
    SanityCheck();
    const int i = FindIndex(key);
    if (i >= 0 && static_cast<std::size_t>(i) < values.size()) {
      values[static_cast<std::size_t>(i)] = value;
      return;
    }
    if (i >= 0) {
      // The key has no value slot: give it one.
      values.resize(keys.size());
      values[static_cast<std::size_t>(i)] = value;
      return;
    }
    Add(key, value);
  }
  bool Remove(const TKey& key) {
    SanityCheck();
    const int i = FindIndex(key);
    if (i < 0) return false;
    keys.erase(keys.begin() + i);
    if (static_cast<std::size_t>(i) < values.size()) values.erase(values.begin() + i);
    return true;
  }
  void Clear() {
    SanityCheck();
    keys.clear();
    values.clear();
  }

  // (key, value) pairs; a missing side reads as the type's default.
  auto begin() const { return LinqExtensions::Zip(keys, values).begin(); }
  auto end() const { return LinqExtensions::Zip(keys, values).end(); }
  auto Pairs() const { return LinqExtensions::Zip(keys, values); }

  // A hook for consistency checks; nothing to check yet.
  void SanityCheck() const {}

  std::vector<TKey> keys;
  std::vector<TValue> values;

 private:
  static bool KeysEqual(const TKey& a, const TKey& b) {
    if constexpr (std::three_way_comparable<TKey>) {
      return (a <=> b) == 0;
    } else {
      return a == b;
    }
  }
};

}  // namespace Quorbit
