#pragma once
// Reading live events from the settings document: the class is chosen by "type" (lower-cased:
// "teamgoal", "rewardmultiplier", anything else an UnknownEvent), then filled from the same
// object. "start" and "end" are whole milliseconds since 1970-01-01 UTC.
#include <nlohmann/json_fwd.hpp>

#include <memory>

#include "src/backend/settings/GameEvents.h"

namespace Quorbit {

class JsonPath;

class GameEventConverter {
 public:
  // The instance to populate, by the object's "type".
  static std::shared_ptr<BaseGameEvent> Create(const nlohmann::json& jObject);
  // Create, then populate; errors (nlohmann's, or std::out_of_range for a date out of range)
  // name the member.
  static std::shared_ptr<const BaseGameEvent> Read(const nlohmann::json& value, const JsonPath& path);
};

}  // namespace Quorbit
