#pragma once
// Insertion-ordered containers, for dictionaries and sets whose iteration order is observable.
#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

namespace engine {

template <class Key, class T, class Hash = std::hash<Key>, class KeyEqual = std::equal_to<Key>>
using OrderedMap = tsl::ordered_map<Key, T, Hash, KeyEqual>;

template <class Key, class Hash = std::hash<Key>, class KeyEqual = std::equal_to<Key>>
using OrderedSet = tsl::ordered_set<Key, Hash, KeyEqual>;

}  // namespace engine
