// The guided sequences of the hub for a new player: first purchases, the first new tower, the
// pombletonium canister and the first large prop. Each ends with the player leaving through the
// one control it points at and keeps its last mask until the hub hides.
#include <cstdint>

#include "src/foundation/TimeUtil.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PlayMode.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/tutorials/hub/HubSteps.h"
#include "src/tutorials/hub/HubTutorials.h"

namespace Quorbit {

using Tutorials::HubRun;
using Opt = UIClickOptions;

namespace {

// Awaits a step's task by name (named first: see Task.h).
#define STEP(task)              \
  do {                          \
    auto step_ = (task);        \
    co_await step_;             \
  } while (false)

// One speech step: report, trigger, text (empty parts are left out), then a tap.
engine::Task<> Say(const HubRun& run, const char* section, const char* trigger, const char* key) {
  // The reference to run is held across the tap wait, so the caller's HubRun has to outlive this
  // task. The sequences below keep theirs by value in their own frame and await this at once.
  if (*section) run.Report(section);
  if (*trigger) run.Trigger(trigger);
  if (*key) run.Text(key);
  STEP(run.Tap());
}

// A sequence opens with its first mask and the overlay; one whose first wait is a tap starts
// with its tap target down.
void Open(const HubRun& run, Opt firstMask, bool firstWaitIsTap) {
  run.Mask(firstMask);
  run.ShowOverlay();
  // TapWait arms the target after its guard time, so hiding it here keeps it from showing while
  // the first speech is still guarded. With false the target is left in whatever state it had.
  if (firstWaitIsTap) run.ShowTapTarget(false);
}

// After a leave: report, the leave callback cleared (the wait did), then the trigger.
void EndRow(const HubRun& run, const char* section, const char* trigger) {
  if (*section) run.Report(section);
  run.Trigger(trigger);
}

// Holds the mask at None for two speeches, then switches it to SceneStore and waits for the leave.
// No tutorial flag is marked on this path, nor in ShopOutro, GotoLevel or GotoStore.
engine::Task<> ShopIntro(HubRun run) {
  Open(run, Opt::None, true);
  STEP(Say(run, "Intro", "MayorEnters", "ShopTutorial1"));
  STEP(Say(run, "Mayor Talking 2", "MayorNext", "ShopTutorial2"));
  run.Report("Tap Shop");
  run.Trigger("TapIn");
  run.Mask(Opt::SceneStore);
  STEP(run.Await(&MainMenu::OnClickedLeaveScreen));
  EndRow(run, "Go To Shop", "TapOut");
}

engine::Task<> ShopOutro(HubRun run) {
  Open(run, Opt::None, true);
  STEP(Say(run, "Shop Return", "PatchVireze", "ShopTutorial5"));
  STEP(Say(run, "Mayor Want Clock", "MayorJoins", "ShopTutorial6"));
  STEP(Say(run, "Go Get Clock", "PatchMayorNext", "ShopTutorial7"));
  run.Trigger("TapIn");
  run.Report("Tap Shop");
  run.Mask(Opt::SceneStore);
  STEP(run.Await(&MainMenu::OnClickedLeaveScreen));
  EndRow(run, "Go To Shop", "TapExit");
}

engine::Task<> BoomerangIntro(HubRun run) {
  Open(run, Opt::None, true);
  STEP(Say(run, "Entry", "MayorEnters2", "BoomerangIntroTutorial1"));
  STEP(Say(run, "Mayor Talking 1", "MayorNext", "BoomerangIntroTutorial2"));
  STEP(Say(run, "Boomerang Talking 1", "BoomerJoins", "BoomerangIntroTutorial3"));
  STEP(Say(run, "Mayor Talking 2", "MayorBoomerNext", "BoomerangIntroTutorial4"));
  run.Trigger("TapIn");
  run.Report("Tap Play");
  run.Mask(Opt::Play);
  // Saved as soon as the mask is on Play, so a run that stops at either wait below has already
  // stored the flag.
  run.Mark(TutorialType::FirstTowerIntro);
  STEP(run.Await(&MainMenu::OnOpenedPreGame));
  run.Report("Tap Pre Game Play");
  run.Trigger("TapPlay");
  STEP(run.Await(&MainMenu::OnClickedLeaveScreen));
  EndRow(run, "Go To Level", "TapExit");
}

// Opens on Play directly, with no speech and no tap, so the tap target is not touched. TapPlay is
// set twice: once for the hub's control and once more after the pre-game has opened.
engine::Task<> GotoLevel(HubRun run) {
  Open(run, Opt::Play, false);
  run.Trigger("TapPlay");
  STEP(run.Await(&MainMenu::OnOpenedPreGame));
  run.Trigger("TapPlay");
  STEP(run.Await(&MainMenu::OnClickedLeaveScreen));
  run.Trigger("TapExit");
}

// The first canister full and collectable now, whatever the player earned; not saved.
void FillFirstCanister(const HubRun& run) {
  // Edits the profile in place, overwriting the amount and start time of canister 0. The first
  // save in the sequence that calls this is Mark, after the collect wait.
  PlayerProfileData& data = run.Data();
  data.pombletoniumCanisters[0] = 500;
  data.canisterStartTime[0] = TimeUtil::OnlineTime().Ticks();
  if (PlayMode* play = run.Hub().GetPlayMode(); play && play->sceneRewardAnimHandler)
    play->sceneRewardAnimHandler->UpdatePombletonium();
}

engine::Task<> PombletoniumIntro(HubRun run) {
  Open(run, Opt::None, true);
  STEP(Say(run, "Entry", "ZelboEnters", "PombletoniumTutorial5"));
  run.Report("Zelbo Talking 1");
  run.Trigger("ZelboNext");
  run.Text("PombletoniumTutorial6");
  // This step is written out instead of using Say because the canister has to be filled between
  // showing the text and waiting for the tap. It is then full before the mask moves to
  // Pombletonium.
  FillFirstCanister(run);
  STEP(run.Tap());
  run.Report("Open Pombletonium Popup");
  run.Mask(Opt::Pombletonium);
  run.Trigger("TapIn");
  STEP(run.Await(&MainMenu::OnOpenedPombletonium));
  run.Report("Collect Pombletonium");
  run.Trigger("PombletoniumCollect");
  // The first firing of this callback after the popup has opened ends the wait. The mask remains
  // Pombletonium through this wait and the next speech, until SceneStore replaces it.
  STEP(run.Await(&MainMenu::OnUpdatedRederertones));
  STEP(Say(run, "Start Shop Part 2", "PatchVireze", "PombletoniumTutorial7"));
  run.Report("Tap Shop");
  run.Trigger("PatchExit");
  run.Mask(Opt::SceneStore);
  run.Mark(TutorialType::Pombletonium);
  STEP(run.Await(&MainMenu::OnClickedLeaveScreen));
  EndRow(run, "Go To Shop", "TapExit");
}

engine::Task<> GotoStore(HubRun run) {
  Open(run, Opt::SceneStore, false);
  run.Trigger("TapMarket");
  STEP(run.Await(&MainMenu::OnClickedLeaveScreen));
  run.Trigger("TapExit");
}

// Moves the mask from None to PlaceProp, ClaimReward and Play as the player places the prop, hears
// the mayor, claims the reward and starts a level. The flag is stored at the placement, so a run
// stopped later does not lose it.
engine::Task<> LargeSceneItem(HubRun run) {
  Open(run, Opt::None, true);
  run.Trigger("PatchStatue");
  run.Report("Entry");
  run.Text("LargeSceneItemTutorial2");
  STEP(run.Tap());
  run.Mask(Opt::PlaceProp);
  run.Trigger("PatchExit");
  run.Report("Place Prop");
  {
    // The flag is saved inside the placement's own handler, before the mayor speaks, so a
    // placement the app does not outlive still counts.
    auto waiting = std::make_shared<bool>(true);
    MainMenu* hub = &run.Hub();
    std::weak_ptr<const int> lifetime = hub->Lifetime();
    // Await is not used here because its handler does nothing but clear the waiting flag, and the
    // sequence would act on that at a later poll. This handler marks and saves before it returns.
    hub->OnPlacedProp = [waiting, hub, lifetime] {
      *waiting = false;
      // The handler holds a raw hub pointer and may outlive the wait, so the weak lifetime is
      // tested before the pointer is used. A hub without a player still ends the wait, because the
      // waiting flag is cleared first, but nothing is saved.
      if (lifetime.expired() || !hub->player) return;
      hub->player->Data().SetTutorialAsSeen(TutorialType::LargeSceneItem);
      hub->player->Save();
    };
    auto placed = Tutorials::PollUntil([waiting] { return !*waiting; }, [lifetime] { return lifetime.expired(); },
                                       run.Token());  // named first: see Task.h
    co_await placed;
  }
  run.Mask(Opt::None);
  run.Hub().OnPlacedProp = nullptr;
  STEP(Say(run, "Mayor Talking 1", "MayorAfterStatue", "LargeSceneItemTutorial3"));
  STEP(Say(run, "Mayor Talking 2", "MayorNext", "LargeSceneItemTutorial4"));
  STEP(Say(run, "Mayor Talking 3", "MayorNext", "LargeSceneItemTutorial5"));
  run.Report("Claim Reward");
  run.Trigger("MayorExit");
  run.Mask(Opt::ClaimReward);
  // With false, a claim that did not collect the last tier also ends the wait: for completed =
  // false the handler tests false || !false, which is true.
  STEP(run.AwaitClaim(false));
  run.Report("Tap Play");
  run.Trigger("TapExit");
  run.Mask(Opt::Play);
  run.Trigger("TapPlay");
  STEP(run.Await(&MainMenu::OnOpenedPreGame));
  run.Report("Tap Pre Game Play");
  run.Trigger("TapPlay");
  STEP(run.Await(&MainMenu::OnClickedLeaveScreen));
  EndRow(run, "Play Level", "TapExit");
}

engine::Task<> EndOfHandHold(HubRun run) {
  Open(run, Opt::None, true);
  STEP(Say(run, "Mayor Talking 1", "MayorAfterLevel3", "EndOfHandHolding1"));
  STEP(Say(run, "Mayor Talking 2", "MayorNext", "EndOfHandHolding2"));
  STEP(Say(run, "Mayor Talking 3", "Next", "EndOfHandHolding2b"));
  STEP(Say(run, "Zelbo Talking 1", "ZelboEnters", "EndOfHandHolding3"));
  STEP(Say(run, "Mayor Talking 4", "MayorNext", "EndOfHandHolding4"));
  run.Report("Tap Play");
  run.Trigger("TapPlay");
  run.Mask(Opt::Play);
  STEP(run.Await(&MainMenu::OnOpenedPreGame));
  run.Report("Tap Pre Game Play");
  run.Trigger("TapPlay");
  // Marked once the pre-game is open, later than in BoomerangIntro: a run that stops at the Play
  // prompt above leaves this flag unset.
  run.Mark(TutorialType::EndOfHandHold);
  STEP(run.Await(&MainMenu::OnClickedLeaveScreen));
  EndRow(run, "Go To Level", "TapExit");
}

template <typename Sequence>
void Start(MainMenu& hub, engine::CancellationToken token, const char* category, Sequence sequence) {
  HubRun run(hub, std::move(token), category);
  // sequence takes its HubRun by value, so the coroutine frame gets its own copy and the local one
  // can go when Start returns.
  run.Launch(category, sequence(run));
}

#undef STEP

}  // namespace

// Returns while the sequence is still waiting; the remaining steps run over later frames, and a
// failure in them is logged rather than passed to this caller.
void HubTutorials::RunShopIntroTutorial(MainMenu& hub, engine::CancellationToken token) {
  Start(hub, std::move(token), "Shop Intro", ShopIntro);
}
void HubTutorials::RunShopOutroTutorial(MainMenu& hub, engine::CancellationToken token) {
  Start(hub, std::move(token), "Shop Outro", ShopOutro);
}
void HubTutorials::RunBoomerangIntro(MainMenu& hub, engine::CancellationToken token) {
  Start(hub, std::move(token), "Boomerang Intro", BoomerangIntro);
}
void HubTutorials::RunGotoLevelTutorial(MainMenu& hub, engine::CancellationToken token) {
  Start(hub, std::move(token), "Go To Level", GotoLevel);
}
void HubTutorials::RunPombletoniumTutorial(MainMenu& hub, engine::CancellationToken token) {
  Start(hub, std::move(token), "Pombletonium Canister Intro", PombletoniumIntro);
}
void HubTutorials::RunGotoStoreTutorial(MainMenu& hub, engine::CancellationToken token) {
  Start(hub, std::move(token), "Go To Store", GotoStore);
}
void HubTutorials::RunLargeSceneItemTutorial(MainMenu& hub, engine::CancellationToken token) {
  Start(hub, std::move(token), "Statue Placement Tutorial", LargeSceneItem);
}
void HubTutorials::RunEndOfHandHoldTutorial(MainMenu& hub, engine::CancellationToken token) {
  Start(hub, std::move(token), "Scene Powerup Explaination", EndOfHandHold);
}

}  // namespace Quorbit
