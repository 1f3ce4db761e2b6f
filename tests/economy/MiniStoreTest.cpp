// The top-up popup: which packs cover a shortfall, what each button shows, and its taps.
#include "engine/render/Sprite.h"
#include "src/economy/MiniStore.h"
#include "tests/economy/PurchaseFixture.h"

namespace Quorbit::testing {
namespace {

// Builds the popup's object tree by hand under the base fixture's canvas, with the child names the
// popup and the helpers below look up.
class MiniStoreTest : public PurchaseFixture {
 protected:
  void SetUp() override {
    PurchaseFixture::SetUp();
    root = engine::GameObject::CreateUI("MiniStore", canvas->transform());
    // Hidden before Init, so a test starts with a closed popup and IsShown turns true through
    // Reveal.
    root->SetActive(false);
    for (const char* name : {"CloseBg", "Close", "Cancel"})
      engine::GameObject::CreateUI(name, root->transform())->AddComponent<RedererBallButton>();
    engine::GameObject::CreateUI("Title", root->transform())->AddComponent<engine::Text>()->SetText("Top up");
    auto* list = engine::GameObject::CreateUI("StoreButtons", root->transform());
    // The template is built as a child of the very list that Buttons() walks. The empty result
    // expected for a need of 2501 therefore holds only if the store takes the template out of that
    // list.
    auto* templ = engine::GameObject::CreateUI("StoreButtonSmall", list->transform());
    for (const char* name : {"Cost", "Title", "Description"})
      engine::GameObject::CreateUI(name, templ->transform())->AddComponent<engine::Text>();
    engine::GameObject::CreateUI("PurchaseButton", templ->transform())->AddComponent<RedererBallButton>();
    store = std::make_unique<MiniStore>();
    store->Init(root->transform());
    store->SetPlayer(player);
  }
  void TearDown() override {
    // The popup goes before the base fixture takes down the canvas that its objects hang from.
    store.reset();
    PurchaseFixture::TearDown();
  }
  // Each shown button as "title cost description".
  std::vector<std::string> Buttons() const {
    std::vector<std::string> out;
    engine::Transform* list = store->storeButtonContainer.Get();
    for (int i = 0; i < list->childCount(); ++i) {
      engine::Transform* b = list->GetChild(i);
      auto text = [&](const char* n) { return b->Find(n)->gameObject()->GetComponent<engine::Text>()->text(); };
      out.push_back(text("Title") + " " + text("Cost") + " " + text("Description"));
    }
    return out;
  }
  void Tap(int index, const char* name = "PurchaseButton") {
    // The index counts the buttons shown by the latest reveal, not the packs of the catalogue:
    // after a reveal for 0, index 1 is the 550 pack, but after one for 101 it is the 1200 pack.
    store->storeButtonContainer->GetChild(index)->Find(name)->gameObject()->GetComponent<RedererBallButton>()->Click(0);
  }
  std::string Title() const { return store->title->text(); }

  engine::GameObject* root = nullptr;
  std::unique_ptr<MiniStore> store;
};

TEST_F(MiniStoreTest, ThePacksShownAreThoseCoveringTheShortfall) {
  struct Case {
    int need;
    std::vector<std::string> titles;
  };
  // A need of zero or less shows the whole range. 101 drops the 100 pack, 550 keeps the 550 pack
  // because an exact match covers the shortfall, and 2501 exceeds the largest pack, which leaves
  // an empty list in a popup that still opens.
  const Case cases[] = {
      {0, {"100", "550", "1200", "2500"}}, {-5, {"100", "550", "1200", "2500"}}, {101, {"550", "1200", "2500"}},
      {550, {"550", "1200", "2500"}},      {2500, {"2500"}},                     {2501, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.need);
    store->Reveal(true, c.need);
    EXPECT_TRUE(store->IsShown());
    std::vector<std::string> titles;
    for (const auto& b : Buttons()) titles.push_back(b.substr(0, b.find(' ')));
    EXPECT_EQ(titles, c.titles);  // rebuilt each time: no button of an earlier reveal is left
  }
  EXPECT_EQ(Title(), "NotEnoughVirezeMoneyTitle");
}

TEST_F(MiniStoreTest, AButtonShowsThePacksMoneyTheStorePriceAndTheSharedCaption) {
  store->Reveal(false, 2000);
  EXPECT_EQ(Title(), "Top up");  // kept when the player is not short
  // The store has not started yet, so a dash stands where the price goes. The same pack shows
  // $19.99 once the catalogue has an entry and Start has run.
  EXPECT_EQ(Buttons(), std::vector<std::string>{"2500 - qorb_virezemoney.Title"});
  fake->SetCatalogEntry("qorb_mountainofvirezemoney", {.priceString = "$19.99"});
  Start();
  store->Reveal(true, 2000);
  EXPECT_EQ(Buttons(), std::vector<std::string>{"2500 $19.99 qorb_virezemoney.Title"});
}

TEST_F(MiniStoreTest, APackMissingFromTheCatalogueIsLeftOut) {
  SkuSettings::SetInstance(SkuSettings::ParseDocument(R"({"store": {"consumableStoreItems": [
      {"id": "qorb_vaultofvirezemoney", "rewards": [{"rewardType": "VirezeMoney", "rewardAmount": 1200}]}]}})"));
  // The settings now hold a single item, so a need of 0, which would otherwise bring four buttons,
  // brings one. Its title is the reward amount, 1200.
  store->Reveal(true, 0);
  EXPECT_EQ(Buttons(), std::vector<std::string>{"1200 - qorb_virezemoney.Title"});
  // With no settings at all the reveal must still work and show an empty list.
  SkuSettings::SetInstance(nullptr);
  store->Reveal(true, 0);
  EXPECT_TRUE(Buttons().empty());
}

TEST_F(MiniStoreTest, ATapBuysAndClosesUnlessAPurchaseIsUnderWay) {
  Start();
  // Holds back the answer to the next purchase, so that the second tap below falls while the first
  // is still open.
  auto held = fake->purchases.PushPending();
  store->Reveal(true, 0);
  Tap(1);
  EXPECT_FALSE(store->IsShown());
  EXPECT_EQ(StoreCalls(), std::vector<std::string>{"InitiatePurchase qorb_pileofvirezemoney"});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"ProcessPurchase"});
  store->Reveal(true, 0);
  Tap(0);  // the first purchase has not answered
  EXPECT_TRUE(store->IsShown());
  // The list of store calls has not grown: the second tap started nothing and left the popup open
  // for another try.
  EXPECT_EQ(StoreCalls(), std::vector<std::string>{"InitiatePurchase qorb_pileofvirezemoney"});
  // Answers the held purchase so that it does not stay open into the teardown.
  held.SetResult({});
}

TEST_F(MiniStoreTest, TheBackKeyAndTheCloseControlsCloseIt) {
  EXPECT_FALSE(store->OnGoBack());
  store->Reveal(true, 0);
  EXPECT_TRUE(store->OnGoBack());
  EXPECT_FALSE(store->IsShown());
  for (const char* name : {"CloseBg", "Close", "Cancel"}) {
    // Each control closes the popup, so it is revealed again for the next one.
    store->Reveal(true, 0);
    root->transform()->Find(name)->gameObject()->GetComponent<RedererBallButton>()->Click(0);
    EXPECT_FALSE(store->IsShown()) << name;
  }
}

TEST_F(MiniStoreTest, AFailureHeardInsideTheTapMayEndThePopup) {
  // Before the store has started the purchase fails inside the tap; its listener drops the popup.
  auto drop = ui->OnPurchaseFailureEvent.Subscribe([this](const std::string&, engine::PurchaseFailureReason) { store.reset(); });
  store->Reveal(true, 0);
  Tap(0);
  // The popup was destroyed inside its own button's handler, so that handler may not touch a
  // member once it has asked for the purchase.
  EXPECT_EQ(store, nullptr);
  EXPECT_EQ(Take(), std::vector<std::string>{"failure qorb_virezemoney PurchasingUnavailable"});
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"PurchaseFailed"});
}

}  // namespace
}  // namespace Quorbit::testing
