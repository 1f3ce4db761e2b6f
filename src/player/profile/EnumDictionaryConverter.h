#pragma once
// The JSON form of the profile's enum-keyed maps: an object with one member per entry in the
// map's order, named by the enum's integer value in decimal ("5"). Reading builds a new map that
// replaces the old one; a member name that is not a decimal integer of the enum's range fails
// naming the member. Pulls in the full JSON library.
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Ordered.h"
#include "src/foundation/OrderedJsonRead.h"

namespace Quorbit {

template <class TEnum, class TValue>
  requires std::is_enum_v<TEnum>
class EnumDictionaryConverter {
 public:
  using Map = engine::OrderedMap<TEnum, TValue>;

  static nlohmann::ordered_json WriteJson(const Map& map) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : map)
      object[std::to_string(static_cast<std::underlying_type_t<TEnum>>(key))] = value;
    return object;
  }

  static Map ReadJson(const nlohmann::ordered_json& value, const JsonPath& path) {
    Map map;
    if (value.is_null()) return map;
    const auto& object = OrderedJson::RequireObject(value, path);
    using Raw = std::underlying_type_t<TEnum>;
    for (auto it = object.begin(); it != object.end(); ++it) {
      const JsonPath member = path.Member(it.key());
      const std::int64_t raw = OrderedJson::ParseDecimalKey(it.key(), member);
      if (raw < static_cast<std::int64_t>(std::numeric_limits<Raw>::min()) ||
          raw > static_cast<std::int64_t>(std::numeric_limits<Raw>::max()))
        ThrowJsonRangeError(member, "key " + it.key() + " is out of the enumeration's range");
      TValue item{};
      OrderedJson::Read(it.value(), member, item);
      map.insert_or_assign(static_cast<TEnum>(raw), std::move(item));
    }
    return map;
  }

  // Only the exact map type.
  template <class T>
  static constexpr bool CanConvert() {
    return std::is_same_v<T, Map>;
  }
};

}  // namespace Quorbit
