#pragma once
// Readers for the members of a data asset (a JSON object with a "$type" member naming its class).
// A member that is missing or null keeps the default; a member of the wrong JSON type, an integer
// outside 32 bits or a non-finite number is an error (std::invalid_argument naming the member).
// Unknown members, such as a "_notes" object of design intents, are ignored.
//
// Include only in source files: it needs the full JSON header.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Quorbit {

class DataAssetJson {
 public:
  // The value must be an object whose "$type" is typeName.
  static void RequireType(const nlohmann::json& j, std::string_view typeName);
  static std::int32_t ReadInt(const nlohmann::json& j, std::string_view key, std::int32_t fallback);
  static float ReadFloat(const nlohmann::json& j, std::string_view key, float fallback);
  static bool ReadBool(const nlohmann::json& j, std::string_view key, bool fallback);
  static std::string ReadString(const nlohmann::json& j, std::string_view key, std::string fallback);

 private:
  static const nlohmann::json* Member(const nlohmann::json& j, std::string_view key);
  [[noreturn]] static void Fail(std::string_view key, std::string_view expected);
};

}  // namespace Quorbit
