// The headline count, texts and icon keys of reward packages.
#include <gtest/gtest.h>

#include "src/backend/settings/RewardPackage.h"

namespace Quorbit {
namespace {

// The second argument is the seed for random powerups. No package built through this helper names
// one, so its value does not affect the results.
RewardPackage Of(const std::vector<RewardData>& atoms) { return RewardPackage(atoms, -1); }

TEST(RewardTexts, CountTypeAndStrings) {
  const RewardPackage mixed = Of({{"VirezeMoney", 50}, {"PowerUp:Radar", 2}});
  // The "PowerUp:" prefix is dropped, and currency and powerups share one list of name:amount
  // pairs joined by '|'.
  EXPECT_EQ(mixed.GetCombinedRewardString(), "VirezeMoney:50|Radar:2");
  EXPECT_EQ(mixed.GetRewardString(), (std::vector<std::string>{"VirezeMoney", "Radar"}));
  EXPECT_EQ(RewardPackage().GetCombinedRewardString(), "");
  EXPECT_TRUE(RewardPackage().GetRewardString().empty());

  // The count sums the powerups, 1 + 2 = 3, and a negative amount gives 0 instead of a negative
  // headline.
  const struct {
    std::vector<RewardData> atoms;
    std::int32_t count;
  } counts[] = {{{{"Lives", 3}}, 3},
                {{{"PowerUp:Radar", 1}, {"PowerUp:Phoenix", 2}}, 3},
                {{{"Pombletonium", -5}}, 0},
                {{{"Pombletonium", 4}}, 4},
                {{}, 0}};
  for (const auto& c : counts) EXPECT_EQ(Of(c.atoms).GetRewardCount(), c.count);

  // An empty package still names a powerup type, so the type alone doesn't tell whether the
  // package holds one.
  EXPECT_EQ(RewardPackage().GetPowerUpType(), PowerUpType::SpikeBallStorm);
  EXPECT_EQ(Of({{"PowerUp:Radar", 1}, {"PowerUp:Phoenix", 1}}).GetPowerUpType(), PowerUpType::Phoenix);
}

TEST(RewardTexts, AddSumsAndTakesTheCanister) {
  RewardPackage a = Of({{"VirezeMoney", 5}, {"PowerUp:Radar", 1}});
  a.canister = true;
  RewardPackage b = Of({{"VirezeMoney", 7}, {"PowerUp:Phoenix", 2}, {"PowerUp:Radar", 1}});
  a.Add(b);
  EXPECT_EQ(a.virezeMoney, 12);
  // The flag is taken from the added package, not combined with the old one: b has none, so a
  // loses its own.
  EXPECT_FALSE(a.canister);
  // Money adds up to 5 + 7 = 12 and Radar to 1 + 1 = 2, while Phoenix is new to a and comes in
  // with its own amount.
  EXPECT_EQ(a.GetCombinedRewardString(), "VirezeMoney:12|Radar:2|Phoenix:2");
}

TEST(RewardTexts, SpriteKeys) {
  // The last four expect the same money icon: it is the fallback for a powerup without an icon of
  // its own, a random powerup and a scene item. A new reward type would therefore show as money
  // and not fail.
  const std::pair<const char*, const char*> cases[] = {
      {"Lives", "Sprites/UI/CurrencyIconsSmall/LivesIconSmall.png"},
      {"InfiniteLifeTime", "Sprites/UI/CurrencyIconsSmall/LivesIconSmall.png"},
      {"Rederertones", "Sprites/UI/CurrencyIconsSmall/RederertoneIconSmall.png"},
      {"RemoveAds", "Sprites/PowerupIcons/MaelstromIcon.png"},
      {"PowerUp:BallisticMissile", "Sprites/PowerupIcons/BallisticMissilesIcon.png"},
      {"PowerUp:TackBlast", "Sprites/UI/CurrencyIconsSmall/VirezeMoneySmall.png"},
      {"PowerUp:Random:x", "Sprites/UI/CurrencyIconsSmall/VirezeMoneySmall.png"},
      {"sceneItem", "Sprites/UI/CurrencyIconsSmall/VirezeMoneySmall.png"},
  };
  for (const auto& [type, key] : cases) EXPECT_EQ(RewardPackage::GetRewardSpriteKey(type), key) << type;
}

}  // namespace
}  // namespace Quorbit
