// Shooter kinds and the loadout tables: class questions, names, addresses and the unlock levels.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "src/level/LoadoutData.h"
#include "src/level/VirezeTypeProperties.h"

namespace Quorbit {
namespace {

using V = VirezeType;

TEST(VirezeTypePropertiesTest, ClassQuestions) {
  struct Case {
    VirezeType type;
    bool hero;
    bool mega;
    VirezeType upgraded;
  };
  // In these rows the plain kinds alone have an upgrade. Heroes, megas and NONE answer NONE, so a
  // mega is the end of its line.
  const Case cases[] = {
      {V::DartVireze, false, false, V::MegaDartVireze}, {V::KurvoVireze, false, false, V::MegaKurvoVireze},
      {V::Arbelo, true, false, V::NONE},                {V::CaptainDromwald, true, false, V::NONE},
      {V::MegaDartVireze, false, true, V::NONE},        {V::MegaKurvoVireze, false, true, V::NONE},
      {V::NONE, false, false, V::NONE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VirezeTypeProperties::IsHero(c.type), c.hero) << static_cast<int>(c.type);
    EXPECT_EQ(VirezeTypeProperties::IsMega(c.type), c.mega) << static_cast<int>(c.type);
    EXPECT_EQ(VirezeTypeProperties::GetUpgradedType(c.type), c.upgraded) << static_cast<int>(c.type);
  }
}

TEST(VirezeTypePropertiesTest, KindsByName) {
  struct Case {
    const char* text;
    VirezeType type;
  };
  // Lookup ignores letter case but not spaces: "Mega Dart Vireze" fails where "MegaDartVireze"
  // succeeds. Unknown and empty names give NONE instead of an error.
  const Case cases[] = {
      {"dartvireze", V::DartVireze},      {"MegaDartVireze", V::MegaDartVireze}, {"captaindromwald", V::CaptainDromwald},
      {"MEGAKURVOVIREZE", V::MegaKurvoVireze}, {"Mega Dart Vireze", V::NONE},    {"", V::NONE},
      {"NONE", V::NONE},                   {"Brakkor", V::NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(VirezeTypeProperties::StringtoVirezeType(c.text), c.type) << c.text;
  const auto& types = VirezeTypeProperties::Types();
  ASSERT_EQ(types.size(), 26u);
  for (std::size_t i = 0; i < types.size(); ++i) {
    // The list must hold the enum's values in order without gaps, so types[i] has the value i from
    // 0 to 25, and the name of a kind must lead back to that kind.
    EXPECT_EQ(static_cast<std::size_t>(types[i]), i);
    EXPECT_EQ(VirezeTypeProperties::StringtoVirezeType(VirezeTypeProperties::Name(types[i])), types[i]);
  }
}

TEST(LoadoutDataTest, AddressesUseTheShortHeroNamesAndTheV2Suffix) {
  const auto& loadouts = LoadoutData::Loadouts();
  ASSERT_EQ(loadouts.size(), 26u);
  EXPECT_EQ(loadouts.at(V::DartVireze), "Data/Virezes/DartVireze.asset");
  EXPECT_EQ(loadouts.at(V::BrakkorVovaz), "Data/Virezes/Brakkor.asset");
  EXPECT_EQ(loadouts.at(V::IlvethMosselk), "Data/Virezes/Ilveth.asset");
  EXPECT_EQ(loadouts.at(V::CaptainDromwald), "Data/Virezes/Dromwald.asset");
  // A mega kind's address drops the "Mega" prefix and takes "V2" at the end.
  EXPECT_EQ(loadouts.at(V::MegaKurvoVireze), "Data/Virezes/KurvoVirezeV2.asset");
}

TEST(LoadoutDataTest, UnlockLevels) {
  struct Case {
    std::int32_t level;
    VirezeType unlock;
    VirezeType newest;
  };
  // The newest unlock at a level is the one granted exactly one level before. Level 5 grants
  // nothing but reports GlueGunner from level 4, and level 6 reports NONE because level 5 granted
  // nothing.
  const Case cases[] = {
      {0, V::NONE, V::NONE},          {1, V::BoomerangVireze, V::NONE}, {2, V::DodezIdodid, V::BoomerangVireze},
      {4, V::GlueGunner, V::Sefrine}, {5, V::NONE, V::GlueGunner},      {6, V::NONE, V::NONE},
      {31, V::NONE, V::CaptainDromwald},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadoutData::GetUnlockAtLevel(c.level), c.unlock) << c.level;
    EXPECT_EQ(LoadoutData::GetNewestUnlockAtLevel(c.level), c.newest) << c.level;
  }
  // DartVireze has unlock level 0, yet the table above shows no unlock being announced at level 0.
  EXPECT_EQ(LoadoutData::GetLevelUnlockForVireze(V::DartVireze), 0);
  EXPECT_EQ(LoadoutData::GetLevelUnlockForVireze(V::CaptainDromwald), 30);
  EXPECT_EQ(LoadoutData::GetLevelUnlockForVireze(V::IlvethMosselk), 12);
  EXPECT_EQ(LoadoutData::LevelUnlockIndex().size(), 13u);
}

TEST(LoadoutDataTest, AMissingLoadoutIsAnErrorNamingTheKind) {
  // Puts the loadouts back to unloaded, so the lookup below fails whichever tests ran earlier in
  // this process.
  LoadoutData::ResetForTests();
  // The message is checked as well as the type, which EXPECT_THROW cannot do.
  try {
    (void)LoadoutData::GetLoadout(V::Nuvessa);
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("Nuvessa"), std::string::npos);
  }
  EXPECT_THROW((void)LoadoutData::GetLoadout(V::NONE), std::logic_error);
}

}  // namespace
}  // namespace Quorbit
