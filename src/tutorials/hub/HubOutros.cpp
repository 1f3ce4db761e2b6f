// The hub's speech outside the guide: the first scene's outro (claim the rewards and the chest,
// then off to the theme selection), the other scenes' common outro with its two characters, and
// the one-bubble tip. All three leave the mask at 0 when they end.
#include <cstddef>
#include <string>

#include "engine/anim/Animator.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PipHandler.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/tutorials/common/TutorialWaits.h"
#include "src/tutorials/hub/HubSteps.h"
#include "src/tutorials/hub/HubTutorials.h"

namespace Quorbit {

using Tutorials::HubRun;
using Opt = UIClickOptions;

namespace {

// Awaits a step's task by name (named first: see Task.h).
#define STEP(task)       \
  do {                   \
    auto step_ = (task); \
    co_await step_;      \
  } while (false)

constexpr const char* kTownHall = "VirezeTownHall";
constexpr std::int64_t kAfterClaimTicks = 5'000'000;  // 0.5 s on the device clock

engine::Task<> RewardsClaimed(HubRun run) {
  STEP(run.AwaitClaim(true));
  STEP(run.UtcPause(kAfterClaimTicks));
}

engine::Task<> Left(HubRun run) { STEP(run.Await(&MainMenu::OnClickedLeaveScreen)); }

engine::Task<> ChestClaimed(HubRun run) {
  STEP(run.Await(&MainMenu::OnClaimedChest));
  STEP(run.UtcPause(kAfterClaimTicks));
}

engine::Task<> Message(const HubRun& run, const char* section, const char* key) {
  run.Trigger("Next");
  run.Report(section);
  run.Text(key);
  STEP(run.Tap());
}

engine::Task<> TownHallOutro(HubRun run) {
  run.Mask(Opt::None);
  run.Report("Entry");
  run.ShowOverlay();
  run.Trigger("FirstSceneComplete");
  run.Report("Message 1");
  run.Text("SceneBonus1");
  STEP(run.Pause(2000));
  STEP(run.Tap());
  STEP(Message(run, "Message 2", "SceneBonus2"));
  STEP(Message(run, "Message 3", "SceneBonus3"));

  run.Mask(Opt::ClaimReward);
  run.Trigger("Next");
  // The profile holds a count for every scene from its creation on; a missing one is a fault.
  const std::int32_t collected = run.Data().collectedTiers.at(run.Data().activeScene);
  if (collected < static_cast<std::int32_t>(PipHandler::kSceneTiersRequirements.size())) {
    run.Report("Claim Reward");
    STEP(RewardsClaimed(run));
  } else {
    STEP(run.Pause(100));
  }
  run.Trigger("Next");
  run.Report("Claim Chest");
  STEP(ChestClaimed(run));

  run.Trigger("Next");
  run.Mask(Opt::None);
  run.Report("Message 4");
  run.Text("SceneBonus4");
  STEP(run.Tap());
  STEP(Message(run, "Message 5", "SceneBonus5"));
  STEP(Message(run, "Message 6", "SceneBonus6"));
  STEP(Message(run, "Message 7", "SceneBonus7"));
  run.Trigger("Next");
  run.Report("Tap Theme Select");
  run.Mask(Opt::Themes);
  STEP(run.Await(&MainMenu::OnClickedLeaveScreen));
  run.Trigger("TapExit");
  run.Report("Go To Theme Select");
  run.ClearMask();
}

struct OutroCast {
  std::string left, right;
  std::vector<std::string> leftPoses, rightPoses, animKeys;
  std::string locsKey;
};

engine::Task<> CommonOutro(HubRun run, OutroCast cast) {
  const std::size_t count = cast.animKeys.size();
  run.Mask(Opt::None);
  run.Report("Entry");
  run.ShowOverlay();
  run.Trigger("SceneRewards");
  auto placingLeft = run.Place("VirezeLeft", cast.left);  // named first: see Task.h
  engine::Ref<engine::Animator> left(co_await placingLeft);
  auto placingRight = run.Place("VirezeRight", cast.right);  // named first: see Task.h
  engine::Ref<engine::Animator> right(co_await placingRight);
  STEP(run.Pause(2000));
  for (std::size_t i = 0; i < count; ++i) {
    if (!cast.leftPoses[i].empty())
      if (auto* a = left.Get()) a->SetTrigger(cast.leftPoses[i]);
    if (!cast.rightPoses[i].empty())
      if (auto* a = right.Get()) a->SetTrigger(cast.rightPoses[i]);
    run.Text(cast.locsKey + std::to_string(i + 1));
    STEP(run.Tap());
    run.Trigger(cast.animKeys[i]);
    run.Report("Speech Bubble " + std::to_string(i + 1));
  }
  run.ClearMask();
}

engine::Task<> HelperTip(HubRun run, std::string message, std::string vireze) {
  run.Mask(Opt::None);
  run.ShowOverlay();
  run.Trigger("ReturnMainMenu");
  auto placing = run.Place("VirezeLeft", vireze);  // named first: see Task.h
  engine::Animator* character = co_await placing;
  character->SetTrigger("Neutral");
  run.Text(message);
  STEP(run.Tap());
  run.Trigger("Next");
  run.ClearMask();
  // The animator's "Next" keeps the bubble and the character up, and nothing taps them away:
  // the tip's one tap ends it, so the overlay goes unless another sequence waits on it.
  if (!run.Hub().OnClickedTutorial) run.HideOverlay();
}

// A wait as a task of its own: true when the visit ended before it was met.
engine::Task<bool> Stopped(engine::Task<> wait) {
  try {
    auto waiting = wait;  // named first: see Task.h
    co_await waiting;
  } catch (const Tutorials::RunStopped&) {
    co_return true;
  }
  co_return false;
}

#undef STEP

}  // namespace

void HubTutorials::ShowSceneOutro(MainMenu& hub, engine::CancellationToken) {
  if (!hub.player) return;
  const std::string& scene = hub.player->Data().activeScene;
  if (scene == kTownHall) {
    hub.RunVirezeTownHallOutro();
    return;
  }
  for (const CommonOutroRow& row : kCommonOutros) {
    if (scene != row.scene) continue;
    hub.RunCommonOutro(row.left, row.right, {row.leftPoses[0], row.leftPoses[1], row.leftPoses[2]},
                       {row.rightPoses[0], row.rightPoses[1], row.rightPoses[2]}, {"Next", "Next", "Next"}, row.locsKey);
    return;
  }
}

void HubTutorials::RunVirezeTownHallOutro(MainMenu& hub, engine::CancellationToken token) {
  HubRun run(hub, std::move(token), "Vireze Hall Outro");
  run.Launch("the first scene's outro", TownHallOutro(run));
}

void HubTutorials::RunCommonOutro(MainMenu& hub, std::string leftVirezeKey, std::string rightVirezeKey,
                                  std::vector<std::string> leftAnimKeys, std::vector<std::string> rightAnimKeys,
                                  std::vector<std::string> animKeys, std::string locsKey,
                                  engine::CancellationToken token) {
  // Unequal arrays: no bubble count to go by, so nothing happens at all.
  if (animKeys.size() != leftAnimKeys.size() || animKeys.size() != rightAnimKeys.size()) return;
  HubRun run(hub, std::move(token), locsKey);
  OutroCast cast{std::move(leftVirezeKey), std::move(rightVirezeKey), std::move(leftAnimKeys),
                 std::move(rightAnimKeys), std::move(animKeys), locsKey};
  run.Launch("the outro " + locsKey, CommonOutro(run, std::move(cast)));
}

void HubTutorials::ShowHelperTutorial(MainMenu& hub, std::string message, std::string vireze,
                                      engine::CancellationToken token) {
  HubRun run(hub, std::move(token), std::string());
  run.Launch("the tip " + message, HelperTip(run, std::move(message), std::move(vireze)));
}

engine::Task<bool> HubTutorials::WaitForClick(MainMenu& hub, engine::CancellationToken token) {
  HubRun run(hub, std::move(token), std::string());
  return Stopped(run.Tap());
}

engine::Task<bool> HubTutorials::WaitForLeave(MainMenu& hub, engine::CancellationToken token) {
  return Stopped(Left(HubRun(hub, std::move(token), std::string())));
}

engine::Task<bool> HubTutorials::WaitForRewardsClaimed(MainMenu& hub, engine::CancellationToken token) {
  return Stopped(RewardsClaimed(HubRun(hub, std::move(token), std::string())));
}

engine::Task<bool> HubTutorials::WaitForChestClaimed(MainMenu& hub, engine::CancellationToken token) {
  return Stopped(ChestClaimed(HubRun(hub, std::move(token), std::string())));
}

void RegisterHubTutorials() { HubTutorialHost::Register(std::make_shared<HubTutorials>()); }

}  // namespace Quorbit
