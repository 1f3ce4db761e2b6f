// The asset form of the targeting models: one field table each. Enumerations are stored as their
// numbers; `ignoreTypes` is an array of pomble type numbers; the path curve is an array of keys
// in the animation clips' form ([time, value] for straight segments, or {"t", "v", "in", "out"}
// with explicit tangents); templates and the beam's sound definition are addresses.
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/assets/JsonAssets.h"
#include "src/behaviours/ModelFields.h"
#include "src/behaviours/targeting/TargetingBehaviours.h"

namespace Quorbit {

namespace {
constexpr std::int32_t DAMAGE_TYPES = 5;
constexpr std::int32_t HOMING_TYPES = 2;
constexpr std::int32_t TRACKING_TYPES = 2;
constexpr std::int32_t DISPLAY_LAYERS = 5;
// ReadIgnoreTypes checks against this bound: with 19, the numbers 0 to 18 are accepted and 19 is
// refused. It has to follow the PombleType enumeration when that grows.
constexpr std::int32_t POMBLE_TYPES = 19;

// Puts the place first in the message, as in "curve[2]": expected a finite number. Being
// [[noreturn]], it can end a check without a return after it, and the code that follows may count
// on the check having passed.
[[noreturn]] void Bad(const std::string& where, const std::string& what) {
  throw std::invalid_argument("\"" + where + "\": " + what);
}

// The finite test comes after the conversion to float, so 1e39, which a double can hold, is
// refused as past a float's range. It also keeps NaN out of the key times, where it would break
// the ordering that the sort in ReadCurve needs.
float KeyNumber(const nlohmann::json& j, const std::string& where) {
  if (!j.is_number()) Bad(where, "expected a number");
  const float v = j.get<float>();
  if (!std::isfinite(v)) Bad(where, "expected a finite number");
  return v;
}

// A missing or null "curve" leaves the model's curve as it is, while an empty array replaces it
// with a curve of no keys. The keys gather in a local vector and reach the model in the last
// statement, so a refused key leaves the old curve whole.
void ReadCurve(TravelAlongPathToTargetModel& m, const nlohmann::json& j) {
  const auto it = j.find("curve");
  if (it == j.end() || it->is_null()) return;
  if (!it->is_array()) Bad("curve", "expected an array of keys");
  std::vector<engine::Keyframe> keys;
  // One [time, value] key sets this for the whole curve. Where the two forms are mixed, the slopes
  // worked out below overwrite the tangents given by object keys, apart from the first key's "in"
  // and the last key's "out".
  bool straight = false;
  for (std::size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& k = (*it)[i];
    const std::string where = "curve[" + std::to_string(i) + "]";
    if (k.is_array()) {
      if (k.size() != 2) Bad(where, "expected [time, value]");
      keys.emplace_back(KeyNumber(k[0], where), KeyNumber(k[1], where));
      straight = true;
    } else if (k.is_object()) {
      const auto t = k.find("t");
      const auto v = k.find("v");
      if (t == k.end() || v == k.end()) Bad(where, "needs \"t\" and \"v\"");
      // A tangent that is left out or null counts as 0, which is flat at that key.
      const auto in = k.find("in");
      const auto out = k.find("out");
      keys.emplace_back(KeyNumber(*t, where + ".t"), KeyNumber(*v, where + ".v"),
                        in == k.end() || in->is_null() ? 0.0f : KeyNumber(*in, where + ".in"),
                        out == k.end() || out->is_null() ? 0.0f : KeyNumber(*out, where + ".out"));
    } else {
      Bad(where, "expected [time, value] or an object");
    }
  }
  // As in the animation clips: [time, value] keys make the segments straight lines.
  if (straight) {
    // The slopes are taken between neighbours, so the keys must be in time order first. The stable
    // sort leaves keys with equal times in the order they were written.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const engine::Keyframe& a, const engine::Keyframe& b) { return a.time < b.time; });
    // Keys (0, 0) and (2, 1) give a slope of 1 / 2 = 0.5, stored as the first key's out tangent
    // and the second key's in tangent. Two keys at the same time get 0 instead of a division by
    // zero.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
      const float dt = keys[i + 1].time - keys[i].time;
      const float slope = dt > 0.0f ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
      keys[i].outTangent = slope;
      keys[i + 1].inTangent = slope;
    }
  }
  m.curve = engine::AnimationCurve(std::move(keys));
}

// Writes the object form whichever form was read, so a straight segment is stored with its
// computed slopes and ReadCurve later takes them as given.
void WriteCurve(const TravelAlongPathToTargetModel& m, nlohmann::json& j) {
  nlohmann::json keys = nlohmann::json::array();
  for (const engine::Keyframe& k : m.curve.keys()) {
    keys.push_back({{"t", k.time}, {"v", k.value}, {"in", k.inTangent}, {"out", k.outTangent}});
  }
  j["curve"] = std::move(keys);
}

void ReadIgnoreTypes(TravelTowardsPombleOnSpawnModel& m, const nlohmann::json& j) {
  const auto it = j.find("ignoreTypes");
  if (it == j.end() || it->is_null()) return;
  if (!it->is_array()) Bad("ignoreTypes", "expected an array of pomble type numbers");
  // An array replaces the list the model holds, even when it is empty; a missing or null entry has
  // already returned and keeps it.
  m.ignoreTypes.clear();
  for (std::size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& t = (*it)[i];
    const std::string where = "ignoreTypes[" + std::to_string(i) + "]";
    if (!t.is_number_integer()) Bad(where, "expected a pomble type number");
    // The range is checked on the 64-bit value, before any narrowing: cut to 32 bits first,
    // 4294967297 would pass as type 1.
    const auto v = t.get<std::int64_t>();
    if (v < 0 || v >= POMBLE_TYPES) Bad(where, "pomble type " + std::to_string(v) + " out of range");
    m.ignoreTypes.push_back(static_cast<PombleType>(v));
  }
}

void WriteIgnoreTypes(const TravelTowardsPombleOnSpawnModel& m, nlohmann::json& j) {
  nlohmann::json types = nlohmann::json::array();
  for (PombleType t : m.ignoreTypes) types.push_back(static_cast<std::int32_t>(t));
  j["ignoreTypes"] = std::move(types);
}

// The beam's sound: the address of an AudioDefData asset, read with the model so that a missing or
// malformed definition fails the loadout instead of playing silence.
void ReadBeamSound(BeamClosestModel& m, const nlohmann::json& j) {
  static const std::string key = "audiodef";
  m.audiodefAddress = DataAssetJson::ReadString(j, key, m.audiodefAddress);
  // Dropped before the load, so neither an empty address nor a failed load leaves the previous
  // sound beside the new address.
  m.audiodef.reset();
  if (m.audiodefAddress.empty()) return;
  try {
    auto def = std::make_shared<AudioDefData>();
    engine::Assets::LoadJson(m.audiodefAddress).get_to(*def);
    m.audiodef = std::move(def);
  } catch (const std::exception& e) {
    // Load and parse errors are thrown again as one exception type, with the field and the address
    // in front so that the asset at fault can be found.
    Bad(key, "\"" + m.audiodefAddress + "\": " + e.what());
  }
}

void WriteBeamSound(const BeamClosestModel& m, nlohmann::json& j) { j["audiodef"] = m.audiodefAddress; }

}  // namespace

// The quoted names are the keys of the stored assets, so renaming one cuts existing assets off
// from the field. Fields that need their own checks or conversions go through a Custom pair of
// reader and writer.
void RegisterTargetingModels() {
  ModelFields<GetRandomStrongestTargetModel>("GetRandomStrongestTargetModel")
      .Enum("damageType", &GetRandomStrongestTargetModel::damageType, DAMAGE_TYPES)
      .Register();
  using M1 = TravelTowardsPombleOnSpawnModel;
  ModelFields<M1>("TravelTowardsPombleOnSpawnModel")
      .Float("speed", &M1::speed)
      .Bool("homing", &M1::homing)
      .Float("duration", &M1::duration)
      .Enum("homingType", &M1::homingType, HOMING_TYPES)
      .Custom(ReadIgnoreTypes, WriteIgnoreTypes)
      .Register();
  ModelFields<TravelTowardsTargetOnSpawnModel>("TravelTowardsTargetOnSpawnModel")
      .Float("speed", &TravelTowardsTargetOnSpawnModel::speed)
      .Enum("trackingType", &TravelTowardsTargetOnSpawnModel::trackingType, TRACKING_TYPES)
      .Register();
  ModelFields<TravelStraightTowardsTargetModel>("TravelStraightTowardsTargetModel")
      .Float("speed", &TravelStraightTowardsTargetModel::speed)
      .Register();
  ModelFields<TravelAlongPathToTargetModel>("TravelAlongPathToTargetModel")
      .Custom(ReadCurve, WriteCurve)
      .Float("duration", &TravelAlongPathToTargetModel::duration)
      .Register();
  using M2 = ArcaneBlastHomingModel;
  ModelFields<M2>("ArcaneBlastHomingModel")
      .Float("speed", &M2::speed)
      .Float("startingHomingSpeed", &M2::startingHomingSpeed)
      .Bool("useParentDirection", &M2::useParentDirection)
      .Enum("damageType", &M2::damageType, DAMAGE_TYPES)
      .Register();
  using M3 = BeamClosestModel;
  // The table is filled over two statements on one named builder, and Register closes the second.
  // A field can be added to either part, but it must come before Register.
  ModelFields<M3> beam("BeamClosestModel");
  beam.Int("damage", &M3::damage)
      .Enum("damageType", &M3::damageType, DAMAGE_TYPES)
      .Float("targetTimer", &M3::targetTimer)
      .Float("damageTimer", &M3::damageTimer)
      .Float("beamDistance", &M3::beamDistance)
      .String("from", &M3::from)
      .Int("beamCount", &M3::beamCount);
  beam.Template("assetPrefab", &M3::assetPrefab, &M3::assetPrefabAddress)
      .Template("hitEffect", &M3::hitEffect, &M3::hitEffectAddress)
      .String("beamEjectMarkerName", &M3::beamEjectMarkerName)
      .Custom(ReadBeamSound, WriteBeamSound)
      .Register();
  using M4 = KurvoJumpOnHitModel;
  ModelFields<M4> kurvo("KurvoJumpOnHitModel");
  kurvo.Projectile("projectileLoadout", &M4::projectileLoadout)
      .Int("numberOfJumps", &M4::numberOfJumps)
      .Float("delayBeforeJump", &M4::delayBeforeJump)
      .Float("minJumpRadius", &M4::minJumpRadius);
  kurvo.Template("jumpEffect", &M4::jumpEffect, &M4::jumpEffectAddress)
      .Enum("displayLayer", &M4::displayLayer, DISPLAY_LAYERS)
      .Register();
}

}  // namespace Quorbit
