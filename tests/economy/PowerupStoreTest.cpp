// The hub's powerup shop: its buttons from the shop table, the confirmation and the buy.
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "src/economy/EconomyScreens.h"
#include "src/economy/PowerupStore.h"
#include "src/shell/views/TransitionManager.h"
#include "src/shell/views/UiViewBase.h"
#include "tests/economy/PurchaseFixture.h"

namespace Quorbit::testing {
namespace {

// Logs each call with its arguments as one line of text, so a test can compare the whole exchange,
// order included, with a list of strings.
class Host : public IPowerupStoreHost {
 public:
  void ShowMiniStore(bool outOfMM, int neededMM) override {
    // The std::string is needed because two plain character pointers cannot be joined with a plus
    // sign.
    calls.push_back("ShowMiniStore " + std::string(outOfMM ? "true " : "false ") + std::to_string(neededMM));
  }
  void UpdateVirezeMoney() override { calls.push_back("UpdateVirezeMoney"); }
  std::vector<std::string> calls;
};

// Stands in for the store screen: keeps what it was opened with.
class StoreView : public UiViewBase {
 public:
  engine::Task<> Construct(engine::Transform*) override { co_return; }
  engine::Task<> Reveal(Callback cb) override {
    // The cast gives null when there is no metadata or it is of another type, and such an opening
    // is logged as short.
    auto* meta = dynamic_cast<const Store::StoreMetaData*>(metadata.get());
    reveals.push_back(meta && meta->showFullStore ? "long" : "short");
    // The base class still does the revealing and takes over the callback, so whoever waits for it
    // is answered.
    return UiViewBase::Reveal(std::move(cb));
  }
  std::vector<std::string> reveals;
};

engine::GameObject* Ui(const char* name, engine::Transform* parent) { return engine::GameObject::CreateUI(name, parent); }
engine::Text* Label(const char* name, engine::Transform* parent) { return Ui(name, parent)->AddComponent<engine::Text>(); }
void Clickable(const char* name, engine::Transform* parent) { Ui(name, parent)->AddComponent<RedererBallButton>(); }

// Builds one button template. A row without a price has no CostContainer at all, which a test
// later relies on to tell the two kinds apart.
void Row(const char* name, engine::Transform* parent, bool priced) {
  auto* row = Ui(name, parent)->transform();
  Ui("StoreIcon", row)->AddComponent<engine::Image>();
  Label("Title", row);
  Label("Text", Ui("Count", row)->transform());
  if (priced) Label("Cost", Ui("VirezeMoney", Ui("CostContainer", row)->transform())->transform());
  Clickable("PurchaseButton", row);
}

// Builds the shop's object tree by hand, with its two button templates and the confirmation, and
// records both animator triggers and host calls.
class PowerupStoreTest : public PurchaseFixture {
 protected:
  void SetUp() override {
    PurchaseFixture::SetUp();
    engine::Animator::SetTriggerRecorder(
        [this](const engine::Animator& a, std::string_view trigger) { triggers.push_back(a.gameObject()->name() + " " + std::string(trigger)); });
    root = Ui("PowerupStore", canvas->transform());
    auto* t = root->transform();
    Clickable("CloseBg", t);
    Clickable("CloseButton", t);
    Label("Text", Ui("VirezeMoney", Ui("TopHud", t)->transform())->transform());
    auto* list = Ui("List", t)->transform();
    Ui("StoreButtons", list);
    Row("PowerupStoreButton", list, true);
    Row("IapPowerupStoreButton", list, false);
    Ui("IapStoreButtons", t);
    auto* confirm = Ui("ConfirmPopUp", t)->transform();
    Clickable("CloseBg", confirm);
    Ui("Icon", Ui("Pomble", confirm)->transform())->AddComponent<engine::Image>();
    Label("Title", confirm);
    Label("Description", confirm);
    auto* count = Ui("Count", confirm);
    count->AddComponent<engine::Animator>();
    Label("Text", count->transform());
    Label("Cost", Ui("VirezeMoney", Ui("CostContainer", confirm)->transform())->transform());
    Clickable("ConfirmButton", confirm);
    Clickable("CloseButton", confirm);
    shop = std::make_unique<PowerupStore>();
    // The shop gets a plain pointer to the host. It stays valid because TearDown drops the shop
    // while the fixture's members still exist.
    shop->Init(t, &host);
    shop->SetPlayer(player);
    // Each test starts from a closed shop, and texts are expected to be written from the next
    // opening on.
    shop->Close();
  }
  void TearDown() override {
    shop.reset();
    // The recorder is static and captures this fixture, so it must be removed before the fixture
    // goes. A later trigger would otherwise write into a dead object.
    engine::Animator::SetTriggerRecorder(nullptr);
    PurchaseFixture::TearDown();
  }
  // Walks down one name at a time, because names such as Title, Text and Cost occur in several
  // branches. Each name on the path has to exist.
  static std::string TextOf(engine::Transform* under, std::initializer_list<const char*> path) {
    engine::Transform* t = under;
    for (const char* p : path) t = t->Find(p);
    return t->gameObject()->GetComponent<engine::Text>()->text();
  }
  void Click(engine::Transform* under, const char* name) {
    // The button is looked up below the given object, so the same CloseButton name reaches the
    // shop's or the confirmation's control depending on that object.
    under->Find(name)->gameObject()->GetComponent<RedererBallButton>()->Click(0);
  }
  engine::Transform* Confirm() { return root->transform()->Find("ConfirmPopUp"); }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> out;
    for (const auto& e : analytics->Events()) out.push_back(e.name);
    return out;
  }

  Host host;
  engine::GameObject* root = nullptr;
  std::unique_ptr<PowerupStore> shop;
  std::vector<std::string> triggers;
};

TEST_F(PowerupStoreTest, ButtonsFollowTheTableOncePerTypeAndTheUnsoldOnesOpenTheLongStore) {
  ASSERT_EQ(shop->powerupObjects.size(), 2u);  // Radar's second row is left out
  EXPECT_EQ(shop->powerupObjects[0].first, PowerUpType::Radar);
  EXPECT_EQ(shop->powerupObjects[1].first, PowerUpType::Phoenix);
  ASSERT_EQ(shop->nonPurchasedPowerupObjects.size(), 1u);
  EXPECT_EQ(PowerupStore::GetPowerupCost(PowerUpType::Radar), 120);  // the first row's price
  // A powerup without a row in the table has a price of 0, so 0 here does not mean that it is
  // given away.
  EXPECT_EQ(PowerupStore::GetPowerupCost(PowerUpType::Maelstrom), 0);

  // Awarded before Show, since opening is when the counts are written to the buttons.
  player->Data().AwardPowerup(PowerUpType::Phoenix, 4);
  EXPECT_TRUE(shop->Show());
  EXPECT_TRUE(shop->IsShown());
  EXPECT_FALSE(Confirm()->gameObject()->activeSelf());
  engine::Transform* phoenix = shop->powerupObjects[1].second->transform();
  EXPECT_EQ(TextOf(phoenix, {"Title"}), "Phoenix");
  EXPECT_EQ(TextOf(phoenix, {"Count", "Text"}), "4");
  EXPECT_EQ(TextOf(phoenix, {"CostContainer", "VirezeMoney", "Cost"}), "300");
  engine::Transform* megas = shop->nonPurchasedPowerupObjects[0].second->transform();
  EXPECT_EQ(TextOf(megas, {"Title"}), "InstaMegas");
  EXPECT_EQ(megas->Find("CostContainer"), nullptr);
  EXPECT_EQ(TextOf(root->transform(), {"TopHud", "VirezeMoney", "Text"}), "$" + std::to_string(player->Data().virezeMoney));
  EXPECT_EQ(host.calls, std::vector<std::string>{"UpdateVirezeMoney"});

  // The unsold powerup's button opens the store with its long list.
  auto* storeView = ui->AddChild<StoreView>("Store");
  storeView->SetRoot(Ui("StoreRoot", canvas->transform()));
  UI::transitionManager = std::make_shared<TransitionManager>("", ui.get());
  Click(megas, "PurchaseButton");
  // Runs the work queued on the main thread, so that the store's opening has happened before it is
  // checked.
  engine::MainThread::Pump();
  EXPECT_EQ(storeView->reveals, std::vector<std::string>{"long"});
  // The manager is held in a static and was given a plain pointer to this test's ui, so it must
  // not outlast the test.
  UI::transitionManager.reset();
}

TEST_F(PowerupStoreTest, BuyingAtExactlyThePriceLeavesNothingAndAddsThree) {
  // Exactly the price of 120, so the check has to allow equality: 120 - 120 leaves 0, and the
  // count goes from 0 to 3.
  player->Data().virezeMoney = 120;
  shop->Reveal();
  // Drops the update logged by the opening, so that the one found below belongs to the purchase.
  host.calls.clear();
  shop->ShowConfirmPanel(PowerUpType::Radar, false);
  EXPECT_EQ(TextOf(Confirm(), {"Title"}), "Radar");
  EXPECT_EQ(TextOf(Confirm(), {"Description"}), "Dedoreziziza.Radar.Description");
  EXPECT_EQ(TextOf(Confirm(), {"CostContainer", "VirezeMoney", "Cost"}), "120");
  // Leaves only the events of the purchase itself for the ordered comparison at the end.
  analytics->Clear();
  Click(Confirm(), "ConfirmButton");
  EXPECT_EQ(player->Data().virezeMoney, 0);
  EXPECT_EQ(player->Data().GetPowerupCount(PowerUpType::Radar), 3);
  EXPECT_EQ(player->SaveCount(), 1);
  EXPECT_TRUE(Confirm()->gameObject()->activeSelf());  // stays, with the new count
  EXPECT_EQ(TextOf(Confirm(), {"Count", "Text"}), "3");
  EXPECT_EQ(TextOf(shop->powerupObjects[0].second->transform(), {"Count", "Text"}), "3");
  EXPECT_EQ(triggers, std::vector<std::string>{"Count Bounce"});
  EXPECT_EQ(host.calls, std::vector<std::string>{"UpdateVirezeMoney"});  // the hub's currency bar
  EXPECT_EQ(TextOf(root->transform(), {"TopHud", "VirezeMoney", "Text"}), "$0");
  // The outer parentheses keep the commas of the list from being read as further arguments of the
  // macro.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"PurchasedPowerup", "SpentVirezeMoney", "GainedPowerup"}));
}

TEST_F(PowerupStoreTest, OneCoinShortOpensTheTopUpAndTakesNothing) {
  // One below the price, so the host is asked to top up 120 - 119 = 1.
  player->Data().virezeMoney = 119;
  shop->Reveal();
  host.calls.clear();
  shop->ShowConfirmPanel(PowerUpType::Radar, false);
  Click(Confirm(), "ConfirmButton");
  EXPECT_EQ(host.calls, std::vector<std::string>{"ShowMiniStore true 1"});
  EXPECT_EQ(player->Data().virezeMoney, 119);
  EXPECT_EQ(player->Data().GetPowerupCount(PowerUpType::Radar), 0);
  EXPECT_EQ(player->SaveCount(), 0);
  // The confirmation stays open, so the purchase can be tried again after a top-up, and no bounce
  // hints at a success.
  EXPECT_TRUE(Confirm()->gameObject()->activeSelf());
  EXPECT_TRUE(triggers.empty());
}

TEST_F(PowerupStoreTest, ClosingAndTheBackKey) {
  EXPECT_FALSE(shop->OnGoBack());
  shop->Reveal();
  shop->ShowConfirmPanel(PowerUpType::Phoenix, false);
  // This control belongs to the confirmation and closes that panel alone, while the back key
  // further down closes the shop itself.
  Click(Confirm(), "CloseButton");
  EXPECT_FALSE(Confirm()->gameObject()->activeSelf());
  EXPECT_TRUE(shop->IsShown());
  EXPECT_TRUE(shop->OnGoBack());
  EXPECT_FALSE(shop->IsShown());
  shop->Reveal();
  Click(root->transform(), "CloseButton");
  EXPECT_FALSE(shop->IsShown());
}

TEST_F(PowerupStoreTest, APurchaseElsewhereRefreshesTheCounterOnlyWhileShown) {
  Start();
  player->Data().virezeMoney = 10;
  // This pack adds 100 each time, so the balance runs from 10 to 110, 210 and 310 over the three
  // purchases.
  ui->AttemptPurchaseItem("qorb_virezemoney");
  Frames();
  EXPECT_EQ(TextOf(root->transform(), {"TopHud", "VirezeMoney", "Text"}), "");  // closed: not written
  // Opening writes the counter afresh, which makes up for the purchase it did not show while
  // closed.
  shop->Reveal();
  ui->AttemptPurchaseItem("qorb_virezemoney");
  Frames();
  EXPECT_EQ(TextOf(root->transform(), {"TopHud", "VirezeMoney", "Text"}), "$210");
  // The shop gone, the next purchase reaches nothing of it.
  shop.reset();
  // The shop must have stopped listening when it was destroyed, or this purchase would call into a
  // dead object. The money arrives all the same, because the shop has no part in it.
  ui->AttemptPurchaseItem("qorb_virezemoney");
  Frames();
  EXPECT_EQ(player->Data().virezeMoney, 310);
}

}  // namespace
}  // namespace Quorbit::testing
