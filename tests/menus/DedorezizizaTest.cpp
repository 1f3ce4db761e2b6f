// The encyclopedia over its shipped layout and entry assets inside the real view tree: the list
// order, the tab gate while a list builds, the first-view reward with the rebuild it causes, the
// locked looks, pop counts, references, Back, the entry handle's lifetime, a view destroyed under
// its build, and the entry asset's reader.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/localization/Language.h"
#include "src/localization/LocalizationManager.h"
#include "src/localization/LocalizedTexts.h"
#include "src/menus/Dedoreziziza.h"
#include "src/menus/DedorezizizaEntry.h"
#include "src/menus/DedorezizizaEntryData.h"
#include "src/model/PowerUpType.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "tests/menus/MetaScreensFixture.h"

namespace root_test {
namespace {

using Type = DedorezizizaEntryType;

std::string Text(const std::string& key) {
  LocalizationManager* m = LocalizationManager::Instance();
  return m ? m->GetText(key) : key;
}

class DedorezizizaTest : public MetaScreensTest {
 protected:
  void SetUp() override {
    MetaScreensTest::SetUp();
    DedorezizizaEntryData::RegisterDataAsset();
    DedorezizizaEntry::ResetForTests();
    UiScreenRegistry::RegisterScreen("Dedoreziziza", [] { return std::make_unique<Dedoreziziza>(); });
    Load();
    if (HasFatalFailure()) return;
    Profile().SetTutorialAsSeen(TutorialType::DedorezizizaIntro);
    loop->SetInputHook(script.Hook());
  }
  void TearDown() override {
    if (loop) loop->SetInputHook(nullptr);
    if (localization.IsValid()) {
      ui.reset();  // its texts go before the tables they were localized from
      localization.Release();
    }
    MetaScreensTest::TearDown();
    DedorezizizaEntry::ResetForTests();
  }
  // The shipped localization with `language` active (the view's texts localize as they are made).
  LocalizationManager* UseLanguage(Language language) {
    if (!localization.IsValid()) {
      LocalizationManager::RegisterDataAsset();
      localization = engine::AssetStore::LoadAssetAsync<LocalizationManager>("Data/Settings/LocalizationManager.asset");
      for (int i = 0; i < 10 && !localization.IsDone(); ++i) Frames(1.0 / 60.0);
      EXPECT_EQ(localization.Status(), engine::AsyncOperationStatus::Succeeded) << localization.ErrorText();
      if (localization.Status() != engine::AsyncOperationStatus::Succeeded) return nullptr;
      localization.Result()->Initialise(false);
    }
    LocalizationManager* manager = localization.Result().get();
    auto switching = manager->UpdateLanguageAsync(language);
    RunUntil(switching);
    EXPECT_TRUE(switching.IsCompletedSuccessfully());
    return manager;
  }

  Dedoreziziza& Wiki() { return *dynamic_cast<Dedoreziziza*>(ui->dedoreziziza); }
  // Opened, with the virezes' list built.
  void Open(bool waitForList = true) {
    ui->MoveToWiki();
    for (int i = 0; i < 120 && !Wiki().building; ++i) Frames(1.0 / 60.0);
    ASSERT_TRUE(Wiki().IsRevealed());
    if (waitForList) Settle();
  }
  // Until no build has run for a few frames (a rebuild starts a frame after the build it waited for).
  void Settle() {
    for (int i = 0, idle = 0; i < 900 && idle < 4; ++i) {
      Frames(1.0 / 60.0);
      idle = Wiki().building ? 0 : idle + 1;
    }
  }
  // The titles of the list's buttons, in order.
  std::vector<std::string> Titles() {
    std::vector<std::string> out;
    engine::Transform* list = Wiki().buttonContainer.Get();
    for (int i = 0; i < list->childCount(); ++i)
      out.push_back(FindUtil::Child<engine::Text>(list->GetChild(i), "Title")->text());
    return out;
  }
  static std::vector<std::string> TitlesOf(std::initializer_list<const char*> ids) {
    std::vector<std::string> out;
    for (const char* id : ids) out.push_back(Text(std::string("Dedoreziziza.") + id + ".Title"));
    return out;
  }
  engine::Transform* Button(const std::string& id) {
    engine::Transform* list = Wiki().buttonContainer.Get();
    const std::string title = Text("Dedoreziziza." + id + ".Title");
    for (int i = 0; i < list->childCount(); ++i)
      if (FindUtil::Child<engine::Text>(list->GetChild(i), "Title")->text() == title) return list->GetChild(i);
    return nullptr;
  }
  std::shared_ptr<const DedorezizizaEntryData> Entry(const char* reference) { return Wiki().FindEntry(reference); }
  int Saves() const { return ui->player->SaveCount(); }
  static bool On(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
  static bool OnUnder(engine::Transform* t, const char* path) {
    engine::Transform* at = t;
    std::string_view rest = path;
    while (at && !rest.empty()) {
      const auto slash = rest.find('/');
      at = FindUtil::Child(at, rest.substr(0, slash), false);
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return at && at->gameObject()->activeSelf();
  }

  engine::ScriptedInput script;
  engine::AsyncOperationHandle<LocalizationManager> localization;
};

TEST_F(DedorezizizaTest, EveryNamePlayRecordsAsSeenHasOneEntryOnItsTab) {
  Open();
  std::set<std::string> ids;
  for (const auto& e : Wiki().entries) EXPECT_TRUE(ids.insert(e->id).second) << e->id << " twice";
  PlayerProfileData all;
  all.UnlockAllDedoreziziza();
  for (const std::string& id : all.seenDedorezizizaEntries) EXPECT_TRUE(ids.contains(id)) << id;
  for (const char* extra : {"Layers", "Default", "Explosive", "SupplyCrate", "HeartStopper", "PerishingPotions",
                            "Alchemy", "Vuvi", "Vez"})
    EXPECT_TRUE(ids.contains(extra)) << extra;
  for (const auto& e : Wiki().entries) {
    SCOPED_TRACE(e->id);
    EXPECT_GE(e->order, 0);
    EXPECT_LT(e->order, 200);
    EXPECT_FALSE(e->icon.empty());
    EXPECT_NE(e->type, Type::None);
    for (const auto& list : {e->strengths, e->weaknesses})
      for (const std::string& r : list) EXPECT_NE(Wiki().FindEntry(r), nullptr) << r;
  }
}

TEST_F(DedorezizizaTest, ATabListsReadyThenLockedThenCollectedEntriesEachByOrder) {
  // Nothing owned: only what was fired counts as met.
  Profile().unlockedTowers.clear();
  for (const char* id : {"BombShooter", "DartVireze", "IceVireze", "SniperVireze"})
    Profile().seenDedorezizizaEntries.insert(id);
  for (const char* id : {"SniperVireze", "IceVireze"}) Profile().claimedDedorezizizaEntries.insert(id);
  Open();
  EXPECT_EQ(Titles(), TitlesOf({"DartVireze", "BombShooter", "BoomerangVireze", "GlueGunner", "MortarVireze",
                                "WizardVireze", "DodezIdodid", "KurvoVireze", "IceVireze", "SniperVireze"}));
  EXPECT_TRUE(On(Wiki().virezesPip));
  EXPECT_FALSE(On(Wiki().heroesPip));
}

TEST_F(DedorezizizaTest, TabPressesWhileAListBuildsOrOnTheShownTabAreDropped) {
  Open(false);
  ASSERT_TRUE(Wiki().building);
  Wiki().ShowHeroes();
  EXPECT_EQ(Wiki().activeType, Type::Virezes);
  Settle();
  EXPECT_EQ(Titles().size(), 10u);
  const int built = Wiki().buttonsBuilt;
  Wiki().ShowVirezes();
  Settle();
  EXPECT_EQ(Wiki().buttonsBuilt, built);
  Wiki().ShowHeroes();
  Settle();
  EXPECT_EQ(Wiki().activeType, Type::Heroes);
  EXPECT_EQ(Titles().size(), 6u);
  EXPECT_EQ(Wiki().title->text(), Text("Dedoreziziza.Heroes"));
}

// The first opening pays one pomblestone and rebuilds the list; the button that was clicked sits
// in the list being cleared, and the build running under it stops at its next wait.
TEST_F(DedorezizizaTest, OpeningAReadyEntryMidBuildPaysOnceAndRebuildsTheListWithItCollected) {
  Profile().seenDedorezizizaEntries.insert("DartVireze");
  Profile().redereRtones = 4;
  Open(false);
  while (Wiki().buttonsBuilt < 3) Frames(1.0 / 60.0);
  const int saves = Saves();
  Tap(Button("DartVireze")->gameObject()->GetComponent<RedererBallButton>());
  EXPECT_EQ(Profile().redereRtones, 5);
  EXPECT_TRUE(Profile().HasClaimedDedorezizizaEntry("DartVireze"));
  EXPECT_EQ(Saves(), saves + 1);
  EXPECT_TRUE(On(Wiki().infoPopup));
  const auto browsed = analytics->Named("BrowsedDedoreziziza");
  ASSERT_EQ(browsed.size(), 1u);
  EXPECT_EQ(browsed[0].Get("reward_given"), "true");
  const int before = Wiki().buttonsBuilt;
  Settle();
  EXPECT_LE(Wiki().buttonsBuilt - before, 11);  // at most one more of the old build, then a full list
  const auto titles = Titles();
  ASSERT_EQ(titles.size(), 10u);
  EXPECT_EQ(titles.back(), Text("Dedoreziziza.DartVireze.Title"));  // now in the collected group
  EXPECT_FALSE(OnUnder(Button("DartVireze"), "CollectSpeechBubble"));

  // Again: nothing more. The layers explainer opens its own popup and pays once too.
  Wiki().CloseInfoPopup();
  Wiki().ShowInfo(Entry("Virezes/DartVireze"));
  EXPECT_EQ(Profile().redereRtones, 5);
  EXPECT_EQ(analytics->Named("BrowsedDedoreziziza").back().Get("reward_given"), "false");
  Wiki().CloseInfoPopup();
  Settle();
  Wiki().ShowInfo(Entry("Rederer/Layers"));
  EXPECT_TRUE(On(Wiki().layerPopup));
  EXPECT_FALSE(On(Wiki().infoPopup));
  EXPECT_EQ(Profile().redereRtones, 6);
}

TEST_F(DedorezizizaTest, LockedEntriesShowTheirUnlockLevelExceptMegasAndStartersAndCannotBeOpened) {
  Profile().unlockedTowers.clear();  // nothing owned, nothing fired: every character locked
  Open();
  engine::Transform* boomerang = Button("BoomerangVireze");
  ASSERT_NE(boomerang, nullptr);
  auto* button = boomerang->gameObject()->GetComponent<RedererBallButton>();
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(OnUnder(boomerang, "VirezeImageLocked"));
  EXPECT_FALSE(OnUnder(boomerang, "VirezeImage"));
  ASSERT_TRUE(OnUnder(boomerang, "VirezeImageLocked/LevelLock"));
  const int level = LoadoutData::GetLevelUnlockForVireze(VirezeType::BoomerangVireze);
  ASSERT_GT(level, 0);
  LocalizationManager* m = LocalizationManager::Instance();
  const std::string expected = m ? m->FormatWith("LevelUnlock", level) : std::to_string(level);
  engine::Transform* lock = FindUtil::Child(FindUtil::Child(boomerang, "VirezeImageLocked"), "LevelLock");
  EXPECT_EQ(lock->gameObject()->GetComponent<engine::Text>()->text(), expected);
  const int stones = Profile().redereRtones;
  Tap(button);
  EXPECT_FALSE(On(Wiki().infoPopup));
  EXPECT_EQ(Profile().redereRtones, stones);

  // A starting vireze not owned is locked, but no level unlocks it.
  engine::Transform* dart = Button("DartVireze");
  ASSERT_NE(dart, nullptr);
  EXPECT_TRUE(OnUnder(dart, "VirezeImageLocked"));
  EXPECT_FALSE(OnUnder(dart, "VirezeImageLocked/LevelLock"));

  Wiki().ShowMegaVirezes();
  Settle();
  engine::Transform* mega = Button("MegaDartVireze");
  ASSERT_NE(mega, nullptr);
  EXPECT_TRUE(OnUnder(mega, "VirezeImageLocked"));
  EXPECT_FALSE(OnUnder(mega, "VirezeImageLocked/LevelLock"));
}

// Over the shipped entries with every character locked: an entry shows the level its kind is
// listed at in the unlock table, and exactly the kinds a new player starts with show none.
TEST_F(DedorezizizaTest, NoLockedCharacterShowsLevelZeroInEnglishOrGerman) {
  std::set<std::string> starters;
  for (VirezeType kind : PlayerProfileData().unlockedTowers) starters.insert(VirezeTypeProperties::Name(kind));
  ASSERT_FALSE(starters.empty());
  Profile().unlockedTowers.clear();  // an owned character is no longer locked
  for (Language language : {Language::English, Language::German}) {
    SCOPED_TRACE(LanguageEnumUtils::Name(language));
    LocalizationManager* manager = UseLanguage(language);
    ASSERT_NE(manager, nullptr);
    const std::string levelZero = manager->FormatWith("LevelUnlock", 0);
    if (!Wiki().IsRevealed()) Open();
    std::set<std::string> withoutLevel;
    for (Type tab : {Type::Virezes, Type::Heroes}) {
      auto building = Wiki().ClearAndBuildButtons(tab);
      Settle();
      for (const auto& entry : Wiki().entries) {
        if (entry->type != tab) continue;
        SCOPED_TRACE(entry->id);
        engine::Transform* button = Button(entry->id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(OnUnder(button, "VirezeImageLocked"));
        if (!OnUnder(button, "VirezeImageLocked/LevelLock")) {
          withoutLevel.insert(entry->id);
          continue;
        }
        const int level = LoadoutData::GetLevelUnlockForVireze(VirezeTypeProperties::StringtoVirezeType(entry->id));
        auto* lock = FindUtil::Child<engine::Text>(FindUtil::Child(button, "VirezeImageLocked"), "LevelLock");
        EXPECT_NE(lock->text(), levelZero);
        EXPECT_NE(lock->text(), "Level 0");
        EXPECT_EQ(lock->text(), manager->FormatWith("LevelUnlock", level));
      }
    }
    EXPECT_EQ(withoutLevel, starters);
  }
}

// Every pop-up of the screen's reward animator names its reward in the player's language, also
// after a language change under the open screen, not by its template's internal name (the two
// agree only where the table's word is that name, as "Pombletonium").
TEST_F(DedorezizizaTest, EveryRewardPopupNamesItsRewardInThePlayersLanguage) {
  using Play = void (*)(SceneRewardAnimationHandler&);
  struct Case {
    const char* popup;
    Play play;
    const char* english;
    const char* german;
  };
  const Case cases[] = {
      {"PowerUp", [](SceneRewardAnimationHandler& h) { h.PlayPowerupUpdateAnimation(2, PowerUpType::Radar); },
       "Powerup", "Powerup"},
      {"VirezeMoney", [](SceneRewardAnimationHandler& h) { h.PlayVirezeMoneyUpdateAnimation(50, 25); }, "Coins",
       "Münzen"},
      {"Rederertones", [](SceneRewardAnimationHandler& h) { h.PlayRederertonesUpdateAnimation(5, 1); },
       "Pomblestones", "Pomblesteine"},
      {"Lives", [](SceneRewardAnimationHandler& h) { h.PlayLivesUpdateAnimation(1, 2); }, "Lives", "Leben"},
      {"InfiniteLives", [](SceneRewardAnimationHandler& h) { h.PlayInfiniteLivesUpdateAnimation(120); },
       "Unlimited lives", "Unbegrenzte Leben"},
      {"Pombletonium", [](SceneRewardAnimationHandler& h) { h.PlayPombletoniumUpdateAnimation(10); }, "Pombletonium",
       "Pombletonium"},
      {"SceneXp", [](SceneRewardAnimationHandler& h) { h.PlaySceneXpUpdateAnimation(); }, "Scene XP", "Szenen-XP"},
      {"Generic", [](SceneRewardAnimationHandler& h) { h.PlayGenericItemAnimation(3); }, "Reward", "Belohnung"},
      {"PombletoniumCanister", [](SceneRewardAnimationHandler& h) { h.PlayCanisterAnimation(); }, "Canister",
       "Kanister"},
      {"Goal", [](SceneRewardAnimationHandler& h) { h.PlayGoalAnimation(); }, "Goal", "Ziel"},
      {"Event", [](SceneRewardAnimationHandler& h) { h.PlayEventAnimation(); }, "Event", "Event"},
      {"RemoveAds", [](SceneRewardAnimationHandler& h) { h.PlayRemoveAdAnimation(); }, "No ads", "Keine Werbung"},
  };
  ASSERT_NE(UseLanguage(Language::English), nullptr);
  Open();
  SceneRewardAnimationHandler& rewards = Wiki().sceneRewardAnimHandler;
  engine::Transform* shown = rewards.rewardContainer.Get();
  ASSERT_NE(shown, nullptr);
  for (Language language : {Language::English, Language::German}) {
    SCOPED_TRACE(LanguageEnumUtils::Name(language));
    ASSERT_NE(UseLanguage(language), nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.popup);
      const int before = shown->childCount();
      c.play(rewards);
      ASSERT_EQ(shown->childCount(), before + 1);
      engine::Transform* popup = shown->GetChild(before);
      EXPECT_TRUE(popup->gameObject()->activeSelf());
      EXPECT_EQ(popup->name().substr(0, popup->name().find("(Clone)")), c.popup);
      auto* name = FindUtil::Child<engine::Text>(popup, "Name");
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->text(), language == Language::English ? c.english : c.german);
    }
    rewards.Reveal();  // clears the shown pop-ups
    Frames(2.0 / 60.0);
  }
}

TEST_F(DedorezizizaTest, ReferencesResolveOnlyInTheirExactForm) {
  Open();
  const std::pair<const char*, bool> cases[] = {
      {"Rederer/Red", true}, {"rederer/Red", false}, {"Rederer/", false}, {"x", false},
      {"Rederer/Red/Extra", false}, {"Powerups/Red", false}, {"Rederer/Nothing", false}, {"/Red", false},
  };
  for (const auto& [reference, found] : cases) EXPECT_EQ(Wiki().FindEntry(reference) != nullptr, found) << reference;
  // The popup shows only what resolves: DartVireze names two targets it is strong against.
  Profile().seenDedorezizizaEntries.insert("DartVireze");
  auto dart = Entry("Virezes/DartVireze");
  ASSERT_NE(dart, nullptr);
  Wiki().ShowInfo(dart);
  Frames(2.0 / 60.0);
  EXPECT_EQ(Wiki().infoStrengthContainer->childCount(), static_cast<int>(dart->strengths.size()));
  engine::Transform* first = Wiki().infoStrengthContainer->GetChild(0);
  EXPECT_TRUE(OnUnder(first, "PombleImage"));
  EXPECT_FALSE(OnUnder(first, "VirezeImage"));
}

TEST_F(DedorezizizaTest, BackClosesTheOpenPopupFirstAndTheIntroKeepsTheScreen) {
  Profile().seenDedorezizizaEntries.insert("Red");
  Open();
  Wiki().ShowInfo(Entry("Rederer/Red"));
  ASSERT_TRUE(On(Wiki().infoPopup));
  script.TapKey(engine::KeyCode::Escape).NextFrame(2);
  Frames(3.0 / 60.0);
  EXPECT_FALSE(On(Wiki().infoPopup));
  EXPECT_TRUE(Wiki().IsRevealed());
  auto handle = Wiki().dedorezizizaDataHandle;
  ASSERT_TRUE(handle.IsValid());
  script.TapKey(engine::KeyCode::Escape).NextFrame(2);
  Frames(1.0);
  EXPECT_FALSE(Wiki().IsRevealed());
  EXPECT_FALSE(handle.IsValid());  // the entry list is given back as the screen is left

  Open();
  Wiki().runningTutorial = true;
  script.TapKey(engine::KeyCode::Escape).NextFrame(2);
  Frames(0.5);
  EXPECT_TRUE(Wiki().IsRevealed());
  Wiki().OnHomeClicked();  // the row is ignored while the intro runs
  Frames(0.5);
  EXPECT_TRUE(Wiki().IsRevealed());
}

// Leaving through the button row keeps the entry list; the next visit gives it back before it
// loads its own.
TEST_F(DedorezizizaTest, ARevealReleasesTheListTheLastVisitStillHolds) {
  Open();
  auto first = Wiki().dedorezizizaDataHandle;
  Wiki().OnThemesClicked();
  Frames(1.0);
  EXPECT_TRUE(first.IsValid());
  Open();
  EXPECT_FALSE(first.IsValid());
  EXPECT_TRUE(Wiki().dedorezizizaDataHandle.IsValid());
}

TEST_F(DedorezizizaTest, TheIntroGivesTheRowBackAndTheFirstVisitWithoutItStillBuilds) {
  PlayerProfileData fresh;
  ASSERT_TRUE(fresh.ShouldRunTutorial(TutorialType::DedorezizizaIntro));
  Profile() = fresh;
  Open();
  EXPECT_TRUE(Wiki().mainMenuButtonGroup.homeButton->gameObject()->activeSelf());
  EXPECT_EQ(Titles().size(), 10u);
}

TEST_F(DedorezizizaTest, PopCountsShowTheCountInTheActiveLanguageZeroOrNothingForAnUnpoppedObstacle) {
  LocalizationManager::RegisterDataAsset();
  auto config = engine::AssetStore::LoadAssetAsync<LocalizationManager>("Data/Settings/LocalizationManager.asset");
  for (int i = 0; i < 10 && !config.IsDone(); ++i) Frames(1.0 / 60.0);
  ASSERT_EQ(config.Status(), engine::AsyncOperationStatus::Succeeded) << config.ErrorText();
  LocalizationManager* manager = config.Result().get();
  manager->Initialise(false);
  auto german = manager->UpdateLanguageAsync(Language::German);
  RunUntil(german);
  ASSERT_TRUE(german.IsCompletedSuccessfully());
  Open();
  struct Case {
    const char* reference;
    int pops;  // -1: none counted
    bool shown;
    const char* text;
  };
  const Case cases[] = {{"Rederer/Red", -1, true, "0"}, {"Rederer/Metal", -1, false, nullptr},
                        {"Rederer/Blue", 12345, true, "12.345"}, {"Rederer/Brick", 3, true, "3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    auto entry = Entry(c.reference);
    ASSERT_NE(entry, nullptr);
    if (c.pops >= 0) Profile().totalPops[entry->id] = c.pops;
    Wiki().ShowInfo(entry);
    EXPECT_EQ(On(Wiki().popCountContainer), c.shown);
    if (c.text) {
      EXPECT_EQ(Wiki().popCount->text(), c.text);
    }
    Wiki().CloseInfoPopup();
  }
  EXPECT_EQ(Wiki().infoTitle->text(), manager->GetText("Dedoreziziza.Brick.Title"));
  ui.reset();
  config.Release();
}

// A view destroyed while its list is being built: the build and the waits behind it end quietly.
TEST_F(DedorezizizaTest, AViewDestroyedUnderItsBuildEndsIt) {
  auto view = std::make_unique<Dedoreziziza>();
  auto building = view->ConstructScreen(container->transform(), nullptr);
  RunUntil(building);
  ASSERT_TRUE(building.IsCompletedSuccessfully());
  view->SetPlayer(nullptr, ui->player);
  auto showing = view->Reveal(nullptr);
  for (int i = 0; i < 120 && !view->building; ++i) Frames(1.0 / 60.0);
  ASSERT_TRUE(view->building);
  Profile().seenDedorezizizaEntries.insert("DartVireze");
  view->ShowInfo(view->FindEntry("Virezes/DartVireze"));  // a rebuild now waits for the build
  view.reset();
  Frames(1.0);
  EXPECT_TRUE(Profile().HasClaimedDedorezizizaEntry("DartVireze"));
}

TEST(DedorezizizaEntryDataTest, BadAssetsFailNamingTheMember) {
  struct Case {
    const char* json;
    const char* named;  // null: reads
  };
  const Case cases[] = {
      {R"({"$type":"DedorezizizaEntryData","id":"Red","order":3,"type":3,"icon":"a.svg","isObstacle":false,
           "strengths":["Virezes/DartVireze"],"weaknesses":[],"_notes":"kept for authors"})", nullptr},
      {R"({"$type":"DedorezizizaEntryData","id":"Red","type":9})", "\"type\""},
      {R"({"$type":"DedorezizizaEntryData","id":"Red","type":"Rederer"})", "\"type\""},
      {R"({"$type":"DedorezizizaEntryData","id":"Red"})", "\"type\""},
      {R"({"$type":"DedorezizizaEntryData","type":3})", "\"id\""},
      {R"({"$type":"DedorezizizaEntryData","id":"Red","type":3,"ordr":4})", "\"ordr\""},
      {R"({"$type":"DedorezizizaEntryData","id":"Red","type":3,"order":"first"})", "order"},
      {R"({"$type":"DedorezizizaEntryData","id":"Red","type":3,"strengths":"Virezes/DartVireze"})", "\"strengths\""},
      {R"({"$type":"DedorezizizaEntryData","id":"Red","type":3,"weaknesses":[4]})", "\"weaknesses\"[0]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const auto j = nlohmann::json::parse(c.json);
    if (!c.named) {
      auto data = DedorezizizaEntryData::FromJson(j);
      EXPECT_EQ(data->type, Type::Rederer);
      EXPECT_EQ(data->order, 3);
      EXPECT_EQ(data->strengths, std::vector<std::string>{"Virezes/DartVireze"});
      continue;
    }
    try {
      DedorezizizaEntryData::FromJson(j);
      ADD_FAILURE() << "read";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace root_test

namespace root_test {
namespace {

// Back while the entry list is still loading: the load is given back under the reveal that waits
// for it, and the screen leaves without building a list or keeping a handle.
TEST_F(DedorezizizaTest, BackWhileTheListLoadsLeavesWithoutAList) {
  ui->MoveToWiki();
  for (int i = 0; i < 120 && !Wiki().IsRevealed(); ++i) Frames(1.0 / 240.0, 1.0f / 240.0f);
  ASSERT_TRUE(Wiki().IsRevealed());
  ASSERT_TRUE(Wiki().entries.empty());  // still loading
  const int built = Wiki().buttonsBuilt;
  Wiki().OnGoBack();
  Frames(1.0);
  EXPECT_EQ(Wiki().buttonsBuilt, built);
  EXPECT_FALSE(Wiki().IsRevealed());
  EXPECT_FALSE(Wiki().dedorezizizaDataHandle.IsValid());
  EXPECT_FALSE(Wiki().building);
  // The next visit loads and builds as usual.
  Open();
  EXPECT_EQ(Titles().size(), 10u);
}

}  // namespace
}  // namespace root_test
