/*
 * Pins the fixed data that pomble rules are read from: layers, health, children, ranking, names,
 * colours, damage immunities and the powerup lists. The functions are called directly with type
 * values, so no level is built. The one piece of moving state is the random generator used for a
 * Zebra's child; without a generator the child is fixed. Several tests also pass values outside
 * the enum, which must give a neutral answer and not fail.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "src/foundation/Random.h"
#include "src/level/PombleData.h"
#include "src/level/PombleProperties.h"
#include "src/level/PombleRank.h"
#include "src/model/PombleTypeEnumUtil.h"
#include "src/level/Pomble.h"
#include "src/model/PowerupsEnumUtil.h"

namespace Quorbit {
namespace {

using T = PombleType;

// The expected answers for one type. In the chain, layers and total build on the child: Rainbow
// has 8 layers and a total of 8, so Ceramic has 9 layers and a total of 10 + 8 = 18. Pombletonium
// does not follow this, with 5 health and a total of 2, so total needs a column of its own.
struct Row {
  T type;
  int layers, health, total, regrow;
  T child;
};

TEST(PombleTypeTable, EveryRowAndTheValuesOutsideIt) {
  const std::vector<Row> rows = {
      {T::None, 0, 0, 0, 0, T::None},        {T::Vuvi, 0, 0, 0, 0, T::None},
      {T::Vez, 0, 0, 0, 0, T::None},         {T::Doze, 1, 25, 25, 0, T::None},
      {T::Ceramic, 9, 10, 18, 75, T::Rainbow}, {T::Rainbow, 8, 1, 8, 50, T::Zebra},
      {T::Zebra, 7, 1, 7, 30, T::White},     {T::Lead, 7, 1, 7, 20, T::Black},
      {T::Purple, 6, 1, 6, 20, T::Pink},     {T::Black, 6, 1, 6, 20, T::Pink},
      {T::White, 6, 1, 6, 20, T::Pink},      {T::Pink, 5, 1, 5, 15, T::Yellow},
      {T::Yellow, 4, 1, 4, 10, T::Green},    {T::Green, 3, 1, 3, 5, T::Blue},
      {T::Blue, 2, 1, 2, 3, T::Red},         {T::Red, 1, 1, 1, 0, T::None},
      {T::Golden, 1, 2, 2, 0, T::None},      {T::Powerup, 1, 3, 3, 0, T::None},
      {T::Pombletonium, 1, 5, 2, 0, T::None},
      // A level file can hold kinds up to 63; they have no layers at all.
      {static_cast<T>(19), 0, 0, 0, 0, T::None}, {static_cast<T>(63), 0, 0, 0, 0, T::None},
      {static_cast<T>(-1), 0, 0, 0, 0, T::None},
  };
  for (const Row& r : rows) {
    // Names the type in a failure message, since all rows share the same five checks.
    SCOPED_TRACE(static_cast<int>(r.type));
    EXPECT_EQ(Pomble::GetPombleLayers(r.type), r.layers);
    EXPECT_EQ(Pomble::GetPombleHealth(r.type), r.health);
    EXPECT_EQ(Pomble::GetTotalPombleHealth(r.type), r.total);
    EXPECT_EQ(Pomble::GetRegrowCount(r.type), r.regrow);
    EXPECT_EQ(Pomble::GetPombleChild(r.type), r.child);
  }
}

// Two generators with the same seed stay in step only if each Zebra lookup draws exactly once. A
// draw above 0x3FFFFFFF gives White, any other Black.
TEST(PombleTypeTable, ZebraChildFollowsOneCoinFlipOfTheGenerator) {
  Random generator(99);
  Random reference(99);
  for (int i = 0; i < 40; ++i) {
    const bool heads = reference.Next() > 0x3FFFFFFF;
    EXPECT_EQ(Pomble::GetPombleChild(T::Zebra, &generator), heads ? T::White : T::Black);
  }
  // Fixed children draw nothing.
  EXPECT_EQ(Pomble::GetPombleChild(T::Lead, &generator), T::Black);
  // Equal next values show that the Lead lookup drew nothing; one extra draw would have put the
  // two generators out of step.
  EXPECT_EQ(generator.Next(), reference.Next());
}

// The chain uses the child that needs no generator, so below Zebra it runs through White. Ceramic
// therefore contains White but not Black, although a Zebra can turn into either in play. A type
// counts as containing itself, except None.
TEST(PombleTypeTable, ContainsLayerAsChildFollowsTheFixedChain) {
  const std::vector<std::tuple<T, T, bool>> cases = {
      {T::Ceramic, T::Red, true},   {T::Ceramic, T::White, true}, {T::Ceramic, T::Black, false},
      {T::Zebra, T::Pink, true},    {T::Lead, T::Black, true},    {T::Lead, T::White, false},
      {T::Purple, T::Pink, true},   {T::Red, T::Red, true},       {T::Red, T::None, false},
      {T::Blue, T::Red, true},      {T::None, T::None, false},    {T::Doze, T::Ceramic, false},
      {T::Golden, T::Golden, true}, {T::Pink, T::Ceramic, false},
  };
  for (const auto& [parent, child, expected] : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(parent) << " -> " << static_cast<int>(child));
    EXPECT_EQ(Pomble::DoesPombleContainLayerAsChild(parent, child), expected);
  }
}

TEST(PombleTypeTable, HealthWithModifiers) {
  // Three neighbouring bools are easy to swap: the order is regrow, shielded, fortified.
  auto data = [](T type, bool regrow, bool shielded, bool fortified) {
    PombleData d;
    d.type = type;
    d.regrow = regrow;
    d.shielded = shielded;
    d.fortified = fortified;
    return d;
  };
  // The result can be negative, so it must stay signed, and it is not the table's total: a plain
  // Doze gives 400 here against 25 there.
  EXPECT_EQ(Pomble::GetPombleHealthWithModifiers(data(T::Powerup, false, false, false)), -272);
  EXPECT_EQ(Pomble::GetPombleHealthWithModifiers(data(T::Ceramic, true, true, true)), 89);
  EXPECT_EQ(Pomble::GetPombleHealthWithModifiers(data(T::Doze, false, false, false)), 400);
  EXPECT_EQ(Pomble::GetPombleHealthWithModifiers(data(T::Red, true, false, true)), 4);
}

TEST(PombleRankTest, OrderedByTotalHealthWithTheOriginalTies) {
  // Starts below the smallest possible total, 0, so that the first ranked type passes. Neighbours
  // may tie, which is why the check is greater or equal.
  int previous = -1;
  for (T t : PombleRank::Rederer) {
    EXPECT_GE(Pomble::GetTotalPombleHealth(t), previous) << static_cast<int>(t);
    previous = Pomble::GetTotalPombleHealth(t);
  }
  // Blue and Golden both total 2, so only their places in the ranking decide: Golden comes before
  // Blue. Reordering tied entries would change these answers.
  EXPECT_EQ(PombleRank::GetLowestRanking(T::Blue, T::Golden), T::Golden);
  EXPECT_EQ(PombleRank::GetHighestRanking(T::Blue, T::Golden), T::Blue);
  EXPECT_EQ(PombleRank::GetHighestRanking(T::Doze, T::Red), T::Doze);
  EXPECT_EQ(PombleRank::GetLowestRanking(T::Doze, T::Red), T::Red);
  // Neither ranked: the first argument.
  EXPECT_EQ(PombleRank::GetHighestRanking(T::None, static_cast<T>(40)), T::None);
  // One ranked: meeting it first answers the other.
  EXPECT_EQ(PombleRank::GetHighestRanking(T::None, T::Red), T::None);
}

TEST(PombleTypeNames, NamesColoursAndUnknownValues) {
  EXPECT_EQ(PombleTypeEnumUtil::AsString(T::Pombletonium), "Pombletonium");
  EXPECT_EQ(PombleTypeEnumUtil::AsString(T::None), "None");
  // A value without a name is written as its number.
  EXPECT_EQ(PombleTypeEnumUtil::AsString(static_cast<T>(45)), "45");
  for (T t : PombleTypeEnumUtil::AllPombleTypes) {
    // The name array is indexed by the enum value, so its order must follow the enum.
    EXPECT_EQ(PombleTypeEnumUtil::AsString(t), PombleTypeEnumUtil::PombleTypeStrings[static_cast<int>(t)]);
  }
  EXPECT_EQ(PombleTypeEnumUtil::DebugColour(T::Golden), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(PombleTypeEnumUtil::DebugColour(T::Zebra), engine::Color(1, 1, 1, 1));
  EXPECT_EQ(PombleTypeEnumUtil::DebugColour(T::Yellow), engine::Color(1, 0.92156863f, 0.015686275f, 1));
}

TEST(PombleTypeNames, TypeFromColourMatchesThePaletteOnly) {
  auto hex = [](int rgb, float a = 1.0f) {
    // Splits 0xRRGGBB into channels from 0 to 1: 0xEE1A1A gives 238/255, 26/255 and 26/255.
    return engine::Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a);
  };
  EXPECT_EQ(Pomble::GetTypeFromColour(hex(0xEE1A1A)), T::Red);
  EXPECT_EQ(Pomble::GetTypeFromColour(hex(0x96D916)), T::Vuvi);
  EXPECT_EQ(Pomble::GetTypeFromColour(hex(0x2A98E0, 0.5f)), T::Blue);  // alpha is not compared
  // Zero alpha is the exception: even the exact palette red then counts as no type.
  EXPECT_EQ(Pomble::GetTypeFromColour(hex(0xEE1A1A, 0.0f)), T::None);
  EXPECT_EQ(Pomble::GetTypeFromColour(hex(0x123456)), T::None);
}

TEST(DamageImmunity, TheFixedTable) {
  using D = DamageType;
  // Zebra has the immunities of both its possible children, EXPLOSIVE from Black and COLD from
  // White. Unknown damage kinds and None are never immune.
  const std::vector<std::tuple<T, D, bool>> cases = {
      {T::Lead, D::SHARP, true},      {T::Lead, D::EXPLOSIVE, false}, {T::Purple, D::MAGIC, true},
      {T::Black, D::EXPLOSIVE, true}, {T::Zebra, D::EXPLOSIVE, true}, {T::Zebra, D::COLD, true},
      {T::White, D::COLD, true},      {T::White, D::EXPLOSIVE, false}, {T::Red, D::NORMAL, false},
      {T::Lead, D::NORMAL, false},    {T::None, D::SHARP, false},     {T::Lead, static_cast<D>(9), false},
  };
  for (const auto& [type, damage, immune] : cases) {
    EXPECT_EQ(PombleProperties::IsImmuneTo(type, damage), immune)
        << static_cast<int>(type) << " / " << static_cast<int>(damage);
  }
}

TEST(PowerupLists, TheFixedLists) {
  // First, last and eighth entries are checked because position in these lists matters as well as
  // membership.
  EXPECT_EQ(PowerupsEnumUtil::Types.front(), PowerUpType::Maelstrom);
  EXPECT_EQ(PowerupsEnumUtil::Types.back(), PowerUpType::HorizontalLine);
  EXPECT_EQ(PowerupsEnumUtil::UseablePowerups[7], PowerUpType::DodezIdodidStorm);
  EXPECT_TRUE(PowerupsEnumUtil::IsMiniPowerUp(PowerUpType::TackBlast));
  EXPECT_FALSE(PowerupsEnumUtil::IsMiniPowerUp(PowerUpType::InstaMegas));
  EXPECT_EQ(PowerupsEnumUtil::AsString(PowerUpType::LightningStorm), "LightningStorm");
  EXPECT_EQ(PowerupsEnumUtil::AsString(static_cast<PowerUpType>(50)), "50");
}

}  // namespace
}  // namespace Quorbit
