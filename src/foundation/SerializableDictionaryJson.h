#pragma once
// The data-asset form of SerializableDictionary: {"keys": [...], "values": [...]}.
#include <nlohmann/json.hpp>

#include "src/foundation/SerializableDictionary.h"

namespace Quorbit {

template <class TKey, class TValue>
void to_json(nlohmann::json& j, const SerializableDictionary<TKey, TValue>& d) {
  j = nlohmann::json::object();
  j["keys"] = d.keys;
  j["values"] = d.values;
}

// Missing lists read as empty; lists of different lengths are a broken asset and rejected.
template <class TKey, class TValue>
void from_json(const nlohmann::json& j, SerializableDictionary<TKey, TValue>& d) {
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "SerializableDictionary must be an object", &j);
  std::vector<TKey> keys;
  std::vector<TValue> values;
  if (auto it = j.find("keys"); it != j.end() && !it->is_null()) it->get_to(keys);
  if (auto it = j.find("values"); it != j.end() && !it->is_null()) it->get_to(values);
  if (keys.size() != values.size())
    throw nlohmann::json::other_error::create(501, "SerializableDictionary: keys and values differ in length", &j);
  d.keys = std::move(keys);
  d.values = std::move(values);
}

}  // namespace Quorbit
