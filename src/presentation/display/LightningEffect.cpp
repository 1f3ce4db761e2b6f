/*
 * Two timers advance on each frame, and a quadratic Bezier curve is sampled between the two
 * transforms, then pushed aside by a damped sine and jitter. Update passes the frame time to Step,
 * which fills linePoss_ and hands the whole list to the renderer. linePoss_ and randomness_ must
 * both hold pointsInLine entries, so Step calls Allocate again when the count has changed. Only x
 * and y of the transforms count; the points get z 0.
 */
#include "src/presentation/display/LightningEffect.h"

#include <algorithm>
#include <cmath>

#include "src/presentation/display/ViewRandom.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Quorbit {

namespace {
constexpr float kTwoPi = 6.2831855f;
}

// A negative count is treated as 0. Jitter restarts at zero, so a resized bolt has none until the
// next switch.
void LightningEffect::Allocate() {
  const std::size_t n = static_cast<std::size_t>(std::max(pointsInLine, 0));
  linePoss_.assign(n, engine::Vector3());
  randomness_.assign(n, engine::Vector2());
  if (auto* r = lineRenderer.Get()) r->SetPositionCount(static_cast<int>(n));
}

void LightningEffect::Start() {
  Allocate();
  // A random starting phase lets bolts that start together snap back at different moments.
  arcTimer_ = ViewRandom::Range(0.0f, arcResetTime);
  sinOffsetTimer_ = 0.0f;
}

void LightningEffect::Update() { Step(engine::Time::deltaTime()); }

void LightningEffect::Step(float deltaTime) {
  engine::LineRenderer* renderer = lineRenderer.Get();
  if (renderer == nullptr || !startPos || !endPos) return;
  if (static_cast<std::size_t>(std::max(pointsInLine, 0)) != linePoss_.size()) Allocate();
  // Nothing to draw for an empty bolt.
  if (pointsInLine <= 0) return;

  const engine::Vector3 s = startPos->position(), e = endPos->position();
  const engine::Vector2 p0(s.x, s.y), p2(e.x, e.y);
  const engine::Vector2 d = p2 - p0;
  // Unit vector at a right angle to the bolt: a bolt along (2, 0) gives (0, 1).
  const engine::Vector2 n = engine::Vector2(-d.y, d.x).normalized();
  const engine::Vector2 mid = p0 + d / 2.0f;

  arcTimer_ += deltaTime;
  // Subtracting instead of zeroing carries the overshoot on, and the random part varies the next
  // arc's length: 0.52 with a period of 0.5 and a draw of 0.01 continues from 0.01.
  if (arcTimer_ >= arcResetTime)
    arcTimer_ -= arcResetTime + ViewRandom::Range(-arcResetTimeRandom, arcResetTimeRandom);
  sinOffsetTimer_ += deltaTime;
  if (sinOffsetTimer_ >= sinSwitchTime) {
    sinOffsetTimer_ -= sinSwitchTime + ViewRandom::Range(-sinSwitchTimeRandom, sinSwitchTimeRandom);
    sinOffset_ = ViewRandom::Range(0.0f, kTwoPi);
    // The offsets change just as the timer falls back to about 0, where jitterShare gives them
    // almost no weight, so they grow in rather than jump.
    for (auto& j : randomness_) {
      const float x = ViewRandom::Range(-randomnessStrength, randomnessStrength);
      j = engine::Vector2(x, ViewRandom::Range(-randomnessStrength, randomnessStrength));
    }
  }

  const float e2 = edgeDampningPerc * edgeDampningPerc;
  const float jitterShare = sinSwitchTime != 0.0f ? sinOffsetTimer_ / sinSwitchTime : 0.0f;
  // The curve's middle lies halfway to the control point: strength 0.5 at timer 0.4 puts the
  // control 0.2 off the line and the bolt 0.1.
  const engine::Vector2 control = mid + n * (arcStrengh * arcTimer_);
  for (int i = 0; i < pointsInLine; ++i) {
    // A single point sits at the start rather than at 0 / 0.
    const float t = pointsInLine > 1 ? static_cast<float>(i) / static_cast<float>(pointsInLine - 1) : 0.0f;
    const float u = 1.0f - t;
    const engine::Vector2 b = p0 * (u * u) + control * (2.0f * u * t) + p2 * (t * t);
    // Zero at both ends, which pins them to the transforms, and 1 once t * u reaches e2. With 0.4,
    // e2 is 0.16, so ripple and jitter have full strength from t = 0.2 to 0.8.
    const float damp = e2 > 0.0f ? std::min(t * u, e2) / e2 : 0.0f;
    const float wave = std::sin(sinOffset_ + t * sinWaveLength) * sinWaveStrength * damp;
    const engine::Vector2 point = b + n * wave + randomness_[static_cast<std::size_t>(i)] * (jitterShare * damp);
    linePoss_[static_cast<std::size_t>(i)] = engine::Vector3(point.x, point.y, 0.0f);
  }
  renderer->SetPositions(linePoss_);
}

void LightningEffect::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.ReadComponent("lineRenderer", lineRenderer);
  in.ReadComponent("startPos", startPos);
  in.ReadComponent("endPos", endPos);
  in.Read("pointsInLine", pointsInLine);
  in.Read("arcResetTime", arcResetTime);
  in.Read("arcResetTimeRandom", arcResetTimeRandom);
  in.Read("arcStrengh", arcStrengh);
  in.Read("sinWaveLength", sinWaveLength);
  in.Read("sinWaveStrength", sinWaveStrength);
  in.Read("sinSwitchTime", sinSwitchTime);
  in.Read("sinSwitchTimeRandom", sinSwitchTimeRandom);
  in.Read("randomnessStrength", randomnessStrength);
  in.Read("edgeDampningPerc", edgeDampningPerc);
}

void LightningEffect::RemapReferences(const engine::ObjectRemap& map) {
  map.Remap(lineRenderer);
  map.Remap(startPos);
  map.Remap(endPos);
}

}  // namespace Quorbit
