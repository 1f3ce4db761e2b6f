#pragma once
// Reading live events from the settings document: the class is chosen by "type" (lower-cased:
// "teamgoal", "rewardmultiplier", anything else or none an UnknownEvent), then filled from the
// same object. "start" and "end" are whole milliseconds since 1970-01-01 UTC.
#include <nlohmann/json_fwd.hpp>

#include <memory>

#include "src/backend/settings/ClassCreationConverter.h"
#include "src/backend/settings/GameEvents.h"

namespace Quorbit {

class GameEventConverter final : public ClassCreationConverter<BaseGameEvent> {
 public:
  // The instance to populate, by the object's "type".
  std::shared_ptr<BaseGameEvent> Create(const nlohmann::json& jObject) const override;

  // ReadJson of one converter; errors (nlohmann's, naming the member) for a non-object, a date
  // that is not an integer or lies outside the date range, or metadata of the wrong kind.
  static std::shared_ptr<const BaseGameEvent> Read(const nlohmann::json& value, const JsonPath& path);

 protected:
  void Populate(BaseGameEvent& target, const nlohmann::json& jObject, const JsonPath& path) const override;
};

}  // namespace Quorbit
