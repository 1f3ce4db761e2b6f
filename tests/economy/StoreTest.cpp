// The store screen over its shipped layout inside the root view, with a small store catalogue in
// the settings, a purchaser stand-in that answers prices, and scripted advertisements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "src/backend/settings/RewardPackage.h"
#include "engine/app/Application.h"
#include "engine/scene/ObjectLifetime.h"
#include "src/economy/Store.h"
#include "src/economy/StoreButton.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizedTexts.h"
#include "src/shell/views/BasicPopup.h"
#include "src/shell/views/RedererBallButton.h"
#include "tests/shell/root/UiRootFixture.h"

namespace root_test {
namespace {

// Prices carry the product id, so a test can tell from an item's price text which product it
// shows. The processing flag is set by hand to imitate a purchase already under way.
class PricedPurchaser : public FakePurchaser {
 public:
  // Drops the first five characters, the length of "qorb_", so "qorb_starterpack" is priced
  // "$starterpack". An id shorter than five characters would make substr throw.
  std::string GetLocalizedProductPrice(const std::string& id) const override { return "$" + id.substr(5); }
  bool IsProcessing() const override { return processing; }
  bool processing = false;
};

ConsumableStoreItem Product(const std::string& id, std::vector<RewardData> rewards) {
  return ConsumableStoreItem{id, "0.99", std::move(rewards)};
}

// Builds fresh settings for each test. The order of the consumables matters: ten bundles at
// indices 0 to 9, the insta pack at 10 and the four money packs at 11 to 14, and one test erases
// by index.
std::shared_ptr<Sku> Catalogue() {
  auto sku = std::make_shared<Sku>();
  auto& items = sku->store.consumableStoreItems;
  // Two currencies, lives and two powerups, so a bundle item has a value for its counters and
  // fills two powerup slots.
  const std::vector<RewardData> bundle = {{"VirezeMoney", 500}, {"Rederertones", 3}, {"Lives", 2},
                                          {"PowerUp:Radar", 2}, {"PowerUp:LightningStorm", 1}};
  for (const char* id : {"qorb_starterpack", "qorb_popperpack", "qorb_basicbundle", "qorb_minibundle", "qorb_greatbundle",
                         "qorb_bigbundle", "qorb_heroicbundle", "qorb_powerfulbundle", "qorb_megabundle",
                         "qorb_epicbundle"})
    items.push_back(Product(id, bundle));
  items.push_back(Product("qorb_instamegapack", {{"PowerUp:InstaMegas", 5}}));
  // The amount triples before each use, giving 300, 900, 2700 and 8100 in the order of the ids.
  // The 900 of "qorb_pileofvirezemoney" is asserted later as its title.
  int money = 100;
  for (const char* id : {"qorb_virezemoney", "qorb_pileofvirezemoney", "qorb_vaultofvirezemoney",
                         "qorb_mountainofvirezemoney"})
    items.push_back(Product(id, {{"VirezeMoney", money *= 3}}));
  sku->store.nonConsumableStoreItems.push_back({"qorb_3rdcanister", "4.99"});
  // With a single entry there is nothing to choose between, so a granted prize is 25 VirezeMoney
  // and the tests can expect an exact balance.
  sku->rewards.randomAdWatchPrizes.push_back({{"VirezeMoney", 25}, 1});
  return sku;
}

// The pointer refers into the catalogue's vector, so adding or erasing items can invalidate it. It
// is null for an unknown id, and the callers that change rewards dereference it unchecked.
ConsumableStoreItem* Find(Sku& sku, const std::string& id) {
  for (auto& item : sku.store.consumableStoreItems)
    if (item.id == id) return &item;
  return nullptr;
}

// Drives the store through the root view and reads the result back from the scene objects, so the
// tests compare what the screen shows as well as its own state. The catalogue is shared with the
// settings, which lets a test alter products after SetUp and before opening the store.
class StoreTest : public UiRootTest {
 protected:
  void SetUp() override {
    UiRootTest::SetUp();
    RegisterLocalizedTextComponents();
    // The screen, the purchaser and the settings are put in place before ConstructStartAndLoad,
    // because the root view is built there and has to find them. Registering later would leave it
    // without this Store or this purchaser.
    UiScreenRegistry::RegisterScreen("Store", [] { return std::make_unique<Store>(); });
    UiScreenRegistry::RegisterPurchaser([] { return std::make_shared<PricedPurchaser>(); });
    sku = Catalogue();
    SkuSettings::SetInstance(sku);
    ConstructStartAndLoad();
  }

  Store& Shop() { return *dynamic_cast<Store*>(ui->store); }
  PricedPurchaser& Purchaser() { return *dynamic_cast<PricedPurchaser*>(ui->purchaser.get()); }
  // Passes null metadata unless the full store is asked for, which covers the default path to the
  // short list. The default half second leaves time for the reveal and for the longest build, 300
  // ms.
  void Open(bool full = false, double seconds = 0.5) {
    std::shared_ptr<IUIViewMetadata> meta;
    if (full) {
      auto m = std::make_shared<Store::StoreMetaData>();
      m->showFullStore = true;
      meta = m;
    }
    ui->MoveToStore(nullptr, meta);
    Frames(seconds);
  }
  // Advances the loop and the root view together, one step of dt at a time. Adding 0.5 rounds the
  // step count: 0.29 / 0.001f comes out just under 290 and would be cut to 289 without it.
  void Frames(double seconds, float dt = 1.0f / 100.0f) {
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      loop->RunFrames(1, dt, *clock);
      ui->Update(dt);
    }
  }
  // Each item as "<template>:<id>", the id read from its price text (the prize has none).
  std::vector<std::string> Items() {
    std::vector<std::string> out;
    engine::Transform* list = Shop().buttonContainer.Get();
    for (int i = 0; i < list->childCount(); ++i) {
      engine::Transform* item = list->GetChild(i);
      std::string name = item->gameObject()->name();
      // When "(Clone)" is absent, find returns npos and substr keeps the whole name.
      name = name.substr(0, name.find("(Clone)"));
      // The prize item may lack a price, so both lookups tolerate a missing child and leave cost
      // null.
      engine::Transform* buy = FindUtil::Child(item, "PurchaseButton", false);
      engine::Text* cost = buy ? FindUtil::Child<engine::Text>(buy, "Cost", false) : nullptr;
      // "StoreButtonBundle" priced "$starterpack" becomes "Bundle:starterpack", and the prize
      // becomes "AdWatch:". The order of the result is the order of the children, so comparing
      // lists also checks the layout order.
      out.push_back(name.substr(std::string("StoreButton").size()) + ":" + (cost ? cost->text().substr(1) : ""));
    }
    return out;
  }
  engine::Transform* Item(const std::string& id) {
    engine::Transform* list = Shop().buttonContainer.Get();
    for (int i = 0; i < list->childCount(); ++i) {
      engine::Transform* buy = FindUtil::Child(list->GetChild(i), "PurchaseButton", false);
      engine::Text* cost = buy ? FindUtil::Child<engine::Text>(buy, "Cost", false) : nullptr;
      if (cost && cost->text() == "$" + id.substr(5)) return list->GetChild(i);
    }
    return nullptr;
  }
  static std::string Text(engine::Transform* under, const char* path) {
    engine::Transform* t = under;
    std::string rest = path;
    for (std::size_t cut; (cut = rest.find('/')) != std::string::npos; rest = rest.substr(cut + 1))
      t = FindUtil::Child(t, rest.substr(0, cut));
    engine::Text* text = FindUtil::Child<engine::Text>(t, rest);
    return text ? text->text() : "<none>";
  }
  // A missing child counts as off, the same as an inactive one. The check reads the child's own
  // flag, so an inactive parent does not affect it.
  static bool On(engine::Transform* under, const char* name) {
    engine::Transform* t = FindUtil::Child(under, name, false);
    return t && t->gameObject()->activeSelf();
  }
  // Sends the full press, release and click sequence. The assertion on null ends this helper
  // alone; the calling test goes on and is marked as failed.
  static void Tap(RedererBallButton* target) {
    ASSERT_NE(target, nullptr);
    engine::PointerEventData e;
    target->OnPointerDown(e);
    target->OnPointerUp(e);
    target->OnPointerClick(e);
  }
  // Relies on the prize being the first child, which holds only while it is unclaimed. Once
  // claimed, the first child is a product.
  void Prize() {
    Tap(FindUtil::Child<RedererBallButton>(Shop().buttonContainer->GetChild(0), "PurchaseButton"));
  }

  std::shared_ptr<Sku> sku;
};

// The prize comes first, so the tests take begin() + 1 onwards as the list expected after it has
// been claimed.
const std::vector<std::string> kShort = {"AdWatch:", "Bundle:starterpack", "Small:pileofvirezemoney",
                                         "Small:mountainofvirezemoney", "Bundle:greatbundle"};
// Twelve entries, the count on which the 300 ms build time rests. A change in length has to be
// matched in the timing test.
const std::vector<std::string> kLong = {
    "AdWatch:",          "Bundle:starterpack",           "Bundle:basicbundle",     "Bundle:greatbundle",
    "Bundle:heroicbundle", "Bundle:megabundle",          "SinglePack:instamegapack", "SinglePack:3rdcanister",
    "Small:virezemoney", "Small:pileofvirezemoney",      "Small:vaultofvirezemoney", "Small:mountainofvirezemoney"};

// The store is left for the main menu in between so that the second opening is a new reveal with
// its own metadata.
TEST_F(StoreTest, TheShortListByDefaultTheLongOneWhenAskedWithTheirToggleLabels) {
  Open();
  EXPECT_EQ(Items(), kShort);
  EXPECT_FALSE(Shop().showingFull);
  EXPECT_FALSE(Shop().loadingNewItems);
  EXPECT_EQ(Shop().showMoreText->text(), LocalizedText("ShowMore"));
  ui->MoveToMainMenu();
  Frames(0.5);
  Open(true);
  EXPECT_EQ(Items(), kLong);
  EXPECT_TRUE(Shop().showingFull);
  EXPECT_EQ(Shop().showMoreText->text(), LocalizedText("ShowLess"));
  // The toggle goes back to the short list.
  Shop().ToggleItems();
  Frames(0.5);
  EXPECT_EQ(Items(), kShort);
}

// A bought bundle gives its place to another: popperpack replaces starterpack and bigbundle
// replaces greatbundle. The canister and the prize have no successor, so the long list shrinks
// from twelve entries to ten.
TEST_F(StoreTest, BoughtBundlesTheCanisterAndTheTakenPrizeChangeTheLists) {
  Profile().OnPurchaseStoreItem("qorb_starterpack");
  Profile().OnPurchaseStoreItem("qorb_greatbundle");
  Profile().OnPurchaseStoreItem("qorb_3rdcanister");
  Profile().ClaimAdwatchPrize();
  Open();
  EXPECT_EQ(Items(), (std::vector<std::string>{"Bundle:popperpack", "Small:pileofvirezemoney",
                                               "Small:mountainofvirezemoney", "Bundle:bigbundle"}));
  Shop().ToggleItems();
  Frames(0.5);
  EXPECT_EQ(Items(), (std::vector<std::string>{"Bundle:popperpack", "Bundle:basicbundle", "Bundle:bigbundle",
                                               "Bundle:heroicbundle", "Bundle:megabundle", "SinglePack:instamegapack",
                                               "Small:virezemoney", "Small:pileofvirezemoney",
                                               "Small:vaultofvirezemoney", "Small:mountainofvirezemoney"}));
}

TEST_F(StoreTest, TheLongListAddsAnItemEvery25MsAndIsDoneAt300Ms) {
  // Goes to the store directly, since Open would run half a second of frames and the build would
  // be over before it could be observed.
  ui->MoveToStore(nullptr, [] {
    auto m = std::make_shared<Store::StoreMetaData>();
    m->showFullStore = true;
    return m;
  }());
  // Until the reveal has run the build: then 12 items, 25 ms apart, the first after 25 ms.
  for (int i = 0; i < 200 && !Shop().loadingNewItems; ++i) Frames(0.001, 0.001f);
  ASSERT_TRUE(Shop().loadingNewItems);
  // At 290 ms the twelfth item is still due, as 11 x 25 = 275 and 12 x 25 = 300. The next 20 ms
  // pass the 300 ms mark, with one-millisecond steps keeping the error small on both sides.
  Frames(0.290, 0.001f);
  EXPECT_LT(Items().size(), 12u);
  EXPECT_TRUE(Shop().loadingNewItems);
  Frames(0.02, 0.001f);
  EXPECT_EQ(Items().size(), 12u);
  EXPECT_FALSE(Shop().loadingNewItems);
}

TEST_F(StoreTest, ProductsMissingFromTheCatalogueAreSkippedAndBundlesShowFourPowerups) {
  sku->store.consumableStoreItems.erase(sku->store.consumableStoreItems.begin() + 14);  // mountain
  // Five powerups compete for four slots, so the last one is left out. Lives is present with
  // amount 0, which must hide its counter just as a missing currency does.
  Find(*sku, "qorb_starterpack")->rewards = {{"PowerUp:Radar", 1},     {"PowerUp:LightningStorm", 2}, {"PowerUp:Phoenix", 3},
                                             {"PowerUp:VirezeAce", 4}, {"PowerUp:PopAndAwe", 5}, {"Lives", 0}};
  Find(*sku, "qorb_greatbundle")->rewards = {{"PowerUp:NoSuchPowerup", 1}};  // cannot be read
  Open();
  // Two of the five short-list entries drop out: the erased money pack and the bundle whose reward
  // cannot be read. The others keep their order without a gap.
  EXPECT_EQ(Items(), (std::vector<std::string>{"AdWatch:", "Bundle:starterpack", "Small:pileofvirezemoney"}));
  engine::Transform* starter = Item("qorb_starterpack");
  ASSERT_NE(starter, nullptr);
  for (const char* slot : {"Powerup1", "Powerup2", "Powerup3", "Powerup4"}) EXPECT_TRUE(On(starter, slot)) << slot;
  // The fourth slot shows the fourth reward's amount, which pins both the order of the slots and
  // which powerup is cut.
  EXPECT_EQ(Text(starter, "Powerup4/Count"), "4");
  // No currencies and no lives: their counters are hidden.
  EXPECT_FALSE(On(starter, "VirezeMoney"));
  EXPECT_FALSE(On(starter, "Rederertones"));
  EXPECT_FALSE(On(starter, "Lives"));
  // Skipped products must not keep the build from finishing; a flag left set would block the
  // toggle.
  EXPECT_FALSE(Shop().loadingNewItems);
}

TEST_F(StoreTest, ItemSetUpsFillTheirChildren) {
  // Infinite life time is shown in whole hours, rounded down: 120 gives "2" and 90 gives "1", each
  // followed by the localized unit.
  Find(*sku, "qorb_greatbundle")->rewards = {{"InfiniteLifeTime", 120}, {"PowerUp:Radar", 2}};
  Find(*sku, "qorb_basicbundle")->rewards = {{"InfiniteLifeTime", 90}};
  Open(true);
  engine::Transform* starter = Item("qorb_starterpack");
  ASSERT_NE(starter, nullptr);
  EXPECT_EQ(Text(starter, "Title"), LocalizedText("qorb_starterpack.Title"));
  EXPECT_EQ(Text(starter, "VirezeMoney/Count"), "500");
  EXPECT_EQ(Text(starter, "Rederertones/Count"), "3");
  EXPECT_EQ(Text(starter, "Lives/Count"), "2");
  EXPECT_TRUE(On(starter, "Powerup2"));
  EXPECT_FALSE(On(starter, "Powerup3"));
  EXPECT_EQ(Text(Item("qorb_greatbundle"), "Lives/Count"), "2" + LocalizedText("HRS"));
  EXPECT_EQ(Text(Item("qorb_basicbundle"), "Lives/Count"), "1" + LocalizedText("HRS"));
  EXPECT_FALSE(On(Item("qorb_basicbundle"), "Powerup1"));

  // The insta pack and the canister use the same SinglePack template, so each set-up has to switch
  // its own picture on and the other off.
  engine::Transform* insta = Item("qorb_instamegapack");
  EXPECT_TRUE(On(insta, "Instas"));
  EXPECT_FALSE(On(insta, "Canister"));
  EXPECT_EQ(Text(insta, "Count"), "5");
  engine::Transform* canister = Item("qorb_3rdcanister");
  EXPECT_FALSE(On(canister, "Instas"));
  EXPECT_TRUE(On(canister, "Canister"));
  EXPECT_EQ(Text(canister, "Count"), "x1");
  engine::Transform* pile = Item("qorb_pileofvirezemoney");
  // Money packs use their amount as the title and share one description, the title text of
  // "qorb_virezemoney".
  EXPECT_EQ(Text(pile, "Title"), "900");
  EXPECT_EQ(Text(pile, "Description"), LocalizedText("qorb_virezemoney.Title"));
}

TEST_F(StoreTest, BuyButtonsGoThroughThePurchaseFlowUnlessOneIsRunning) {
  Open();
  // Clearing the journal first means a noted entry can come only from the tap that follows.
  Journal().clear();
  Tap(FindUtil::Child<RedererBallButton>(Item("qorb_pileofvirezemoney"), "PurchaseButton"));
  EXPECT_TRUE(Noted("Buy qorb_pileofvirezemoney"));
  Journal().clear();
  Purchaser().processing = true;
  Tap(FindUtil::Child<RedererBallButton>(Item("qorb_starterpack"), "PurchaseButton"));
  EXPECT_FALSE(Noted("Buy qorb_starterpack"));
}

TEST_F(StoreTest, APackPurchaseKeepsTheListAndPlaysItsRewardWhenTheCompletionCloses) {
  Open();
  // Index 1 is the first product after the prize. Keeping its pointer lets the test tell an
  // untouched list from one rebuilt with equal contents.
  engine::Transform* first = Shop().buttonContainer->GetChild(1);
  auto package = std::make_shared<RewardPackage>();
  package->virezeMoney = 900;
  // Invoking the event by hand bypasses the purchase flow, so the test credits the profile itself
  // before announcing the purchase.
  Profile().virezeMoney += 900;
  const int builds = Shop().buildGeneration;
  ui->OnPurchaseSuccessEvent.Invoke("qorb_pileofvirezemoney", "USD", "$1.99", package);
  Frames(0.2);
  EXPECT_EQ(Shop().buildGeneration, builds);
  EXPECT_EQ(Shop().buttonContainer->GetChild(1), first);
  // The reward is held until the completion popup hides. It is then cleared as its animation
  // starts, leaving no reward to play at a later hide.
  EXPECT_EQ(Shop().latestReward, package);
  ui->onHidePurchaseComplete.Invoke();
  EXPECT_EQ(Shop().latestReward, nullptr);
  EXPECT_EQ(Shop().sceneRewardAnimHandler.runningSequences, 1);

  // A bought starter pack moves: the list is built again and shows the pack that follows it.
  Profile().OnPurchaseStoreItem("qorb_starterpack");
  ui->OnPurchaseSuccessEvent.Invoke("qorb_starterpack", "USD", "$4.99", package);
  Frames(0.5);
  // Exactly one more build is expected, so a purchase that triggered two rebuilds would fail here
  // even if the final list looked right.
  EXPECT_EQ(Shop().buildGeneration, builds + 1);
  EXPECT_EQ(Items()[1], "Bundle:popperpack");
}

TEST_F(StoreTest, TheWatchedPrizeIsGrantedOnceClaimedAndDroppedTheSkippedOneGrantsNothing) {
  Open();
  ASSERT_EQ(Items().front(), "AdWatch:");
  // Not watched to the end.
  adHandler->rewarded.push_back(engine::Task<bool>::FromResult(false));
  // The save count is compared with this baseline: an unfinished watch adds no save, a granted
  // prize adds one.
  const int saves = ui->player->SaveCount();
  Prize();
  Frames(0.5);
  EXPECT_EQ(Profile().virezeMoney, 50);
  EXPECT_FALSE(Profile().HasClaimedAdWatchPrize());
  EXPECT_EQ(ui->player->SaveCount(), saves);
  ASSERT_EQ(analytics->Named("WatchAd").size(), 1u);
  EXPECT_EQ(Items().front(), "AdWatch:");

  adHandler->rewarded.push_back(engine::Task<bool>::FromResult(true));
  Prize();
  Frames(0.5);
  // The starting 50 plus the prize of 25.
  EXPECT_EQ(Profile().virezeMoney, 75);
  EXPECT_TRUE(Profile().HasClaimedAdWatchPrize());
  EXPECT_EQ(ui->player->SaveCount(), saves + 1);
  EXPECT_EQ(Items(), std::vector<std::string>(kShort.begin() + 1, kShort.end()));
  EXPECT_EQ(Shop().sceneRewardAnimHandler.runningSequences, 1);
  ASSERT_EQ(analytics->Named("WatchAd").size(), 2u);
  EXPECT_EQ(analytics->Named("WatchAd")[1].Get("reason"), "store ad watch prize");
  // Both watches are reported, and the field must differ between the unfinished and the finished
  // one.
  EXPECT_NE(analytics->Named("WatchAd")[0].Get("earned_reward"), analytics->Named("WatchAd")[1].Get("earned_reward"));
}

TEST_F(StoreTest, BuildsThatOverlapLeaveOneList) {
  Open();
  ASSERT_EQ(Items().front(), "AdWatch:");
  // An unresolved task keeps the advertisement running until SetResult, so another build can be
  // started while the prize is still pending.
  engine::TaskCompletionSource<bool> watched;
  adHandler->rewarded.push_back(watched.Task());
  Prize();                  // the advertisement runs
  Shop().BuildShortList();  // as a reveal would
  // After 60 ms about two of the five items are due at 25 ms apart, so the build is surely still
  // in progress.
  Frames(0.06);
  ASSERT_TRUE(Shop().loadingNewItems);
  // The toggle does nothing while a list is being built.
  const int generation = Shop().buildGeneration;
  Shop().ToggleItems();
  EXPECT_EQ(Shop().buildGeneration, generation);
  // The prize's rebuild starts over the running one: one list, without the prize.
  watched.SetResult(true);
  Frames(0.5);
  EXPECT_EQ(Items(), std::vector<std::string>(kShort.begin() + 1, kShort.end()));
  EXPECT_FALSE(Shop().loadingNewItems);
}

// This Store is owned by the test and not by the root view, so it can be destroyed at a chosen
// moment while the loop keeps running.
TEST_F(StoreTest, AScreenDestroyedMidBuildEndsItsBuild) {
  auto other = std::make_unique<Store>();
  auto building = other->ConstructScreen(container->transform(), adHandler);
  RunUntil(building);
  ASSERT_TRUE(building.IsCompletedSuccessfully());
  other->SetPlayer(nullptr, ui->player);
  other->BuildLongList();
  // 60 ms into a 300 ms build, so steps are still outstanding when the screen is destroyed.
  Frames(0.06);
  ASSERT_TRUE(other->loadingNewItems);
  other.reset();
  Frames(0.5);  // nothing of the build may touch the destroyed screen
  // Its subscriptions went with it.
  ui->OnPurchaseSuccessEvent.Invoke("qorb_starterpack", "USD", "$4.99", nullptr);
  ui->onHidePurchaseComplete.Invoke();
}

TEST_F(StoreTest, RestoreIsOfferedOnApplePlatformsOnly) {
  EXPECT_FALSE(Shop().restorePurchasesButton->activeSelf());  // this machine's platform
  // The platform is shared by the whole process, so it is remembered here and put back after the
  // loop.
  const engine::RuntimePlatform was = engine::Application::platform();
  for (const auto platform : {engine::RuntimePlatform::IPhonePlayer, engine::RuntimePlatform::OSXPlayer,
                              engine::RuntimePlatform::Android}) {
    engine::Application::SetPlatform(platform);
    // A new screen is built after each platform change, because the button's visibility is checked
    // straight after construction.
    auto other = std::make_unique<Store>();
    auto building = other->ConstructScreen(container->transform(), adHandler);
    RunUntil(building);
    ASSERT_TRUE(building.IsCompletedSuccessfully());
    EXPECT_EQ(other->restorePurchasesButton->activeSelf(), platform != engine::RuntimePlatform::Android)
        << engine::RuntimePlatformName(platform);
  }
  engine::Application::SetPlatform(was);
  Open();
  Journal().clear();
  Shop().RestorePurchases();
  EXPECT_TRUE(Noted("RestorePurchases"));
}

TEST_F(StoreTest, APrizeAdvertisementThatEndsAfterTheScreenWentGrantsNothing) {
  auto other = std::make_unique<Store>();
  auto building = other->ConstructScreen(container->transform(), adHandler);
  RunUntil(building);
  ASSERT_TRUE(building.IsCompletedSuccessfully());
  other->SetPlayer(nullptr, ui->player);
  engine::TaskCompletionSource<bool> watched;
  adHandler->rewarded.push_back(watched.Task());
  // The task is kept so that it can be run to its end after its screen has gone. It must complete
  // without an error and leave the profile unchanged.
  auto watching = other->TryWatchAdForPrize();
  other.reset();
  watched.SetResult(true);
  RunUntil(watching);
  EXPECT_TRUE(watching.IsCompletedSuccessfully());
  EXPECT_EQ(Profile().virezeMoney, 50);
  EXPECT_FALSE(Profile().HasClaimedAdWatchPrize());
  ASSERT_EQ(analytics->Named("WatchAd").size(), 1u);  // the watch itself is still reported
}

TEST_F(StoreTest, TheStoreButtonWidgetShowsThePriceOrThePurchasedBadge) {
  engine::GameObject* root = engine::GameObject::CreateUI("Item");
  // The children are created before Init, and the title and cost texts are used through the widget
  // after it.
  for (const char* name : {"Title", "Cost"}) engine::GameObject::CreateUI(name, root->transform())->AddComponent<engine::Text>();
  engine::GameObject* buy = engine::GameObject::CreateUI("PurchaseButton", root->transform());
  engine::GameObject* badge = engine::GameObject::CreateUI("Purchased", root->transform());
  auto* button = root->AddComponent<StoreButton>();
  button->Init();
  button->SetTitle("Starter Pack");
  EXPECT_EQ(button->title->text(), "Starter Pack");
  button->SetUnPurchased(1200);
  EXPECT_TRUE(buy->activeSelf());
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(button->cost->text().front(), '$');
  // Looking for "200" accepts the price with or without a thousands separator; the dollar sign in
  // front is checked separately.
  EXPECT_NE(button->cost->text().find("200"), std::string::npos);
  button->SetPurchased();
  EXPECT_FALSE(buy->activeSelf());
  EXPECT_TRUE(badge->activeSelf());
  // The root was created without a parent, so the test destroys it itself, and its children go
  // with it.
  engine::DestroyImmediate(root);
}

}  // namespace
}  // namespace root_test
