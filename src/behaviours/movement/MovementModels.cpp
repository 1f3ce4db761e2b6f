// The asset form of the movement models: one field table each. Line segments are written as
// {"lineStart": [x, y], "lineEnd": [x, y]}.
#include <stdexcept>
#include <string>

#include "src/behaviours/ModelFields.h"
#include "src/behaviours/movement/MovementBehaviours.h"

namespace Quorbit {

namespace {

// Both coordinates must be present: a missing key, a third number or a non-number throws, naming
// the exact place, such as "lines[1].lineEnd". Whole numbers are accepted as well as fractions.
engine::Vector2 ReadPoint(const nlohmann::json& segment, const char* key, const std::string& where) {
  const auto it = segment.find(key);
  // The order of the tests matters: the elements may be indexed only once the value is known to be
  // an array of two.
  if (it == segment.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    throw std::invalid_argument("\"" + where + "." + key + "\": expected an array of two numbers");
  }
  return engine::Vector2((*it)[0].get<float>(), (*it)[1].get<float>());
}

void ReadLines(TravelAlongLineMovementModel& m, const nlohmann::json& j) {
  const auto it = j.find("lines");
  // An absent or null list leaves the model's segments as they were; an empty array clears them,
  // and the projectile then expires when fired.
  if (it == j.end() || it->is_null()) return;
  if (!it->is_array()) throw std::invalid_argument("\"lines\": expected an array");
  // Cleared only after the type check, so a value of the wrong type leaves the old segments in
  // place. A bad segment further on throws with the earlier ones already added.
  m.lines.clear();
  for (std::size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& segment = (*it)[i];
    const std::string where = "lines[" + std::to_string(i) + "]";
    if (!segment.is_object()) throw std::invalid_argument("\"" + where + "\": expected an object");
    m.lines.push_back({ReadPoint(segment, "lineStart", where), ReadPoint(segment, "lineEnd", where)});
  }
}

void WriteLines(const TravelAlongLineMovementModel& m, nlohmann::json& j) {
  // Starts as an explicit array so that a model without segments is written as [] and not as null,
  // which ReadLines would treat as absent.
  nlohmann::json lines = nlohmann::json::array();
  for (const LineMovementData& l : m.lines) {
    // The nested braces become an object because each inner pair begins with a string; the
    // coordinate pairs hold only numbers and so become arrays, the form ReadPoint expects.
    lines.push_back({{"lineStart", {l.lineStart.x, l.lineStart.y}}, {"lineEnd", {l.lineEnd.x, l.lineEnd.y}}});
  }
  j["lines"] = std::move(lines);
}

}  // namespace

// The quoted names are the asset's side of each table and must stay in step with the stored data;
// renaming a C++ member alone does not change them.
void RegisterMovementModels() {
  ModelFields<AffectedByGravityModel>("AffectedByGravityModel")
      .Float("multiplier", &AffectedByGravityModel::multiplier)
      .Bool("waitForFirstBounce", &AffectedByGravityModel::waitForFirstBounce)
      .Register();
  ModelFields<BounceOffEntityModel>("BounceOffEntityModel")
      .Bool("ignoreRederer", &BounceOffEntityModel::ignoreRederer)
      .Bool("ignoreObstacles", &BounceOffEntityModel::ignoreObstacles)
      .Float("bounceMultiplier", &BounceOffEntityModel::bounceMultiplier)
      .Register();
  // The lives count matters only with expireOnBottom, and expireOnHit overrides both by ending the
  // flight at the first wall hit.
  ModelFields<BounceOffWallModel>("BounceOffWallModel")
      .Bool("expireOnHit", &BounceOffWallModel::expireOnHit)
      .Bool("expireOnBottom", &BounceOffWallModel::expireOnBottom)
      .Int("lives", &BounceOffWallModel::lives)
      .Register();
  ModelFields<DelayedLerpMovementModel>("DelayedLerpMovementModel")
      .Float("time", &DelayedLerpMovementModel::time)
      .Float("delay", &DelayedLerpMovementModel::delay)
      .Register();
  ModelFields<ExpireAfterSecondsModel>("ExpireAfterSecondsModel")
      .Float("duration", &ExpireAfterSecondsModel::duration)
      .Bool("resetOnHitWall", &ExpireAfterSecondsModel::resetOnHitWall)
      .Bool("resetOnHitObstacle", &ExpireAfterSecondsModel::resetOnHitObstacle)
      .Bool("resetOnHitPomble", &ExpireAfterSecondsModel::resetOnHitPomble)
      .Register();
  ModelFields<FollowParentMovementModel>("FollowParentMovementModel")
      .String("ejectMarker", &FollowParentMovementModel::ejectMarker)
      .Bool("keepAliveAfterParentExpire", &FollowParentMovementModel::keepAliveAfterParentExpire)
      .Register();
  // lerpSpeed is in degrees per second and is read only with lerp set: 90 turns the velocity by at
  // most 9 degrees in a step of 0.1.
  ModelFields<FollowParentRotationModel>("FollowParentRotationModel")
      .Bool("lerp", &FollowParentRotationModel::lerp)
      .Float("lerpSpeed", &FollowParentRotationModel::lerpSpeed)
      .Register();
  // startingAngle is multiplied by the projectile's index, so 120 places three of them at 0, 120
  // and 240 degrees. introSpeed is how fast the distance grows from the parent out to
  // orbitDistance.
  ModelFields<OrbitAroundParentMovementModel>("OrbitAroundParentMovementModel")
      .Float("orbitDistance", &OrbitAroundParentMovementModel::orbitDistance)
      .Float("introSpeed", &OrbitAroundParentMovementModel::introSpeed)
      .Float("orbitSpeed", &OrbitAroundParentMovementModel::orbitSpeed)
      .Float("startingAngle", &OrbitAroundParentMovementModel::startingAngle)
      .Register();
  ModelFields<RotateToDirectionModel>("RotateToDirectionModel")
      .Float("offset", &RotateToDirectionModel::offset)
      .Bool("lerp", &RotateToDirectionModel::lerp)
      .Float("lerpSpeed", &RotateToDirectionModel::lerpSpeed)
      .Register();
  // The speed is in radians of the curve per second, so 2 closes the loop in about 3.14 seconds.
  // The far point lies two radii out.
  ModelFields<TeardropMovementModel>("TeardropMovementModel")
      .Float("speed", &TeardropMovementModel::speed)
      .Float("radius", &TeardropMovementModel::radius)
      .Register();
  // Segments need the custom pair of functions. The speed is a share of the segment per second:
  // 0.5 takes 2 seconds whatever the length.
  ModelFields<TravelAlongLineMovementModel>("TravelAlongLineMovementModel")
      .Custom(ReadLines, WriteLines)
      .Float("speed", &TravelAlongLineMovementModel::speed)
      .Register();
  // A positive speed means downwards, since the behaviour negates it.
  ModelFields<TravelDownAfterHitModel>("TravelDownAfterHitModel").Float("speed", &TravelDownAfterHitModel::speed).Register();
  ModelFields<TravelDownMovementModel>("TravelDownMovementModel")
      .Float("speed", &TravelDownMovementModel::speed)
      .Float("duration", &TravelDownMovementModel::duration)
      .Bool("slowDownOnHit", &TravelDownMovementModel::slowDownOnHit)
      .Register();
  // A duration of 0 expires the shot in its first Process.
  ModelFields<TravelStraightMovementModel>("TravelStraightMovementModel")
      .Float("speed", &TravelStraightMovementModel::speed)
      .Float("duration", &TravelStraightMovementModel::duration)
      .Bool("slowDownOnHit", &TravelStraightMovementModel::slowDownOnHit)
      .Register();
}

}  // namespace Quorbit
