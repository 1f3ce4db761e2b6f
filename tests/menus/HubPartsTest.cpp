// The hub's small parts on their own: the slots and scene objects, the notification-dot rules,
// the button row's binding and gate, the fire meter, the canister button and the theme lookup.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/app/FrameLoop.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/foundation/TimeUtil.h"
#include "src/menus/MenuData.h"
#include "src/menus/PipHandler.h"
#include "src/menus/PlayMode.h"
#include "src/menus/ThemeSlot.h"
#include "src/model/ThemeData.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/InteractionAnimator.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/hub/MainMenuButtonGroup.h"
#include "src/shell/hub/MainMenuFireMeter.h"
#include "src/shell/views/RedererBallButton.h"
#include "tests/shell/views/ViewsFixture.h"

namespace views_test {
namespace {

using namespace Quorbit;

// Tests the hub's small parts without the root view: slots, rows and meters are built by hand from
// bare objects and driven by direct calls. HubPartsTest clears the static theme and slot state
// around each test and replaces the slots' clock with a settable tick count. PipHandlerTest adds a
// theme of one scene and a player whose purchases and balances the cases change. CountingReaction
// stands on a slot's object and counts the taps that reach it.
class CountingReaction : public InteractionAnimator {
 public:
  void OnInteract() override { ++reactions; }
  int reactions = 0;
};

class HubPartsTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    // The registered themes, theme assets and slot settings are static and would leak from one
    // test into the next, so they are cleared here and again in TearDown.
    ThemeData::ResetForTests();
    ThemeDataAssets::ResetForTests();
    ThemeSlot::ResetForTests();
    // The lambda captures nothing and reads the static counter, so a test moves the slots' time
    // just by adding to now.
    ThemeSlot::deviceNowTicks = [] { return now; };
    // A tick is 100 nanoseconds, so 10,000,000 ticks are one second and the clock starts at 100
    // seconds, well above clickDelay's initial 0.
    now = 1'000'000'000;
  }
  void TearDown() override {
    ThemeSlot::ResetForTests();
    ThemeData::ResetForTests();
    ThemeDataAssets::ResetForTests();
    ViewsTest::TearDown();
  }
  // Builds a slot under the child names the tests' slots share. The children and the index are in
  // place before Init() runs, and the tests rely on the containers and platform objects being
  // bound afterwards.
  template <typename Slot>
  Slot* MakeSlot(const char* name, int index) {
    engine::GameObject* go = engine::GameObject::CreateUI(name);
    for (const char* child : {"Prefab", "Effects", "Marker", "PlatformOn", "PlatformOff"})
      engine::GameObject::CreateUI(child, go->transform());
    auto* slot = go->AddComponent<Slot>();
    slot->index = index;
    slot->Init();
    return slot;
  }
  // A prop whose object carries an animator and a tap reaction.
  static ThemeScenePropData Prop(const std::string& id, ThemeSlotSize size) {
    // Only the id and the size are set. With no template address a placement creates no object, so
    // tests that need one to tap create it and assign currentObject themselves.
    ThemeScenePropData prop;
    prop.id = id;
    prop.slotSize = size;
    return prop;
  }
  static inline std::int64_t now = 0;
};

TEST_F(HubPartsTest, ATapIsTakenOnlyOnAFilledSlotOutsideItsOneSecondCooldown) {
  // The analytics manager is global: the test installs a recording sink, switches reporting on and
  // resets it all at the end.
  AnalyticsManager::ResetForTests();
  auto analytics = std::make_shared<RecordingAnalyticsSink>();
  AnalyticsManager::SetSink(analytics);
  AnalyticsManager::enabled = true;
  auto* slot = MakeSlot<LargeThemeSlot>("Slot", 0);
  EXPECT_FALSE(slot->OnTapped());  // empty: refused, and the cooldown is untouched
  EXPECT_EQ(slot->clickDelay, 0);
  slot->OnObjectPlaced("Jungle", "VirezeTownHall", Prop("Statue", ThemeSlotSize::LARGE), false, false);
  // No template for the prop: the slot still switches platforms but holds no object to tap.
  EXPECT_TRUE(slot->platformOnObject->activeSelf());
  EXPECT_FALSE(slot->platformOffObject->activeSelf());
  // The object stands where a placed one would, under the prefab container, and carries the
  // counting reaction that shows whether a tap got through.
  engine::GameObject* statue = engine::GameObject::CreateUI("Statue", slot->prefabContainer.Get());
  auto* reaction = statue->AddComponent<CountingReaction>();
  slot->currentObject = statue;

  EXPECT_TRUE(slot->OnTapped());
  EXPECT_EQ(reaction->reactions, 1);
  now += 5'000'000;  // half a second later
  // A refused tap must not restart the cooldown. If this one did, the tap at one second would come
  // only half a second after it and be refused too.
  EXPECT_FALSE(slot->OnTapped());
  // The limit is inclusive: exactly 10,000,000 ticks after the taken tap, the next one is
  // accepted.
  now += 5'000'000;  // one second after the first
  EXPECT_TRUE(slot->OnTapped());
  // A placement clears the cooldown: the next tap is taken at once.
  slot->OnObjectPlaced("Jungle", "VirezeTownHall", Prop("Statue", ThemeSlotSize::LARGE), false, false);
  EXPECT_EQ(slot->clickDelay, 0);
  // This statue has no reaction component; the slot takes the tap all the same.
  slot->currentObject = engine::GameObject::CreateUI("Statue", slot->prefabContainer.Get());
  EXPECT_TRUE(slot->OnTapped());
  slot->OnRemovedObject();
  EXPECT_FALSE(slot->OnTapped());
  EXPECT_FALSE(slot->platformOnObject->activeSelf());
  // Each taken tap, and only those, is reported with the prop and its slot.
  const auto tapped = analytics->Named("TappedSceneItem");
  // The three are the first tap, the one a second later and the one after the second placement.
  // The refusals on the empty slot, at half a second and after the removal leave no event.
  ASSERT_EQ(tapped.size(), 3u);
  for (const auto& e : tapped) {
    EXPECT_EQ(e.Get("theme"), "Jungle");
    EXPECT_EQ(e.Get("scene"), "VirezeTownHall");
    EXPECT_EQ(e.Get("prop_id"), "Statue");
    EXPECT_EQ(e.Get("slot_index"), "0");
    EXPECT_EQ(e.Get("large_prop"), "true");
  }
  AnalyticsManager::ResetForTests();
}

TEST_F(HubPartsTest, HighlightsShowThePreviewWithTheMarkerOfTheSlotSizeAndNoneOnTheMainSlot) {
  // The marker effects are loaded from the shipped data, so the asset store needs a catalog of it
  // before the load starts.
  engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
      engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_SOURCE_DIR) / "data")));
  engine::FrameLoop loop;
  auto loading = ThemeSlot::LoadHighlightEffects();
  // Loading needs frames to progress. The limit of 30, half a second at this step, keeps a stuck
  // load from hanging the test.
  for (int i = 0; i < 30 && !loading.IsCompleted(); ++i) loop.RunFrames(1, 1.0f / 60.0f, *clock);
  ASSERT_TRUE(loading.IsCompletedSuccessfully());
  ASSERT_TRUE(ThemeSlot::HighlightEffectsLoaded());
  auto again = ThemeSlot::LoadHighlightEffects();  // loaded: completes at once
  EXPECT_TRUE(again.IsCompleted());

  struct Case {
    ThemeSlot* slot;
    const char* marker;
  };
  // A null marker means the slot gets the preview without any marker effect.
  const Case cases[] = {{MakeSlot<LargeThemeSlot>("L", 0), "SlotPositionFx"},
                        {MakeSlot<SmallThemeSlot>("S", 0), "SlotPositionSmallFx"},
                        {MakeSlot<MainThemeSlot>("M", 0), nullptr}};
  for (const Case& c : cases) {
    c.slot->Highlight("Jungle", "VirezeTownHall", Prop("Statue", c.slot->GetSize()));
    EXPECT_TRUE(c.slot->highlightContainer->gameObject()->activeSelf());
    // The preview takes the place of the real object, so the two containers are never shown
    // together here.
    EXPECT_FALSE(c.slot->prefabContainer->gameObject()->activeSelf());
    engine::Transform* marker = c.slot->highlightContainer.Get();
    // The prop has no template and adds no preview object, so the marker is the only child to
    // count: one for the large and small slots, none for the main slot.
    EXPECT_EQ(marker->childCount(), c.marker ? 1 : 0);
    if (c.marker && marker->childCount() == 1) {
      EXPECT_EQ(marker->GetChild(0)->gameObject()->name(), std::string(c.marker) + "(Clone)");
    }
    c.slot->ClearHighlight();
    // No frame runs between the clear and this check, so the children must leave the container at
    // once, not at the end of a frame.
    EXPECT_EQ(marker->childCount(), 0);
    EXPECT_TRUE(c.slot->prefabContainer->gameObject()->activeSelf());
  }
}

TEST_F(HubPartsTest, AnUpgradeAppliesEveryStepWithItsIdInOrderAndSkipsMissingObjects) {
  engine::GameObject* hall = engine::GameObject::CreateUI("Hall");
  for (const char* child : {"Broken", "Scaffold", "Repaired", "Flag"})
    engine::GameObject::CreateUI(child, hall->transform());
  // Broken and Scaffold start on, Repaired and Flag start off, so each of the four has to change
  // at some point during the upgrade.
  FindUtil::Child(hall, "Repaired")->SetActive(false);
  FindUtil::Child(hall, "Flag")->SetActive(false);
  auto* upgradeable = hall->AddComponent<UpgradeableSceneObject>();
  // A step holds an id, the objects to turn on and the objects to turn off. Two steps share an id
  // on purpose, with an unrelated one between them, and "Missing" names no child.
  upgradeable->upgrades = {{"RepairedObject", {"Repaired"}, {"Broken", "Missing"}},
                           {"Other", {"Flag"}, {}},
                           {"RepairedObject", {"Flag"}, {"Scaffold", "Repaired"}}};
  // An id that no step carries changes nothing.
  upgradeable->Upgrade("Unknown");
  EXPECT_TRUE(FindUtil::Child(hall, "Broken")->activeSelf());
  // The first step turns Repaired on and Broken off; the third turns Flag on, then Scaffold and
  // Repaired off. Run in the opposite order, Repaired would end up on.
  upgradeable->Upgrade("RepairedObject");
  EXPECT_FALSE(FindUtil::Child(hall, "Broken")->activeSelf());
  EXPECT_FALSE(FindUtil::Child(hall, "Scaffold")->activeSelf());
  EXPECT_FALSE(FindUtil::Child(hall, "Repaired")->activeSelf());  // the second step turned it off again
  EXPECT_TRUE(FindUtil::Child(hall, "Flag")->activeSelf());
}

// Adds a registered theme with a single scene and a handler bound to a fresh player, for whom the
// scene is unlocked and only the starting object bought.
class PipHandlerTest : public HubPartsTest {
 protected:
  void SetUp() override {
    HubPartsTest::SetUp();
    auto theme = std::make_shared<ThemeData>();
    theme->id = "Jungle";
    ThemeSceneData scene;
    scene.id = "VirezeTownHall";
    // The two numbers are the price in money and in stones: the repaired object costs 100 money,
    // the bench 10, the statue 40 money and 5 stones.
    scene.sceneProps = {{"StartingObject", ThemeSlotSize::MAIN},
                        {"RepairedObject", ThemeSlotSize::MAIN, 100, 0},
                        {"Bench", ThemeSlotSize::SMALL, 10, 0},
                        {"Statue", ThemeSlotSize::LARGE, 40, 5}};
    theme->scenes.push_back(scene);
    ThemeData::RegisterTheme(theme);
    player = std::make_shared<RuzavevArededUdedur>();
    pips.SetPlayer(player);
    Data().unlockedScenes.insert("VirezeTownHall");
    Data().purchasedProps["VirezeTownHall"] = {"StartingObject"};
  }
  // Returns the live profile, so a change made here is what the handler reads on its next call.
  PlayerProfileData& Data() { return player->Data(); }
  std::shared_ptr<RuzavevArededUdedur> player;
  PipHandler pips;
};

TEST_F(PipHandlerTest, TheRepairedObjectComesFirstAndBothBalancesMustCoverAProp) {
  struct Case {
    std::vector<std::string> bought;
    int money;
    int stones;
    bool expected;
  };
  // One affordable prop that is not yet bought is enough, except that the repaired object blocks
  // the others until it is bought. With 9 money and 99 stones nothing lights, since stones do not
  // make up for missing money.
  const Case cases[] = {
      {{"StartingObject"}, 99, 99, false},  // the repaired object costs 100: cheaper props do not count yet
      {{"StartingObject"}, 100, 0, true},
      {{"StartingObject", "RepairedObject"}, 10, 0, true},   // now the bench decides
      {{"StartingObject", "RepairedObject"}, 9, 99, false},
      {{"StartingObject", "RepairedObject", "Bench"}, 40, 4, false},  // the statue needs 5 stones too
      {{"StartingObject", "RepairedObject", "Bench"}, 40, 5, true},
  };
  for (const Case& c : cases) {
    // Each case sets the purchases and both balances, so none depends on the one before.
    Data().purchasedProps["VirezeTownHall"] = c.bought;
    Data().virezeMoney = c.money;
    Data().redereRtones = c.stones;
    EXPECT_EQ(pips.IsScenePropAvailableForPurchase("Jungle", "VirezeTownHall", false), c.expected)
        << c.bought.size() << " " << c.money << " " << c.stones;
  }
  // The active scene is skipped when asked to; a locked or completed scene never lights.
  Data().activeTheme = "Jungle";
  // The last case left 40 money and 5 stones, which still cover the statue. The scene would light,
  // so a refusal below comes from the flag, the completion or the lock.
  Data().activeScene = "VirezeTownHall";
  EXPECT_FALSE(pips.IsScenePropAvailableForPurchase("Jungle", "VirezeTownHall", true));
  EXPECT_TRUE(pips.IsAnyScenePropAvailableForPurchase(false));
  EXPECT_FALSE(pips.IsAnyScenePropAvailableForPurchase(true));
  Data().completedScenes.insert("VirezeTownHall");
  EXPECT_FALSE(pips.IsScenePropAvailableForPurchase("Jungle", "VirezeTownHall", false));
  Data().unlockedScenes.clear();
  // The completion is removed together with the unlock, leaving the lock as the only reason to
  // refuse.
  Data().completedScenes.clear();
  EXPECT_FALSE(pips.IsScenePropAvailableForPurchase("Jungle", "VirezeTownHall", false));
}

TEST_F(PipHandlerTest, SceneRewardsFollowTheReachedTiersOrTheCompletedScenesTimer) {
  Data().purchasedProps["VirezeTownHall"] = {"StartingObject", "a", "b", "c", "d", "e", "f"};  // tiers 3 and 6
  // Both tiers are reached, so with one collected a reward is still waiting, and with two there is
  // none.
  Data().collectedTiers["VirezeTownHall"] = 1;
  EXPECT_TRUE(pips.IsSceneRewardAvailable("Jungle", "VirezeTownHall", false));
  Data().collectedTiers["VirezeTownHall"] = 2;
  EXPECT_FALSE(pips.IsSceneRewardAvailable("Jungle", "VirezeTownHall", false));
  // Completion switches the rule from tiers to the timer: collectedTiers stays at 2, which gave no
  // reward a moment ago.
  Data().completedScenes.insert("VirezeTownHall");
  const DateTime online = TimeUtil::OnlineTime();
  // A timer equal to the online time is already due; one set a second ahead, 10,000,000 ticks, is
  // not.
  Data().rewardTimers["VirezeTownHall"] = online;
  EXPECT_TRUE(pips.IsSceneRewardAvailable("Jungle", "VirezeTownHall", false));
  Data().rewardTimers["VirezeTownHall"] = DateTime(online.Ticks() + 10'000'000);
  EXPECT_FALSE(pips.IsSceneRewardAvailable("Jungle", "VirezeTownHall", false));
  Data().unlockedScenes.clear();
  // The timer is due again, so only the locked scene can explain the refusal.
  Data().rewardTimers["VirezeTownHall"] = online;
  EXPECT_FALSE(pips.IsSceneRewardAvailable("Jungle", "VirezeTownHall", false));
}

TEST_F(HubPartsTest, TheButtonRowBindsOnlyWhatItsLayoutHoldsAndObeysTheMask) {
  engine::GameObject* row = engine::GameObject::CreateUI("Row");
  // Only two of the row's buttons exist, so the others must stay unbound without making Init()
  // fail.
  for (const char* name : {"HomeButton", "StoreButton"}) {
    engine::GameObject* b = engine::GameObject::CreateUI(name, row->transform());
    b->AddComponent<RedererBallButton>();
  }
  engine::GameObject::CreateUI("Pip", FindUtil::Child(row->transform(), "StoreButton"));
  int home = 0;
  int wiki = 0;
  MainMenuButtonGroup group;
  // Callbacks may be null. The second argument belongs to the wiki button and the fourth to the
  // home button, as the check on home shows.
  group.Init(row->transform(), [&] { ++wiki; }, nullptr, [&] { ++home; }, nullptr, nullptr, nullptr);
  EXPECT_FALSE(group.wikiButton);
  EXPECT_FALSE(group.themeButton);
  EXPECT_FALSE(group.sceneStoreButton);
  ASSERT_TRUE(group.homeButton);
  ASSERT_TRUE(group.storeButton);
  EXPECT_TRUE(group.storeButtonPip);
  group.homeButton->onClick().Invoke();
  EXPECT_EQ(home, 1);

  struct Case {
    std::int32_t mask;
    bool homeOn;
    bool storeOn;
  };
  // A mask of 0 means no restriction, which is different from None, which shuts both buttons. Home
  // alone leaves just the home button on. The last mask contains Store together with Play, and the
  // store button is still expected to be off.
  const Case cases[] = {{0, true, true},
                        {ToMask(UIClickOptions::Home), true, false},
                        {ToMask(UIClickOptions::None), false, false},
                        {ToMask(UIClickOptions::Store | UIClickOptions::Play), false, false}};
  for (const Case& c : cases) {
    group.SetClickOption(c.mask);
    EXPECT_EQ(group.homeButton->interactable(), c.homeOn) << c.mask;
    EXPECT_EQ(group.storeButton->interactable(), c.storeOn) << c.mask;
  }
  // Hiding deactivates the button objects, unlike the mask, which only changes whether they can be
  // pressed.
  group.HideButtons();
  EXPECT_FALSE(group.homeButton->gameObject()->activeSelf());
  group.Reveal();
  EXPECT_TRUE(group.storeButton->gameObject()->activeSelf());
}

TEST_F(HubPartsTest, TheFireMeterStepStopsAtFour) {
  engine::GameObject* meter = engine::GameObject::CreateUI("StreakMeter");
  // The meter's layout is a container with an animator and a text, both present before Init()
  // binds them.
  engine::GameObject::CreateUI("Container", meter->transform())->AddComponent<engine::Animator>();
  engine::GameObject::CreateUI("Description", meter->transform())->AddComponent<engine::Text>();
  MainMenuFireMeter fire;
  fire.Init(meter->transform());
  fire.UpdateMeter(0);
  EXPECT_EQ(fire.step(), 0);
  EXPECT_EQ(fire.description->text(), "OnFireLevel0");
  // The count may go past the last step: 9 is held at step 4, and the description is chosen by the
  // step, not by the count.
  fire.UpdateMeter(9);
  EXPECT_EQ(fire.step(), 4);
  EXPECT_EQ(fire.description->text(), "OnFireLevel4");
  fire.Hide();
  EXPECT_FALSE(fire.IsShown());
}

TEST_F(HubPartsTest, TheCanisterButtonTakesTheStateOfItsCanistersAndSendsOnlyChanges) {
  engine::GameObject* button = engine::GameObject::CreateUI("PombletoniumButton");
  auto* fill = engine::GameObject::CreateUI("FillColour", button->transform())->AddComponent<engine::Image>();
  auto* count = engine::GameObject::CreateUI("PombletoniumCount", button->transform())->AddComponent<engine::Text>();
  // A bare play mode with just the fill image, the count text and the player set;
  // UpdateCanisters() has to manage with the rest unbound.
  PlayMode play;
  play.pombletoniumButtonFillAmount = fill;
  play.pombletoniumButtonCount = count;
  play.player = std::make_shared<RuzavevArededUdedur>();
  PlayerProfileData& data = play.player->Data();
  const std::int64_t online = TimeUtil::OnlineTime().Ticks();

  data.purchasedFirstExtraCanister = true;
  // One tick in the past is enough to be due, while 600,000,000 ticks put the second canister a
  // minute ahead. A single due canister makes the button collectable and its fill full, even with
  // another still generating.
  data.canisterStartTime[0] = online - 1;            // due: collectable
  data.canisterStartTime[1] = online + 600'000'000;  // generating
  play.UpdateCanisters();
  EXPECT_EQ(play.canisterState, "Collectable");
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);

  // Neither -1 nor 0 counts as a running or finished canister. If 0 were read as a time it would
  // be long past and the state would stay Collectable.
  data.canisterStartTime = {-1, 0, -1, -1, -1};
  data.pombletoniumCanisters[0] = 120;
  data.pombletoniumCanisters[1] = 480;
  play.UpdateCanisters();
  EXPECT_EQ(play.canisterState, "Idle");
  // The button shows the 480 of the second canister, not the 120 of the first or their sum of 600:
  // 480 / 500 = 0.96.
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.96f);
  EXPECT_EQ(count->text(), "480/500");
  // The second update runs on unchanged data and must leave the write counter where it was.
  const int writes = play.textWrites;
  play.UpdateCanisters();
  EXPECT_EQ(play.textWrites, writes);  // nothing changed: nothing rewritten
}

TEST_F(HubPartsTest, ATapThatASlotRefusesGoesToTheFirstDecorationHit) {
  auto* slot = MakeSlot<LargeThemeSlot>("Slot", 0);  // empty: refuses every tap
  auto* slotCollider = slot->gameObject()->AddComponent<engine::BoxCollider2D>();
  engine::GameObject* tree = engine::GameObject::CreateUI("Tree");
  // The animator sits on a child and exists before the interactable is added; the assertion below
  // expects the interactable to have found it there.
  engine::GameObject::CreateUI("Sway", tree->transform())->AddComponent<engine::Animator>();
  auto* treeCollider = tree->AddComponent<engine::BoxCollider2D>();
  auto* tappable = tree->AddComponent<SceneInteractable>();
  engine::GameObject* bush = engine::GameObject::CreateUI("Bush");
  auto* bushCollider = bush->AddComponent<engine::BoxCollider2D>();
  auto* second = bush->AddComponent<SceneInteractable>();
  ASSERT_TRUE(tappable->animator);

  // Hits are made by hand with only a collider, so the test controls their order and needs no
  // physics scene.
  auto hit = [](engine::Collider2D* c) {
    engine::RaycastHit2D h;
    h.collider = c;
    return h;
  };
  // The empty slot refuses, so the tap passes to the decorations, where the tree comes first and
  // the bush gets nothing.
  PlayMode::OfferTap({hit(slotCollider), hit(treeCollider), hit(bushCollider)});
  EXPECT_EQ(tappable->clicks, 1);
  EXPECT_EQ(second->clicks, 0);
  // A slot that takes the tap keeps it from the decorations.
  slot->currentObject = engine::GameObject::CreateUI("Statue", slot->prefabContainer.Get());
  // The tree now comes before the slot in the list and still gets no click: a slot that accepts
  // wins whatever the order of the hits.
  PlayMode::OfferTap({hit(treeCollider), hit(slotCollider)});
  EXPECT_EQ(tappable->clicks, 1);
  // A running cooldown shows that the slot really took the tap.
  EXPECT_GT(slot->clickDelay, 0);
}

TEST_F(HubPartsTest, ASceneIsFoundOnlyInTheThemeThatIsNamedAndTheFirstOfTwoWins) {
  auto jungle = std::make_shared<ThemeData>();
  jungle->id = "Jungle";
  ThemeSceneData first;
  first.id = "VirezeTownHall";
  first.scene = "first";
  // Both scenes share an id, and only the scene field tells which one was found.
  ThemeSceneData second = first;
  second.scene = "second";
  jungle->scenes = {first, second};
  ThemeData::RegisterTheme(jungle);
  ASSERT_NE(ThemeData::GetSceneData("Jungle", "VirezeTownHall"), nullptr);
  EXPECT_EQ(ThemeData::GetSceneData("Jungle", "VirezeTownHall")->scene, "first");
  // An unknown scene in a known theme and a known scene under an unknown theme both give null,
  // with no search through other themes.
  EXPECT_EQ(ThemeData::GetSceneData("Jungle", "OnTheBeach"), nullptr);
  EXPECT_EQ(ThemeData::GetSceneData("Beach", "VirezeTownHall"), nullptr);
  // Props given as a number instead of a list must be reported as an error, not read as a scene
  // without props.
  EXPECT_THROW(ThemeDataAssets::Parse("{\"scenes\": [{\"sceneProps\": 3}]}", "Jungle", "Data/Themes/Jungle"),
               std::runtime_error);
}

}  // namespace
}  // namespace views_test
