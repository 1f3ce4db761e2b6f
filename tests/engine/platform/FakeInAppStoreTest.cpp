// The stand-in store's receipts and its second delivery of what was never confirmed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/MainThread.h"
#include "engine/platform/FakeInAppStore.h"

namespace engine {
namespace {

// A listener that keeps a copy of each product it is handed and gives one fixed answer. Pending
// leaves the purchase open for a later confirmation, Complete closes it. Failures are ignored, so
// the tests judge by the heard list and the store's own list.
class Keeper : public IStoreListener {
 public:
  explicit Keeper(PurchaseProcessingResult answer) : answer_(answer) {}
  void OnInitializeFailed(InitializationFailureReason) override {}
  PurchaseProcessingResult ProcessPurchase(const Product& product) override {
    heard.push_back(product);
    return answer_;
  }
  void OnPurchaseFailed(const Product*, PurchaseFailureReason) override {}
  void OnInitialized() override {}
  std::vector<Product> heard;

 private:
  PurchaseProcessingResult answer_;
};

const std::vector<ProductDefinition> kProducts = {{"gems", ProductType::Consumable}, {"coins", ProductType::Consumable}};

class FakeInAppStoreTest : public ::testing::Test {
 protected:
  // The main-thread queue is global, so it is emptied before and after each test and bound to the
  // thread that runs the test.
  void SetUp() override {
    MainThread::Reset();
    MainThread::Bind();
  }
  void TearDown() override { MainThread::Reset(); }
};

TEST_F(FakeInAppStoreTest, AnUnconfirmedPurchaseComesAgainWithItsTransactionAtTheNextStart) {
  FakeInAppStore store;
  auto first = std::make_shared<Keeper>(PurchaseProcessingResult::Pending);
  store.Initialize(kProducts, first);
  // Nothing is scripted, so the store answers within the call and the listener has heard the
  // product before any pump.
  store.InitiatePurchase("gems");
  ASSERT_EQ(first->heard.size(), 1u);
  // Kept to compare with the second delivery, whose transaction must have the same ID.
  const Product bought = first->heard[0];
  EXPECT_TRUE(VerifyReceipt(bought, FakeInAppStore::kTestPublicKey));
  EXPECT_EQ(store.pendingPurchases(), std::vector<std::string>{"gems"});

  // The game starts again: the new listener hears the same transaction.
  auto second = std::make_shared<Keeper>(PurchaseProcessingResult::Pending);
  store.Initialize(kProducts, second);
  ASSERT_EQ(second->heard.size(), 1u);
  EXPECT_EQ(second->heard[0].transactionID, bought.transactionID);
  EXPECT_TRUE(VerifyReceipt(second->heard[0], FakeInAppStore::kTestPublicKey));
  // A confirmation needs both the product and its transaction to match. The right ID below closes
  // the purchase, so the third start delivers nothing.
  store.ConfirmPendingPurchase("gems", "another transaction");  // not this one: it stays open
  EXPECT_EQ(store.pendingPurchases(), std::vector<std::string>{"gems"});
  store.ConfirmPendingPurchase("gems", bought.transactionID);

  auto third = std::make_shared<Keeper>(PurchaseProcessingResult::Pending);
  store.Initialize(kProducts, third);
  EXPECT_TRUE(third->heard.empty());
  EXPECT_TRUE(store.pendingPurchases().empty());
}

TEST_F(FakeInAppStoreTest, APurchaseNobodyHeardStaysOpenAndACompletedOneDoesNot) {
  FakeInAppStore store;
  auto gone = std::make_shared<Keeper>(PurchaseProcessingResult::Pending);
  store.Initialize(kProducts, gone);
  // Must be scripted before the purchase that takes it. The purchase then stays unanswered until
  // SetResult, which leaves time to drop the listener in between.
  auto answer = store.purchases.PushPending();
  store.InitiatePurchase("coins");
  // This must be the last owner, so the store may not keep the listener alive itself. The answer
  // then finds nobody, and the purchase has to stay open instead of being lost.
  gone.reset();
  answer.SetResult({});
  MainThread::Pump();
  EXPECT_EQ(store.pendingPurchases(), std::vector<std::string>{"coins"});

  auto completes = std::make_shared<Keeper>(PurchaseProcessingResult::Complete);
  store.Initialize(kProducts, completes);
  // The new listener hears the open purchase during Initialize, and its Complete closes it without
  // a separate confirmation.
  ASSERT_EQ(completes->heard.size(), 1u);
  EXPECT_EQ(completes->heard[0].definition.id, "coins");
  EXPECT_TRUE(store.pendingPurchases().empty());
}

TEST_F(FakeInAppStoreTest, AForgedReceiptDoesNotVerify) {
  FakeInAppStore store;
  auto keeper = std::make_shared<Keeper>(PurchaseProcessingResult::Complete);
  store.Initialize(kProducts, keeper);
  store.purchases.Push(FakePurchase{.forgedReceipt = true});
  store.InitiatePurchase("gems");
  // The forged purchase is still delivered: the store does not check receipts, that is left to
  // whoever calls VerifyReceipt.
  ASSERT_EQ(keeper->heard.size(), 1u);
  EXPECT_FALSE(VerifyReceipt(keeper->heard[0], FakeInAppStore::kTestPublicKey));
  // Joined with plain spaces, both pairs would read "a b c", and a signature for one would fit the
  // other. The payload must keep the boundary between its parts.
  EXPECT_NE(ReceiptPayload("a b", "c"), ReceiptPayload("a", "b c"));
}

}  // namespace
}  // namespace engine
