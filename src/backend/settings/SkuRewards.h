#pragma once
// The reward tables, daily-goal templates and team-event flavours of the remote settings. Field
// names are the document's keys; maps keep the document's order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ordered.h"
#include "src/model/PowerupWeightings.h"
#include "src/model/RewardData.h"

namespace Quorbit {

// One ball tier of the daily pick-a-ball reward.
struct JackPotRewards {
  std::vector<RewardData> rewards;
};

struct JackPotData {
  std::string jackpotId;
  // One per ball tier; tier 0 is the jackpot.
  std::vector<JackPotRewards> jackPotRewards;
};

struct TieredSceneRewards {
  std::int32_t sceneTier = 0;
  std::vector<RewardData> rewards;
};

// The scene-progress rewards of one scene, by tier.
struct SceneRewardSkuData {
  std::string sceneId;
  std::vector<TieredSceneRewards> tieredSceneRewards;
};

// A reward atom whose amount is drawn from an inclusive range when a goal is built.
struct RandomRewardData {
  std::string rewardType;
  std::int32_t minRewardAmount = 0;
  std::int32_t maxRewardAmount = 0;
};

// One weighted reward set of a daily goal.
struct GoalRewards {
  std::vector<RandomRewardData> rewards;
  std::int32_t weighting = 0;
};

struct GoalTypeRewards {
  std::vector<GoalRewards> shortRewards;
  std::vector<GoalRewards> mediumRewards;
  std::vector<GoalRewards> longRewards;
};

// The timed scene chest of one theme.
struct SceneDailyReward {
  std::int32_t rewardTime = 0;  // hours until the next chest
  std::vector<RewardData> rewards;
};

// One weighted prize of the daily advertisement prize.
struct RewardWeightings {
  RewardData reward;
  std::int32_t weight = 0;
};

struct Rewards {
  std::vector<JackPotData> jackpots;
  std::vector<SceneRewardSkuData> sceneRewards;
  GoalTypeRewards goalRewards;
  // By theme id.
  engine::OrderedMap<std::string, SceneDailyReward> sceneDailyRewards;
  // Vireze money of the login gift.
  std::int32_t loginReward = 0;
  engine::OrderedMap<std::string, PowerupWeightings> randomPowerupWeightingSets;
  std::vector<RewardWeightings> randomAdWatchPrizes;
};

// One daily-goal template.
struct Goal {
  std::string goalType;  // "Word[:Argument]" in the goal grammar
  std::int32_t goalCount = 0;
  std::string rewardType;  // "Short", "Medium", anything else the long table
  std::int32_t weighting = 0;
};

struct GoalData {
  std::vector<Goal> goals;
};

// One team-event flavour.
struct TeamGoalFlavour {
  // The goal the team counts; the event's counter is goalType + ":" + the event id.
  std::string goalType;
  // Ascending team totals; the last is the event's total.
  std::vector<std::int32_t> milestoneCounts;
  // By milestone index.
  std::vector<std::vector<RewardData>> milestoneRewards;
  // Rank rewards at the end: first place among the team's members, places 2-3, 4-6, the rest.
  std::vector<std::vector<RewardData>> leaderboardRewards;
};

struct GameEventSettings {
  engine::OrderedMap<std::string, TeamGoalFlavour> teamGoalFlavors;

  // The flavour of that key, or null when the settings do not hold it.
  const TeamGoalFlavour* GetTeamGoalMetadata(std::string_view key) const {
    const auto it = teamGoalFlavors.find(std::string(key));
    return it == teamGoalFlavors.end() ? nullptr : &it->second;
  }
};

}  // namespace Quorbit
