// The "Purchasing..." cover over the real store screen, purchaser and panels with the scripted
// store: it never goes up for a tap the purchaser would ignore, and it comes down whatever
// happens to the request.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/FakeInAppStore.h"
#include "engine/platform/PlatformServices.h"
#include "src/economy/PombletoniumPopup.h"
#include "src/economy/PurchasePopups.h"
#include "src/economy/PurchaseSettings.h"
#include "src/economy/Purchaser.h"
#include "src/economy/Store.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizedTexts.h"
#include "src/shell/views/RedererBallButton.h"
#include "tests/economy/DailyCanisterFixture.h"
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
    canisters.reset();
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
  // The third canister's buy button on the hub's canister popup (the shipped hub layout), which
  // asks the root view for the store purchase itself.
  void BuyThirdCanister() {
    if (!canisters) {
      auto* menu = dynamic_cast<FakeMainMenu*>(ui->mainMenu);
      ASSERT_TRUE(menu && menu->Root());
      menu->Root()->SetActive(true);
      canisters = std::make_unique<PombletoniumPopup>();
      canisters->Init(&hubHost, FindUtil::Child(menu->Root()->transform(), "PombletoniumPopup"), adHandler);
      canisters->SetPlayer(ui->player);
    }
    canisters->Show();
    auto* button = canisters->containerButtons[2].Get();
    ASSERT_NE(button, nullptr);
    engine::PointerEventData e;
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
  }
  // An earlier run bought `id`, granted and saved it, and stopped before the store heard the
  // confirmation; this run's new purchaser starts the store, which delivers it again. Returns
  // with the delivery queued and its grant step not run yet (the purchaser busy, no cover up).
  void StartTheStoreDeliveringAGrantedPurchase(const std::string& id) {
    ui->purchaser.reset();
    const std::string transaction = fake->NextTransactionID();
    fake->InitiatePurchase(id);
    Frames(0.02);
    ASSERT_EQ(fake->pendingPurchases(), std::vector<std::string>{id});
    Profile().grantedPurchases.AddUnconfirmed(transaction);
    ui->purchaser = std::make_shared<Purchaser>();
    ui->InitPurchaser();
    ui->purchaser->SetPlayer(ui->player, nullptr);
    fake->Take();
    Buyer().InitializePurchasing();
    loop->RunFrames(1, 0.01f, *clock);  // the store has answered; the grant step has not run yet
    ASSERT_TRUE(Buyer().IsProcessing());
    ASSERT_FALSE(CoverUp());
  }
  void CloseCompletion() { Panels().HidePurchaseComplete(); }
  std::vector<std::string> Purchases() {
    std::vector<std::string> out;
    for (const std::string& call : fake->calls())
      if (call.rfind("InitiatePurchase", 0) == 0) out.push_back(call);
    return out;
  }

  std::shared_ptr<engine::FakeInAppStore> fake;
  daily_canister_test::RecordingPlayHost hubHost;
  std::unique_ptr<PombletoniumPopup> canisters;
};

// Two purchase taps a few frames apart, on the store's buttons and on the hub canister popup's,
// while a purchase is being processed: the later taps buy nothing and raise no cover of their
// own, and once the purchaser is idle no cover is left up. The purchase under way is one a tap
// started (its cover is up and comes down with its outcome) or one the store delivers again as
// it starts, granted in an earlier run (no tap started it, so no cover goes up at all).
enum class CoverFirstPurchase { StoreButton, CanisterPopup, DeliveredAgainAtTheStart };
struct CoverTwoTapsCase {
  const char* name;
  CoverFirstPurchase first;
  std::vector<std::string> bought;  // the purchases the store was asked for
};
void PrintTo(const CoverTwoTapsCase& c, std::ostream* out) { *out << c.name; }

class PurchaseCoverTwoTapsTest : public PurchaseCoverTest, public ::testing::WithParamInterface<CoverTwoTapsCase> {};

TEST_P(PurchaseCoverTwoTapsTest, TheLaterTapsBuyNothingAndNoCoverIsLeftUpOnceThePurchaserIsIdle) {
  const CoverTwoTapsCase& c = GetParam();
  OpenStore();
  std::optional<engine::TaskCompletionSource<engine::FakePurchase>> answer;
  if (c.first == CoverFirstPurchase::DeliveredAgainAtTheStart) {
    StartTheStoreDeliveringAGrantedPurchase("qorb_vaultofvirezemoney");
  } else {
    answer = fake->purchases.PushPending();  // the store's dialog is still open
    fake->Take();
    if (c.first == CoverFirstPurchase::StoreButton)
      Buy("qorb_pileofvirezemoney");
    else
      BuyThirdCanister();
    EXPECT_TRUE(CoverUp());
    Frames(0.05);
  }
  const bool coverFromATap = answer.has_value();
  BuyThirdCanister();
  EXPECT_EQ(CoverUp(), coverFromATap);
  if (coverFromATap) Frames(0.05);  // a delivery is granted the next frame: its taps land at once
  Buy("qorb_mountainofvirezemoney");
  EXPECT_EQ(CoverUp(), coverFromATap);
  EXPECT_EQ(Purchases(), c.bought);
  if (answer) answer->SetResult(engine::FakePurchase{});
  Frames(0.05);
  EXPECT_FALSE(CoverUp());
  EXPECT_EQ(CompletionUp(), coverFromATap);
  CloseCompletion();
  Frames(0.05);
  EXPECT_FALSE(CoverUp());
  EXPECT_FALSE(Buyer().IsProcessing());
  EXPECT_EQ(Purchases(), c.bought);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, PurchaseCoverTwoTapsTest,
    ::testing::Values(
        CoverTwoTapsCase{"FirstInTheStore", CoverFirstPurchase::StoreButton, {"InitiatePurchase qorb_pileofvirezemoney"}},
        CoverTwoTapsCase{"FirstOnTheCanisterPopup", CoverFirstPurchase::CanisterPopup, {"InitiatePurchase qorb_3rdcanister"}},
        CoverTwoTapsCase{"DeliveredAgainAsTheStoreStarts", CoverFirstPurchase::DeliveredAgainAtTheStart, {}}),
    [](const ::testing::TestParamInfo<CoverTwoTapsCase>& info) { return std::string(info.param.name); });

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
  const int money = Profile().virezeMoney;
  StartTheStoreDeliveringAGrantedPurchase("qorb_pileofvirezemoney");
  Buy("qorb_mountainofvirezemoney");
  EXPECT_FALSE(CoverUp());
  BuyThirdCanister();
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
