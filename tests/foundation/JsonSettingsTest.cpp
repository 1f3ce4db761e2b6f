/*
 * Checks that the JSON settings in force are those of the innermost live Scope, and that leaving a
 * Scope brings the previous ones back. The Shape converter reads the current settings while it
 * runs, so the presence of "$type" shows which settings applied.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "src/foundation/JsonSettings.h"

namespace Quorbit {
namespace {

// A record with a member of a derived type writes its type name only when the settings say so.
struct Shape {
  int sides = 3;
};
// The JSON library finds this function by argument-dependent lookup, so it must stay in Shape's
// namespace.
void to_json(nlohmann::json& j, const Shape& s) {
  j = nlohmann::json{{"sides", s.sides}};
  if (JsonSettings::Current().WritesTypeNames()) j["$type"] = "Triangle";
}

TEST(JsonSettings, DefaultsAndScopes) {
  EXPECT_TRUE(JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage.WritesTypeNames());
  EXPECT_FALSE(JsonSettings::DefaultJsonSettingsForSkuSettings.WritesTypeNames());
  EXPECT_FALSE(JsonSettings::Current().WritesTypeNames());
  EXPECT_FALSE(nlohmann::json(Shape{}).contains("$type"));
  {
    JsonSettings::Scope outer(JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage);
    EXPECT_TRUE(nlohmann::json(Shape{}).contains("$type"));
    {
      JsonSettings::Scope inner(JsonSettings::DefaultJsonSettingsForSkuSettings);
      EXPECT_FALSE(nlohmann::json(Shape{}).contains("$type"));
    }
    EXPECT_TRUE(JsonSettings::Current().WritesTypeNames()) << "the outer scope is back";
  }
  EXPECT_FALSE(JsonSettings::Current().WritesTypeNames());
}

}  // namespace
}  // namespace Quorbit
