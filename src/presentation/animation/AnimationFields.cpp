/*
 * Reads curve, range and bounded integer members from a scene file into values the components
 * hold. An absent member returns false and leaves the output at its default, and the code relies
 * on FailMember not returning after a wrong shape.
 */
#include "src/presentation/animation/AnimationFields.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace Quorbit::animation_fields {

bool ReadCurve(engine::FieldReader& in, std::string_view key, engine::AnimationCurve& out) {
  const nlohmann::json* j = in.Member(key);
  if (!j || j->is_null()) return false;
  if (!j->is_array()) in.FailMember(key, "is not a list of keys");
  std::vector<engine::Keyframe> keys;
  for (const auto& k : *j) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) in.FailMember(key, "has a key that is not [t, v] or [t, v, in, out]");
    for (const auto& n : k)
      if (!n.is_number()) in.FailMember(key, "has a key with a value that is not a number");
    if (k.size() == 2) keys.emplace_back(k[0].get<float>(), k[1].get<float>());
    else keys.emplace_back(k[0].get<float>(), k[1].get<float>(), k[2].get<float>(), k[3].get<float>());
  }
  // Assigned once the whole list has passed the checks. An empty list counts as present: it gives
  // a curve without keys and returns true.
  out = engine::AnimationCurve(std::move(keys));
  return true;
}

bool ReadRange(engine::FieldReader& in, std::string_view key, RangeValue& out) {
  const nlohmann::json* j = in.Member(key);
  if (!j || j->is_null()) return false;
  if (!j->is_object()) in.FailMember(key, "is not an object with min and max");
  for (auto [name, field] : {std::pair{"min", &out.min}, std::pair{"max", &out.max}}) {
    auto it = j->find(name);
    // Either end may be left out and keeps its value: {"min": 2} read over 1..3 gives 2..3.
    if (it == j->end()) continue;
    if (!it->is_number()) in.FailMember(key, std::string(name) + " is not a number");
    *field = it->get<float>();
  }
  return true;
}

bool ReadEnum(engine::FieldReader& in, std::string_view key, int max, int& out) {
  int v = 0;
  if (!in.Read(key, v)) return false;
  // max itself is allowed, so it is the last enumerator's number, not the count.
  if (v < 0 || v > max) in.FailMember(key, "is out of range 0.." + std::to_string(max));
  out = v;
  return true;
}

}  // namespace Quorbit::animation_fields
