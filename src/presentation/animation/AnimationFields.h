#pragma once
// Scene-file members the animation components share: curves ([[time, value], [time, value,
// inTangent, outTangent], ...]) and ranges ({"min": a, "max": b}). A member of the wrong shape
// fails the load naming the member.
#include <string_view>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/FieldReader.h"
#include "src/foundation/RangeValue.h"

namespace Quorbit::animation_fields {

bool ReadCurve(engine::FieldReader& in, std::string_view key, engine::AnimationCurve& out);
bool ReadRange(engine::FieldReader& in, std::string_view key, RangeValue& out);
// An integer member that must lie in 0..max.
bool ReadEnum(engine::FieldReader& in, std::string_view key, int max, int& out);

}  // namespace Quorbit::animation_fields
