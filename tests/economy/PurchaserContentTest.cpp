// The shipped store content: every product the purchaser registers is sold by the settings'
// catalogue, priced by the desktop store's price file and pictured on the completion panel; the
// powerup shop table names each powerup once; the receipt key is the desktop store's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/async/MainThread.h"
#include "engine/platform/FakeInAppStore.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/economy/FakeStorePrices.h"
#include "src/economy/MiniStore.h"
#include "src/economy/PurchasePopups.h"
#include "src/economy/PurchaseSettings.h"
#include "src/economy/Purchaser.h"
#include "src/model/PowerupsEnumUtil.h"

namespace Quorbit {
namespace {

// A file of the source folder (not of the working folder: the tests run from anywhere).
std::filesystem::path Source(const std::string& path) { return std::filesystem::path(QUORBIT_SOURCE_DIR) / path; }

std::string Read(const std::string& path) {
  std::ifstream in(Source(path));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PurchaserContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sku = SkuSettings::ParseDocument(Read("data/Data/Settings/SkuSettings.json"));
    ASSERT_NE(sku, nullptr);
    SkuSettings::SetInstance(sku);  // random powerup rewards read their weighting sets here
  }
  void TearDown() override { SkuSettings::SetInstance(nullptr); }
  std::shared_ptr<const Sku> sku;
  Purchaser purchaser;  // only its product lists
};

TEST_F(PurchaserContentTest, EveryRegisteredProductIsSoldWithSomethingToGrant) {
  EXPECT_EQ(purchaser.ConsumableProducts.size(), 15u);
  for (const std::string& id : purchaser.ConsumableProducts) {
    const ConsumableStoreItem* item = sku->store.GetConsumableStoreItem(id);
    ASSERT_NE(item, nullptr) << id;
    const RewardPackage package(item->rewards, -1);
    EXPECT_FALSE(package.GetRewardString().empty()) << id;
  }
  EXPECT_EQ(sku->store.consumableStoreItems.size(), 15u);
  const NonConsumableStoreItem* canister = sku->store.GetNonConsumableStoreItem(Purchaser::kThirdCanister);
  ASSERT_NE(canister, nullptr);
  EXPECT_FALSE(canister->cost.empty());
  // The packs grow, so the top-up popup offers a sensible choice for any shortfall.
  int last = 0;
  for (const char* id : MiniStore::kPacks) {
    const int money = RewardPackage(sku->store.GetConsumableStoreItem(id)->rewards, -1).virezeMoney;
    EXPECT_GT(money, last) << id;
    last = money;
  }
}

TEST_F(PurchaserContentTest, TheShopTableNamesEachPowerupOnceAtAPrice) {
  std::set<PowerUpType> seen;
  for (const auto& row : sku->powerupStore.powerupStoreItems) {
    EXPECT_TRUE(seen.insert(row.powerupType).second) << PowerupsEnumUtil::AsString(row.powerupType);
    EXPECT_GT(row.virezeMoneyCost, 0);
  }
  EXPECT_FALSE(seen.empty());
  for (PowerUpType type : sku->powerupStore.nonPurchaseablePowerupItems) EXPECT_FALSE(seen.count(type));
}

TEST_F(PurchaserContentTest, TheDesktopStorePricesAndPicturesEveryProduct) {
  engine::FakeInAppStore store;
  std::vector<std::string> all = purchaser.ConsumableProducts;
  all.insert(all.end(), purchaser.NonConsumableProducts.begin(), purchaser.NonConsumableProducts.end());
  EXPECT_EQ(FakeStorePrices::Apply(Read("data/Data/Settings/FakeStorePrices.json"), store), static_cast<int>(all.size()));
  std::vector<engine::ProductDefinition> products;
  for (const auto& id : all) products.push_back({id, engine::ProductType::Consumable});
  store.Initialize(products, {});
  engine::MainThread::Pump();
  for (const auto& id : all) {
    const auto product = store.WithID(id);
    ASSERT_TRUE(product) << id;
    EXPECT_EQ(product->metadata.isoCurrencyCode, "USD") << id;
    const std::string icon = PurchasePopups::CompletionIcon(id);
    // Addresses end in .png; the files are the pictures' sources.
    const std::string file = "data/" + icon.substr(0, icon.size() - 4) + ".svg";
    EXPECT_TRUE(std::filesystem::exists(Source(file))) << id << ": " << file;
  }
  const auto sample = store.WithID("qorb_pileofvirezemoney");
  ASSERT_TRUE(sample);
  EXPECT_EQ(sample->metadata.localizedPriceString, "$4.99");
}

TEST(PurchaseSettingsShipped, TheReceiptKeyIsTheDesktopStores) {
  EXPECT_EQ(PurchaseSettings::Parse(Read("data/Data/Settings/Store.json")).receiptPublicKey,
            engine::FakeInAppStore::kTestPublicKey);
  EXPECT_EQ(PurchaseSettings::Parse("[]").receiptPublicKey, "");
  EXPECT_EQ(PurchaseSettings::Parse(R"({"receiptPublicKey": 3})").receiptPublicKey, "");
}

TEST(FakeStorePricesFile, BadEntriesAreSkipped) {
  engine::FakeInAppStore store;
  EXPECT_EQ(FakeStorePrices::Apply("nonsense", store), 0);
  EXPECT_EQ(FakeStorePrices::Apply(R"({"prices": {"a": {"price": "$1"}, "b": {"price": "$2", "currency": "USD"}, "c": 4}})", store), 1);
}

}  // namespace
}  // namespace Quorbit
