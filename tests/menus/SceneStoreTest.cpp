// The scene store over its shipped layout inside the real view tree and hub, selling a 13-prop
// fixture scene that replaces the town hall's prop list (the shipped templates draw the props the
// hub places).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/foundation/TimeUtil.h"
#include "src/menus/PlacementMode.h"
#include "src/menus/SceneStore.h"
#include "src/shell/views/BasicPopup.h"
#include "tests/menus/HubFixture.h"

namespace Quorbit {
// Only this test binary defines it: it lets a case make a guide due again.
struct PlayerProfileDataTestAccess {
  static void SetSeen(PlayerProfileData& data, TutorialType seen) { data.seenTutorials_ = seen; }
};
}  // namespace Quorbit

namespace root_test {
namespace {

constexpr const char* kTheme = "Jungle";
constexpr const char* kScene = "VirezeTownHall";
constexpr const char* kPrefabs = "Prefabs/Hub/VirezeTownHall/";

// Everything seen but the given guides.
TutorialType AllSeenBut(std::initializer_list<TutorialType> due) {
  std::uint32_t bits = static_cast<std::uint32_t>(TutorialType::All);
  for (TutorialType t : due) bits &= ~static_cast<std::uint32_t>(t);
  return static_cast<TutorialType>(bits);
}

struct Item {
  std::string id;
  bool purchase, cantAfford, purchased, place;
  std::string State() const {
    if (purchase) return "offered";
    if (cantAfford) return "too dear";
    if (purchased && place) return "waiting";
    if (purchased) return "placed";
    return "locked";
  }
};

class SceneStoreTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    RegisterLocalizedTextComponents();
    UiScreenRegistry::RegisterScreen("SceneStore", [] { return std::make_unique<SceneStore>(); });
    Load();
    if (HasFatalFailure()) return;
    InstallFixtureScene();
    Profile().activeTheme = kTheme;
    Profile().activeScene = kScene;
    Profile().purchasedProps[kScene] = {"StartingObject"};
    Profile().virezeMoney = 0;
    Profile().redereRtones = 0;
    Journal().clear();
    loop->SetInputHook(script.Hook());
  }
  void TearDown() override {
    if (loop) loop->SetInputHook(nullptr);
    HubTest::TearDown();
  }

  // 13 props: the starting object, the repair, seven large, two small, two more main upgrades.
  void InstallFixtureScene() {
    auto shipped = ThemeData::GetThemeData(kTheme);
    ASSERT_NE(shipped, nullptr);
    shippedTheme = shipped;
    auto theme = std::make_shared<ThemeData>(*shipped);
    ThemeSceneData& scene = theme->scenes.front();
    ASSERT_EQ(scene.id, kScene);
    auto prop = [](const char* id, ThemeSlotSize size, int money, int stones, const char* prefab = "Statue") {
      ThemeScenePropData p(id, size, money, stones);
      p.propPrefab = p.propSelectedPrefab = std::string(kPrefabs) + prefab + ".prefab.json";
      return p;
    };
    const ThemeScenePropData starting = scene.sceneProps.front();
    ThemeScenePropData repaired = scene.sceneProps[1];
    repaired.cost = 10;
    scene.sceneProps = {starting,
                        repaired,
                        prop("Statue", ThemeSlotSize::LARGE, 30, 0),
                        prop("Fountain", ThemeSlotSize::LARGE, 60, 0, "Fountain"),
                        prop("Bandstand", ThemeSlotSize::LARGE, 0, 5, "Bandstand"),
                        prop("Arch", ThemeSlotSize::LARGE, 0, 0),
                        prop("Tower", ThemeSlotSize::LARGE, 200, 0),
                        prop("Gate", ThemeSlotSize::LARGE, 40, 2),
                        prop("Well", ThemeSlotSize::LARGE, 45, 0),
                        prop("Bench", ThemeSlotSize::SMALL, 15, 0, "Bench"),
                        prop("Lamp", ThemeSlotSize::SMALL, 25, 0, "Lamp"),
                        prop("Clock", ThemeSlotSize::MAIN, 50, 0),
                        prop("Flag", ThemeSlotSize::MAIN, 5, 0)};
    ASSERT_EQ(scene.sceneProps.size(), 13u);
    ThemeData::RegisterTheme(theme);
  }

  SceneStore& Shop() { return *dynamic_cast<SceneStore*>(ui->sceneStore); }
  const ThemeScenePropData& Prop(const std::string& id) {
    for (const auto& p : ThemeData::GetSceneData(kTheme, kScene)->sceneProps)
      if (p.id == id) return p;
    throw std::runtime_error("no prop " + id);
  }
  void Open() {
    ui->MoveToSceneStore();
    Frames(0.5);
    ASSERT_TRUE(Shop().IsRevealed());
  }
  static bool On(engine::Transform* item, const char* name) {
    engine::Transform* t = FindUtil::Child(item, name, false);
    return t && t->gameObject()->activeSelf();
  }
  std::vector<Item> Items() {
    std::vector<Item> out;
    engine::Transform* list = Shop().buttonContainer.Get();
    for (int i = 0; i < list->childCount(); ++i) {
      engine::Transform* b = list->GetChild(i);
      const std::string title = FindUtil::Child<engine::Text>(b, "Title")->text();
      const std::string id = title.substr(title.rfind('.') + 1);
      out.push_back({id, On(b, "PurchaseButton"), On(b, "CantAffordButton"), On(b, "Purchased"), On(b, "PlaceButton")});
    }
    return out;
  }
  engine::Transform* ItemOf(const std::string& id) {
    engine::Transform* list = Shop().buttonContainer.Get();
    for (int i = 0; i < list->childCount(); ++i) {
      engine::Transform* b = list->GetChild(i);
      const std::string title = FindUtil::Child<engine::Text>(b, "Title")->text();
      if (title.ends_with("." + id)) return b;
    }
    return nullptr;
  }
  static std::string Ids(const std::vector<Item>& items) {
    std::string s;
    for (const Item& i : items) s += (s.empty() ? "" : " ") + i.id;
    return s;
  }
  std::string Count() const { return dynamic_cast<SceneStore*>(ui->sceneStore)->countText->text(); }
  void Click(const std::string& id, const char* button) {
    engine::Transform* item = ItemOf(id);
    ASSERT_NE(item, nullptr) << id;
    Tap(FindUtil::Child<RedererBallButton>(item, button));
  }
  int Saves() const { return ui->player->SaveCount(); }
  // The saves of one reveal of the hub (its scene rebuild saves), so a case can count the store's own.
  int HubRevealSaves() {
    const int before = Saves();
    ui->MoveToMainMenu();
    Frames(1.0);
    return Saves() - before;
  }
  int Named(const char* event) const { return static_cast<int>(analytics->Named(event).size()); }

  engine::ScriptedInput script;
  std::shared_ptr<const ThemeData> shippedTheme;  // the theme as shipped, before the fixture scene
};

TEST_F(SceneStoreTest, ANewSceneOffersOnlyTheRepairAndCountsWithoutTheStartingObject) {
  Profile().virezeMoney = 1000;
  Profile().redereRtones = 100;
  Open();
  EXPECT_EQ(Count(), "0/12");
  const auto items = Items();
  ASSERT_EQ(items.size(), 12u);
  for (const Item& i : items) EXPECT_EQ(i.State(), i.id == "RepairedObject" ? "offered" : "locked") << i.id;
  // The title is the scene's name; the background its blurred picture.
  EXPECT_EQ(Shop().titleText->text(), LocalizedText(kScene));
  EXPECT_FALSE(Shop().buttonPrefab->activeSelf());
}

TEST_F(SceneStoreTest, OrdersWaitingThenUnboughtAffordableFirstThenPlacedWithTheirStates) {
  auto& data = Profile();
  data.purchasedProps[kScene] = {"StartingObject", "RepairedObject", "Statue", "Bench", "Flag"};
  data.savedLargeProps[kScene] = {{"Statue", 0}};  // the bench and the flag's slot records are missing
  data.savedSmallProps[kScene] = {};
  data.savedMainProps[kScene] = {{"RepairedObject", 0}};
  data.virezeMoney = 40;
  data.redereRtones = 0;
  Open();
  EXPECT_EQ(Count(), "4/12");
  const auto items = Items();
  // Waiting (bench, flag in list order), then unbought affordable (arch, lamp), then too dear in
  // scene order, then placed (the repair, the statue).
  EXPECT_EQ(Ids(items), "Bench Flag Arch Lamp Fountain Bandstand Tower Gate Well Clock RepairedObject Statue");
  std::vector<std::string> states;
  for (const Item& i : items) states.push_back(i.State());
  EXPECT_EQ(states, (std::vector<std::string>{"waiting", "waiting", "offered", "offered", "too dear", "too dear",
                                              "too dear", "too dear", "too dear", "too dear", "placed", "placed"}));
  // The small and large badges follow the slot size; a main prop shows neither.
  EXPECT_TRUE(On(ItemOf("Bench"), "SmallIcon"));
  EXPECT_FALSE(On(ItemOf("Bench"), "LargeIcon"));
  EXPECT_TRUE(On(ItemOf("Arch"), "LargeIcon"));
  EXPECT_FALSE(On(ItemOf("Clock"), "LargeIcon") || On(ItemOf("Clock"), "SmallIcon"));
}

TEST_F(SceneStoreTest, PricesShowTheCurrenciesTheyAskAndColourWhatIsShort) {
  Profile().purchasedProps[kScene] = {"StartingObject", "RepairedObject"};
  Profile().virezeMoney = 35;
  Profile().redereRtones = 1;
  Open();
  struct Case {
    const char* id;
    const char* button;
    bool money;
    std::string moneyCost;
    bool stones;
    std::string stoneCost;
  };
  const Case cases[] = {
      {"Bandstand", "CantAffordButton", false, "", true, "5"},  // stones only
      {"Arch", "PurchaseButton", true, "0", false, ""},         // free: the money price 0
      {"Gate", "CantAffordButton", true, "40", true, "2"},      // both
      {"Statue", "PurchaseButton", true, "30", false, ""},
  };
  for (const Case& c : cases) {
    engine::Transform* button = FindUtil::Child(ItemOf(c.id), c.button);
    ASSERT_NE(button, nullptr) << c.id;
    EXPECT_TRUE(button->gameObject()->activeSelf()) << c.id;
    EXPECT_EQ(On(button, "VirezeMoney"), c.money) << c.id;
    EXPECT_EQ(On(button, "Pombletonium"), c.stones) << c.id;
    if (c.money) {
      EXPECT_EQ(FindUtil::Child<engine::Text>(FindUtil::Child(button, "VirezeMoney"), "Cost")->text(), c.moneyCost);
    }
    if (c.stones) {
      EXPECT_EQ(FindUtil::Child<engine::Text>(FindUtil::Child(button, "Pombletonium"), "Cost")->text(), c.stoneCost);
    }
  }
  // On the too-dear button only the short currency is coloured: the gate's 40 money (35 held)
  // and 2 stones (1 held); the bandstand's 5 stones.
  const engine::Color shortColour{0.482f, 0.631f, 0.67f, 1.0f};
  auto colour = [&](const char* id, const char* currency) {
    return FindUtil::Child<engine::Text>(FindUtil::Child(FindUtil::Child(ItemOf(id), "CantAffordButton"), currency),
                                         "Cost")->color();
  };
  EXPECT_EQ(colour("Gate", "VirezeMoney"), shortColour);
  EXPECT_EQ(colour("Gate", "Pombletonium"), shortColour);
  Profile().virezeMoney = 45;
  Shop().BuildShopItems(kTheme, kScene);
  EXPECT_EQ(colour("Gate", "VirezeMoney"), engine::Color::white());
  EXPECT_EQ(colour("Gate", "Pombletonium"), shortColour);
}

TEST_F(SceneStoreTest, ShortOfStonesShowsThePopupFirstShortOfMoneyOpensTheTopUpNothingCharged) {
  Profile().purchasedProps[kScene] = {"StartingObject", "RepairedObject"};
  Profile().virezeMoney = 10;
  Profile().redereRtones = 0;
  Open();
  auto* top = dynamic_cast<RecordingMiniStore*>(Shop().miniStore.get());
  ASSERT_NE(top, nullptr);
  const int saves = Saves();
  Click("Gate", "CantAffordButton");  // short of both: the stones come first
  EXPECT_TRUE(Shop().popup.container->gameObject()->activeSelf());
  EXPECT_EQ(Shop().popup.title->text(), LocalizedText("OutOfRederertonesTitle"));
  EXPECT_TRUE(top->reveals.empty());
  Shop().popup.Close();
  Profile().redereRtones = 2;
  Click("Gate", "CantAffordButton");  // short of money only
  ASSERT_EQ(top->reveals.size(), 1u);
  EXPECT_TRUE(top->reveals[0].outOfMM);
  EXPECT_EQ(top->reveals[0].neededMM, 30);
  EXPECT_EQ(Profile().virezeMoney, 10);
  EXPECT_EQ(Profile().redereRtones, 2);
  EXPECT_EQ(Saves(), saves);
  EXPECT_EQ(Named("UnlockSceneItem"), 0);
  EXPECT_TRUE(Shop().IsRevealed());
}

TEST_F(SceneStoreTest, BuyingAMainPropRecordsItAtTheMainSlotAndTheHubShowsIt) {
  Profile().purchasedProps[kScene] = {"StartingObject", "RepairedObject"};
  Profile().savedMainProps[kScene] = {{"RepairedObject", 0}};
  Profile().virezeMoney = 60;
  Profile().redereRtones = 3;
  const int hubSaves = HubRevealSaves();
  Open();
  const int saves = Saves();
  std::vector<std::string> raised;
  std::vector<std::string> fresh;
  Shop().OnPurchasedCosmeticItem = [&](const std::string& id) {
    raised.push_back(id);
    fresh = Profile().newProps[kScene];  // the hub takes the main prop's mark when it shows it
    EXPECT_EQ(Saves(), saves);           // saved after the callback
  };
  Click("Clock", "PurchaseButton");
  Frames(1.0);
  EXPECT_EQ(Saves(), saves + 1 + hubSaves);
  EXPECT_EQ(Profile().virezeMoney, 10);
  EXPECT_EQ(Profile().redereRtones, 3);
  EXPECT_EQ(raised, std::vector<std::string>{"Clock"});
  EXPECT_EQ(fresh, std::vector<std::string>{"Clock"});
  ASSERT_FALSE(Profile().savedMainProps[kScene].empty());
  EXPECT_EQ(Profile().savedMainProps[kScene].back(), (ThemeScenePropSaveData{"Clock", Hub().GetMainSlotIndex()}));
  const auto spent = analytics->Named("SpentVirezeMoney");
  ASSERT_EQ(spent.size(), 1u);
  EXPECT_EQ(spent[0].Get("cost"), "50");
  EXPECT_EQ(spent[0].Get("vireze_money_remaining"), "10");
  ASSERT_EQ(Named("SpentRederertones"), 1);  // reported at a price of 0 too
  EXPECT_EQ(analytics->Named("SpentRederertones")[0].Get("cost"), "0");
  ASSERT_EQ(Named("UnlockSceneItem"), 1);
  EXPECT_EQ(Named("SceneComplete"), 0);
  // A second click on the list left behind charges nothing.
  Click("Flag", "PurchaseButton");
  EXPECT_EQ(Profile().virezeMoney, 10);
  Frames(1.0);
  EXPECT_TRUE(Hub().IsRevealed());
  EXPECT_TRUE(Hub().inPlayMode);
  EXPECT_FALSE(Shop().IsRevealed());
}

TEST_F(SceneStoreTest, BuyingALargePropOpensPlacementModeAndPlaceButtonGoesThereFree) {
  Profile().purchasedProps[kScene] = {"StartingObject", "RepairedObject"};
  Profile().savedMainProps[kScene] = {{"RepairedObject", 0}};
  Profile().virezeMoney = 30;
  const int hubSaves = HubRevealSaves();
  Open();
  Click("Statue", "PurchaseButton");
  Frames(1.0);
  EXPECT_TRUE(Hub().inPlacementMode);
  EXPECT_EQ(Profile().virezeMoney, 0);
  ASSERT_TRUE(Hub().placementMode->selectedProp.has_value());
  EXPECT_EQ(Hub().placementMode->selectedProp->id, "Statue");

  // Left without placing it: the store lists it first, and Place charges nothing.
  Open();
  const auto items = Items();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].id, "Statue");
  EXPECT_EQ(items[0].State(), "waiting");
  const int saves = Saves();
  Click("Statue", "PlaceButton");
  Frames(1.0);
  EXPECT_EQ(Saves(), saves + hubSaves);
  EXPECT_TRUE(Hub().inPlacementMode);
  EXPECT_EQ(Named("UnlockSceneItem"), 1);
}

TEST_F(SceneStoreTest, TheLastPropCompletesTheSceneOnceAndStampsItsTimer) {
  std::vector<std::string> all;
  for (const auto& p : ThemeData::GetSceneData(kTheme, kScene)->sceneProps)
    if (p.id != "Flag") all.push_back(p.id);
  Profile().purchasedProps[kScene] = all;
  Profile().virezeMoney = 5;
  Open();
  EXPECT_EQ(Count(), "11/12");
  const DateTime before = TimeUtil::OnlineTime();
  Click("Flag", "PurchaseButton");
  EXPECT_TRUE(Profile().completedScenes.contains(kScene));
  ASSERT_EQ(Profile().rewardTimers.count(kScene), 1u);
  EXPECT_GE(Profile().rewardTimers.at(kScene), before);
  EXPECT_LE(Profile().rewardTimers.at(kScene), TimeUtil::OnlineTime());
  EXPECT_EQ(Named("SceneComplete"), 1);
  Frames(1.0);
  Open();  // a rebuild of a completed scene reports nothing again
  Shop().BuildShopItems(kTheme, kScene);
  EXPECT_EQ(Count(), "12/12");
  EXPECT_EQ(Named("SceneComplete"), 1);
}

TEST_F(SceneStoreTest, DueGuidesLeaveOnlyTheirPropOffered) {
  struct Case {
    const char* name;
    TutorialType seen;
    std::vector<std::string> states;  // in list order
    std::vector<std::string> ids;
  };
  // Money 100: everything but the tower (200) and the stone props is affordable.
  const Case cases[] = {
      // The outro guide: the first free prop in list order is offered, every later one locked.
      {"outro", AllSeenBut({TutorialType::ShopOutro}),
       {"offered", "locked", "locked", "locked", "locked", "locked", "locked", "locked", "locked", "locked", "locked"},
       {"Statue", "Fountain", "Arch", "Well", "Bench", "Lamp", "Clock", "Flag", "Bandstand", "Tower", "Gate"}},
      // The large-item guide: the first free large prop locked, the second offered, the rest
      // locked; the bought repair stays placed.
      {"large", AllSeenBut({TutorialType::LargeSceneItem}),
       {"locked", "offered", "locked", "locked", "locked", "locked", "locked", "locked", "locked", "locked", "locked"},
       {"Statue", "Fountain", "Arch", "Well", "Bench", "Lamp", "Clock", "Flag", "Bandstand", "Tower", "Gate"}},
      {"none", TutorialType::All,
       {"offered", "offered", "offered", "offered", "offered", "offered", "offered", "offered", "too dear", "too dear",
        "too dear"},
       {"Statue", "Fountain", "Arch", "Well", "Bench", "Lamp", "Clock", "Flag", "Bandstand", "Tower", "Gate"}},
  };
  for (const Case& c : cases) {
    PlayerProfileDataTestAccess::SetSeen(Profile(), c.seen);
    Profile().purchasedProps[kScene] = {"StartingObject", "RepairedObject"};
    Profile().savedMainProps[kScene] = {{"RepairedObject", 0}};
    Profile().virezeMoney = 100;
    Shop().SetPlayer(nullptr, ui->player);
    Shop().BuildShopItems(kTheme, kScene);
    auto items = Items();
    ASSERT_EQ(items.size(), 12u) << c.name;
    EXPECT_EQ(items.back().id, "RepairedObject") << c.name;
    items.pop_back();
    std::vector<std::string> states, ids;
    for (const Item& i : items) {
      states.push_back(i.State());
      ids.push_back(i.id);
    }
    EXPECT_EQ(ids, c.ids) << c.name;
    EXPECT_EQ(states, c.states) << c.name;
  }
}

TEST_F(SceneStoreTest, ADueGuideStartsOnRevealAndHidesTheRowBackStillLeaves) {
  PlayerProfileDataTestAccess::SetSeen(Profile(), AllSeenBut({TutorialType::ShopIntro}));
  Open();
  EXPECT_EQ(Shop().tutorialStarts, 1);
  EXPECT_FALSE(Shop().mainMenuButtonGroup.homeButton->gameObject()->activeSelf());
  // With the guide's body empty nothing holds the player: Back leaves.
  Shop().runningTutorial = true;
  Shop().OnHomeClicked();
  Frames(0.5);
  EXPECT_TRUE(Shop().IsRevealed());
  Shop().runningTutorial = false;
  Shop().OnHomeClicked();
  Frames(1.0);
  EXPECT_TRUE(Hub().IsRevealed());
}

TEST_F(SceneStoreTest, BackLeavesUnlessAGuideRuns) {
  GoToHub();
  Open();
  Shop().runningTutorial = true;
  script.TapKey(engine::KeyCode::Escape).NextFrame(2);
  Frames(0.5);
  EXPECT_TRUE(Shop().IsRevealed());
  Shop().runningTutorial = false;
  script.TapKey(engine::KeyCode::Escape).NextFrame(2);
  Frames(1.0);
  EXPECT_FALSE(Shop().IsRevealed());
  EXPECT_TRUE(Hub().IsRevealed());
}

TEST_F(SceneStoreTest, AnUnlistedActiveSceneLeavesTheListEmptyWithoutABackground) {
  Profile().activeScene = "../../Secrets";
  ui->MoveToSceneStore();
  Frames(0.5);
  EXPECT_EQ(Count(), "0/0");
  EXPECT_EQ(Shop().buttonContainer->childCount(), 0);
  EXPECT_TRUE(Shop().bgImage->sprite().empty() || Shop().bgImage->sprite().find("Secrets") == std::string::npos);
}

TEST_F(SceneStoreTest, AGuideCallbackThatRebuildsTheListStillSavesAndLeavesOnce) {
  Profile().purchasedProps[kScene] = {"StartingObject", "RepairedObject"};
  Profile().virezeMoney = 30;
  const int hubSaves = HubRevealSaves();
  Open();
  const int saves = Saves();
  // The purchase's own button goes while its click runs.
  Shop().OnPurchasedCosmeticItem = [&](const std::string&) { Shop().BuildShopItems(kTheme, kScene); };
  Click("Statue", "PurchaseButton");
  Frames(1.0);
  EXPECT_EQ(Saves(), saves + 1 + hubSaves);
  EXPECT_EQ(Profile().virezeMoney, 0);
  Frames(1.0);
  EXPECT_TRUE(Hub().inPlacementMode);
  EXPECT_EQ(Named("UnlockSceneItem"), 1);
}

TEST_F(SceneStoreTest, APlatformPurchaseRebuildsAndItsRewardPlaysWhenTheCompletionCloses) {
  Profile().purchasedProps[kScene] = {"StartingObject", "RepairedObject"};
  Open();
  ASSERT_TRUE(ItemOf("Statue") && On(ItemOf("Statue"), "CantAffordButton"));
  auto package = std::make_shared<RewardPackage>();
  package->virezeMoney = 100;
  Profile().virezeMoney += 100;  // the purchase flow grants before it reports
  ui->OnPurchaseSuccessEvent.Invoke("qorb_pileofvirezemoney", "USD", "$1.99", package);
  // The new balance is on the list at once.
  const auto items = Items();
  const auto statue = std::find_if(items.begin(), items.end(), [](const Item& i) { return i.id == "Statue"; });
  ASSERT_NE(statue, items.end());
  EXPECT_EQ(statue->State(), "offered");
  EXPECT_EQ(Shop().latestReward, package);
  ui->onHidePurchaseComplete.Invoke();
  EXPECT_EQ(Shop().latestReward, nullptr);
  EXPECT_EQ(Shop().sceneRewardAnimHandler.runningSequences, 1);
}

// The shipped first scene under a new player's guides: each guided visit offers exactly the prop
// its guide speaks of, and affordable from what the player holds by then when each won level pays
// its least (10): 50 to start, the repair after level 1, the clock right after it, the statue
// after level 2 with the 7 pomblestones of the canister guide's collection.
TEST_F(SceneStoreTest, TheShippedFirstSceneOffersEachGuidesPropWithinTheFirstLevelsPay) {
  ThemeData::RegisterTheme(shippedTheme);
  struct Case {
    const char* visit;
    TutorialType seen;
    std::vector<std::string> bought;
    int money, stones;
    const char* offered;
  };
  using T = TutorialType;
  const Case cases[] = {
      {"repair", T::Intro, {"StartingObject"}, 60, 0, "RepairedObject"},
      {"clock", T::Intro | T::ShopIntro, {"StartingObject", "RepairedObject"}, 40, 0, "Clock"},
      {"statue",
       T::Intro | T::ShopIntro | T::ShopOutro | T::FirstTowerIntro | T::PombletoniumGain | T::Pombletonium,
       {"StartingObject", "RepairedObject", "Clock"},
       30,
       7,
       "Statue"},
  };
  for (const Case& c : cases) {
    PlayerProfileDataTestAccess::SetSeen(Profile(), c.seen);
    Profile().purchasedProps[kScene] = c.bought;
    Profile().virezeMoney = c.money;
    Profile().redereRtones = c.stones;
    Shop().SetPlayer(nullptr, ui->player);
    Shop().BuildShopItems(kTheme, kScene);
    std::vector<std::string> offered;
    for (const Item& i : Items())
      if (i.State() == "offered" || i.State() == "too dear") offered.push_back(i.id + " " + i.State());
    EXPECT_EQ(offered, std::vector<std::string>{std::string(c.offered) + " offered"}) << c.visit;
  }
}

}  // namespace
}  // namespace root_test
