// The "Purchasing..." cover over the real store screen, purchaser and panels with the scripted
// store: it never goes up for a tap the purchaser would ignore, and it comes down whatever
// happens to the request.
#include <gtest/gtest.h>

#include "engine/platform/FakeInAppStore.h"
#include "engine/platform/PlatformServices.h"
#include "src/economy/PurchasePopups.h"
#include "src/economy/PurchaseSettings.h"
#include "src/economy/Purchaser.h"
#include "src/economy/Store.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizedTexts.h"
#include "src/shell/views/RedererBallButton.h"
#include "tests/economy/PurchaseFixture.h"
#include "tests/shell/root/UiRootFixture.h"

namespace root_test {
namespace {

class PurchaseCoverTest : public UiRootTest {
 protected:
  void SetUp() override {
    UiRootTest::SetUp();
    engine::PlatformServices::ResetForTests();
    RegisterLocalizedTextComponents();
    UiScreenRegistry::RegisterScreen("Store", [] { return std::make_unique<Store>(); });
    UiScreenRegistry::RegisterPurchaser([] { return std::make_shared<Purchaser>(); });
    UiScreenRegistry::RegisterPurchasePopups([] { return std::make_unique<PurchasePopups>(); });
    PurchaseSettings::SetDocumentForTests(std::string(R"({"receiptPublicKey": ")") +
                                          engine::FakeInAppStore::kTestPublicKey + "\"}");
    SkuSettings::SetInstance(SkuSettings::ParseDocument(Quorbit::testing::kCatalogue));
    fake = std::dynamic_pointer_cast<engine::FakeInAppStore>(engine::PlatformServices::Store());
    ASSERT_TRUE(fake);
    // Prices tell the store screen's buttons apart.
    fake->SetCatalogEntry("qorb_pileofvirezemoney", {.priceString = "$4.99"});
    fake->SetCatalogEntry("qorb_mountainofvirezemoney", {.priceString = "$19.99"});
    ConstructStartAndLoad();
    StartStore();
  }
  void TearDown() override {
    UiRootTest::TearDown();
    PurchaseSettings::SetDocumentForTests(std::nullopt);
    engine::PlatformServices::ResetForTests();
  }

  Purchaser& Buyer() { return *std::dynamic_pointer_cast<Purchaser>(ui->purchaser); }
  PurchasePopups& Panels() { return *static_cast<PurchasePopups*>(ui->purchasePopups.get()); }
  void StartStore() {
    ui->InitPurchaser();  // as the title does
    Buyer().InitializePurchasing();
    Frames(0.05);
    ASSERT_TRUE(Buyer().IsInitialized());
  }
  void Frames(double seconds, float dt = 1.0f / 100.0f) {
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      loop->RunFrames(1, dt, *clock);
      ui->Update(dt);
    }
  }
  void OpenStore() {
    ui->MoveToStore();
    Frames(0.5);
  }
  bool CoverUp() { return Panels().processPurchaseObject && Panels().processPurchaseObject->activeSelf(); }
  bool CompletionUp() { return Panels().purchaseCompleteObject && Panels().purchaseCompleteObject->activeSelf(); }
  void Buy(const std::string& id) {
    engine::Transform* list = dynamic_cast<Store*>(ui->store)->buttonContainer.Get();
    for (int i = 0; i < list->childCount(); ++i) {
      engine::Transform* buy = FindUtil::Child(list->GetChild(i), "PurchaseButton", false);
      if (!buy) continue;
      engine::Text* cost = FindUtil::Child<engine::Text>(buy, "Cost", false);
      if (!cost || cost->text() != Buyer().GetLocalizedProductPrice(id)) continue;
      auto* button = buy->gameObject()->GetComponent<RedererBallButton>();
      ASSERT_NE(button, nullptr);
      engine::PointerEventData e;
      button->OnPointerDown(e);
      button->OnPointerUp(e);
      button->OnPointerClick(e);
      return;
    }
    FAIL() << "no buy button for " << id;
  }
  void CloseCompletion() { Panels().HidePurchaseComplete(); }
  std::vector<std::string> Purchases() {
    std::vector<std::string> out;
    for (const std::string& call : fake->calls())
      if (call.rfind("InitiatePurchase", 0) == 0) out.push_back(call);
    return out;
  }

  std::shared_ptr<engine::FakeInAppStore> fake;
};

TEST_F(PurchaseCoverTest, ASecondTapWhileAPurchaseIsProcessedRaisesNothingAndTheCoverComesDownWithTheFirst) {
  OpenStore();
  auto answer = fake->purchases.PushPending();  // the store's dialog is still open
  fake->Take();
  Buy("qorb_pileofvirezemoney");
  EXPECT_TRUE(CoverUp());
  Frames(0.05);
  Buy("qorb_mountainofvirezemoney");  // a few frames later, under the cover
  Frames(0.05);
  EXPECT_EQ(Purchases(), std::vector<std::string>{"InitiatePurchase qorb_pileofvirezemoney"});
  answer.SetResult(engine::FakePurchase{});
  Frames(0.05);
  EXPECT_FALSE(CoverUp());
  EXPECT_TRUE(CompletionUp());
  CloseCompletion();
  Frames(0.05);
  EXPECT_FALSE(CoverUp());
  EXPECT_FALSE(Buyer().IsProcessing());
}

TEST_F(PurchaseCoverTest, ARequestStillPendingWhenTheScreenChangesTakesItsCoverAlong) {
  OpenStore();
  auto answer = fake->purchases.PushPending();
  Buy("qorb_pileofvirezemoney");
  Frames(0.05);
  EXPECT_TRUE(CoverUp());
  ui->MoveToMainMenu();  // the back key
  Frames(0.5);
  EXPECT_FALSE(CoverUp());
  answer.SetResult(engine::FakePurchase{.success = false});
  Frames(0.05);
  EXPECT_FALSE(CoverUp());
}

// Just after a start the store delivers again a purchase granted before whose confirmation was
// lost: a tap then must neither raise a cover nor leave one up, and the delivery is only
// confirmed.
TEST_F(PurchaseCoverTest, APurchaseTappedRightAfterARestartWhileTheStoreDeliversAPendingOne) {
  OpenStore();
  // The earlier run: bought and granted, and gone before the store heard the confirmation.
  ui->purchaser.reset();
  fake->InitiatePurchase("qorb_pileofvirezemoney");
  Frames(0.02);
  ASSERT_EQ(fake->pendingPurchases(), std::vector<std::string>{"qorb_pileofvirezemoney"});
  Profile().grantedPurchases.AddUnconfirmed("fake-transaction-1");
  const int money = Profile().virezeMoney;

  // This run: a new purchaser; the store starts and delivers the open purchase again.
  ui->purchaser = std::make_shared<Purchaser>();
  ui->InitPurchaser();
  ui->purchaser->SetPlayer(ui->player, nullptr);
  fake->Take();
  Buyer().InitializePurchasing();
  loop->RunFrames(1, 0.01f, *clock);  // the store has answered; the grant step has not run yet
  ASSERT_TRUE(Buyer().IsProcessing());
  Buy("qorb_mountainofvirezemoney");
  EXPECT_FALSE(CoverUp());
  ui->AttemptPurchaseItem(Purchaser::kThirdCanister);  // as the hub's canister popup asks
  EXPECT_FALSE(CoverUp());
  Frames(0.05);
  EXPECT_FALSE(CoverUp());
  EXPECT_FALSE(CompletionUp());
  EXPECT_EQ(Profile().virezeMoney, money);
  EXPECT_TRUE(fake->pendingPurchases().empty());
  EXPECT_TRUE(Purchases().empty());

  // Idle again: the next tap buys.
  Buy("qorb_mountainofvirezemoney");
  EXPECT_TRUE(CoverUp());
  Frames(0.05);
  EXPECT_FALSE(CoverUp());
  EXPECT_TRUE(CompletionUp());
  EXPECT_EQ(Profile().virezeMoney, money + 2500);
}

}  // namespace
}  // namespace root_test
