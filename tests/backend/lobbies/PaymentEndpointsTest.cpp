// Steam purchases and the website store: what each call posts and how its reply is read.
#include <functional>

#include "src/backend/endpoints/PaymentEndpoints.h"
#include "tests/backend/endpoints/EndpointTestSupport.h"

namespace {

using namespace Tessaro;
using namespace TessaroTest;

// Takes a task of any result type and drops it, so calls that return different task types all fit
// one std::function<void(Api&)>. Nothing here waits for a reply, so the request has to be on
// record by the time Call returns.
template <class T>
void Start(engine::Task<T> task) {
  (void)task.IsFaulted();
}

class PaymentEndpointsTest : public EndpointTest {};

// Checks only the outgoing side: each row makes one call and compares the path and body that the
// fake factory recorded.
TEST_F(PaymentEndpointsTest, Requests) {
  struct Row {
    const char* name;
    std::function<void(Api&)> call;
    const char* path;
    const char* data;
  };
  // Bodies are compared as whole strings, so field order and the difference between text and
  // number both count. The buy row passes 42 and expects it in quotes, while perc stays the bare
  // number 50. A currency that the call doesn't give goes out as null instead of being left out,
  // and an absent account becomes NO_VANTU.
  const Row rows[] = {
      {"iaps", [](Api& a) { Start(a.Payment_SteamGetIAPs->Call("s1")); }, "/payment/steam/iaps",
       R"({"steamid":"s1","currency":null})"},
      {"start", [](Api& a) { Start(a.Payment_SteamStart->Call("i", "d", "s1", "en")); }, "/payment/steam/start",
       R"({"steamid":"s1","language":"en","itemid":"i","description":"d"})"},
      {"end without account", [](Api& a) { Start(a.Payment_SteamEnd->Call("o", "i", std::nullopt)); },
       "/payment/steam/end", R"({"identifier":"NO_VANTU","orderid":"o","itemid":"i"})"},
      {"store", [](Api& a) { Start(a.VuRO_GetGameStore->Call("g")); }, "/vuro/game/store", R"({"gameName":"g"})"},
      {"inventory", [](Api& a) { Start(a.VuRO_GetUserInventory->Call("u", "g")); }, "/vuro/user/inventory",
       R"({"userid":"u","gameName":"g"})"},
      {"info", [](Api& a) { Start(a.VuRO_GetUserInfo->Call("u")); }, "/vuro/user/info", R"({"userid":"u"})"},
      {"buy", [](Api& a) { Start(a.VuRO_ItemBuy->Call("u", 42, "t")); }, "/vuro/user/item/buy",
       R"({"userid":"u","itemid":"42","itemtag":"t"})"},
      {"consume", [](Api& a) { Start(a.VuRO_ItemConsume->Call("u", "x")); }, "/vuro/user/item/consume",
       R"({"userid":"u","itemuuid":"x"})"},
      {"achievement", [](Api& a) { Start(a.VuRO_SetAchievement->Call("u", 7, "g", 50)); },
       "/vuro/user/achievement/set", R"({"userid":"u","achid":"7","gamename":"g","perc":50})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this the second row would find two requests and Request(0) would still be the first
    // row's.
    factory_->Clear();
    row.call(*api_);
    // An ASSERT, because Request(0) below needs a recorded request to read.
    ASSERT_EQ(factory_->Requests().size(), 1u);
    EXPECT_EQ(Request(0).path, row.path);
    EXPECT_EQ(Request(0).data, row.data);
  }
  // Lets work that the dropped tasks may have queued for the main thread run before the fixture is
  // torn down.
  engine::MainThread::Pump();
}

// An item is listed only if the tier it names is in the reply's tier table. Here gems finds tier_3
// and takes its price, while lost names tier_9, which the table lacks, so one item remains of two.
TEST_F(PaymentEndpointsTest, PriceListPairsItemsWithTheirTiers) {
  ReplyWith(R"({"currency":"EUR","currencyAligned":true,"iaps":{"gems":{"tier":"tier_3"},"lost":{"tier":"tier_9"}},)"
            R"("tiers":{"tier_3":{"localized":"0,99 €","raw":99}}})");
  const SteamIapsModel list = ResultOf(api_->Payment_SteamGetIAPs->Call("s1"));
  EXPECT_EQ(list.Currency, "EUR");
  EXPECT_TRUE(list.CurrencyIsAligned);
  ASSERT_EQ(list.Items.size(), 1u);
  const SteamIapModel& gems = list.Items.at("gems");
  // The number comes out of the tier's key: tier_3 gives 3.
  EXPECT_EQ(gems.PriceTier, 3);
  EXPECT_EQ(gems.PriceRaw, 99);
  EXPECT_EQ(gems.PriceLocalised, "0,99 €");

  // A reply with neither items nor tiers is a valid empty list, not a refusal.
  ReplyWith(R"({"currency":"EUR"})");
  EXPECT_TRUE(ResultOf(api_->Payment_SteamGetIAPs->Call("s1")).Items.empty());
  // Each bad key is put in both the item and the tier table, so the pairing itself succeeds and
  // only the number is at fault. One such key refuses the whole reply instead of dropping the
  // item, as happened to lost above.
  for (const char* key : {"tier", "tier_", "tier_x", "tier_3a"}) {
    SCOPED_TRACE(key);
    ReplyWith(std::string(R"({"iaps":{"a":{"tier":")") + key + R"("}},"tiers":{")" + key + R"(":{"raw":1}}})");
    EXPECT_FALSE(RefusalOf(api_->Payment_SteamGetIAPs->Call("s1")).empty());
  }
}

TEST_F(PaymentEndpointsTest, StoreReplies) {
  ReplyWith(R"({"itemid":"i","orderid":"o"})");
  EXPECT_EQ(ResultOf(api_->Payment_SteamStart->Call("i", "d", "s", "en")).OrderID, "o");
  // A reply that is well formed but says success is false must fail the task, with the reason in
  // its message.
  ReplyWith(R"({"success":false})");
  EXPECT_NE(RefusalOf(api_->Payment_SteamStart->Call("i", "d", "s", "en")).find("response.success was false"),
            std::string::npos);

  // Similar fields carry different numbers so that a mix-up shows: maxOwnable must be 3 from
  // maxquantity, not 2 from maxbuyable or 9 from quantity. The 0 and 1 flags turn into booleans,
  // and a uuid on a store item is not taken over.
  ReplyWith(R"({"store":[{"id":1,"cost":5,"itemname":"Hat","thumbnail":"t","hidden":0,"iscombo":1,"maxbuyable":2,)"
            R"("maxquantity":3,"quantity":9,"salecost":1,"salethumb":"s","uuid":"ignored"}]})");
  const auto store = ResultOf(api_->VuRO_GetGameStore->Call("g"));
  ASSERT_EQ(store.size(), 1u);
  EXPECT_EQ(store[0].name, "Hat");
  EXPECT_FALSE(store[0].hidden);
  EXPECT_TRUE(store[0].isACombo);
  EXPECT_EQ(store[0].maxOwnable, 3);
  EXPECT_FALSE(store[0].uuid);

  ReplyWith(R"({"inventory":{"success":true,"items":[{"id":1,"name":"Hat","uuid":"u1","tag":"t"}]}})");
  const auto owned = ResultOf(api_->VuRO_GetUserInventory->Call("u", "g"));
  ASSERT_EQ(owned.size(), 1u);
  EXPECT_EQ(owned[0].uuid, "u1");

  ReplyWith(R"({"info":[{"active":1,"admin":0,"koins":12,"points":3}]})");
  const auto info = ResultOf(api_->VuRO_GetUserInfo->Call("u"));
  EXPECT_TRUE(info.active);
  EXPECT_EQ(info.txCoins, 12);
  // The user's record is the first element of the array, so an empty array leaves nothing to read
  // and is refused.
  ReplyWith(R"({"info":[]})");
  EXPECT_FALSE(RefusalOf(api_->VuRO_GetUserInfo->Call("u")).empty());

  ReplyWith(R"({"receipt":{"itemid":"42","itemuuid":"x","itemtag":"t","itemcost":5}})");
  EXPECT_EQ(ResultOf(api_->VuRO_ItemBuy->Call("u", 42, "t")).cost, 5);
  ReplyWith(R"({"consumed":{"success":true}})");
  EXPECT_TRUE(ResultOf(api_->VuRO_ItemConsume->Call("u", "x")));

  // The third element decides: it equals the calling user's id "u", so the achievement is new.
  // With "x" in its place the call still succeeds but reports false, and a list too short to have
  // a third element is refused.
  ReplyWith(R"({"consumed":["a","b","u"]})");
  EXPECT_TRUE(ResultOf(api_->VuRO_SetAchievement->Call("u", 1, "g", 100)).AchievedNow);
  ReplyWith(R"({"consumed":["a","b","x"]})");
  EXPECT_FALSE(ResultOf(api_->VuRO_SetAchievement->Call("u", 1, "g", 100)).AchievedNow);
  ReplyWith(R"({"consumed":["u"]})");
  EXPECT_FALSE(RefusalOf(api_->VuRO_SetAchievement->Call("u", 1, "g", 100)).empty());
}

}  // namespace
