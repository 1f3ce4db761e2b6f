// The shooter randomiser: the weights of its worked examples, its fallbacks, and the one draw
// every pick makes.
#include <gtest/gtest.h>

#include <vector>

#include "src/foundation/Random.h"
#include "src/level/VirezeRandomiser.h"
#include "src/player/profile/PlayerProfileData.h"

namespace Quorbit {
namespace {

using V = VirezeType;

// The randomiser draws from the fixture's own generator through a pointer, so a test can copy rng
// before a pick and replay the same draw. The fixed seed keeps each run the same.
class VirezeRandomiserTest : public ::testing::Test {
 protected:
  // With no profile there are no skip counters or losing streak to alter the weights; tests that
  // need them call Init again with a profile.
  VirezeRandomiserTest() { randomiser.Init(nullptr, &rng, {}, false); }

  Random rng{77};
  VirezeRandomiser randomiser;
};

// The factors multiply. The Mortar row fits 1.6 for a sparse board, 0.9 for being held once and
// 0.01 for being upcoming: 1.6 * 0.9 * 0.01 = 0.0144. Two upcoming copies in the Boomerang row
// still give 0.01, so that factor is not applied per copy.
TEST_F(VirezeRandomiserTest, WorkedWeights) {
  // Level 5: the newest unlock is GlueGunner (unlocked at 4). Sparse board, no streak, no skips.
  struct Case {
    VirezeType type;
    std::int32_t current;
    std::int32_t upcoming;
    float weight;
  };
  const Case cases[] = {
      {V::SniperVireze, 0, 0, 2.0f},
      {V::DartVireze, 1, 0, 0.9f},
      {V::MortarVireze, 1, 1, 0.0144f},
      {V::GlueGunner, 0, 0, 2.0f},
      {V::BoomerangVireze, 0, 2, 0.01f},
      {V::MegaMortarVireze, 0, 0, 1.6f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(randomiser.GetChance(c.type, c.current, c.upcoming, false, 5, SearchType::NON_HEROES), c.weight)
        << static_cast<int>(c.type);
  }
  // A crowded board takes the other table; heroes weigh by presence only.
  EXPECT_FLOAT_EQ(randomiser.GetChance(V::MortarVireze, 0, 0, true, 5, SearchType::NON_HEROES), 0.8f);
  // Three upcoming copies leave a hero at full weight, while the next row shows that one held copy
  // cuts it to 0.001.
  EXPECT_FLOAT_EQ(randomiser.GetChance(V::Arbelo, 0, 3, true, 5, SearchType::HEROES), 1.0f);
  EXPECT_FLOAT_EQ(randomiser.GetChance(V::Arbelo, 1, 0, true, 5, SearchType::HEROES), 0.001f);
}

TEST_F(VirezeRandomiserTest, TheClassTablesCoverEveryKind) {
  EXPECT_EQ(randomiser.searchTypeByTower.at(V::KurvoVireze), SearchType::NON_HEROES);
  EXPECT_EQ(randomiser.searchTypeByTower.at(V::MegaKurvoVireze), SearchType::V2S);
  EXPECT_EQ(randomiser.searchTypeByTower.at(V::Nuvessa), SearchType::HEROES);
  EXPECT_FLOAT_EQ(randomiser.chanceModifierForLowConcentration.at(V::MegaWizardVireze), 2.0f);
  EXPECT_FLOAT_EQ(randomiser.chanceModifierForHighConcentration.at(V::MegaMortarVireze), 0.8f);
  // A new kind in the class table changes this total, so the number has to be raised with it.
  EXPECT_EQ(randomiser.searchTypeByTower.size(), 26u);
}

// Each row leaves no candidate: all heroes held without doubles, no allowed kind of the searched
// class (two rows), or the one allowed kind already held. The result is then a fixed kind for the
// class, even if it is held or not allowed.
TEST_F(VirezeRandomiserTest, FallbacksWhenNothingMayBePicked) {
  struct Case {
    std::vector<VirezeType> allowed;
    std::vector<VirezeType> current;
    SearchType search;
    bool allowDoubles;
    VirezeType expected;
  };
  const std::vector<VirezeType> heroes = {V::Arbelo, V::Sefrine, V::BrakkorVovaz, V::IlvethMosselk, V::Nuvessa,
                                          V::CaptainDromwald};
  const Case cases[] = {
      {{}, heroes, SearchType::HEROES, false, V::Arbelo},
      {{V::DartVireze, V::IceVireze}, {}, SearchType::V2S, true, V::MegaDartVireze},
      {{V::Arbelo}, {}, SearchType::NON_HEROES, true, V::DartVireze},  // not allowed, returned anyway
      {{V::IceVireze}, {V::IceVireze}, SearchType::NON_HEROES, false, V::DartVireze},
  };
  for (const Case& c : cases) {
    randomiser.allowedVirezes = c.allowed;
    Random before = rng;
    EXPECT_EQ(randomiser.GetRandomVirezeType(c.current, {}, c.search, ConcentrationType::LOW, 5, c.allowDoubles),
              c.expected);
    // The draw is made even with no candidate.
    before.NextDouble();
    // Equal states after one draw on the copy prove that the pick used exactly one number. An
    // extra or missing draw would shift every later result from the same generator.
    EXPECT_EQ(rng.MakeState(), before.MakeState());
  }
}

// The total weight is 3, so a draw of 0.25 scales to 0.75 and lands on Ice, while 0.5 scales to
// 1.5 and lands on Sniper. Without a profile no skip counter grows, so the weights stay the same
// through all the picks.
TEST_F(VirezeRandomiserTest, PicksFollowTheWeightsInKindOrder) {
  // Only two candidates: Ice (weight 1) then Sniper (weight 2 on a sparse board).
  randomiser.allowedVirezes = {V::SniperVireze, V::IceVireze};
  int sniper = 0;
  const int n = 3000;
  for (int i = 0; i < n; ++i) {
    // The copy must be taken before the pick, which advances rng.
    Random replay = rng;
    const double u = replay.NextDouble();
    const VirezeType pick =
        randomiser.GetRandomVirezeType({}, {}, SearchType::NON_HEROES, ConcentrationType::LOW, 30, true);
    // Ice comes first in kind order and takes the first third of the range.
    EXPECT_EQ(pick, u * 3.0 <= 1.0 ? V::IceVireze : V::SniperVireze);
    sniper += pick == V::SniperVireze ? 1 : 0;
  }
  // The share has a standard deviation of about 0.009 over 3000 picks, so 0.05 leaves a wide
  // margin.
  EXPECT_NEAR(static_cast<double>(sniper) / n, 2.0 / 3.0, 0.05);
}

TEST_F(VirezeRandomiserTest, DoublesAreSkippedUnlessAllowed) {
  randomiser.allowedVirezes = {V::IceVireze, V::GlueGunner};
  // One pick could miss Ice by chance; fifty make it very unlikely that a wrongly admitted double
  // goes unseen.
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(randomiser.GetRandomVirezeType({V::IceVireze}, {}, SearchType::NON_HEROES, ConcentrationType::LOW, 30,
                                             false),
              V::GlueGunner);
  }
}

// Ice weighs 1 here without skips, so the result is the skip factor itself. The rows fit steps of
// 0.1 for skips 2 to 5, 0.2 for 6 to 9 and 0.5 from 10 on: 12 skips give 1 + 0.4 + 0.8 + 1.5 =
// 3.7.
TEST_F(VirezeRandomiserTest, LongSkippedKindsGainWeight) {
  PlayerProfileData profile;
  randomiser.Init(&profile, &rng, {}, false);
  struct Case {
    std::int32_t skipped;
    float factor;
  };
  const Case cases[] = {{0, 1.0f}, {1, 1.0f}, {2, 1.1f}, {5, 1.4f}, {6, 1.6f}, {9, 2.2f}, {10, 2.7f}, {12, 3.7f}};
  for (const Case& c : cases) {
    // The randomiser keeps the pointer to the profile, so a changed counter takes effect without
    // another Init.
    profile.skippedVirezeTypesCount[V::IceVireze] = c.skipped;
    EXPECT_FLOAT_EQ(randomiser.GetChance(V::IceVireze, 0, 0, false, 30, SearchType::NON_HEROES), c.factor)
        << c.skipped;
  }
}

TEST_F(VirezeRandomiserTest, ALosingStreakFavoursKindsAlreadyHeld) {
  PlayerProfileData profile;
  struct Case {
    std::int32_t loseStreak;
    bool firstGame;
    float weight;  // a plain kind held once, sparse board factor 1
  };
  // A streak of 3 changes nothing and 4 does. A longer one adds no more, as 9 gives the same 1.25
  // as 4.
  const Case cases[] = {{0, false, 0.9f}, {3, true, 0.9f}, {4, true, 1.5f}, {4, false, 1.25f}, {9, false, 1.25f}};
  for (const Case& c : cases) {
    profile.loseStreak = c.loseStreak;
    // The first-game flag is handed over only by Init, so each row has to call it again.
    randomiser.Init(&profile, &rng, {}, c.firstGame);
    EXPECT_FLOAT_EQ(randomiser.GetChance(V::IceVireze, 1, 0, false, 30, SearchType::NON_HEROES), c.weight)
        << c.loseStreak;
  }
}

TEST_F(VirezeRandomiserTest, SkippedCountersCountEligibleKindsThatWereNotChosen) {
  PlayerProfileData profile;
  randomiser.Init(&profile, &rng, {}, false);
  const std::vector<VirezeType> heroes = {V::Arbelo, V::Sefrine, V::BrakkorVovaz, V::IlvethMosselk, V::Nuvessa,
                                          V::CaptainDromwald};
  // Every hero is held and doubles are off, so Arbelo comes back as the fallback. It still counts
  // as chosen: its counter drops from 4 to 0 while the other five rise to 1.
  profile.skippedVirezeTypesCount[V::Arbelo] = 4;
  EXPECT_EQ(randomiser.GetRandomVirezeType(heroes, {}, SearchType::HEROES, ConcentrationType::HIGH, 30, false),
            V::Arbelo);
  for (VirezeType hero : heroes) {
    EXPECT_EQ(profile.skippedVirezeTypesCount[hero], hero == V::Arbelo ? 0 : 1) << static_cast<int>(hero);
  }
  // Looked up with count, because the index operator would insert the missing entry.
  EXPECT_EQ(profile.skippedVirezeTypesCount.count(V::DartVireze), 0u);  // another class: untouched

  // With an allowed list, only allowed kinds count, whether or not doubles kept them out.
  randomiser.allowedVirezes = {V::IceVireze, V::GlueGunner};
  const VirezeType pick =
      randomiser.GetRandomVirezeType({V::IceVireze}, {}, SearchType::NON_HEROES, ConcentrationType::LOW, 30, false);
  EXPECT_EQ(pick, V::GlueGunner);
  // Ice was kept out as a double but is allowed, so it counts as skipped; Sniper is not on the
  // list and gets no entry.
  EXPECT_EQ(profile.skippedVirezeTypesCount[V::IceVireze], 1);
  EXPECT_EQ(profile.skippedVirezeTypesCount[V::GlueGunner], 0);
  EXPECT_EQ(profile.skippedVirezeTypesCount.count(V::SniperVireze), 0u);
}

}  // namespace
}  // namespace Quorbit
