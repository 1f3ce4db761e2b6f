// The hub's play mode hosting the powerup shop behind its interface: bound to its layout with the
// play mode as host, opened by the powers button, closed with the mode; and the hub starting the
// store client once the player is past the first levels.
#include "src/shell/hub/IPowerupStore.h"
#include "tests/menus/HubFixture.h"

namespace root_test {
namespace {

// Writes the shop's Init, Show and Hide calls to the journal, where the tests read them back by
// the "Shop." prefix; the remaining overrides leave no trace.
class RecordingShop : public IPowerupStore {
 public:
  void Init(engine::Transform* container, IPowerupStoreHost* h) override {
    Note(std::string("Shop.Init ") + (container ? container->gameObject()->name() : "none"));
    host = h;
  }
  void Init(engine::Transform* container) override { Init(container, nullptr); }
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur>) override {}
  bool Show() override {
    Note("Shop.Show");
    return true;
  }
  void Hide() override { Note("Shop.Hide"); }
  void Update() override {}
  void Refresh() override {}
  bool OnGoBack() override { return false; }
  // Static because the factory hands each shop over as a unique_ptr and the tests keep no pointer
  // to it. The value outlives a case, so TearDown clears it.
  static inline IPowerupStoreHost* host = nullptr;
};

class CountingPurchaser : public FakePurchaser {
 public:
  void InitializePurchasing() override {
    Note("InitializePurchasing");
    started = true;
  }
  bool IsInitialized() const override { return started; }
  // Set by InitializePurchasing and reported by IsInitialized, so a caller can tell on a later hub
  // visit that the client is already running.
  bool started = false;
};

class PowerupStoreHostTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    IPowerupStore::ResetForTests();
    // Both factories have to be in place before a test builds the hub through Construct or Load.
    IPowerupStore::Register([] { return std::make_unique<RecordingShop>(); });
    UiScreenRegistry::RegisterPurchaser([] { return std::make_unique<CountingPurchaser>(); });
  }
  void TearDown() override {
    HubTest::TearDown();
    IPowerupStore::ResetForTests();
    RecordingShop::host = nullptr;
  }
  // Returns the matching journal entries in order. rfind from position 0 can match only at the
  // start, so "Shop." picks "Shop.Show" and "Shop.Init PowerupStore" but not
  // "InitializePurchasing".
  std::vector<std::string> Matching(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : Journal())
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }
};

TEST_F(PowerupStoreHostTest, ThePowersButtonOpensTheShopAndTheModeClosesIt) {
  auto building = Construct();
  ASSERT_TRUE(building.IsCompletedSuccessfully()) << Failure(building);
  EXPECT_EQ(Matching("Shop.Init"), std::vector<std::string>{"Shop.Init PowerupStore"});
  EXPECT_EQ(RecordingShop::host, static_cast<IPowerupStoreHost*>(&Play()));
  ui->Start();
  Run(0.1);
  auto loading = ui->LoadPlayer();
  RunUntil(loading);
  for (TutorialType t : kHubTutorials) Profile().SetTutorialAsSeen(t);
  GoToHub();
  RedererBallButton* powers = Play().powerupsButton.Get();
  ASSERT_NE(powers, nullptr);
  EXPECT_TRUE(powers->gameObject()->activeSelf());
  // Drops the earlier Shop.Init entry, so that the next check sees only what the tap caused.
  Journal().clear();
  Tap(powers);
  EXPECT_EQ(Matching("Shop."), std::vector<std::string>{"Shop.Show"});
  // Short of vireze money, the shop asks its host for the top-up popup.
  RecordingShop::host->ShowMiniStore(true, 7);
  auto* mini = dynamic_cast<RecordingMiniStore*>(Play().miniStore.get());
  ASSERT_NE(mini, nullptr);
  ASSERT_EQ(mini->reveals.size(), 1u);
  EXPECT_EQ(mini->reveals[0].neededMM, 7);
  Journal().clear();
  Play().Hide();
  EXPECT_EQ(Matching("Shop."), std::vector<std::string>{"Shop.Hide"});
}

// Covers both sides of the limit in one run: a visit at level index 3 starts nothing, a visit at 4
// does.
TEST_F(PowerupStoreHostTest, TheHubStartsTheStoreOnlyPastLevelThree) {
  Load();
  Profile().levelIndex = 3;
  GoToHub();
  EXPECT_TRUE(Matching("InitializePurchasing").empty());
  Profile().levelIndex = 4;
  GoToHub();
  // Leaves the hub so that it is shown a second time at level 4; one journal entry in total proves
  // that the start was not repeated.
  ui->MoveToStore();
  Frames(0.5);
  GoToHub();  // started: not again
  EXPECT_EQ(Matching("InitializePurchasing"), std::vector<std::string>{"InitializePurchasing"});
}

}  // namespace
}  // namespace root_test

namespace root_test {
namespace {

TEST_F(PowerupStoreHostTest, ThePowersButtonFollowsTheClickGate) {
  Load();
  GoToHub();
  RedererBallButton* powers = Play().powerupsButton.Get();
  ASSERT_NE(powers, nullptr);
  EXPECT_TRUE(powers->interactable());
  Hub().clickOptions = static_cast<std::int32_t>(UIClickOptions::Play);  // a guide lets only play through
  // The button takes up the new mask while frames run, so interactable is read only after some
  // have passed.
  Frames(0.1);
  EXPECT_FALSE(powers->interactable());
  Journal().clear();
  // Called directly, past the disabled button: the method itself must respect the gate, so no Show
  // is recorded.
  Play().ShowPowerUpStore();
  EXPECT_TRUE(Matching("Shop.").empty());
  // A mask of 0 lifts the restriction; it does not block every click.
  Hub().clickOptions = 0;
  Frames(0.1);
  EXPECT_TRUE(powers->interactable());
}

}  // namespace
}  // namespace root_test
