/*
 * Keeps one rate under one field name and turns by rate times frame time on each update: 90 over
 * 0.5 seconds gives 45 degrees.
 */
#include "engine/scene/Rotator.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void Rotator::ReadFields(FieldReader& in) { in.Read("degreesPerSecond", degreesPerSecond_); }

void Rotator::WriteFields(FieldWriter& out) const { out.Write("degreesPerSecond", degreesPerSecond_); }

void Rotator::Update() { transform()->Rotate(0.0f, 0.0f, degreesPerSecond_ * Time::deltaTime()); }

}  // namespace engine
