// The daily-goals screen over its shipped scene inside the root view: the slots' four states,
// the cards' texts, the seeded and filtered candidate draw, choosing (the claimed index and its
// wrap, no save), collecting (granted, saved) and skipping (nothing granted, not saved), the
// 6-hour cooldowns on the server clock, the timers written once per shown second, and the back
// key with the popup open.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <filesystem>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/Sku.h"
#include "src/economy/Goals.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TXTimer.h"
#include "src/foundation/TimeUtil.h"
#include "src/shell/views/BasicPopup.h"
#include "src/localization/LocalizationManager.h"
#include "src/player/goals/GoalFactory.h"
#include "tests/shell/root/UiRootFixture.h"

namespace root_test {
namespace {

// Counted in server-clock ticks, the unit of TimeUtil::OnlineTime().Ticks() and of dailyGoalTime,
// so hours can be added to a clock reading directly.
constexpr std::int64_t kHour = PlayerProfileData::TICKS_PER_HOUR;

// The default weight of 10 makes ordinary templates equal rivals. The two given 1000 in SetUp
// outweigh their column as soon as they are allowed in: 1000 of 1020 when all three templates
// pass.
Goal Template(const char* type, int count, const char* length, int weight = 10) {
  return Goal{type, count, length, weight};
}

class GoalsScreenTest : public UiRootTest {
 protected:
  // The order matters: goal types, texts, the screen factory and the Sku are all in place before
  // ConstructStartAndLoad brings up the view tree that uses them. A test that needs other profile
  // data sets it afterwards, before Open().
  void SetUp() override {
    UiRootTest::SetUp();
    RegisterGoalTypes();
    LocalizationManager::RegisterDataAsset();
    auto config = engine::AssetStore::LoadAssetAsync<LocalizationManager>("Data/Settings/LocalizationManager.asset");
    // The load finishes through work pumped on the main thread, so the test has to drive it. The
    // bound of 10 turns a load that never ends into a failed assert instead of a hang.
    for (int i = 0; i < 10 && !config.IsDone(); ++i) engine::MainThread::Pump();
    ASSERT_EQ(config.Status(), engine::AsyncOperationStatus::Succeeded);
    manager = LocalizationManager::Instance();
    manager->Initialise(false);
    auto english = manager->LoadAsync(Language::English);
    for (int i = 0; i < 20 && !english.IsCompleted(); ++i) engine::MainThread::Pump();
    UiScreenRegistry::RegisterScreen("Goals", [] { return std::make_unique<Goals>(); });
    auto sku = std::make_shared<Sku>();
    sku->goalData.goals = {Template("PopRedererGeneral", 150, "Short"), Template("BeatLevels", 3, "Short"),
                           Template("PopSpecificRederer:Ceramic", 20, "Short", 1000),
                           Template("CollectPombletonium", 200, "Medium"),
                           Template("PopCamoRederer", 40, "Medium", 1000), Template("BeatLevels", 5, "Medium"),
                           Template("HighPointShot", 8, "Long"), Template("PopRedererGeneral", 500, "Long")};
    // Each length has one reward entry whose minimum equals its maximum, so the random reward is
    // predictable. A Short candidate carries exactly 1500 VirezeMoney, which the ChooseGoal test
    // reads back from analytics.
    sku->rewards.goalRewards.shortRewards = {GoalRewards{{RandomRewardData{"VirezeMoney", 1500, 1500}}, 1}};
    sku->rewards.goalRewards.mediumRewards = {GoalRewards{{RandomRewardData{"Rederertones", 2, 2}}, 1}};
    sku->rewards.goalRewards.longRewards = {GoalRewards{{RandomRewardData{"Lives", 1, 1}}, 1}};
    SkuSettings::SetInstance(sku);
    ConstructStartAndLoad();
  }
  void TearDown() override {
    // The Sku is a process-wide instance; without this reset the next test would start with these
    // templates and rewards.
    SkuSettings::ResetForTests();
    UiRootTest::TearDown();
  }
  // Frames with the view tree's update, as the start-up component drives it (20 ms: whole
  // milliseconds, as the server clock counts them).
  void Frames(double seconds, float dt = 0.02f) {
    // Adding 0.5 rounds to the nearest frame count, because 0.02f is not exact and a quotient just
    // under a whole number would lose a frame: 1.0 second gives 50 frames. In each frame the loop
    // runs first, then the timers tick, then the views update, so the views see the time of their
    // own frame.
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      loop->RunFrames(1, dt, *clock);
      TXTimer::Tick(dt);
      ui->Update(dt);
    }
  }
  // Looked up anew on each call. The result is dereferenced without a check, so the view tree must
  // already hold a Goals screen, as it does after SetUp.
  Goals& Screen() { return *dynamic_cast<Goals*>(ui->FindChild("Goals")); }
  // Half a second of frames lets the move to the screen finish before its state is read. Profile
  // changes made before this call are what the slots show first; later changes need UpdateGoals()
  // or an action that rebuilds the slots.
  void Open() {
    ui->MoveToGoals();
    Run(0.5);
    ASSERT_TRUE(Screen().IsRevealed());
  }
  // Sends the whole enter, down, up, click sequence straight to the button. No hit test takes
  // part, so an object lying over the button would not stop the tap.
  static void Tap(RedererBallButton* target) {
    ASSERT_NE(target, nullptr);
    engine::PointerEventData e;
    target->OnPointerEnter(e);
    target->OnPointerDown(e);
    target->OnPointerUp(e);
    target->OnPointerClick(e);
  }
  // Reads the object's own flag, not its parents', so a control can count as on inside a hidden
  // container. An empty reference counts as off.
  static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  static bool On(const engine::Ref<RedererBallButton>& b) { return b && b->gameObject()->activeSelf(); }
  // The shown state of each slot: "active", "timer", "ready" or "locked".
  std::vector<std::string> States() {
    // The containers are tested in a fixed order and the first active one names the slot; if two
    // were active at once, the later one would not show up in the result.
    std::vector<std::string> out;
    for (auto& w : Screen().currentGoals)
      out.push_back(On(w->activeGoalContainer) ? "active" : On(w->timerGoalContainer) ? "timer"
                    : On(w->readyGoalContainer)  ? "ready"
                    : On(w->lockedGoalContainer) ? "locked"
                                                 : "none");
    return out;
  }
  // The progress is set after the factory has made the goal, so current equal to count gives a
  // finished goal and a lower value an open one. The caller owns the result and moves it into a
  // dailyGoals slot.
  std::unique_ptr<AchievableEvent> GoalOf(const char* type, int count, int current, int money) {
    auto goal = GetGoal(type, count, EventRewards{{RewardData{"VirezeMoney", money}}}, 7);
    goal->currentCount = current;
    return goal;
  }
  // The popup's candidates as "goalId/rewardType-length" strings.
  std::vector<std::string> Candidates() {
    std::vector<std::string> out;
    // A column without a candidate is null and is listed as "-", so a position in the result is
    // still the column number.
    for (auto& c : Screen().goalSelectPopup->currentGoals) out.push_back(c ? c->goalId : "-");
    return out;
  }
  LocalizationManager* manager = nullptr;
};

TEST_F(GoalsScreenTest, FinishedAndUnfinishedCardsAndTheirTexts) {
  // Slot 0 is finished at 2000 of 2000 and slot 1 open at 1500 of 2000, which gives the fill of
  // 0.75 checked below. With ParkPath completed but not OnTheBeach, slot 2 stays locked.
  Profile().dailyGoals[0] = GoalOf("PopRedererGeneral", 2000, 2000, 1500);
  Profile().dailyGoals[1] = GoalOf("PopRedererGeneral", 2000, 1500, 30);
  Profile().completedScenes.insert("ParkPath");
  Open();
  ASSERT_EQ(States(), (std::vector<std::string>{"active", "active", "locked"}));
  GoalObject& done = *Screen().currentGoals[0];
  GoalObject& open = *Screen().currentGoals[1];
  EXPECT_TRUE(On(done.activeGoalCollectButton));
  EXPECT_TRUE(On(done.activeGoalCollectTick));
  EXPECT_FALSE(On(done.activeGoalRemoveButton));
  EXPECT_FALSE(On(done.activeGoalFillbarContainer));
  EXPECT_FALSE(On(done.activeGoalSelectButton));
  EXPECT_FALSE(On(open.activeGoalCollectButton));
  EXPECT_FALSE(On(open.activeGoalCollectTick));
  EXPECT_TRUE(On(open.activeGoalRemoveButton));
  EXPECT_TRUE(On(open.activeGoalFillbarContainer));
  EXPECT_EQ(open.activeGoalCount->text(), "1,500/2,000");
  EXPECT_FLOAT_EQ(open.activeGoalFillbar->fillAmount(), 0.75f);
  // The title receives its count as text that is already grouped, "2,000", not as a number.
  EXPECT_EQ(open.activeGoalTitle->text(), manager->FormatWith("PopRedererGeneral", std::string("2,000")));
  // Reward amounts are plain digits.
  engine::Transform* rewards = done.rewardsContainer.Get();
  ASSERT_EQ(rewards->childCount(), 1);
  EXPECT_EQ(FindUtil::Child<engine::Text>(rewards->GetChild(0), "Count")->text(), "1500");
  // Two lookups are nested: the scene's own name is translated first and then put into the
  // translated lock message.
  EXPECT_EQ(Screen().currentGoals[2]->lockedGoalText->text(),
            manager->FormatWith("LockedGoal", manager->GetText("OnTheBeach")));
  // The part after the colon replaces "Specific". For the Pop type the noun stays, giving
  // PopCeramicRederer, while the Use and Activate types drop theirs, giving UseIceVireze and
  // ActivateRadar. A type without a colon is returned unchanged.
  EXPECT_EQ(GoalObject::GetSpriteName("PopSpecificRederer:Ceramic"), "PopCeramicRederer");
  EXPECT_EQ(GoalObject::GetSpriteName("UseSpecificVireze:IceVireze"), "UseIceVireze");
  EXPECT_EQ(GoalObject::GetSpriteName("ActivateSpecificPowerup:Radar"), "ActivateRadar");
  EXPECT_EQ(GoalObject::GetSpriteName("BeatLevels"), "BeatLevels");
}

TEST_F(GoalsScreenTest, SlotStatesFollowTheGoalTheCooldownAndTheScenes) {
  const std::int64_t now = TimeUtil::OnlineTime().Ticks();
  struct Case {
    const char* name;
    std::vector<const char*> completed;
    // The tick at which slot 1's cooldown ends, or -1 for none. It is an end time, not a duration.
    std::int64_t cooldown1;
    std::vector<std::string> states;
  };
  // Slot 0 needs no scene, slot 1 needs ParkPath and slot 2 needs OnTheBeach. In the last case the
  // cooldown ended one tick before the clock reading, so slot 1 falls back to its lock and does
  // not become ready.
  const Case cases[] = {
      {"fresh", {}, -1, {"ready", "locked", "locked"}},
      {"after ParkPath", {"ParkPath"}, -1, {"ready", "ready", "locked"}},
      {"after both", {"ParkPath", "OnTheBeach"}, -1, {"ready", "ready", "ready"}},
      {"resting", {"ParkPath"}, now + kHour, {"ready", "timer", "locked"}},
      // A cooldown runs on a locked slot too; once over, the lock decides.
      {"rested but locked", {}, now - 1, {"ready", "locked", "locked"}},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile().completedScenes.clear();
    for (const char* scene : c.completed) Profile().completedScenes.insert(scene);
    // All three entries are rewritten for every case, so no cooldown carries over from the case
    // before. UpdateGoals() then rebuilds the slots from the profile without reopening the screen.
    Profile().dailyGoalTime = {-1, c.cooldown1, -1};
    Screen().UpdateGoals();
    EXPECT_EQ(States(), c.states);
  }
}

TEST_F(GoalsScreenTest, TheDrawIsStableUntilAChoiceAndHonoursLengthsTypesAndSeenEntries) {
  Open();
  Screen().ShowNewGoals(0);
  const auto first = Candidates();
  ASSERT_EQ(first.size(), 3u);
  std::set<std::string> words;
  for (auto& c : Screen().goalSelectPopup->currentGoals) words.insert(c->type);
  // BeatLevels and PopRedererGeneral each appear in two columns, so a repeat is possible unless
  // the draw refuses it. Three candidates always remain: if column 0 takes BeatLevels, column 1
  // still has CollectPombletonium, and column 2 still has HighPointShot.
  EXPECT_EQ(words.size(), 3u);
  // Nothing met yet: the heavy Ceramic and camo templates are never offered.
  for (const auto& id : first) {
    EXPECT_NE(id, "PopSpecificRederer:Ceramic");
    EXPECT_NE(id, "PopCamoRederer");
  }
  // Columns 0, 1 and 2 draw from Short, Medium and Long. Either unfiltered template is accepted,
  // because the test fixes the rules of the draw and not the pick of a particular seed.
  const std::set<std::string> shortIds{"PopRedererGeneral", "BeatLevels"};
  EXPECT_TRUE(shortIds.contains(first[0]));
  EXPECT_TRUE((std::set<std::string>{"CollectPombletonium", "BeatLevels"}).contains(first[1]));
  EXPECT_TRUE((std::set<std::string>{"HighPointShot", "PopRedererGeneral"}).contains(first[2]));
  Screen().CloseGoalPopup();
  Screen().ShowNewGoals(0);
  // Closing and reopening must not reroll the offer, or a player could reopen the popup until a
  // better goal came up.
  EXPECT_EQ(Candidates(), first);

  // Met: their weights now win the draw.
  Profile().seenDedorezizizaEntries.insert("Ceramic");
  Profile().seenDedorezizizaEntries.insert("Camo");
  Screen().ShowNewGoals(0);
  const auto seen = Candidates();
  EXPECT_EQ(seen[0], "PopSpecificRederer:Ceramic");
  EXPECT_EQ(seen[1], "PopCamoRederer");
  auto* popupRoot = Screen().goalSelectPopupContainer->gameObject();
  EXPECT_TRUE(popupRoot->activeSelf());
  // The candidates show their select button and nothing else of the slot's controls.
  GoalObject& candidate = *Screen().goalSelectPopup->widgets[0];
  EXPECT_TRUE(On(candidate.activeGoalSelectButton));
  EXPECT_FALSE(On(candidate.activeGoalRemoveButton));
  EXPECT_FALSE(On(candidate.activeGoalFillbarContainer));
}

TEST_F(GoalsScreenTest, ChoosingFillsTheSlotMovesTheIndexWithItsWrapAndDoesNotSave) {
  // This is 12 below the largest 32-bit int, so the step made by a choice would run past the end;
  // the wrapped result expected below is 1.
  Profile().claimedGoalsIndex = 2147483635;
  Profile().previousGoalProgress[0] = 0.5f;
  Open();
  Screen().ShowNewGoals(0);
  // Copied as strings before the tap, because choosing moves on from these candidates and closes
  // the popup.
  const auto offered = Candidates();
  const int saves = ui->player->SaveCount();
  // The candidate's own button: its click rebuilds the slots under it.
  Tap(Screen().goalSelectPopup->widgets[2]->activeGoalSelectButton.Get());
  ASSERT_TRUE(Profile().dailyGoals[0]);
  EXPECT_EQ(Profile().dailyGoals[0]->goalId, offered[2]);
  // The 0.5 set above belonged to the slot's earlier goal; a new goal starts from zero progress.
  EXPECT_EQ(Profile().previousGoalProgress[0], 0.0f);
  EXPECT_EQ(Profile().claimedGoalsIndex, 1);
  EXPECT_EQ(ui->player->SaveCount(), saves);
  EXPECT_FALSE(Screen().goalSelectPopupContainer->gameObject()->activeSelf());
  EXPECT_EQ(States()[0], "active");
  const auto chose = analytics->Named("ChooseGoal");
  ASSERT_EQ(chose.size(), 1u);
  // Here goal_index is the chosen column, 2, although slot 0 was filled. In the GoalComplete event
  // it is the slot.
  EXPECT_EQ(chose[0].Get("goal_index"), "2");
  // A search from the end limited to position 0 is a prefix test: the value must begin with the
  // goal id and a colon. The two rejected candidates are reported in column order.
  EXPECT_EQ(chose[0].Get("other_goal1").rfind(offered[0] + ":", 0), 0u);
  EXPECT_EQ(chose[0].Get("other_goal2").rfind(offered[1] + ":", 0), 0u);
  EXPECT_EQ(chose[0].Get("other_goal1_reward"), "VirezeMoney:1500");
  Pump(2);  // the old widgets' objects go at the end of the frame
}

TEST_F(GoalsScreenTest, CollectPaysAndSavesSkipPaysNothingBothRestSixHours) {
  Profile().dailyGoals[0] = GoalOf("BeatLevels", 3, 3, 40);
  Profile().dailyGoals[1] = GoalOf("BeatLevels", 3, 1, 40);
  Profile().completedScenes.insert("ParkPath");
  Open();
  const int money = Profile().virezeMoney;
  const int saves = ui->player->SaveCount();
  // The clock does not move between this reading and the taps, so the cooldown ends can be
  // compared exactly, to the tick.
  const std::int64_t now = TimeUtil::OnlineTime().Ticks();
  Tap(Screen().currentGoals[0]->activeGoalCollectButton.Get());
  EXPECT_EQ(Profile().virezeMoney, money + 40);
  EXPECT_FALSE(Profile().dailyGoals[0]);
  EXPECT_EQ(Profile().dailyGoalTime[0], now + 6 * kHour);
  EXPECT_EQ(ui->player->SaveCount(), saves + 1);
  EXPECT_EQ(States()[0], "timer");

  // Removing a goal asks first: the tap opens the shared popup, and nothing is skipped until its
  // okay button is tapped.
  Tap(Screen().currentGoals[1]->activeGoalRemoveButton.Get());
  ASSERT_TRUE(Screen().popup->container->gameObject()->activeSelf());
  auto* okay = Screen().popup->okay->GetComponent<RedererBallButton>();
  Tap(okay);
  EXPECT_EQ(Profile().virezeMoney, money + 40);
  EXPECT_FALSE(Profile().dailyGoals[1]);
  EXPECT_EQ(Profile().dailyGoalTime[1], now + 6 * kHour);
  // Still one save, the one made by collecting. The skip changed the goal and its cooldown in the
  // profile without saving.
  EXPECT_EQ(ui->player->SaveCount(), saves + 1);
  EXPECT_EQ(States(), (std::vector<std::string>{"timer", "timer", "locked"}));
  const auto done = analytics->Named("GoalComplete");
  // Both ways of ending a goal send GoalComplete; has_claimed tells collecting from skipping.
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].Get("has_claimed"), "true");
  EXPECT_EQ(done[1].Get("has_claimed"), "false");
  EXPECT_EQ(done[1].Get("goal_index"), "1");
  // A second confirmation of the same skip (the popup tapped twice) restarts nothing.
  clock->AdvanceSeconds(5);
  Screen().OnRemoveGoal(1);
  EXPECT_EQ(Profile().dailyGoalTime[1], now + 6 * kHour);
  EXPECT_EQ(analytics->Named("GoalComplete").size(), 2u);
  // A stale collect on an empty or unfinished slot pays nothing.
  Screen().CollectGoal(0);
  Screen().CollectGoal(1);
  EXPECT_EQ(Profile().virezeMoney, money + 40);
}

TEST_F(GoalsScreenTest, TimersAreWrittenOncePerShownSecondAndKeepTheirLastTextWhenDone) {
  // The cooldown ends just over 3 seconds ahead, so the 4 seconds of frames below run through a
  // change of second and past the end.
  Profile().dailyGoalTime[0] = TimeUtil::OnlineTime().Ticks() + 3 * engine::kTicksPerSecond + 1;
  Open();
  GoalObject& slot = *Screen().currentGoals[0];
  // Opening the screen already writes the text, so the later writes are counted from here.
  const int written = slot.timerWrites;
  Frames(1.0);
  // 50 updates may cause at most 2 writes, which fails if the text is set on every frame.
  EXPECT_LE(slot.timerWrites - written, 2);
  EXPECT_EQ(slot.timerGoalTimerText->text(), "00:00:02");
  Frames(3.0);
  // Over: the slot keeps its timer state until the next rebuild.
  EXPECT_EQ(States()[0], "timer");
  // The time left is below zero by now, and the text stops at zero instead of turning negative.
  EXPECT_EQ(slot.timerGoalTimerText->text(), "00:00:00");
}

TEST_F(GoalsScreenTest, TheBackKeyClosesThePopupFirstAndNoTemplatesLeaveColumnsEmpty) {
  // SetUp has already built the view with the full template list. Replacing the Sku here still
  // empties the offer, so the draw has to read the current instance and not a copy kept from
  // construction.
  SkuSettings::SetInstance(std::make_shared<Sku>());
  Open();
  Screen().ShowNewGoals(0);
  // The candidate list keeps its three columns, with null in each, while the widget list is empty.
  // Code that goes from a column to a widget cannot assume that one exists.
  EXPECT_EQ(Candidates(), (std::vector<std::string>{"-", "-", "-"}));
  EXPECT_TRUE(Screen().goalSelectPopup->widgets.empty());
  // A choice on an empty column does nothing.
  Screen().goalSelectPopup->SelectGoal(1);
  EXPECT_FALSE(Profile().dailyGoals[0]);
  // With the popup open, going back is used up by closing it, so the screen itself stays revealed.
  Screen().OnGoBack();
  EXPECT_FALSE(Screen().goalSelectPopupContainer->gameObject()->activeSelf());
  EXPECT_TRUE(Screen().IsRevealed());
}

TEST_F(GoalsScreenTest, ATemplatePassesOnlyInItsColumnOnceItsThingWasMetAndWithANewTypeWord) {
  Open();
  GoalSelectPopup& popup = *Screen().goalSelectPopup;
  // CheckGoal compares a template with the candidates already drawn. Leaving a single BeatLevels
  // there gives the duplicate rule one known word to refuse.
  popup.currentGoals.clear();
  popup.currentGoals.push_back(GetGoal("BeatLevels", 3, std::nullopt, 0));
  Profile().seenDedorezizizaEntries.insert("IceVireze");
  Profile().seenDedorezizizaEntries.insert("Regrow");
  struct Case {
    const char* type;
    const char* length;
    int column;
    bool passes;
  };
  // With only IceVireze and Regrow met, templates that depend on Radar, Camo or SniperVireze fail.
  // PopRegenRederer passes through the entry named Regrow, so a type's word and its entry name can
  // differ. Column 3 fails for any length, as the columns are 0 to 2.
  const Case cases[] = {
      {"PopRedererGeneral", "Short", 0, true},
      {"PopRedererGeneral", "Medium", 0, false},   // another column's length
      {"PopRedererGeneral", "Long", 2, true},
      {"BeatLevels", "Short", 0, false},           // the type word is drawn already
      {"UseSpecificVireze:IceVireze", "Short", 0, true},
      {"UseSpecificVireze:SniperVireze", "Short", 0, false},
      {"ActivateSpecificPowerup:Radar", "Medium", 1, false},
      {"PopRegenRederer", "Medium", 1, true},
      {"PopCamoRederer", "Medium", 1, false},
      {"NoSuchGoal", "Short", 0, false},            // the goal factory cannot make it
      {"PopSpecificRederer:ceramic", "Short", 0, false},
      {"PopRedererGeneral", "Short", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.length);
    EXPECT_EQ(popup.CheckGoal(Goal{c.type, 10, c.length, 1}, c.column), c.passes);
  }
}

TEST_F(GoalsScreenTest, TheWikiButtonOpensTheEncyclopediaExceptWhileAGuideRuns) {
  Open();
  auto* wiki = Screen().mainMenuButtonGroup.wikiButton.Get();
  ASSERT_NE(wiki, nullptr);
  // The flag is set by hand in place of a real guide. The half second after the tap gives a
  // wrongly started move time to show before the screen is checked.
  Screen().runningTutorial = true;
  Tap(wiki);
  Run(0.5);
  EXPECT_TRUE(Screen().IsRevealed());
  Screen().runningTutorial = false;
  Tap(wiki);
  Run(0.5);
  EXPECT_FALSE(Screen().IsRevealed());
  EXPECT_TRUE(dynamic_cast<UiViewBase*>(ui->FindChild("Dedoreziziza"))->IsRevealed());
}

}  // namespace
}  // namespace root_test

namespace root_test {
namespace {

TEST_F(GoalsScreenTest, AnActiveSceneOutsideTheThemeListNamesNoBackgroundAddress) {
  // The saved profile's scene text is no asset address: even where the address it would make up
  // names a picture, a scene the theme list lacks loads no background.
  auto catalog = std::make_shared<engine::AssetCatalog>(
      engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_SOURCE_DIR) / "data"));
  // Traced: the folder, the scene text "../../Secrets" and ".png" join into exactly this address,
  // and it points at a picture that exists. An empty sprite below therefore comes from the theme
  // list check and not from a failed lookup.
  catalog->Add({"UiBackgroundBlurImages/../../Secrets.png", "Sprites/UI/BlurBackgrounds/ParkPath.svg", "5ec2e75ec2e75ec2e75ec2e75ec2e75e",
                engine::AssetType::Sprite, {}});
  engine::AssetStore::SetCatalog(catalog);
  // Stands in for real picture decoding with a blank 8 by 8 texture. The decoder is shared by the
  // whole process, hence the reset to null at the end.
  engine::Texture2D::SetDecoder([](const std::string& path, float) { return std::make_shared<engine::Texture2D>(8, 8, path); });
  Profile().activeScene = "../../Secrets";
  Open();
  Run(0.5);
  ASSERT_TRUE(Screen().bgImage);
  EXPECT_EQ(Screen().bgImage->spriteObject(), nullptr);
  // A listed scene still gets its background.
  Profile().activeScene = "ParkPath";
  // The screen is left and opened again so that it picks its background anew from the changed
  // scene.
  ui->MoveToMainMenu();
  Run(0.5);
  Open();
  Run(0.5);
  EXPECT_NE(Screen().bgImage->spriteObject(), nullptr);
  engine::Texture2D::SetDecoder(nullptr);
}

}  // namespace
}  // namespace root_test
