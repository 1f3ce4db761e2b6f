// The settings document's store, powerup shop, goal, reward and team-event tables: how they read,
// their lookups, the document order of their maps, and the members bad values are reported at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/backend/settings/RewardPackage.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/Exceptions.h"

namespace Quorbit {
namespace {

// Lists the keys in the order the map yields them, which is what the order tests compare.
template <class Map>
std::vector<std::string> Keys(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

// Shared by several tests, so a change here moves their expected values. It holds some cases on
// purpose: "coins.small" is in both store lists, Radar is priced twice (once by name, once by the
// number 5), some reward lists are empty, and the map keys are not in alphabetical order.
constexpr const char* kDocument = R"({
  "store": {
    "consumableStoreItems": [
      {"id": "coins.small", "cost": "0.99", "rewards": [{"rewardType": "VirezeMoney", "rewardAmount": 500}]},
      {"id": "lives.pack", "cost": "1.99", "rewards": [{"rewardType": "Lives", "rewardAmount": 5},
                                                       {"rewardType": "PowerUp:Radar", "rewardAmount": 2}]}],
    "nonConsumableStoreItems": [{"id": "noads", "cost": "2.99"}, {"id": "coins.small", "cost": "9.99"}]},
  "powerupStore": {
    "powerupStoreItems": [{"powerupType": "Radar", "virezeMoneyCost": 120}, {"powerupType": 12, "virezeMoneyCost": 300},
                          {"powerupType": 5, "virezeMoneyCost": 999}],
    "nonPurchaseablePowerupItems": ["InstaMegas", 1]},
  "goalData": {"goals": [{"goalType": "DestroyPomble:Red", "goalCount": 40, "rewardType": "Short", "weighting": 3}]},
  "rewards": {
    "jackpots": [{"jackpotId": "daily", "jackPotRewards": [{"rewards": [{"rewardType": "Rederertones", "rewardAmount": 5}]},
                                                        {"rewards": []}]}],
    "sceneRewards": [{"sceneId": "Beach1", "tieredSceneRewards": [{"sceneTier": 2, "rewards": [
                         {"rewardType": "VirezeMoney", "rewardAmount": 250}]}]}],
    "goalRewards": {"shortRewards": [{"rewards": [{"rewardType": "VirezeMoney", "minRewardAmount": 10,
                                                   "maxRewardAmount": 30}], "weighting": 4}],
                    "longRewards": []},
    "sceneDailyRewards": {"Jungle": {"rewardTime": 8, "rewards": [{"rewardType": "Lives", "rewardAmount": 1}]},
                          "Beach": {"rewardTime": 12}},
    "loginReward": 150,
    "randomPowerupWeightingSets": {
      "zeta": {"weightings": {"Radar": 1, "Maelstrom": 2, "Phoenix": 3}},
      "alpha": {"weightings": {"Phoenix": 5, "BallisticMissile": 1}}},
    "randomAdWatchPrizes": [{"reward": {"rewardType": "Pombletonium", "rewardAmount": 20}, "weight": 7}]},
  "gameEvents": {"teamGoalFlavors": {
    "pops": {"goalType": "DestroyPomble", "milestoneCounts": [100, 500, 1000],
             "milestoneRewards": [[{"rewardType": "VirezeMoney", "rewardAmount": 50}], [], []],
             "leaderboardRewards": [[{"rewardType": "Rederertones", "rewardAmount": 10}], [], [], []]},
    "aces": {"goalType": "UsedPowerup:VirezeAce"}}}
})";

TEST(SkuRecords, TheTablesRead) {
  const Sku sku = SkuSettings::Parse(kDocument);
  // Size checks before indexing are ASSERTs, so a short list ends the test instead of reading past
  // its end.
  ASSERT_EQ(sku.store.consumableStoreItems.size(), 2u);
  EXPECT_EQ(sku.store.consumableStoreItems[1].rewards[1].rewardType, "PowerUp:Radar");
  EXPECT_EQ(sku.store.nonConsumableStoreItems[0].cost, "2.99");

  const auto& shop = sku.powerupStore;
  ASSERT_EQ(shop.powerupStoreItems.size(), 3u);
  EXPECT_EQ(shop.powerupStoreItems[0].powerupType, PowerUpType::Radar);
  // The document gives this type as the number 12. Names and numbers are both accepted, here and
  // in the list below, where 1 reads as Maelstrom.
  EXPECT_EQ(shop.powerupStoreItems[1].powerupType, PowerUpType::Phoenix);
  EXPECT_EQ(shop.nonPurchaseablePowerupItems,
            (std::vector<PowerUpType>{PowerUpType::InstaMegas, PowerUpType::Maelstrom}));

  ASSERT_EQ(sku.goalData.goals.size(), 1u);
  EXPECT_EQ(sku.goalData.goals[0].goalType, "DestroyPomble:Red");
  EXPECT_EQ(sku.goalData.goals[0].goalCount, 40);
  EXPECT_EQ(sku.goalData.goals[0].weighting, 3);

  const Rewards& r = sku.rewards;
  ASSERT_EQ(r.jackpots.size(), 1u);
  // The second tier has no rewards but is kept, so the tiers' positions stay as in the document.
  EXPECT_EQ(r.jackpots[0].jackPotRewards.size(), 2u);
  EXPECT_EQ(r.jackpots[0].jackPotRewards[0].rewards[0].rewardAmount, 5);
  EXPECT_EQ(r.sceneRewards[0].tieredSceneRewards[0].sceneTier, 2);
  ASSERT_EQ(r.goalRewards.shortRewards.size(), 1u);
  EXPECT_EQ(r.goalRewards.shortRewards[0].rewards[0].maxRewardAmount, 30);
  EXPECT_EQ(r.goalRewards.shortRewards[0].weighting, 4);
  // The document has no such member; a missing list reads as empty.
  EXPECT_TRUE(r.goalRewards.mediumRewards.empty());
  EXPECT_EQ(r.sceneDailyRewards.at("Jungle").rewardTime, 8);
  EXPECT_TRUE(r.sceneDailyRewards.at("Beach").rewards.empty());
  EXPECT_EQ(r.loginReward, 150);
  ASSERT_EQ(r.randomAdWatchPrizes.size(), 1u);
  EXPECT_EQ(r.randomAdWatchPrizes[0].reward.rewardType, "Pombletonium");
  EXPECT_EQ(r.randomAdWatchPrizes[0].weight, 7);

  // Gives a pointer into sku, or null when the flavour is absent, so the result must not outlive
  // sku.
  const TeamGoalFlavour* pops = sku.gameEvents.GetTeamGoalMetadata("pops");
  ASSERT_NE(pops, nullptr);
  EXPECT_EQ(pops->milestoneCounts, (std::vector<std::int32_t>{100, 500, 1000}));
  // The empty inner lists are kept. Dropping them would shift the rewards against the three
  // milestone counts they are matched to by position.
  EXPECT_EQ(pops->milestoneRewards.size(), 3u);
  EXPECT_EQ(pops->leaderboardRewards.size(), 4u);
  EXPECT_EQ(pops->leaderboardRewards[0][0].rewardType, "Rederertones");
  EXPECT_EQ(sku.gameEvents.GetTeamGoalMetadata("aces")->goalType, "UsedPowerup:VirezeAce");
  // Flavour names are matched with regard to case.
  EXPECT_EQ(sku.gameEvents.GetTeamGoalMetadata("Pops"), nullptr);
  EXPECT_EQ(sku.gameEvents.GetTeamGoalMetadata(""), nullptr);
}

TEST(SkuRecords, MapsKeepTheDocumentsOrder) {
  const Sku sku = SkuSettings::Parse(kDocument);
  // "zeta" comes before "alpha", so a map sorted by key would fail here.
  EXPECT_EQ(Keys(sku.rewards.randomPowerupWeightingSets), (std::vector<std::string>{"zeta", "alpha"}));
  EXPECT_EQ(Keys(sku.rewards.randomPowerupWeightingSets.at("zeta").weightings),
            (std::vector<std::string>{"Radar", "Maelstrom", "Phoenix"}));
  EXPECT_EQ(Keys(sku.rewards.randomPowerupWeightingSets.at("alpha").weightings),
            (std::vector<std::string>{"Phoenix", "BallisticMissile"}));
  // sceneDailyRewards and the flavours below are out of alphabetical order too, so each of these
  // maps has to keep the order itself.
  EXPECT_EQ(Keys(sku.rewards.sceneDailyRewards), (std::vector<std::string>{"Jungle", "Beach"}));
  EXPECT_EQ(Keys(sku.gameEvents.teamGoalFlavors), (std::vector<std::string>{"pops", "aces"}));

  // A repeated member keeps its first place and takes the last value; same-named maps elsewhere
  // in the document (an array in between, another set) do not mix into the note.
  const Sku repeated = SkuSettings::Parse(R"({"x":[{"rewards":{"randomPowerupWeightingSets":{"q":{}}}}],
      "rewards":{"randomPowerupWeightingSets":{"s":{"weightings":{"Radar":1,"Phoenix":2,"Radar":9}},
                                               "t":{"weightings":{"Maelstrom":1}}}}})");
  // The set "q" under "x" has the same member names but lies at another path, so it must not show
  // up here.
  const auto& sets = repeated.rewards.randomPowerupWeightingSets;
  EXPECT_EQ(Keys(sets), (std::vector<std::string>{"s", "t"}));
  // Radar stands before Phoenix although its final value, 9, was written after it.
  EXPECT_EQ(Keys(sets.at("s").weightings), (std::vector<std::string>{"Radar", "Phoenix"}));
  EXPECT_EQ(sets.at("s").weightings.at("Radar"), 9);
  EXPECT_EQ(Keys(sets.at("t").weightings), (std::vector<std::string>{"Maelstrom"}));
}

// Seeded random rewards walk the weights in order, so the same seed must draw from the document's
// order, not from sorted names.
TEST(SkuRecords, SeededRandomPowerupsFollowTheDocumentsOrder) {
  // The two documents differ only in the order of two equal weights, so any difference in the
  // draws comes from the order.
  const char* inOrder = R"({"rewards":{"randomPowerupWeightingSets":{"s":{"weightings":{"Radar":1,"Phoenix":1}}}}})";
  const char* swapped = R"({"rewards":{"randomPowerupWeightingSets":{"s":{"weightings":{"Phoenix":1,"Radar":1}}}}})";
  SkuSettings::ResetForTests();
  std::vector<PowerUpType> first, second;
  // RewardPackage takes the weighting sets from the current instance, so the document must be
  // installed before the packages are built.
  SkuSettings::SetInstance(SkuSettings::ParseDocument(inOrder));
  // With weights 1 and 1 a seed that lands on the first entry gives Radar here and Phoenix with
  // the swapped document. Both loops use the same seeds, so the lists are compared seed by seed.
  for (int seed = 0; seed < 50; ++seed)
    first.push_back(RewardPackage({{"PowerUp:Random:s", 1}}, seed).GetPowerUpType());
  SkuSettings::SetInstance(SkuSettings::ParseDocument(swapped));
  for (int seed = 0; seed < 50; ++seed)
    second.push_back(RewardPackage({{"PowerUp:Random:s", 1}}, seed).GetPowerUpType());
  // Sorted names would give both documents the second one's order, and so the same draws.
  EXPECT_NE(first, second);
  SkuSettings::ResetForTests();
}

TEST(SkuRecords, StoreLookups) {
  const Sku sku = SkuSettings::Parse(kDocument);
  const ConsumableStoreItem* coins = sku.store.GetConsumableStoreItem("coins.small");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->cost, "0.99");
  // The lists are indexed apart: one id may name a product in each.
  ASSERT_NE(sku.store.GetNonConsumableStoreItem("coins.small"), nullptr);
  EXPECT_EQ(sku.store.GetNonConsumableStoreItem("coins.small")->cost, "9.99");
  // "noads" exists only in the other list; a lookup does not fall back to it.
  EXPECT_EQ(sku.store.GetConsumableStoreItem("noads"), nullptr);
  EXPECT_EQ(sku.store.GetConsumableStoreItem(""), nullptr);
  // A default-made store has nothing to index and answers null instead of failing.
  EXPECT_EQ(StoreData{}.GetNonConsumableStoreItem("noads"), nullptr);

  // A copy answers from its own lists.
  StoreData copy = sku.store;
  copy.consumableStoreItems[0].cost = "1.49";
  // The copy is taken after sku.store has already been searched. If it kept pointers or an index
  // into the original's items, it would still say 0.99 here.
  EXPECT_EQ(copy.GetConsumableStoreItem("coins.small")->cost, "1.49");
  EXPECT_EQ(sku.store.GetConsumableStoreItem("coins.small")->cost, "0.99");

  // A list grown after a lookup is indexed again.
  copy.consumableStoreItems.push_back({"gems", "4.99", {}});
  // Adding "gems" came after a lookup had built the index, so an index that was not refreshed
  // would miss it. Growing the list may also move its items, so pointers from earlier lookups must
  // not be kept across it.
  ASSERT_NE(copy.GetConsumableStoreItem("gems"), nullptr);

  // Duplicate ids within a list fail every lookup, not just the first.
  const Sku duplicated = SkuSettings::Parse(
      R"({"store":{"nonConsumableStoreItems":[{"id":"noads"},{"id":"noads"}],"consumableStoreItems":[{"id":"a"}]}})");
  // "a" is unique in its own list, but the duplicate in the other list fails this lookup too.
  // Parsing accepted the document, so the error appears at the first lookup and not when the
  // settings are loaded.
  EXPECT_THROW((void)duplicated.store.GetConsumableStoreItem("a"), ArgumentException);
  EXPECT_THROW((void)duplicated.store.GetNonConsumableStoreItem("noads"), ArgumentException);
}

TEST(SkuRecords, PowerupCosts) {
  const Sku sku = SkuSettings::Parse(kDocument);
  // The document prices Radar at 120 and later at 999; the later price is ignored.
  EXPECT_EQ(sku.powerupStore.GetPowerupCost(PowerUpType::Radar), 120);  // the first of two Radar items
  EXPECT_EQ(sku.powerupStore.GetPowerupCost(PowerUpType::Phoenix), 300);
  EXPECT_EQ(sku.powerupStore.GetPowerupCost(PowerUpType::InstaMegas), 0);  // shown, not sold
  // An unlisted powerup costs 0, the same answer as for one that is not sold, so callers can't
  // take 0 to mean free.
  EXPECT_EQ(PowerupStoreData{}.GetPowerupCost(PowerUpType::Radar), 0);
}

TEST(SkuRecords, MissingAndNullTablesAreEmpty) {
  const Sku nothing = SkuSettings::Parse("{}");
  EXPECT_TRUE(nothing.store.consumableStoreItems.empty());
  EXPECT_TRUE(nothing.powerupStore.powerupStoreItems.empty());
  EXPECT_TRUE(nothing.goalData.goals.empty());
  EXPECT_TRUE(nothing.rewards.randomPowerupWeightingSets.empty());
  EXPECT_EQ(nothing.rewards.loginReward, 0);
  EXPECT_TRUE(nothing.gameEvents.teamGoalFlavors.empty());

  // Nulls are placed at different depths, as a whole table and as a single list, and both read as
  // empty. Plain numbers are stricter: a null loginReward fails in the next test.
  const Sku nulls = SkuSettings::Parse(
      R"({"store":null,"powerupStore":{"powerupStoreItems":null},"goalData":{"goals":null},"gameEvents":null,
          "rewards":{"jackpots":null,"goalRewards":null,"sceneDailyRewards":null,"randomPowerupWeightingSets":{"s":{}}}})");
  EXPECT_TRUE(nulls.store.nonConsumableStoreItems.empty());
  EXPECT_TRUE(nulls.powerupStore.powerupStoreItems.empty());
  EXPECT_TRUE(nulls.goalData.goals.empty());
  EXPECT_TRUE(nulls.rewards.jackpots.empty());
  // A set without weightings stays in the map as an empty one, so a lookup by name finds it and
  // code that draws from it has to cope with no entries.
  EXPECT_TRUE(nulls.rewards.randomPowerupWeightingSets.at("s").weightings.empty());
}

TEST(SkuRecords, BadValuesFailNamingTheMember) {
  // Each case pairs a document with the path its error must contain: members joined by dots, list
  // positions counted from 0. Wrong kinds, unknown powerups, fractions and negative prices are
  // refused and not rounded or replaced by a default. goalCount 4294967296 is 2^32, so it does not
  // fit in 32 bits and would become 0 if it were cut down.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"powerupStore":{"powerupStoreItems":[{"powerupType":"Radr"}]}})", "powerupStore.powerupStoreItems[0].powerupType"},
      {R"({"powerupStore":{"powerupStoreItems":[{"powerupType":99}]}})", "powerupStore.powerupStoreItems[0].powerupType"},
      {R"({"powerupStore":{"powerupStoreItems":[{"powerupType":1.5}]}})", "powerupStore.powerupStoreItems[0].powerupType"},
      {R"({"powerupStore":{"nonPurchaseablePowerupItems":["Radar",null]}})", "powerupStore.nonPurchaseablePowerupItems[1]"},
      {R"({"store":{"consumableStoreItems":[{"rewards":[{},{"rewardAmount":"5"}]}]}})",
       "store.consumableStoreItems[0].rewards[1].rewardAmount"},
      {R"({"store":{"nonConsumableStoreItems":{}}})", "store.nonConsumableStoreItems"},
      {R"({"goalData":{"goals":[{"goalCount":4294967296}]}})", "goalData.goals[0].goalCount"},
      {R"({"rewards":{"loginReward":null}})", "rewards.loginReward"},
      {R"({"rewards":{"randomPowerupWeightingSets":{"s":{"weightings":{"Radar":1.5}}}}})",
       "rewards.randomPowerupWeightingSets.s.weightings.Radar"},
      {R"({"rewards":{"sceneDailyRewards":[]}})", "rewards.sceneDailyRewards"},
      {R"({"rewards":{"randomAdWatchPrizes":[{"reward":5}]}})", "rewards.randomAdWatchPrizes[0].reward"},
      {R"({"rewards":{"goalRewards":{"longRewards":[{"rewards":[{"minRewardAmount":true}]}]}}})",
       "rewards.goalRewards.longRewards[0].rewards[0].minRewardAmount"},
      {R"({"gameEvents":{"teamGoalFlavors":{"f":{"milestoneRewards":[[{"rewardType":3}]]}}}})",
       "gameEvents.teamGoalFlavors.f.milestoneRewards[0][0].rewardType"},
      {R"({"gameEvents":{"teamGoalFlavors":{"f":{"milestoneCounts":[1,"2"]}}}})",
       "gameEvents.teamGoalFlavors.f.milestoneCounts[1]"},
      {R"({"rewards":[]})", "rewards"},
      // A negative price would credit the wallet at every purchase.
      {R"({"powerupStore":{"powerupStoreItems":[{"powerupType":"Radar","virezeMoneyCost":-5}]}})",
       "powerupStore.powerupStoreItems[0].virezeMoneyCost"},
      {R"({"settings":{"onFireInGameCost":-1}})", "settings.onFireInGameCost"},
      {R"({"settings":{"pombletoniumCanisterData":{"canisterCostTotal":-100}}})",
       "settings.pombletoniumCanisterData.canisterCostTotal"},
  };
  for (const auto& [text, where] : cases) {
    try {
      (void)SkuSettings::Parse(text);
      // Reached only if parsing accepted the bad document; it records the failure and goes on with
      // the next case.
      ADD_FAILURE() << text;
    } catch (const SkuDeserialisationException& e) {
      // The exception's own text is fixed, so code that wants to log where a document is broken
      // has to read InnerMessages.
      EXPECT_STREQ(e.what(), "SKU Deserialisation failed");
      // One bad value gives exactly one message, with no follow-up errors from the tables around
      // it.
      ASSERT_EQ(e.InnerMessages().size(), 1u);
      EXPECT_NE(e.InnerMessages()[0].find(where), std::string::npos) << e.InnerMessages()[0];
    }
  }
}

// Rewards add up to the counters' limit and stop there; a package naming no real powerup kind
// fails.
TEST(SkuRecords, RewardPackagesSaturateAndRefuseWhatIsNoReward) {
  // 1.5 billion twice is 3,000,000,000, above the 32-bit limit of 2,147,483,647. Plain wrapping
  // would give -1,294,967,296, a reward that takes money away.
  const RewardPackage twice({{"VirezeMoney", 1'500'000'000}, {"VirezeMoney", 1'500'000'000},
                             {"PowerUp:Radar", 2'000'000'000}, {"PowerUp:Radar", 2'000'000'000}},
                            1);
  EXPECT_EQ(twice.virezeMoney, 2147483647);
  // The powerup counters have the same limit: 4,000,000,000 stops at 2,147,483,647.
  EXPECT_EQ(twice.powerups.at(PowerUpType::Radar), 2147483647);
  RewardPackage sum = twice;
  // Add must stop at the limit as well; both sides are already full, so any unchecked sum would
  // overflow.
  sum.Add(twice);
  EXPECT_EQ(sum.virezeMoney, 2147483647);

  // These are numbers that name no powerup kind: two above the range and one below it. They throw
  // while the package is built, so no half-filled package reaches the caller.
  const std::vector<std::vector<RewardData>> refused = {{{"PowerUp:99", 1}}, {{"PowerUp:-3", 1}}, {{"PowerUp:16", 1}}};
  for (const auto& rewards : refused) {
    // Adds the reward to the failure message, because the loop's expectation alone would not say
    // which one was accepted.
    SCOPED_TRACE(rewards[0].rewardType + " " + std::to_string(rewards[0].rewardAmount));
    EXPECT_THROW(RewardPackage(rewards, 1), ArgumentException);
  }
  EXPECT_EQ(RewardPackage({{"PowerUp:1", 1}}, 1).powerups.size(), 1u);  // a kind by its number
  EXPECT_EQ(RewardPackage({{"RemoveAds", -1}}, 1).removeAds, -1);       // the one signed reward
}

}  // namespace
}  // namespace Quorbit
