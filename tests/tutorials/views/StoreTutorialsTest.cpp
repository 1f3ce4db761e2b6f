// The scene store's three guides in the real store over its shipped layout and the shipped town
// hall: each compared with its table, purchases refused until the pointer and after it, any
// purchase in the wait ending it with only its own flag, a refused purchase keeping the pointer,
// the navigation held back throughout, a guide re-started by a second reveal, and a failure that
// gives the store back.
#include "tests/tutorials/hub/HubTutorialFixture.h"

#include "engine/ui/ScrollRect.h"
#include "src/menus/SceneStore.h"
#include "src/menus/SceneStoreTutorialHost.h"
#include "src/model/ThemeData.h"
#include "src/tutorials/views/ViewTutorials.h"

namespace hub_tutorial_test {
namespace {

class StoreGuideTest : public HubTutorialTest {
 protected:
  void SetUp() override {
    HubTutorialTest::SetUp();
    UiScreenRegistry::RegisterScreen("SceneStore", [] { return std::make_unique<SceneStore>(); });
    RegisterViewTutorials();
    engine::Animator::SetTriggerRecorder([this](const engine::Animator& a, std::string_view trigger) {
      if (ui && ui->sceneStore && &a == Store().tutorialAnimator.Get()) Log("trigger " + std::string(trigger));
    });
  }
  void TearDown() override {
    // A purchase that places its prop goes back to the hub, whose reveal starts the settings
    // refresh; let its request finish so nothing is left in flight when the test ends.
    Frames(1.0);
    engine::Animator::SetTriggerRecorder(nullptr);
    SceneStoreTutorialHost::ResetForTests();
    HubTutorialTest::TearDown();
  }
  SceneStore& Store() { return *dynamic_cast<SceneStore*>(ui->sceneStore); }
  // The store opened with the given guides due and money for every prop.
  void OpenWith(std::initializer_list<TutorialType> pending) {
    Load(true);
    for (TutorialType t : root_test::kHubTutorials)
      if (std::find(pending.begin(), pending.end(), t) == pending.end()) Profile().SetTutorialAsSeen(t);
    Profile().virezeMoney = 1000;
    Watch();
    ui->MoveToSceneStore();
    Frames(0.5);
    ASSERT_TRUE(Store().IsRevealed());
  }
  const ThemeScenePropData& Prop(const std::string& id) {
    const ThemeSceneData* scene = ThemeData::GetSceneData("Jungle", "VirezeTownHall");
    for (const ThemeScenePropData& p : scene->sceneProps)
      if (p.id == id) return p;
    throw std::runtime_error("no prop " + id);
  }
  bool StoreTapArmed() { return Store().tutorialInteractor->activeSelf() && Store().OnClickedTutorial; }
  void Buy(const std::string& id) {
    const std::int32_t before = Profile().virezeMoney;
    Log("buy " + id);
    Store().PurchaseSceneItem(Prop(id));
    if (Profile().virezeMoney >= before) Log("refused");
    NoteMarks();
  }
  // Taps each armed step; once the pointer is up (purchases allowed), buys `item`.
  void PlayGuide(const std::string& item) {
    for (int i = 0; i < 600 && Store().IsRevealed(); ++i) {
      if (StoreTapArmed()) {
        Log("tap [" + Store().tutorialSpeechBubble->text() + "]");
        Tap(Store().tutorialInteractor->GetComponent<RedererBallButton>());
      } else if (Store().OnPurchasedCosmeticItem && !Store().stopPurchases) {
        Buy(item);
      }
      Frame();
    }
  }
};

struct GuideCase {
  const char* name;
  TutorialType pending;
  const char* item;
  Lines expected;
};

std::ostream& operator<<(std::ostream& os, const GuideCase& c) { return os << c.name; }

const GuideCase kGuides[] = {
    {"ShopIntro", TutorialType::ShopIntro, "RepairedObject",
     {"report Shop Purchase Intro: Entry", "trigger PatchVireze", "tap [ShopTutorial3]",
      "report Shop Purchase Intro: Zezer Talking 1", "trigger PatchNext", "tap [ShopTutorial4]",
      "report Shop Purchase Intro: Purchase Repaired Object", "trigger TapIn", "buy RepairedObject",
      "mark ShopIntro saved", "trigger TapExit", "report Shop Purchase Intro: Leave Shop"}},
    {"ShopOutro", TutorialType::ShopOutro, "Bench",
     {"report Shop Purchase Outro: Entry", "trigger PatchVireze", "tap [ShopTutorial8]",
      "report Shop Purchase Outro: Purchase Clock", "trigger TapIn", "buy Bench", "mark ShopOutro saved",
      "trigger TapExit"}},
    {"LargeItem", TutorialType::LargeSceneItemIntro, "Statue",
     {"report Shop Large Scene Item: Entry", "trigger PatchVireze", "tap [LargeSceneItemTutorial1]",
      "report Shop Large Scene Item: Purchase Statue", "trigger TapInStatue", "buy Statue",
      "mark LargeSceneItemIntro saved", "report Shop Large Scene Item: Leave Store", "trigger TapExit"}},
};

class StoreGuideTableTest : public StoreGuideTest, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(StoreGuideTableTest, PlaysItsTableAndMarksOnlyItsFlag) {
  const GuideCase& c = GetParam();
  OpenWith({c.pending});
  EXPECT_TRUE(Store().runningTutorial);
  ASSERT_NE(Store().scroll.Get(), nullptr);
  EXPECT_FALSE(Store().scroll->vertical());
  PlayGuide(c.item);
  Frames(0.2);
  NoteMarks();
  EXPECT_EQ(Joined(transcript), Joined(c.expected));
  EXPECT_TRUE(Profile().ShouldRunTutorial(TutorialType::DedorezizizaIntro));
  EXPECT_FALSE(Store().IsRevealed());  // the purchase took the player to the hub
}

INSTANTIATE_TEST_SUITE_P(Store, StoreGuideTableTest, ::testing::ValuesIn(kGuides),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreGuideTest, PurchasesBeforeThePointerAndRefusedOnesKeepTheGuideWaiting) {
  OpenWith({TutorialType::ShopIntro});
  // Before the pointer nothing is bought.
  Buy("RepairedObject");
  EXPECT_TRUE(Logged("refused"));
  // Back and the row do nothing while the guide runs.
  Store().OnThemesClicked();
  Store().OnHomeClicked();
  Store().OnWikiClicked();
  Store().OnStoreClicked();
  Frames(0.3);
  EXPECT_TRUE(Store().IsRevealed());
  ASSERT_TRUE(Drive([&] { return !Store().stopPurchases; }, [&] {
    if (StoreTapArmed()) Tap(Store().tutorialInteractor->GetComponent<RedererBallButton>());
  }));
  // Too little money: refused, the pointer stays and nothing is marked.
  Profile().virezeMoney = 0;
  Buy("RepairedObject");
  Frames(0.3);
  EXPECT_TRUE(Store().OnPurchasedCosmeticItem);
  EXPECT_TRUE(Profile().ShouldRunTutorial(TutorialType::ShopIntro));
  // Any item in the wait ends it.
  Profile().virezeMoney = 1000;
  Buy("Lamp");
  EXPECT_FALSE(Profile().ShouldRunTutorial(TutorialType::ShopIntro));
}

TEST_F(StoreGuideTest, ASecondRevealStartsTheGuideAgainAndTheOldOneStops) {
  OpenWith({TutorialType::ShopOutro});
  Frames(1.0);
  ui->MoveToMainMenu();
  Frames(0.5);
  transcript.clear();
  ui->MoveToSceneStore();
  Frames(0.5);
  PlayGuide("Bench");
  EXPECT_EQ(std::count(transcript.begin(), transcript.end(), "report Shop Purchase Outro: Entry"), 1);
  EXPECT_EQ(std::count(transcript.begin(), transcript.end(), "trigger TapExit"), 1);
}

}  // namespace
}  // namespace hub_tutorial_test
