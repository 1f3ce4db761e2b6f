#pragma once
// The closed registry of data-asset types: "$type" name -> reader. The game registers its
// readers once at start-up (and tests in their fixtures); nothing read from a file can choose a
// type that was not registered here.
//
// A data asset file (Data/Virezes/Basic.asset) is one JSON object whose "$type" names the type.
// A reader gets the whole object and returns the record (a ScriptableObject); it reports a bad
// member by throwing (std::invalid_argument naming the member), and the store's error then names
// the key and the file as well.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetReader.h"

namespace engine {

class DataAssetRegistry {
 public:
  using Reader = std::function<std::shared_ptr<ScriptableObject>(const nlohmann::json& object)>;

  // Throws std::invalid_argument for an empty name or a null reader, std::logic_error when the
  // name is already registered.
  static void Register(std::string typeName, Reader reader);
  template <typename T>
    requires std::is_base_of_v<ScriptableObject, T>
  static void Register(std::string typeName, std::function<std::shared_ptr<T>(const nlohmann::json&)> reader) {
    if (!reader) Register(std::move(typeName), Reader());
    Register(std::move(typeName), Reader([reader = std::move(reader)](const nlohmann::json& j) {
               return std::shared_ptr<ScriptableObject>(reader(j));
             }));
  }
  static bool IsRegistered(std::string_view typeName);
  static std::vector<std::string> RegisteredTypes();

  // Reads one data asset object: checks "$type" and runs its reader. Throws
  // std::invalid_argument naming the member for a missing or unknown "$type" and passes the
  // reader's errors on; `source` prefixes every message.
  static std::shared_ptr<ScriptableObject> Read(const nlohmann::json& object, std::string_view source);

  // For tests: forgets every registration.
  static void ResetForTests();
};

}  // namespace engine
