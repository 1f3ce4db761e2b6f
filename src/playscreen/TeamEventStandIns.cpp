/*
 * Answers team-event calls from static state shared by the whole program: a successful join sets
 * the flag that the team check reads. Both tasks throw before recording anything when failure is
 * switched on, so their lists hold only requests that succeeded.
 */
#include "src/playscreen/TeamEventStandIns.h"

#include <stdexcept>

#include "src/model/AchievableEvent.h"

namespace Quorbit {

std::unique_ptr<AchievableEvent> TeamEventStandIns::GetGoal(const std::string& goalType, int count, int seed) {
  goalsMade.push_back(goalType);
  auto goal = std::make_unique<AchievableEvent>();
  // Without a colon, find returns npos and the whole string is the type; "collect:red" gives
  // "collect".
  const std::string type = goalType.substr(0, goalType.find(':'));
  goal->Init(goalType, type, count, std::nullopt, PombleType{}, VirezeType{}, PowerUpType::None, seed);
  return goal;
}

bool TeamEventStandIns::HasEventTeam() { return hasTeam; }

engine::Task<> TeamEventStandIns::JoinEventTeam(std::string eventId) {
  if (failNetwork) throw std::runtime_error("network unreachable");
  joined.push_back(std::move(eventId));
  hasTeam = true;
  co_return;
}

engine::Task<> TeamEventStandIns::SubmitScore(int score, std::string displayName) {
  if (failNetwork) throw std::runtime_error("network unreachable");
  submitted.push_back({score, std::move(displayName)});
  co_return;
}

std::string TeamEventStandIns::FlavourGoalType(const std::string& flavour) {
  return flavourGoalType ? flavourGoalType(flavour) : flavour;
}

// Static state outlives a test, so anything left set here would leak into the next one.
void TeamEventStandIns::ResetForTests() {
  goalsMade.clear();
  joined.clear();
  submitted.clear();
  hasTeam = false;
  failNetwork = false;
  flavourGoalType = nullptr;
}

}  // namespace Quorbit
