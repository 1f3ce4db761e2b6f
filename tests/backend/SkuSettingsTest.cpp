#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "src/backend/settings/SkuSettings.h"

namespace Quorbit {
namespace {

TEST(SkuSettingsTest, NoSettingsUntilInstalledAndAfterReset) {
  SkuSettings::ResetForTests();
  EXPECT_EQ(SkuSettings::Instance(), nullptr);
  auto sku = std::make_shared<Sku>();
  SkuSettings::SetInstance(sku);
  EXPECT_EQ(SkuSettings::Instance(), sku);
  SkuSettings::ResetForTests();
  EXPECT_EQ(SkuSettings::Instance(), nullptr);
}

TEST(SkuSettingsTest, ParseReadsTheLevelSettingsAndKeepsDefaults) {
  const Sku empty = SkuSettings::Parse(R"({"other":1})");
  EXPECT_FALSE(empty.settings.levelLoop.has_value());
  EXPECT_EQ(empty.settings.LevelLoopOrDefault().levelCap, 5000);
  EXPECT_TRUE(empty.levelShotData.shotCounts.empty());

  const Sku sku = SkuSettings::Parse(
      R"({"settings":{"levelLoop":{"levelCap":10},"pombletoniumCanisterData":{"canisterMinutes":240},"x":[]},
          "levelShotData":{"shotCounts":{"7":3}}})");
  ASSERT_TRUE(sku.settings.levelLoop.has_value());
  EXPECT_EQ(sku.settings.levelLoop->levelCap, 10);
  EXPECT_EQ(sku.settings.levelLoop->levelLoopEnd, 5000);
  EXPECT_EQ(sku.settings.pombletoniumCanisterData->canisterMinutes, 240);
  EXPECT_EQ(sku.levelShotData.GetShotCount(7), 3);

  const Sku nulls = SkuSettings::Parse(R"({"settings":{"levelLoop":null},"levelShotData":null})");
  EXPECT_FALSE(nulls.settings.levelLoop.has_value());
  EXPECT_TRUE(nulls.levelShotData.shotCounts.empty());
}

TEST(SkuSettingsTest, ParseNamesTheMemberOfTheWrongType) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"settings":{"levelLoop":{"levelCap":"ten"}}})", "settings.levelLoop.levelCap"},
      {R"({"settings":[]})", "settings"},
      {R"({"levelShotData":{"shotCounts":{"4":1.5}}})", "levelShotData.shotCounts.4"},
      {R"([1])", "document"},
  };
  for (const auto& [text, where] : cases) {
    try {
      (void)SkuSettings::Parse(text);
      ADD_FAILURE() << text;
    } catch (const SkuDeserialisationException& e) {
      EXPECT_STREQ(e.what(), "SKU Deserialisation failed");
      ASSERT_EQ(e.InnerMessages().size(), 1u);
      EXPECT_NE(e.InnerMessages()[0].find(where), std::string::npos) << e.InnerMessages()[0];
    }
  }
  EXPECT_THROW((void)SkuSettings::Parse("{"), SkuDeserialisationException);
}

}  // namespace
}  // namespace Quorbit
