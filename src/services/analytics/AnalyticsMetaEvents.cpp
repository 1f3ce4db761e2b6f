// The events of the hub: scenes and their props, the encyclopedia, goals, daily rewards and
// team-event milestones.
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {

// Returns before a column is built while analytics is switched off, as do the other events below.
// The two costs, and then the two balances, are neighbouring parameters of one integer type, so
// swapped arguments still compile; the column keys in the body show the order a caller must keep.
void AnalyticsManager::UnlockSceneItem(const std::string& sceneId, const std::string& itemId, std::int32_t mmCost,
                                       std::int32_t pomblestoneCost, std::int32_t virezeMoneyRemaining,
                                       std::int32_t pomblestonesRemaining) {
  if (!enabled) return;
  AnalyticsData data("UnlockSceneItem");
  // AddPair hands the event back, which is what lets the columns be chained. The keys are plain
  // text, so a misspelt or renamed key still compiles and only shows up in the data sent.
  data.AddPair("scene_id", sceneId)
      .AddPair("item_id", itemId)
      .AddPair("mm_cost", mmCost)
      .AddPair("pomblestone_cost", pomblestoneCost)
      .AddPair("vireze_money_remaining", virezeMoneyRemaining)
      .AddPair("pomblestones_remaining", pomblestonesRemaining);
  // The event is moved out here, so data must not be read or extended after this line.
  Send(std::move(data));
}

void AnalyticsManager::SceneComplete(const std::string& sceneId) {
  if (!enabled) return;
  AnalyticsData data("SceneComplete");
  data.AddPair("scene_id", sceneId);
  Send(std::move(data));
}

// Four strings in a row: the scene now entered with its unlocks, then the scene left with its own.
// The unlocks go out as the caller wrote them; nothing is split or checked here.
void AnalyticsManager::ChangeScene(const std::string& sceneId, const std::string& sceneUnlocks,
                                   const std::string& previousSceneId, const std::string& previousSceneUnlocks) {
  if (!enabled) return;
  AnalyticsData data("ChangeScene");
  data.AddPair("scene_id", sceneId)
      .AddPair("scene_unlocks", sceneUnlocks)
      .AddPair("previous_scene_id", previousSceneId)
      .AddPair("previous_scene_unlocks", previousSceneUnlocks);
  Send(std::move(data));
}

void AnalyticsManager::ProgressClaimed(const std::string& sceneId, const std::string& reward, std::int32_t rewardCount) {
  if (!enabled) return;
  AnalyticsData data("ProgressClaimed");
  data.AddPair("scene_id", sceneId).AddPair("reward", reward).AddPair("reward_count", rewardCount);
  Send(std::move(data));
}

// Carries the same three columns as ProgressClaimed, so only the event name tells the two apart.
void AnalyticsManager::ChestUnlocked(const std::string& sceneId, const std::string& reward, std::int32_t rewardCount) {
  if (!enabled) return;
  AnalyticsData data("ChestUnlocked");
  data.AddPair("scene_id", sceneId).AddPair("reward", reward).AddPair("reward_count", rewardCount);
  Send(std::move(data));
}

// This event sends its scene under scene_name, while the scene events above use scene_id.
void AnalyticsManager::UnlockScene(const std::string& sceneName, const std::string& scenesUnlocked) {
  if (!enabled) return;
  AnalyticsData data("UnlockScene");
  data.AddPair("scene_name", sceneName).AddPair("scenes_unlocked", scenesUnlocked);
  Send(std::move(data));
}

// Sent whether or not the visit paid a reward; reward_given tells the two cases apart.
void AnalyticsManager::BrowsedDedoreziziza(const std::string& pageName, bool rewardGiven) {
  if (!enabled) return;
  AnalyticsData data("BrowsedDedoreziziza");
  data.AddPair("page_name", pageName).AddPair("reward_given", rewardGiven);
  Send(std::move(data));
}

// The event goes out as TappedSceneItem, not under the method's name, so renaming either one
// leaves the other as it is.
void AnalyticsManager::OnTappedObject(const std::string& theme, const std::string& scene, const std::string& propId,
                                      std::int32_t slotIndex, bool largeProp) {
  if (!enabled) return;
  AnalyticsData data("TappedSceneItem");
  data.AddPair("theme", theme)
      .AddPair("scene", scene)
      .AddPair("prop_id", propId)
      .AddPair("slot_index", slotIndex)
      .AddPair("large_prop", largeProp);
  Send(std::move(data));
}

// The goal taken comes first with its reward, followed by the two goals passed over, each with its
// own. The event has room for exactly two alternatives.
void AnalyticsManager::ChooseGoal(std::int32_t goalIndex, const std::string& goalChosen,
                                  const std::string& chosenReward, const std::string& otherGoal1,
                                  const std::string& otherGoal1Reward, const std::string& otherGoal2,
                                  const std::string& otherGoal2Reward) {
  if (!enabled) return;
  AnalyticsData data("ChooseGoal");
  data.AddPair("goal_index", goalIndex)
      .AddPair("goal_chosen", goalChosen)
      .AddPair("chosen_reward", chosenReward)
      .AddPair("other_goal1", otherGoal1)
      .AddPair("other_goal1_reward", otherGoal1Reward)
      .AddPair("other_goal2", otherGoal2)
      .AddPair("other_goal2_reward", otherGoal2Reward);
  Send(std::move(data));
}

// Nothing here remembers earlier calls: reporting one goal first unclaimed and then claimed sends
// two events, which differ in has_claimed.
void AnalyticsManager::GoalComplete(bool hasClaimed, std::int32_t goalIndex) {
  if (!enabled) return;
  AnalyticsData data("GoalComplete");
  data.AddPair("has_claimed", hasClaimed).AddPair("goal_index", goalIndex);
  Send(std::move(data));
}

void AnalyticsManager::ClaimedDailyReward(std::int32_t pombleChosen, const std::string& reward, bool wasJackpot) {
  if (!enabled) return;
  AnalyticsData data("ClaimedDailyReward");
  data.AddPair("pomble_chosen", pombleChosen).AddPair("reward", reward).AddPair("was_jackpot", wasJackpot);
  Send(std::move(data));
}

// The index goes out as given, with no range check or shift, so the caller decides whether
// counting starts at 0 or 1.
void AnalyticsManager::MilestoneComplete(const std::string& flavour, std::int32_t milestoneIndex, bool finished) {
  if (!enabled) return;
  AnalyticsData data("MilestoneComplete");
  data.AddPair("flavour", flavour).AddPair("milestone_index", milestoneIndex).AddPair("finished", finished);
  Send(std::move(data));
}

}  // namespace Quorbit
