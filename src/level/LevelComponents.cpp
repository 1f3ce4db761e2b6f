// The level's engine components as scene files read and write them.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "src/level/CirclePath.h"
#include "src/level/LevelDetails.h"
#include "src/level/LinePath.h"

namespace Quorbit {

namespace {

// The enum is stored as a plain number. When Read returns false, out keeps the value it already
// had, so a scene without the field leaves the component's default in place.
void ReadTravelType(engine::FieldReader& in, PathTravelType& out) {
  int value = 0;
  if (in.Read("travelType", value)) out = static_cast<PathTravelType>(value);
}

}  // namespace

void LevelDetails::ReadFields(engine::FieldReader& in) {
  in.Read("timedLevel", timedLevel);
  int attempts = 0;
  // Read into a local int first and copied only on success, so a missing field does not overwrite
  // the member with the local's 0.
  if (in.Read("numberOfAttempts", attempts)) numberOfAttempts = attempts;
  in.Read("redereRcale", redereRcale);
  std::vector<int> kinds;
  if (in.Read("allowedVirezes", kinds)) {
    // Clearing only after a successful read makes the scene's list replace the old one instead of
    // adding to it; without the field the current list stays.
    allowedVirezes.clear();
    for (int kind : kinds) allowedVirezes.push_back(static_cast<VirezeType>(kind));
  }
}

// The names must match those in ReadFields exactly, or a saved value is not found again on
// loading.
void LevelDetails::WriteFields(engine::FieldWriter& out) const {
  out.Write("timedLevel", timedLevel);
  out.Write("numberOfAttempts", static_cast<int>(numberOfAttempts));
  out.Write("redereRcale", redereRcale);
  std::vector<int> kinds;
  for (VirezeType kind : allowedVirezes) kinds.push_back(static_cast<int>(kind));
  out.Write("allowedVirezes", kinds);
}

void CirclePath::ReadFields(engine::FieldReader& in) {
  in.Read("centerPoint", centerPoint);
  in.Read("radius", radius);
  in.Read("startAmount", startAmount);
  in.Read("currentTime", currentTime);
  in.Read("counterClockwise", counterClockwise);
  in.Read("speed", speed);
  ReadTravelType(in, travelType);
}

void CirclePath::WriteFields(engine::FieldWriter& out) const {
  out.Write("centerPoint", centerPoint);
  out.Write("radius", radius);
  out.Write("startAmount", startAmount);
  out.Write("currentTime", currentTime);
  out.Write("counterClockwise", counterClockwise);
  out.Write("speed", speed);
  // Saved as the enumerator's number, so changing the numeric values of PathTravelType changes
  // what existing scenes mean.
  out.Write("travelType", static_cast<int>(travelType));
}

void LinePath::ReadFields(engine::FieldReader& in) {
  in.Read("startPoint", startPoint);
  in.Read("endPoint", endPoint);
  in.Read("startAmount", startAmount);
  in.Read("currentTime", currentTime);
  in.Read("speed", speed);
  ReadTravelType(in, travelType);
}

void LinePath::WriteFields(engine::FieldWriter& out) const {
  out.Write("startPoint", startPoint);
  out.Write("endPoint", endPoint);
  out.Write("startAmount", startAmount);
  out.Write("currentTime", currentTime);
  out.Write("speed", speed);
  out.Write("travelType", static_cast<int>(travelType));
}

// Each string ties a type to its name in scene files; renaming one here cuts off the scenes saved
// under the old name.
void RegisterLevelComponents() {
  engine::ComponentRegistry::Register<LevelDetails>("LevelDetails");
  engine::ComponentRegistry::Register<CirclePath>("CirclePath");
  engine::ComponentRegistry::Register<LinePath>("LinePath");
}

}  // namespace Quorbit
