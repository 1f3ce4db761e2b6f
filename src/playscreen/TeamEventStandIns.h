#pragma once
// Stand-ins for the team-event services the win panel calls until the economy's team events and
// the player's event team exist: a new counted goal, joining a team, submitting a score. Each
// records what it was asked; tests can make the network calls fail. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"

namespace Quorbit {

class AchievableEvent;

struct TeamEventStandIns {
  struct Submission {
    int score = 0;
    std::string displayName;
  };

  // A new goal of goalType ("type" or "type:argument") with the count, no reward.
  static std::unique_ptr<AchievableEvent> GetGoal(const std::string& goalType, int count, int seed);
  static bool HasEventTeam();
  static engine::Task<> JoinEventTeam(std::string eventId);
  static engine::Task<> SubmitScore(int score, std::string displayName);
  // The goal type of a team-goal flavour ("" when the flavour is unknown): the flavour's own
  // name until the remote flavour table exists.
  static std::string FlavourGoalType(const std::string& flavour);

  static inline std::vector<std::string> goalsMade;
  static inline std::vector<std::string> joined;
  static inline std::vector<Submission> submitted;
  static inline bool hasTeam = false;
  static inline bool failNetwork = false;
  static inline std::function<std::string(const std::string&)> flavourGoalType;

  static void ResetForTests();
};

}  // namespace Quorbit
