// The purchasing client over the scripted store, and the purchase panels.
#include <gtest/gtest.h>

#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/platform/FakeInAppStore.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "src/economy/EconomyScreens.h"
#include "src/economy/Purchaser.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/shell/views/RedererBallButton.h"

namespace Quorbit {
namespace {

class PurchaserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    engine::PlatformServices::ResetForTests();
    clock = std::make_shared<engine::FakeClock>();
    engine::Clock::Set(clock);
    store = std::dynamic_pointer_cast<engine::FakeInAppStore>(engine::PlatformServices::Store());
    purchaser = std::make_unique<Purchaser>();
    purchaser->products = {{"vm_pack_1", engine::ProductType::Consumable}};
    player = std::make_shared<RuzavevArededUdedur>();
    purchaser->SetPlayer(player, nullptr);
  }
  void TearDown() override {
    purchaser.reset();
    engine::PlatformServices::ResetForTests();
    engine::SceneManager::ResetForTests();
    engine::Clock::Set(nullptr);
    engine::MainThread::Reset();
  }
  void Init() {
    purchaser->Init(
        [this](const std::string& id, const std::string& currency, const std::string& price,
               std::shared_ptr<const RewardPackage>) {
          heard.push_back("success " + id + " " + currency + " " + price + " saves " +
                          std::to_string(player->SaveCount()));
        },
        [this](const std::string& id, engine::PurchaseFailureReason r) {
          heard.push_back("failure " + id + " " + engine::PurchaseFailureReasonName(r));
        },
        [this](const std::string& id) { heard.push_back("cancel " + id); });
  }
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) {
      clock->AdvanceMilliseconds(16);
      engine::MainThread::Pump();
      purchaser->ProcessingUpdate();
    }
  }

  std::shared_ptr<engine::FakeClock> clock;
  std::shared_ptr<engine::FakeInAppStore> store;
  std::unique_ptr<Purchaser> purchaser;
  std::shared_ptr<RuzavevArededUdedur> player;
  std::vector<std::string> heard;
};

TEST_F(PurchaserTest, APurchaseIsProcessedOnALaterFrameThenThePlayerSaves) {
  store->SetCatalogEntry("vm_pack_1", engine::FakeCatalogEntry{"0,99 €", "EUR", 0.99, true});
  Init();
  Frames();
  purchaser->BuyProductID("vm_pack_1");
  EXPECT_TRUE(purchaser->IsProcessing());
  purchaser->BuyProductID("vm_pack_1");  // ignored while one is under way
  Frames();
  EXPECT_EQ(heard, std::vector<std::string>{"success vm_pack_1 EUR 0,99 € saves 0"});
  EXPECT_EQ(player->SaveCount(), 1);  // after the callback
  EXPECT_FALSE(purchaser->IsProcessing());
  int purchases = 0;
  for (const auto& call : store->calls())
    if (call == "InitiatePurchase vm_pack_1") ++purchases;
  EXPECT_EQ(purchases, 1);
}

TEST_F(PurchaserTest, WhatTheStoreCannotSellFailsAtOnce) {
  store->initializations.Push(engine::InitializationFailureReason::PurchasingUnavailable);
  Init();
  Frames();
  purchaser->BuyProductID("vm_pack_1");  // the store did not start
  EXPECT_EQ(heard, std::vector<std::string>{"failure vm_pack_1 PurchasingUnavailable"});

  heard.clear();
  engine::PlatformServices::ResetForTests();
  store = std::dynamic_pointer_cast<engine::FakeInAppStore>(engine::PlatformServices::Store());
  purchaser = std::make_unique<Purchaser>();
  purchaser->products = {{"vm_pack_1", engine::ProductType::Consumable}};
  Init();
  Frames();
  purchaser->BuyProductID("not_a_product");
  EXPECT_EQ(heard, std::vector<std::string>{"failure not_a_product ProductUnavailable"});
  EXPECT_FALSE(purchaser->IsProcessing());
}

TEST_F(PurchaserTest, AStoreRefusalIsACancelOrAFailureByItsReason) {
  Init();
  Frames();
  store->purchases.Push(engine::FakePurchase{false, engine::PurchaseFailureReason::UserCancelled});
  store->purchases.Push(engine::FakePurchase{false, engine::PurchaseFailureReason::PaymentDeclined});
  purchaser->BuyProductID("vm_pack_1");
  Frames();
  purchaser->BuyProductID("vm_pack_1");
  Frames();
  EXPECT_EQ(heard, (std::vector<std::string>{"cancel vm_pack_1", "failure vm_pack_1 PaymentDeclined"}));
  EXPECT_EQ(player->SaveCount(), 0);
}

TEST_F(PurchaserTest, ASuccessCallbackMayEndThePurchaserAndThePurchaseIsStillSaved) {
  Init();
  Frames();
  purchaser->Init([this](const std::string&, const std::string&, const std::string&,
                         std::shared_ptr<const RewardPackage>) { purchaser.reset(); },
                  nullptr, nullptr);
  purchaser->BuyProductID("vm_pack_1");
  engine::MainThread::Pump();
  purchaser->ProcessingUpdate();
  EXPECT_EQ(purchaser, nullptr);
  EXPECT_EQ(player->SaveCount(), 1);
}

TEST_F(PurchaserTest, AnAnswerAfterThePurchaserIsGoneReachesNobody) {
  Init();
  Frames();
  auto answer = store->purchases.PushPending();
  purchaser->BuyProductID("vm_pack_1");
  purchaser.reset();
  answer.SetResult(engine::FakePurchase{});
  engine::MainThread::Pump();
  EXPECT_TRUE(heard.empty());
}

class PurchasePopupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneManager::ResetForTests();
    engine::UIComponents::Register();
    canvas = engine::GameObject::CreateUI("Canvas");
    auto* root = engine::GameObject::CreateUI("PurchasePopups", canvas->transform());
    for (const char* name :
         {"ProcessPurchase", "PurchaseComplete", "PurchaseFailed", "PurchaseFailedNoInternet", "PurchaseCancelled"}) {
      auto* panel = engine::GameObject::CreateUI(name, root->transform());
      engine::GameObject::CreateUI("Close", panel->transform())->AddComponent<RedererBallButton>();
    }
    engine::GameObject::CreateUI("Description", root->transform()->Find("PurchaseComplete"))
        ->AddComponent<engine::Text>();
    popups.Init(canvas->transform(), [this] { ++hidden; });
  }
  void TearDown() override { engine::SceneManager::ResetForTests(); }
  std::vector<std::string> ShownPanels() const {
    std::vector<std::string> out;
    for (auto* ref : {&popups.processPurchase, &popups.purchaseComplete, &popups.purchaseFailed,
                      &popups.purchaseFailedNoInternet, &popups.purchaseCancelled})
      if ((*ref)->activeSelf()) out.push_back((*ref)->name());
    return out;
  }

  engine::GameObject* canvas = nullptr;
  PurchasePopups popups;
  int hidden = 0;
};

TEST_F(PurchasePopupsTest, OnePanelAtATimeAndTheCompletePanelReportsItsClose) {
  EXPECT_TRUE(ShownPanels().empty());
  popups.ShowProcessPurchase();
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"ProcessPurchase"});
  struct Case {
    std::function<void()> show;
    const char* panel;
  };
  const Case cases[] = {
      {[&] { popups.ShowPurchaseFailed(engine::PurchaseFailureReason::PaymentDeclined); }, "PurchaseFailed"},
      {[&] { popups.ShowPurchaseFailed(engine::PurchaseFailureReason::Unknown); }, "PurchaseFailedNoInternet"},
      {[&] { popups.ShowPurchaseCancelled(); }, "PurchaseCancelled"},
      {[&] { popups.ShowPurchaseComplete("vm_pack_1"); }, "PurchaseComplete"},
  };
  for (const Case& c : cases) {
    popups.ShowProcessPurchase();
    c.show();
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{c.panel});
  }
  EXPECT_EQ(popups.purchaseComplete->transform()->Find("Description")->gameObject()->GetComponent<engine::Text>()->text(),
            "vm_pack_1.Description");  // no tables loaded: the key
  popups.purchaseComplete->transform()->Find("Close")->gameObject()->GetComponent<RedererBallButton>()->Click(0);
  EXPECT_TRUE(ShownPanels().empty());
  EXPECT_EQ(hidden, 1);
}

}  // namespace
}  // namespace Quorbit
