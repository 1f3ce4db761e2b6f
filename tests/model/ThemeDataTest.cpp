/*
 * Checks that the theme registry finds a theme only between its registration and its removal, and
 * that enemy-type values turn into their names or, without one, their number.
 */
#include <gtest/gtest.h>

#include "src/model/ThemeData.h"
#include "src/model/VirezeTypeEnumUtil.h"

namespace Quorbit {
namespace {

// The registry is shared by the whole process, so it is reset at both ends.
TEST(ThemeDataTest, OnlyLoadedThemesAreFound) {
  ThemeData::ResetForTests();
  EXPECT_EQ(ThemeData::GetThemeData("Jungle"), nullptr);
  auto jungle = std::make_shared<ThemeData>(ThemeData{"Jungle", {"Backgrounds/Jungle0", "Backgrounds/Jungle1"}});
  ThemeData::RegisterTheme(jungle);
  // A null theme is ignored and leaves Jungle in place.
  ThemeData::RegisterTheme(nullptr);
  EXPECT_EQ(ThemeData::GetThemeData("Jungle"), jungle);
  // Registering the same name again replaces the entry: one background now, not two or three.
  auto replacement = std::make_shared<ThemeData>(ThemeData{"Jungle", {"Backgrounds/Other"}});
  ThemeData::RegisterTheme(replacement);
  EXPECT_EQ(ThemeData::GetThemeData("Jungle")->backgrounds.size(), 1u);
  ThemeData::UnregisterTheme("Jungle");
  EXPECT_EQ(ThemeData::GetThemeData("Jungle"), nullptr);
  ThemeData::ResetForTests();
}

TEST(VirezeTypeEnumUtilTest, NamesEveryKindAndNumbersTheRest) {
  const std::pair<VirezeType, const char*> cases[] = {
      {VirezeType::DartVireze, "DartVireze"},
      {VirezeType::CaptainDromwald, "CaptainDromwald"},
      {VirezeType::MegaDartVireze, "MegaDartVireze"},
      {VirezeType::MegaKurvoVireze, "MegaKurvoVireze"},
      {VirezeType::NONE, "NONE"},
      {static_cast<VirezeType>(26), "26"},
      {static_cast<VirezeType>(-1), "-1"},
  };
  for (const auto& [type, name] : cases) EXPECT_EQ(VirezeTypeEnumUtil::AsString(type), name);
}

}  // namespace
}  // namespace Quorbit
