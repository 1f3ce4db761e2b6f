/*
 * Gives each test a purchase flow it can drive by hand and read back as lines of text. Requests go
 * from the root view through the purchaser and the wrapper to the fake store, whose answers return
 * straight to the purchaser. Confirmations, successes, failures and cancellations all land in one
 * vector, so a test can check their order as well as their content. Nothing moves on its own:
 * Start brings the store up, then each call of Frames lets answers in and steps the purchaser.
 */
#pragma once
// The purchase flow over the scripted store: a root view holding the real purchaser and panels
// (the panel layout built here with the names the game's scene uses), a small store catalogue,
// a player in memory and an analytics recorder. `store` is the fake store seen through a
// wrapper that notes, at each confirmation, how often the player had been saved by then.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/async/MainThread.h"
#include "engine/platform/FakeInAppStore.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/economy/PurchasePopups.h"
#include "src/economy/PurchaseSettings.h"
#include "src/economy/Purchaser.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"

namespace Quorbit::testing {

// The store catalogue the tests grant from: two packs, a bundle, the canister.
inline constexpr const char* kCatalogue = R"({
  "store": {
    "consumableStoreItems": [
      {"id": "qorb_virezemoney", "cost": "0.99", "rewards": [{"rewardType": "VirezeMoney", "rewardAmount": 100}]},
      {"id": "qorb_pileofvirezemoney", "cost": "4.99", "rewards": [{"rewardType": "VirezeMoney", "rewardAmount": 550}]},
      {"id": "qorb_vaultofvirezemoney", "cost": "9.99", "rewards": [{"rewardType": "VirezeMoney", "rewardAmount": 1200}]},
      {"id": "qorb_mountainofvirezemoney", "cost": "19.99", "rewards": [{"rewardType": "VirezeMoney", "rewardAmount": 2500}]},
      {"id": "qorb_starterpack", "cost": "1.99", "rewards": [{"rewardType": "VirezeMoney", "rewardAmount": 300},
                                                          {"rewardType": "PowerUp:Radar", "rewardAmount": 2}]}],
    "nonConsumableStoreItems": [{"id": "qorb_3rdcanister", "cost": "2.99"}]},
  "powerupStore": {
    "powerupStoreItems": [{"powerupType": "Radar", "virezeMoneyCost": 120}, {"powerupType": "Phoenix", "virezeMoneyCost": 300},
                          {"powerupType": "Radar", "virezeMoneyCost": 5}],
    "nonPurchaseablePowerupItems": ["InstaMegas"]}
})";

// Forwards to the fake store; a confirmation is noted with the player's save count.
class NotingStore final : public engine::IInAppStore {
 public:
  // `notes` is borrowed, not owned: the vector must stay in place for as long as confirmations can
  // arrive.
  NotingStore(std::shared_ptr<engine::FakeInAppStore> fake, std::vector<std::string>* notes)
      : fake_(std::move(fake)), notes_(notes) {}
  void Initialize(std::vector<engine::ProductDefinition> products, std::weak_ptr<engine::IStoreListener> l) override {
    // Kept for the failure this wrapper reports itself. The weak pointer lets a test drop the
    // purchaser without the store holding it alive.
    listener_ = l;
    fake_->Initialize(std::move(products), l);
  }
  bool IsInitialized() const override { return fake_->IsInitialized(); }
  std::vector<engine::Product> products() const override { return fake_->products(); }
  std::optional<engine::Product> WithID(const std::string& id) const override { return fake_->WithID(id); }
  void InitiatePurchase(const std::string& id) override {
    // Answers in the fake's place, so the request is neither recorded nor left pending there. With
    // the purchaser already gone, nobody is told.
    if (failWithoutProduct) {
      // A store that reports the failure without saying which product.
      if (auto l = listener_.lock()) l->OnPurchaseFailed(nullptr, engine::PurchaseFailureReason::PaymentDeclined);
      return;
    }
    fake_->InitiatePurchase(id);
  }
  void ConfirmPendingPurchase(const std::string& id, const std::string& transaction) override {
    // The hook comes first, so a test can inspect the state on disk, or end the process, before
    // the confirmation is noted or forwarded.
    if (onConfirm) onConfirm();
    // The count is read at the confirmation itself: one save before the purchase and one for the
    // grant give "after 2 saves". Without a player it reads -1, which can't be mistaken for no
    // saves yet.
    notes_->push_back("confirm " + id + " after " + std::to_string(player ? player->SaveCount() : -1) + " saves");
    fake_->ConfirmPendingPurchase(id, transaction);
  }
  void RestoreTransactions(std::function<void(bool)> onDone) override { fake_->RestoreTransactions(std::move(onDone)); }

  // Has to be set again whenever the fixture's player is replaced, or the counts come from the old
  // one. It is also an owner, so a test that wants the player destroyed must clear it too.
  std::shared_ptr<RuzavevArededUdedur> player;
  bool failWithoutProduct = false;
  // Runs before each confirmation reaches the store.
  std::function<void()> onConfirm;

 private:
  std::shared_ptr<engine::FakeInAppStore> fake_;
  std::vector<std::string>* notes_;
  std::weak_ptr<engine::IStoreListener> listener_;
};

// A derived fixture runs this SetUp before its own and this TearDown after its own. The store is
// not started here, which leaves a test free to arrange pending purchases or a different player
// first.
class PurchaseFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    engine::PlatformServices::ResetForTests();
    engine::UIComponents::Register();
    AnalyticsManager::ResetForTests();
    AnalyticsManager::enabled = true;
    analytics = std::make_shared<RecordingAnalyticsSink>();
    AnalyticsManager::SetSink(analytics);
    PurchaseSettings::SetDocumentForTests(std::string(R"({"receiptPublicKey": ")") +
                                          engine::FakeInAppStore::kTestPublicKey + "\"}");
    // The amounts tests expect come from here: a granted qorb_virezemoney adds 100.
    SkuSettings::SetInstance(SkuSettings::ParseDocument(kCatalogue));
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    // Fetched before SetStore puts the wrapper in its place; after that the cast would find a
    // NotingStore and give null.
    fake = std::dynamic_pointer_cast<engine::FakeInAppStore>(engine::PlatformServices::Store());
    store = std::make_shared<NotingStore>(fake, &notes);
    engine::PlatformServices::SetStore(store);
    player = std::make_shared<RuzavevArededUdedur>();
    store->player = player;

    BuildPanels();
    ui = std::make_unique<UI>();
    UI::instance = ui.get();
    auto popups = std::make_unique<PurchasePopups>();
    // Needs the canvas, so BuildPanels has to run earlier.
    popups->Init(canvas->transform(), [this] { ++completionCloses; });
    ui->purchasePopups = std::move(popups);
    NewPurchaser();
    // The three handlers capture the fixture, so their tokens are kept as members and disposed in
    // TearDown before the root view goes.
    heard = ui->OnPurchaseSuccessEvent.Subscribe(
        [this](const std::string& id, const std::string& currency, const std::string& price,
               std::shared_ptr<const RewardPackage> package) {
          notes.push_back("success " + id + " " + currency + " " + price + (package ? " package" : " no package") +
                          " saves " + std::to_string(player->SaveCount()));
        });
    failed = ui->OnPurchaseFailureEvent.Subscribe([this](const std::string& id, engine::PurchaseFailureReason r) {
      notes.push_back("failure " + id + " " + engine::PurchaseFailureReasonName(r));
    });
    cancelled = ui->OnPurchaseCancelledEvent.Subscribe([this](const std::string& id) { notes.push_back("cancel " + id); });
  }

  void TearDown() override {
    heard.Dispose();
    failed.Dispose();
    cancelled.Dispose();
    purchaser.reset();
    ui.reset();
    UI::ResetForTests();
    SkuSettings::SetInstance(nullptr);
    PurchaseSettings::SetDocumentForTests(std::nullopt);
    AnalyticsManager::ResetForTests();
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::PlatformServices::ResetForTests();
    engine::SceneManager::ResetForTests();
    engine::MainThread::Reset();
  }

  // A fresh purchaser in the root view, as after a new start of the game.
  void NewPurchaser() {
    // The fixture's own pointer still holds the old purchaser until the next line has built its
    // successor. A test that needs the old one gone first resets both pointers, as a restart does.
    ui->purchaser.reset();
    purchaser = std::make_shared<Purchaser>();
    ui->purchaser = purchaser;
    ui->InitPurchaser();
    // Set before the store starts, since starting it can deliver a purchase still open from
    // before.
    purchaser->SetPlayer(player, nullptr);
  }
  void Start() {
    purchaser->InitializePurchasing();
    // Lets the store's answer in without running the purchaser's step, so a purchase delivered
    // again waits for the first Frames call.
    engine::MainThread::Pump();
    ASSERT_TRUE(purchaser->IsInitialized());
  }
  // Frames of the root view's purchase step.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Pumped first, so an answer that has arrived is handled by the purchaser in the same frame.
      engine::MainThread::Pump();
      if (ui && ui->purchaser) ui->purchaser->ProcessingUpdate();
    }
  }
  // The notes so far, forgetting them.
  std::vector<std::string> Take() {
    auto out = std::move(notes);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    notes.clear();
    return out;
  }
  // Looks at each panel's own flag, not its parents', and lists names in the fixed order below
  // rather than the order shown.
  std::vector<std::string> ShownPanels() const {
    std::vector<std::string> out;
    auto* popups = static_cast<PurchasePopups*>(ui->purchasePopups.get());
    for (auto* ref : {&popups->processPurchaseObject, &popups->purchaseCompleteObject, &popups->purchaseFailedObject,
                      &popups->purchaseFailedOnInternetObject, &popups->purchaseCancelledObject})
      if (ref->Get() && (*ref)->activeSelf()) out.push_back((*ref)->name());
    return out;
  }
  // The panel must be one with a Confirm button, which rules out ProcessPurchase.
  void Press(const char* panel) {
    engine::Transform* p = purchasePanel->transform()->Find(panel);
    p->Find("Confirm")->gameObject()->GetComponent<RedererBallButton>()->Click(0);
  }
  // Drops calls starting with "Initialize". "InitiatePurchase" shares only the first six letters
  // and stays.
  std::vector<std::string> StoreCalls() const {
    std::vector<std::string> out;
    for (const auto& c : fake->calls())
      if (c.rfind("Initialize", 0) != 0) out.push_back(c);
    return out;
  }

  std::shared_ptr<RecordingAnalyticsSink> analytics;
  std::shared_ptr<engine::FakeInAppStore> fake;
  std::shared_ptr<NotingStore> store;
  std::shared_ptr<RuzavevArededUdedur> player;
  std::unique_ptr<UI> ui;
  std::shared_ptr<Purchaser> purchaser;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* purchasePanel = nullptr;
  std::vector<std::string> notes;
  int completionCloses = 0;
  engine::EventToken heard, failed, cancelled;

 private:
  // The names are the contract with PurchasePopups and with Press, so renaming one here breaks the
  // lookup. Every panel starts inactive, so ShownPanels is empty until the flow opens one.
  void BuildPanels() {
    canvas = engine::GameObject::CreateUI("Canvas");
    purchasePanel = engine::GameObject::CreateUI("PurchasePanel", canvas->transform());
    purchasePanel->SetActive(false);
    for (const char* name :
         {"ProcessPurchase", "PurchaseComplete", "PurchaseFailed", "PurchaseFailedNoInternet", "PurchaseCancelled"}) {
      auto* panel = engine::GameObject::CreateUI(name, purchasePanel->transform());
      panel->SetActive(false);
      if (std::string(name) != "ProcessPurchase")
        engine::GameObject::CreateUI("Confirm", panel->transform())->AddComponent<RedererBallButton>();
    }
    engine::Transform* complete = purchasePanel->transform()->Find("PurchaseComplete");
    engine::GameObject::CreateUI("Description", complete)->AddComponent<engine::Text>();
    engine::GameObject::CreateUI("Image", complete)->AddComponent<engine::Image>();
  }
};

}  // namespace Quorbit::testing
