// The purchase flow: store start, buying, the grant and its order, receipts, re-delivery,
// failures and the panels, restore, prices.
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/render/Sprite.h"
#include "tests/economy/PurchaseFixture.h"

namespace Quorbit::testing {
namespace {

// The start call is compared as one whole string, so adding, dropping or reordering a registered
// product breaks the comparison. The fifteen consumables come first, then the one non-consumable.
constexpr const char* kAllProducts =
    "Initialize qorb_virezemoney:Consumable,qorb_pileofvirezemoney:Consumable,qorb_vaultofvirezemoney:Consumable,"
    "qorb_mountainofvirezemoney:Consumable,qorb_starterpack:Consumable,qorb_basicbundle:Consumable,"
    "qorb_greatbundle:Consumable,qorb_heroicbundle:Consumable,qorb_megabundle:Consumable,"
    "qorb_popperpack:Consumable,qorb_minibundle:Consumable,qorb_bigbundle:Consumable,"
    "qorb_powerfulbundle:Consumable,qorb_epicbundle:Consumable,qorb_instamegapack:Consumable,"
    "qorb_3rdcanister:NonConsumable";

using PurchaserTest = PurchaseFixture;

// InitializePurchasing is called in four states: not armed, start unanswered, start failed and
// started. A store call is expected in just two cases, the first armed start and the retry after a
// failure.
TEST_F(PurchaserTest, TheStoreStartsOnceArmedAndAgainOnlyAfterAFailedStart) {
  auto fresh = std::make_shared<Purchaser>();
  fresh->InitializePurchasing();  // not armed: Init was never called
  EXPECT_TRUE(fake->calls().empty());

  // The store's answer stays in the test's hands, so the calls below all fall between the start
  // and its answer.
  auto answer = fake->initializations.PushPending();
  purchaser->InitializePurchasing();
  purchaser->InitializePurchasing();  // the first start has not answered: no second one
  ui->InitPurchaser();                // nor when the title hands the callbacks over again
  purchaser->InitializePurchasing();
  EXPECT_EQ(fake->Take(), std::vector<std::string>{kAllProducts});
  answer.SetResult(engine::InitializationFailureReason::NoProductsAvailable);
  // The pump carries the answer to the purchaser, so its flags are read after it and not straight
  // after SetResult.
  engine::MainThread::Pump();
  EXPECT_FALSE(purchaser->IsInitialized());
  EXPECT_TRUE(purchaser->initFailed);

  purchaser->InitializePurchasing();  // the retry
  engine::MainThread::Pump();
  EXPECT_EQ(fake->Take(), std::vector<std::string>{kAllProducts});
  EXPECT_TRUE(purchaser->IsInitialized());
  EXPECT_TRUE(purchaser->initComplete);
  purchaser->InitializePurchasing();  // started: nothing more
  EXPECT_TRUE(fake->calls().empty());
}

// There are two reasons for refusal: before the start the whole store is unavailable, and after it
// a single product is, whether its id is unknown or its entry is marked unavailable. No frame or
// pump runs between a buy and its panel, so the refusal must come from inside the call.
TEST_F(PurchaserTest, PurchasesTheStoreCannotSellFailAtOnceWithTheirPanel) {
  purchaser->BuyProductID("qorb_virezemoney");  // before the start
  // This id is still registered with the store at the start; the entry makes the store list it as
  // not for sale, which must fail just like an id it does not know.
  fake->SetCatalogEntry("qorb_pileofvirezemoney", {.available = false});
  Start();
  ui->AttemptPurchaseItem("qorb_nosuchthing");
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"PurchaseFailed"});
  ui->AttemptPurchaseItem("qorb_pileofvirezemoney");
  // The notes add up across the start, so the first entry is the buy made before it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"failure qorb_virezemoney PurchasingUnavailable",
                                              "failure qorb_nosuchthing ProductUnavailable",
                                              "failure qorb_pileofvirezemoney ProductUnavailable"}));
  EXPECT_FALSE(purchaser->IsProcessing());
  EXPECT_EQ(analytics->Named("FailedPurchasedStoreItem").size(), 3u);
}

// The order matters because a confirmed purchase is not delivered again. Confirming before the
// save would lose the goods if the game stopped in between, while an unconfirmed purchase comes
// back at the next start.
TEST_F(PurchaserTest, APackIsGrantedRecordedAndSavedBeforeItIsConfirmed) {
  Start();
  // The entry changes after the start, yet the success note carries $4.99, so the price reported
  // is not one fixed when the store started.
  fake->SetCatalogEntry("qorb_pileofvirezemoney", {.priceString = "$4.99", .currencyCode = "USD", .price = 4.99});
  const int before = player->Data().virezeMoney;
  ui->AttemptPurchaseItem("qorb_pileofvirezemoney");
  EXPECT_TRUE(purchaser->IsProcessing());
  EXPECT_EQ(player->Data().virezeMoney, before);  // queued, not yet granted
  Frames();
  EXPECT_EQ(player->Data().virezeMoney, before + 550);
  EXPECT_TRUE(player->Data().HasPurchasedStoreItem("qorb_pileofvirezemoney"));
  // Each note holds the save count at its moment. The confirm already sees one save, which proves
  // the grant was written first, and the success callback follows the confirm.
  EXPECT_EQ(Take(), (std::vector<std::string>{"confirm qorb_pileofvirezemoney after 1 saves",
                                              "success qorb_pileofvirezemoney USD $4.99 package saves 1"}));
  EXPECT_TRUE(fake->pendingPurchases().empty());
  EXPECT_FALSE(purchaser->IsProcessing());
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"PurchaseComplete"});
  auto* popups = static_cast<PurchasePopups*>(ui->purchasePopups.get());
  EXPECT_EQ(popups->purchaseCompleteDescription->text(), "qorb_pileofvirezemoney.Description");  // no tables: the key
  const auto gains = analytics->Named("GainedVirezeMoney");
  ASSERT_EQ(gains.size(), 1u);
  bool reason = false;
  // The parameter's key is left open: it is enough that one of the event's parameters carries the
  // grant reason.
  for (const auto& [key, value] : gains[0].parameters) reason = reason || value == Purchaser::kGrantReason;
  EXPECT_TRUE(reason);
  EXPECT_EQ(analytics->Named("PurchasedStoreItem").size(), 1u);
}

// A purchase is busy in two stretches, from the buy to the store's answer and from the answer to
// the grant. The second buy must be dropped silently in both, with no store call, no note and no
// change of panel.
TEST_F(PurchaserTest, ASecondBuyWhileOneIsStartedOrQueuedDoesNothing) {
  Start();
  auto answer = fake->purchases.PushPending();
  ui->AttemptPurchaseItem("qorb_virezemoney");
  ui->AttemptPurchaseItem("qorb_starterpack");  // started
  EXPECT_EQ(StoreCalls(), std::vector<std::string>{"InitiatePurchase qorb_virezemoney"});
  // An empty answer counts as a successful purchase. The pump puts it in the purchaser's queue,
  // and the grant waits for the next frame.
  answer.SetResult({});
  engine::MainThread::Pump();
  ui->AttemptPurchaseItem("qorb_starterpack");  // queued
  // StoreCalls does not empty its list, so seeing the same single entry again means the second buy
  // added nothing.
  EXPECT_EQ(StoreCalls(), std::vector<std::string>{"InitiatePurchase qorb_virezemoney"});
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"ProcessPurchase"});  // kept for the running purchase
  Frames();
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"PurchaseComplete"});
}

TEST_F(PurchaserTest, PurchasesReportedInOneFrameAreGrantedOneAFrameInOrder) {
  // Restoring reaches the store on Apple platforms, so the platform is set before the restore.
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  Start();
  // The scripted restore must be queued before the request that uses it; it reports both products
  // in one answer.
  fake->restores.Push(engine::FakeRestore{true, {"qorb_starterpack", "qorb_virezemoney"}});
  ui->AttemptRestorePurchases();
  engine::MainThread::Pump();
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{});  // the restore's end hides the panel
  EXPECT_EQ(purchaser->processingPurchases.size(), 2u);
  Frames();
  // The save count tells the grants apart: the first confirm sees 1 save and the second sees 2.
  // One shared save for both purchases would show the same number twice.
  EXPECT_EQ(Take(), (std::vector<std::string>{"confirm qorb_starterpack after 1 saves",
                                              "success qorb_starterpack USD $0.99 package saves 1"}));
  Frames();
  EXPECT_EQ(Take(), (std::vector<std::string>{"confirm qorb_virezemoney after 2 saves",
                                              "success qorb_virezemoney USD $0.99 package saves 2"}));
  EXPECT_EQ(player->Data().GetPowerupCount(PowerUpType::Radar), 2);
}

// The platform is left at the fixture's own. The panel must still be hidden although the store is
// not asked, or it would stay up waiting for an answer that cannot come.
TEST_F(PurchaserTest, RestoringOffApplePlatformsOnlyHidesThePanel) {
  Start();
  ui->AttemptRestorePurchases();
  EXPECT_TRUE(ShownPanels().empty());
  EXPECT_TRUE(StoreCalls().empty());
}

TEST_F(PurchaserTest, TheThirdCanisterFillsOnceAndIsRecordedEachTime) {
  engine::Application::SetPlatform(engine::RuntimePlatform::OSXPlayer);
  Start();
  // With the first extra canister owned, this purchase is the second unlock, hence no_unlocked "2"
  // below. The next test leaves the flag alone and gets "1".
  player->Data().purchasedFirstExtraCanister = true;
  // Index 2 is the third canister. It is emptied so that a fill to capacity can be seen.
  player->Data().pombletoniumCanisters[2] = 0;
  ui->AttemptPurchaseItem(Purchaser::kThirdCanister);
  Frames();
  PlayerProfileData& data = player->Data();
  EXPECT_TRUE(data.purchasedSecondExtraCanister);
  EXPECT_EQ(data.pombletoniumCanisters[2], PlayerProfileData::CANISTER_CAPACITY);
  const auto unlocks = analytics->Named("UnlockCanister");
  ASSERT_EQ(unlocks.size(), 1u);
  // The analytics cost comes from the settings' catalogue, not from the store: the store's price
  // in the success note below is $0.99.
  EXPECT_EQ(unlocks[0].Get("canister_cost"), "2.99");
  EXPECT_EQ(unlocks[0].Get("no_unlocked"), "2");
  EXPECT_EQ(unlocks[0].Get("MMorIAP"), "IAP");
  EXPECT_EQ(Take(), (std::vector<std::string>{"confirm qorb_3rdcanister after 1 saves",
                                              "success qorb_3rdcanister USD $0.99 no package saves 1"}));

  // Restored: recorded, saved and reported, but not filled again.
  data.pombletoniumCanisters[2] = 0;
  // The restore ends in a success note, so it is not taken for a transaction granted before, which
  // would be confirmed without one.
  fake->restores.Push(engine::FakeRestore{true, {Purchaser::kThirdCanister}});
  ui->AttemptRestorePurchases();
  Frames(2);
  // The canister was emptied above and must stay empty; otherwise every restore would be a free
  // refill.
  EXPECT_EQ(data.pombletoniumCanisters[2], 0);
  EXPECT_EQ(analytics->Named("UnlockCanister").size(), 1u);
  EXPECT_EQ(Take(), (std::vector<std::string>{"confirm qorb_3rdcanister after 2 saves",
                                              "success qorb_3rdcanister USD $0.99 no package saves 2"}));
}

TEST_F(PurchaserTest, TheCanisterWithoutACatalogueItemReportsAnEmptyCost) {
  // The catalogue now sells nothing. The canister is unlocked all the same, because its grant does
  // not need a catalogue item; a consumable without one fails, as the next test shows.
  SkuSettings::SetInstance(SkuSettings::ParseDocument(R"({"store": {}})"));
  Start();
  ui->AttemptPurchaseItem(Purchaser::kThirdCanister);
  Frames();
  const auto unlocks = analytics->Named("UnlockCanister");
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0].Get("canister_cost"), "");
  EXPECT_EQ(unlocks[0].Get("no_unlocked"), "1");
}

// Money has been taken for something the game cannot grant yet. Leaving the purchase unconfirmed
// keeps it with the store, which hands it back at a later start, when the settings may know the
// product.
TEST_F(PurchaserTest, AProductMissingFromTheCatalogueStaysOpenUntilTheStoreDeliversItAgain) {
  Start();
  ui->AttemptPurchaseItem("qorb_basicbundle");  // registered, but the catalogue has no item
  Frames();
  EXPECT_EQ(Take(), std::vector<std::string>{"failure qorb_basicbundle ProductUnavailable"});
  EXPECT_EQ(fake->pendingPurchases(), std::vector<std::string>{"qorb_basicbundle"});
  EXPECT_FALSE(player->Data().HasPurchasedStoreItem("qorb_basicbundle"));
  // Nothing was granted, so the profile is not written either.
  EXPECT_EQ(player->SaveCount(), 0);
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"PurchaseFailed"});

  // The settings now sell it; the game starts again and the store hands the purchase back.
  SkuSettings::SetInstance(SkuSettings::ParseDocument(
      R"({"store": {"consumableStoreItems": [{"id": "qorb_basicbundle", "rewards": [{"rewardType": "Rederertones", "rewardAmount": 7}]}]}})"));
  const int stones = player->Data().redereRtones;
  // A new purchaser on the same fake store and player stands for a restart: the queue is gone, but
  // the store's open purchases and the profile remain.
  NewPurchaser();
  Start();
  Frames(3);
  EXPECT_EQ(player->Data().redereRtones, stones + 7);
  EXPECT_EQ(Take(), (std::vector<std::string>{"confirm qorb_basicbundle after 1 saves",
                                              "success qorb_basicbundle USD $0.99 package saves 1"}));
  EXPECT_TRUE(fake->pendingPurchases().empty());
  // Another restart shows that the confirm closed the purchase: nothing is delivered, so no note
  // appears.
  NewPurchaser();
  Start();
  Frames(2);
  EXPECT_TRUE(notes.empty());
}

// Receipts are checked before the grant, and a failed check leaves the purchase open with the
// store. A missing or unusable key must refuse the receipt, not skip the check.
TEST_F(PurchaserTest, AReceiptThatDoesNotVerifyIsNeitherGrantedNorConfirmed) {
  struct Case {
    const char* name;
    bool forged;
    std::string key;
  };
  const Case cases[] = {
      {"signed by another key", true, engine::FakeInAppStore::kTestPublicKey},
      {"no key set", false, ""},
      {"a key that is not one", false, "bm90IGEga2V5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewPurchaser();
    // The key belongs to the purchaser, so each case sets it on a new one, before any purchase can
    // arrive.
    purchaser->receiptPublicKey = c.key;
    Start();
    // Just the first case forges the receipt. In the other two the receipt is genuine and the key
    // alone makes the check fail.
    fake->purchases.Push(engine::FakePurchase{.forgedReceipt = c.forged});
    // The id is read before the buy uses it, because the clean-up at the end of the loop has to
    // name this transaction.
    const std::string transaction = fake->NextTransactionID();
    ui->AttemptPurchaseItem("qorb_mountainofvirezemoney");
    const int money = player->Data().virezeMoney;
    Frames();
    EXPECT_EQ(player->Data().virezeMoney, money);
    EXPECT_EQ(Take(), std::vector<std::string>{"failure qorb_mountainofvirezemoney SignatureInvalid"});
    EXPECT_EQ(fake->pendingPurchases(), std::vector<std::string>{"qorb_mountainofvirezemoney"});
    EXPECT_FALSE(purchaser->IsProcessing());
    // The next case starts clean.
    fake->ConfirmPendingPurchase("qorb_mountainofvirezemoney", transaction);
  }
}

// The test takes a genuine signed product from the queue, then changes one field at a time. The
// receipt is bound to both the product id and the transaction id, so one bought for a small pack
// does not pass for a larger one.
TEST_F(PurchaserTest, AReceiptForAnotherProductOrTransactionDoesNotVerify) {
  Start();
  fake->restores.Push(engine::FakeRestore{true, {"qorb_virezemoney"}});
  engine::Product bought;
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  purchaser->RestorePurchases();
  // Pumping without running a frame leaves the purchase in the queue, where it can be copied
  // before the grant removes it.
  engine::MainThread::Pump();
  ASSERT_EQ(purchaser->processingPurchases.size(), 1u);
  bought = purchaser->processingPurchases.front();
  // The unchanged product must verify first, or the two refusals below would prove nothing.
  EXPECT_TRUE(engine::VerifyReceipt(bought, engine::FakeInAppStore::kTestPublicKey));
  engine::Product otherProduct = bought;
  otherProduct.definition.id = "qorb_mountainofvirezemoney";
  engine::Product otherTransaction = bought;
  otherTransaction.transactionID += "0";
  EXPECT_FALSE(engine::VerifyReceipt(otherProduct, engine::FakeInAppStore::kTestPublicKey));
  EXPECT_FALSE(engine::VerifyReceipt(otherTransaction, engine::FakeInAppStore::kTestPublicKey));
}

TEST_F(PurchaserTest, ATransactionGrantedBeforeIsOnlyConfirmedWhenItComesAgain) {
  Start();
  ui->AttemptPurchaseItem("qorb_virezemoney");
  // The fake store answers inside the buy, so the purchase is queued without a pump.
  ASSERT_EQ(purchaser->processingPurchases.size(), 1u);
  // This has to be a copy: the grant takes the entry out of the queue, and a reference to it would
  // dangle.
  const engine::Product bought = purchaser->processingPurchases.front();
  Frames();  // granted, and recorded in the profile with the grant
  EXPECT_TRUE(player->Data().grantedPurchases.Contains(bought.transactionID));
  const int money = player->Data().virezeMoney;
  // The notes of the first grant are thrown away, so the last check sees the second delivery
  // alone.
  Take();

  // Delivered again (as the store does for what it still holds open): confirmed, not granted.
  NewPurchaser();
  Start();
  // The store closed this purchase when it was confirmed and will not deliver it again by itself,
  // so the test hands it over directly.
  purchaser->ProcessPurchase(bought);
  Frames();
  EXPECT_EQ(player->Data().virezeMoney, money);
  // The count is still 1, from the first grant: the repeat adds no save and no success note, but
  // it is confirmed so that the store stops delivering it.
  EXPECT_EQ(Take(), std::vector<std::string>{"confirm qorb_virezemoney after 1 saves"});
}

TEST_F(PurchaserTest, FailuresAndCancelsShowTheirPanelsAndNameTheStartedProduct) {
  Start();
  struct Case {
    engine::PurchaseFailureReason reason;
    const char* note;
    const char* panel;
  };
  // A cancel goes to its own callback and not to the failure one. Unknown is shown as a lost
  // connection, while a declined payment gets the general failure panel.
  const Case cases[] = {
      {engine::PurchaseFailureReason::UserCancelled, "cancel qorb_starterpack", "PurchaseCancelled"},
      {engine::PurchaseFailureReason::Unknown, "failure qorb_starterpack Unknown", "PurchaseFailedNoInternet"},
      {engine::PurchaseFailureReason::PaymentDeclined, "failure qorb_starterpack PaymentDeclined", "PurchaseFailed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    fake->purchases.Push(engine::FakePurchase{.success = false, .reason = c.reason});
    ui->AttemptPurchaseItem("qorb_starterpack");
    engine::MainThread::Pump();
    EXPECT_EQ(Take(), std::vector<std::string>{c.note});
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{c.panel});
    EXPECT_FALSE(purchaser->IsProcessing());
    // The panel must be closed before the next case, which expects its own panel to be the only
    // one shown.
    Press(c.panel);
    EXPECT_TRUE(ShownPanels().empty());
  }
  // The store now reports a failure without naming a product, so the purchaser has to fill in the
  // id it started itself.
  store->failWithoutProduct = true;
  ui->AttemptPurchaseItem("qorb_virezemoney");
  EXPECT_EQ(Take(), std::vector<std::string>{"failure qorb_virezemoney PaymentDeclined"});
  EXPECT_EQ(completionCloses, 0);  // only the completion panel reports its close
}

TEST_F(PurchaserTest, TheCompletionPanelReportsEachCloseOnce) {
  Start();
  ui->AttemptPurchaseItem("qorb_virezemoney");
  Frames();
  Press("PurchaseComplete");
  Press("PurchaseComplete");  // already closed
  EXPECT_EQ(completionCloses, 1);
  // A new purchase opens the panel again and its close counts again, so the report is once per
  // opening and not once per session.
  ui->AttemptPurchaseItem("qorb_virezemoney");
  Frames();
  Press("PurchaseComplete");
  EXPECT_EQ(completionCloses, 2);
}

TEST_F(PurchaserTest, PricesAreADashUntilTheStoreHasStartedAndForIdsItDoesNotSell) {
  // The store's text is passed on as it is, with its decimal comma and trailing sign; nothing is
  // formatted again from a number.
  fake->SetCatalogEntry("qorb_virezemoney", {.priceString = "0,99 €", .currencyCode = "EUR"});
  EXPECT_EQ(purchaser->GetLocalizedProductPrice("qorb_virezemoney"), "-");
  EXPECT_EQ(ui->GetLocalizedProductPrice("qorb_virezemoney"), "-");
  Start();
  EXPECT_EQ(purchaser->GetLocalizedProductPrice("qorb_virezemoney"), "0,99 €");
  EXPECT_EQ(ui->GetLocalizedProductPrice("qorb_virezemoney"), "0,99 €");
  EXPECT_EQ(purchaser->GetLocalizedProductPrice("qorb_nosuchthing"), "-");
}

// A callback may release the last reference to the purchaser while its own code is still running.
// Code that runs after a callback must cope with that, and purchases not yet granted must survive
// in the store.
TEST_F(PurchaserTest, CallbacksThatEndThePurchaserLeaveNothingBehind) {
  Start();
  // The success handler drops the purchaser while another purchase waits in its queue.
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  fake->restores.Push(engine::FakeRestore{true, {"qorb_virezemoney", "qorb_starterpack"}});
  purchaser->RestorePurchases();
  // Both purchases are now queued and neither is granted, so the second one is waiting when the
  // first one's success callback runs.
  engine::MainThread::Pump();
  auto drop = ui->OnPurchaseSuccessEvent.Subscribe(
      [this](const std::string&, const std::string&, const std::string&, std::shared_ptr<const RewardPackage>) {
        // The screen and the fixture each hold a reference, so both must be released for the
        // purchaser to go.
        ui->purchaser.reset();
        purchaser.reset();
      });
  // Two frames would be enough for two purchases. The third shows that nothing goes on working
  // through the dropped queue.
  Frames(3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"confirm qorb_virezemoney after 1 saves",
                                              "success qorb_virezemoney USD $0.99 package saves 1"}));
  // Without this the subscription would also drop the next purchaser at its first success.
  drop.Dispose();
  // The purchase left in the dropped queue is still open: the next start hands it back.
  NewPurchaser();
  Start();
  Frames();
  // The save count goes on from 1 to 2 because the player outlives the purchaser.
  EXPECT_EQ(Take(), (std::vector<std::string>{"confirm qorb_starterpack after 2 saves",
                                              "success qorb_starterpack USD $0.99 package saves 2"}));

  // A failure answered inside the buy drops it too.
  auto dropOnFailure = ui->OnPurchaseFailureEvent.Subscribe([this](const std::string&, engine::PurchaseFailureReason) {
    ui->purchaser.reset();
    purchaser.reset();
  });
  fake->purchases.Push(engine::FakePurchase{.success = false, .reason = engine::PurchaseFailureReason::PaymentDeclined});
  // The scripted failure is answered before this call returns, so the purchaser goes away while
  // its buy is still on the stack.
  ui->AttemptPurchaseItem("qorb_virezemoney");
  EXPECT_EQ(purchaser, nullptr);

  // A store answer after the purchaser has gone reaches no one; the purchase stays open.
  NewPurchaser();
  Start();
  auto late = fake->purchases.PushPending();
  ui->AttemptPurchaseItem("qorb_virezemoney");
  ui->purchaser.reset();
  purchaser.reset();
  // The payment goes through with no purchaser left to hear of it. The store lists it as pending,
  // so a later start can still deliver it.
  late.SetResult({});
  engine::MainThread::Pump();
  EXPECT_EQ(fake->pendingPurchases().back(), "qorb_virezemoney");
}

// A grant needs a profile to write to. Until SetPlayer is called the purchase stays at the head of
// the queue through each frame, neither dropped nor reported as failed.
TEST_F(PurchaserTest, APurchaseArrivingBeforeThePlayerWaitsForIt) {
  auto lonely = std::make_shared<Purchaser>();
  ui->purchaser = lonely;
  // This arms the new purchaser; without it InitializePurchasing would do nothing, as the first
  // test shows.
  ui->InitPurchaser();
  lonely->InitializePurchasing();
  engine::MainThread::Pump();
  ui->AttemptPurchaseItem("qorb_virezemoney");
  Frames(2);
  EXPECT_EQ(lonely->processingPurchases.size(), 1u);
  lonely->SetPlayer(player, nullptr);
  Frames();
  EXPECT_TRUE(lonely->processingPurchases.empty());
  // One save for the one purchase: the frames spent waiting did not grant it as well.
  EXPECT_EQ(player->SaveCount(), 1);
}

// The money packs share one picture. Other ids use the text between the first and the second
// underscore, so "qorb_a_b" gives "a", and an id without an underscore gives an empty address.
TEST(PurchasePopupsIcons, PacksShareThePileOthersAreNamedByTheirId) {
  struct Case {
    const char* id;
    const char* icon;
  };
  const Case cases[] = {
      {"qorb_virezemoney", "Sprites/UI/StoreIcons/VirezeMoneyPile.png"},
      {"qorb_pileofvirezemoney", "Sprites/UI/StoreIcons/VirezeMoneyPile.png"},
      {"qorb_vaultofvirezemoney", "Sprites/UI/StoreIcons/VirezeMoneyPile.png"},
      {"qorb_mountainofvirezemoney", "Sprites/UI/StoreIcons/VirezeMoneyPile.png"},
      {"qorb_starterpack", "Sprites/UI/StoreIcons/starterpack.png"},
      {"qorb_3rdcanister", "Sprites/UI/StoreIcons/3rdcanister.png"},
      {"qorb_a_b", "Sprites/UI/StoreIcons/a.png"},
      {"nounderscore", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PurchasePopups::CompletionIcon(c.id), c.icon) << c.id;
}

}  // namespace
}  // namespace Quorbit::testing

namespace Quorbit::testing {
namespace {

// The ledger decides whether a delivery was granted before. An unconfirmed id may come back at any
// start, so none may be forgotten; confirmed ids are trimmed to keep the profile from growing
// without end.
TEST(GrantLedger, KeepsEveryUnconfirmedIdAndTheNewestHundredConfirmed) {
  PlayerProfileData::GrantLedger ledger;
  // 150 ids are more than the limit for confirmed ones, which shows that the limit does not apply
  // to this list.
  for (int i = 0; i < 150; ++i) ledger.AddUnconfirmed("u" + std::to_string(i));
  for (int i = 0; i < 105; ++i) {
    ledger.AddUnconfirmed("c" + std::to_string(i));
    // Confirming moves the id from one list to the other, which is why the unconfirmed list is
    // back at 150 after the loop.
    ledger.MarkConfirmed("c" + std::to_string(i));
  }
  EXPECT_EQ(ledger.unconfirmed.size(), 150u);  // still open with the store: all kept
  EXPECT_EQ(ledger.confirmed.size(), PlayerProfileData::GrantLedger::kConfirmedKept);
  EXPECT_TRUE(ledger.Contains("u0"));
  // 105 ids were confirmed and 100 are kept, so the oldest five, c0 to c4, are gone and c5 is the
  // oldest one left.
  EXPECT_FALSE(ledger.Contains("c4"));
  EXPECT_TRUE(ledger.Contains("c5"));
  // An empty id must not match, or a purchase without a transaction id would pass for one granted
  // before.
  EXPECT_FALSE(ledger.Contains(""));

  // The record travels in the profile's own JSON, and a profile without one keeps its form.
  PlayerProfileData profile;
  EXPECT_FALSE(profile.ToJson().contains("grantedPurchases"));
  profile.grantedPurchases = ledger;
  const PlayerProfileData back = PlayerProfileData::FromJsonText(profile.ToJsonText());
  EXPECT_EQ(back.grantedPurchases, ledger);
}

TEST(GrantedTransactionsFile, ReadsTheListAnEarlierBuildWrote) {
  // The process id keeps test runs at the same time out of each other's folder, and the removal
  // below clears what an earlier run with the same id may have left.
  const auto folder = std::filesystem::temp_directory_path() / ("quorbit-granted-list-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto file = folder / GrantedTransactions::kFileName;
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before
  // Load reads the file. The number 3 is not a string and is skipped without losing the two ids
  // before it.
  std::ofstream(file) << R"(["t1", "t2", 3])";
  GrantedTransactions again;
  again.Load(file);
  EXPECT_EQ(again.ids(), (std::deque<std::string>{"t1", "t2"}));
  std::ofstream(file) << "{not a list";
  // The same object loads again on purpose: a file that cannot be parsed must leave an empty list,
  // not the two ids from the load before.
  again.Load(file);
  EXPECT_TRUE(again.ids().empty());
  // A named pipe in its place is refused, not waited on.
  std::filesystem::remove(file);
  // Opening a pipe for reading blocks until something opens it for writing. Nothing does so here,
  // so a Load that simply opened the path would hang the test.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  again.Load(file);
  EXPECT_TRUE(again.ids().empty());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Quorbit::testing
