// The scene outros and the return tips on the real hub: the first scene's outro with its claims
// and chest, the seven scenes of the common outro as one table, the tip's choice and its one
// bubble, and the outros' bad input.
#include "tests/tutorials/hub/HubTutorialFixture.h"

#include <set>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "src/foundation/LinqExtensions.h"
#include "src/foundation/Random.h"

namespace hub_tutorial_test {
namespace {

class HubOutroTest : public HubTutorialTest {
 protected:
  // Sets up a finished scene. Call it after LoadWith and before GoToHub, because the outro is
  // picked up when the hub is revealed, from the active and completed scenes set here.
  void CompleteScene(const std::string& theme, const std::string& scene) {
    Profile().activeTheme = theme;
    Profile().activeScene = scene;
    Profile().completedScenes.insert(scene);
  }
};

// The transcript up to the claim step. Mask 1 is UIClickOptions::None, so the hub's controls are
// held back while each bubble waits for its tap.
Lines TownHallStart() {
  return {"report Vireze Hall Outro: Entry", "trigger FirstSceneComplete", "report Vireze Hall Outro: Message 1",
          "tap [SceneBonus1] mask 1", "trigger Next", "report Vireze Hall Outro: Message 2", "tap [SceneBonus2] mask 1",
          "trigger Next", "report Vireze Hall Outro: Message 3", "tap [SceneBonus3] mask 1", "trigger Next"};
}
// The transcript from the end of the claim step on. It opens with that step's own Next, so when no
// tier is left to claim, two "trigger Next" lines stand in a row, the last of TownHallStart and
// this one.
Lines TownHallEnd() {
  return {"trigger Next", "report Vireze Hall Outro: Claim Chest", "claim chest mask 8192", "trigger Next",
          "report Vireze Hall Outro: Message 4", "tap [SceneBonus4] mask 1", "trigger Next",
          "report Vireze Hall Outro: Message 5", "tap [SceneBonus5] mask 1", "trigger Next",
          "report Vireze Hall Outro: Message 6", "tap [SceneBonus6] mask 1", "trigger Next",
          "report Vireze Hall Outro: Message 7", "tap [SceneBonus7] mask 1", "trigger Next",
          "report Vireze Hall Outro: Tap Theme Select", "press themes mask 8", "trigger TapExit",
          "report Vireze Hall Outro: Go To Theme Select"};
}
// Takes the first list by value and appends to that copy. With `c` left out it joins just two
// lists, which is how the run without a claim block is built.
Lines Concat(Lines a, const Lines& b, const Lines& c = {}) {
  a.insert(a.end(), b.begin(), b.end());
  a.insert(a.end(), c.begin(), c.end());
  return a;
}

TEST_F(HubOutroTest, TheFirstScenesOutroWaitsForTheLastTierThenTheChestAndEndsOnTheThemes) {
  LoadWith({});
  CompleteScene("Jungle", "VirezeTownHall");
  // Three tiers are collected here, while the next test uses 5 for all of them, so the claim step
  // has something to wait for.
  Profile().collectedTiers["VirezeTownHall"] = 3;
  GoToHub();
  // Seen from its start.
  EXPECT_TRUE(Profile().seenOutros.contains("VirezeTownHall"));
  // Answer makes these claims in order. The first, false, leaves the wait standing; the second,
  // true, reports the last tier and ends it. Both are logged under mask 8192.
  claims = {false, true};
  const Lines expected = Concat(TownHallStart(),
                                {"report Vireze Hall Outro: Claim Reward", "claim tier mask 8192",
                                 "claim last tier mask 8192"},
                                TownHallEnd());
  // Drive stops as soon as the transcript is long enough, not when it is right. The extra 0.2
  // seconds let a surplus line arrive, and the full comparison then catches wrong, missing or
  // additional lines.
  ASSERT_TRUE(Drive([&] { return transcript.size() >= expected.size(); }, [this] { Answer(); })) << Joined(transcript);
  Frames(0.2);
  EXPECT_EQ(Joined(transcript), Joined(expected));
  // Mask 0 holds nothing back, so the outro has returned all controls even though it ended by
  // leaving for the themes.
  EXPECT_EQ(Mask(), 0);
  // Never again for that scene.
  transcript.clear();
  // The scene is still active and completed, so only its entry in seenOutros can keep the second
  // reveal silent.
  GoToHub();
  EXPECT_TRUE(transcript.empty()) << Joined(transcript);
}

TEST_F(HubOutroTest, WithEveryTierCollectedTheClaimStepIsSilentAndOnlyTheChestIsAwaited) {
  LoadWith({});
  CompleteScene("Jungle", "VirezeTownHall");
  // At 5 the claim step neither reports nor waits. `claims` stays empty, and the expected lines
  // have no block between the start and the end.
  Profile().collectedTiers["VirezeTownHall"] = 5;
  GoToHub();
  const Lines expected = Concat(TownHallStart(), TownHallEnd());
  ASSERT_TRUE(Drive([&] { return transcript.size() >= expected.size(); }, [this] { Answer(); })) << Joined(transcript);
  Frames(0.2);
  EXPECT_EQ(Joined(transcript), Joined(expected));
  EXPECT_EQ(Mask(), 0);
}

TEST_F(HubOutroTest, TheChestWaitHoldsUntilTheChestAndEndsHalfASecondAfterIt) {
  LoadWith({});
  CompleteScene("Jungle", "VirezeTownHall");
  Profile().collectedTiers["VirezeTownHall"] = 5;
  GoToHub();
  // Drive checks its condition before it acts, so it returns with the chest wait reported but not
  // yet answered by Answer.
  ASSERT_TRUE(Drive([&] { return LastReport() == "Claim Chest"; }, [this] { Answer(); }));
  // A tier claim is no chest.
  Hub().ClaimedReward(true);
  // One second is twice the delay that follows a chest, so a tier claim wrongly taken for one
  // would have moved the report on by now.
  Frames(1.0);
  EXPECT_EQ(LastReport(), "Claim Chest");
  Hub().ClaimedChest();
  // Brackets the half second: at 0.4 seconds after the chest the old report must still be the
  // last, and at 0.6 the next message must have come.
  Frames(0.4);
  EXPECT_EQ(LastReport(), "Claim Chest");
  Frames(0.2);
  EXPECT_EQ(LastReport(), "Message 4");
}

class CommonOutroTest : public HubOutroTest, public ::testing::WithParamInterface<CommonOutroRow> {};

// Builds the expected transcript from the row alone, so a new row in kCommonOutros is tested
// without new code, unless it is a beach scene, which must also be named in the list below to get
// the right theme.
TEST_P(CommonOutroTest, PlacesItsPairAndTellsItsThreeBubbles) {
  const CommonOutroRow& row = GetParam();
  LoadWith({});
  const std::string scene = row.scene;
  const bool beach = scene == "OnTheBeach" || scene == "SurfsUp" || scene == "Shipwrecked" || scene == "Vuvarovavo";
  CompleteScene(beach ? "Beach" : "Jungle", scene);
  Profile().unlockedScenes.insert(scene);
  GoToHub();
  const std::string key = row.locsKey;
  Lines expected = {"report " + key + ": Entry", "trigger SceneRewards"};
  for (int i = 0; i < 3; ++i) {
    // An empty pose name means that side gets no pose trigger at this bubble, so no line is
    // expected. The test reads the first character, so the names must not be null.
    if (*row.leftPoses[i]) expected.push_back(std::string("pose left ") + row.leftPoses[i]);
    if (*row.rightPoses[i]) expected.push_back(std::string("pose right ") + row.rightPoses[i]);
    expected.push_back("tap [" + key + std::to_string(i + 1) + "] mask 1");
    expected.push_back("trigger Next");
    // The report follows the tap and its trigger. For i = 0 the tap shows the key with 1 appended,
    // and "Speech Bubble 1" is reported only after it.
    expected.push_back("report " + key + ": Speech Bubble " + std::to_string(i + 1));
  }
  ASSERT_TRUE(Drive([&] { return transcript.size() >= expected.size(); }, [this] { Answer(); })) << Joined(transcript);
  Frames(0.2);
  EXPECT_EQ(Joined(transcript), Joined(expected));
  EXPECT_EQ(Mask(), 0);
  // One character in each holder, the row's.
  for (const auto& [side, who] : {std::pair{"VirezeLeft", row.left}, std::pair{"VirezeRight", row.right}}) {
    engine::Transform* holder = FindUtil::Child(FindUtil::Child(Hub().tutorialContainer.Get(), side), "VirezeContainer");
    // Exactly one child shows that nothing was stacked on an earlier character. The name check
    // below is a prefix match, so an instance name may carry a suffix.
    ASSERT_EQ(holder->childCount(), 1) << side;
    EXPECT_EQ(holder->GetChild(0)->gameObject()->name().rfind(who, 0), 0u) << side;
  }
}

// Scene names become test names, so they must be unique and hold only characters googletest
// accepts there.
INSTANTIATE_TEST_SUITE_P(Scenes, CommonOutroTest, ::testing::ValuesIn(kCommonOutros),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(HubOutroTest, BadOutroInputDoesNothingAndAMissingCharacterReturnsTheHubToIdle) {
  LoadWith({});
  GoToHub();
  // Unequal arrays: nothing at all.
  Hub().RunCommonOutro("Dod", "Mayor", {"Neutral", ""}, {"Neutral", "", ""}, {"Next", "Next", "Next"}, "ParkPathExit");
  // A scene without an outro.
  Profile().activeScene = "Nowhere";
  Hub().ShowSceneOutro();
  // Long enough for a wrongly started run to log its first triggers and reports.
  Frames(3.0);
  EXPECT_TRUE(transcript.empty()) << Joined(transcript);
  EXPECT_EQ(Mask(), 0);
  EXPECT_FALSE(Hub().tutorialContainer->gameObject()->activeSelf());

  // A character that cannot be made ends the run with a logged error and gives the controls back.
  auto log = std::make_shared<engine::CapturingLogSink>();
  // SetSink hands back the sink it replaces. That one is restored before the checks, so later
  // tests do not log into this capture.
  auto previous = engine::Debug::SetSink(log);
  Hub().RunCommonOutro("Nobody", "Mayor", {"", "", ""}, {"", "", ""}, {"Next", "Next", "Next"}, "ParkPathExit");
  Frames(1.0);
  engine::Debug::SetSink(previous);
  EXPECT_EQ(Mask(), 0);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "TutorialVirezes/Nobody.prefab"));
}

TEST_F(HubOutroTest, ATipIsOneCharacterOneBubbleUnreportedAndGivesTheControlsBack) {
  LoadWith({});
  Profile().preGameShown = 5;
  GoToHub(AfterWin());
  ASSERT_EQ(Profile().seenReturnTutorials.size(), 1u);
  // The tip is drawn at random, so its key is read back from the profile and then expected as the
  // bubble's text.
  const std::string key = *Profile().seenReturnTutorials.begin();
  EXPECT_EQ(Mask(), ToMask(UIClickOptions::None));
  ASSERT_TRUE(TapWhenArmed());
  Frames(0.2);
  EXPECT_EQ(Joined(transcript), Joined({"trigger ReturnMainMenu", "pose left Neutral", "tap [" + key + "] mask 1",
                                        "trigger Next"}));
  EXPECT_EQ(Mask(), 0);
  // Showing a tip resets the count, which is why the cycling test below sets it to 5 again before
  // each visit.
  EXPECT_EQ(Profile().preGameShown, 0);
  // Its one tap dismisses it: no bubble or character is left over the hub.
  EXPECT_FALSE(Hub().tutorialContainer->gameObject()->activeInHierarchy());
}

TEST_F(HubOutroTest, TipsCycleThroughTheirCandidatesBeforeAnyRepeats) {
  struct Case {
    const char* name;
    bool unclaimedEntry;
    std::set<std::string> expected;
  };
  const std::set<std::string> always = {"MainReturnDodezidodid1", "MainReturnZelbo1", "MainReturnMayor2",
                                        "MainReturnPatch2", "MainReturnZelbo2"};
  std::set<std::string> withPatch = always;
  withPatch.insert("MainReturnPatch1");
  // An unclaimed entry adds MainReturnPatch1 to the candidates, making six instead of five.
  for (const Case& c : {Case{"nothing to claim", false, always}, Case{"an unclaimed entry", true, withPatch}}) {
    SCOPED_TRACE(c.name);
    LoadWith({});
    // No prop is affordable without money.
    Profile().virezeMoney = 0;
    Profile().seenDedorezizizaEntries.clear();
    Profile().claimedDedorezizizaEntries.clear();
    if (c.unclaimedEntry) Profile().seenDedorezizizaEntries.insert("Dart");
    std::set<std::string> shown;
    // As many visits as candidates. Five draws can fill a set of five only if none repeats, so
    // comparing the sets afterwards also proves the cycle.
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      Profile().preGameShown = 5;
      GoToHub(AfterWin());
      ASSERT_TRUE(TapWhenArmed());
      Frames(0.1);
    }
    shown.insert(Profile().seenReturnTutorials.begin(), Profile().seenReturnTutorials.end());
    EXPECT_EQ(shown, c.expected);
    // All seen: the set starts again with the next tip, which may be any of them.
    Profile().preGameShown = 5;
    GoToHub(AfterWin());
    // One draw past the full set. A size of 1 shows the old keys were cleared before the new one
    // went in.
    ASSERT_EQ(Profile().seenReturnTutorials.size(), 1u);
    EXPECT_TRUE(c.expected.contains(*Profile().seenReturnTutorials.begin()));
    ASSERT_TRUE(TapWhenArmed());
    // Drops this case's hub before the next case loads its own.
    ui.reset();
  }
}

TEST_F(HubOutroTest, TheTipIsTheFirstOfAShuffleSeededFromTheTickCount) {
  LoadWith({});
  Profile().virezeMoney = 0;
  Profile().seenDedorezizizaEntries.clear();
  Profile().claimedDedorezizizaEntries.clear();
  Profile().seenReturnTutorials = {"MainReturnZelbo1"};
  // The tip's trigger comes in the same call as the draw: the tick count it was seeded with.
  std::int32_t tick = 0;
  // Replaces the fixture's recorder, so this test's transcript gets no trigger or pose lines.
  engine::Animator::SetTriggerRecorder([&](const engine::Animator&, std::string_view trigger) {
    if (trigger == "ReturnMainMenu") tick = engine::Clock::TickCount();
  });
  Profile().preGameShown = 5;
  GoToHub(AfterWin());
  // Zero means the trigger never came, and the seed below would be meaningless.
  ASSERT_NE(tick, 0);
  // The candidates without the seen MainReturnZelbo1, each with its character. Their order
  // matters: the same seed gives the same first element only if this list is ordered like the
  // hub's own.
  const std::vector<std::pair<const char*, const char*>> kept = {{"MainReturnDodezidodid1", "DodezIdodid"},
                                                                 {"MainReturnMayor2", "Mayor"},
                                                                 {"MainReturnPatch2", "Zezer"},
                                                                 {"MainReturnZelbo2", "Zelbo"}};
  Random random(tick);
  const auto expected = *LinqExtensions::Shuffle(kept, random).begin();
  EXPECT_TRUE(Profile().seenReturnTutorials.contains(expected.first)) << expected.first;
  EXPECT_EQ(Hub().helperCharacter, expected.second);
}

}  // namespace
}  // namespace hub_tutorial_test
