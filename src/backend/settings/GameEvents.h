#pragma once
// The scheduled live events of the remote settings: an id, a start and an end (UTC), and a
// metadata record per event class. Events are immutable once read; the whole list is replaced
// with the settings.
#include <string>

#include "src/foundation/DateTime.h"
#include "src/foundation/TimeSpan.h"

namespace Quorbit {

class BaseGameEvent {
 public:
  virtual ~BaseGameEvent() = default;
  std::string id;
  DateTime startDate;
  DateTime endDate;
};

template <class T>
class GameEvent : public BaseGameEvent {
 public:
  T metadata{};
};

struct TeamGoalMetadata {
  std::string flavor;  // a key of the team-goal flavours
};
class TeamGoal : public GameEvent<TeamGoalMetadata> {};

struct RewardsMultiplierMetadata {
  float multiplier = 0.0f;
};
class RewardsMultiplier : public GameEvent<RewardsMultiplierMetadata> {};

struct EmptyMetadata {};
// An event of a type this build does not know.
class UnknownEvent : public GameEvent<EmptyMetadata> {};

namespace GameEventExtensions {
// Running from its start to its end, both included.
inline bool IsActive(const BaseGameEvent& event, DateTime currentDate) {
  return event.startDate <= currentDate && currentDate <= event.endDate;
}
// Strictly later than the end plus the cooldown.
inline bool IsEnded(const BaseGameEvent& event, DateTime currentDate, TimeSpan cooldown) {
  return currentDate.Ticks() > event.endDate.Ticks() + cooldown.Ticks();
}
}  // namespace GameEventExtensions

}  // namespace Quorbit
