#pragma once
// Making counted goals: from a goal string ("Word", "Word:Argument", "Word:Argument:EventId"),
// from a remote daily-goal template with its seeded reward draw, and the registration of the goal
// classes under the names the saved profile records.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/model/AchievableEvent.h"

namespace Quorbit {

struct Goal;

// The goal the string names, with `goalId` the whole string and `type` its first word; null for a
// word that names no goal (compared exactly, letter case included). The three specific words take
// the exact name of a value of their enumeration as their second part: a missing argument, a name
// in another letter case or a number throws ArgumentException naming the goal string. Parts after
// the argument are not read; they only make the goal id differ (team goals append the event id).
std::unique_ptr<AchievableEvent> GetGoal(std::string_view goalType, std::int32_t count,
                                         std::optional<EventRewards> eventReward, std::int32_t seed);

// A daily-goal offer from a remote template: one reward set drawn by weight from the template's
// table ("Short", "Medium", anything else the long one) of SkuSettings::Instance()'s goal rewards,
// its amounts drawn from their inclusive ranges (rounded to steps of 5 above a maximum of 9), all
// from `seed`. The same template, seed and settings give the same goal. An empty table gives the
// goal with an empty reward list and a warning. Throws as GetGoal for a bad goal string; null for
// an unknown word.
std::unique_ptr<AchievableEvent> BuildGoal(const Goal& goalData, std::int32_t seed);

// Registers AchievableEvent and the eleven goal classes with the profile's goal registry, under
// their class names. The app and tests call it at start-up.
void RegisterGoalTypes();

}  // namespace Quorbit
