/*
 * Turns template tags into one AnimationDefinition per target. AddMovableAnimation first settles
 * the static speed, then the first tag that names a motion picks a single Add method.
 * NewDefinition copies the speed into each definition, so the speed has to be set before an Add
 * method runs, and an Add method called directly uses whatever speed was left there. Positions
 * come from HomePosition, and the motions around a group's middle get it from FindBounds.
 */
#include "src/tools/generator/AnimationGenerator.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "src/foundation/DebugLog.h"
#include "src/level/AnimationDefinition.h"
#include "src/tools/authoring/AuthoringUtils.h"
#include "src/tools/generator/Document.h"

namespace Quorbit {
namespace {

AnimationDefinition NewDefinition() {
  AnimationDefinition definition;
  definition.offset = {0.0f, 0.0f};
  definition.speed = AnimationGenerator::speed;
  return definition;
}

PombleAnimationAxisData Axis(float duration, float amplitude, float phase, Waveform waveform) {
  PombleAnimationAxisData axis;
  axis.duration = duration;
  axis.amplitude = amplitude;
  axis.phase = phase;
  axis.waveform = waveform;
  return axis;
}

// The whole text must be a number: "12" passes, while "12px", an empty string and "+5" fail, since
// from_chars takes no leading plus. It does accept "inf" and "nan", which is why isfinite is
// checked. The result does not depend on the locale.
bool ParseSpeed(const std::string& text, float& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last && std::isfinite(out);
}

}  // namespace

// A vector of EditablePomble pointers does not convert to a vector of IAnimatable pointers, so
// each pointer is converted into a new list.
void AnimationGenerator::AddMovableAnimation(const std::vector<EditablePomble*>& pombles,
                                             const std::vector<std::string>& tags) {
  // A local list instead of shared scratch space: nothing to empty, and a nested call cannot
  // disturb an outer one.
  std::vector<IAnimatable*> convert(pombles.begin(), pombles.end());
  AddMovableAnimation(convert, tags);
}

void AnimationGenerator::AddMovableAnimation(const std::vector<IAnimatable*>& targets,
                                             const std::vector<std::string>& tags) {
  // Reset on each call, because the speed is static and a value from an earlier template would
  // otherwise carry over.
  speed = 10.0f;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (tags[i] != "speed") continue;
    float value = 0.0f;
    // The length check comes first, so a "speed" at the end of the list never reads past it. The
    // tags speed, 25, waves set 25 here, and the loop below then passes over the first two and
    // picks waves.
    if (i + 1 < tags.size() && ParseSpeed(tags[i + 1], value)) {
      speed = value;
    } else {
      DebugLog::LogWarning("Animation tag 'speed' is not followed by a number; using speed 10");
    }
    // Only the first "speed" tag counts, even when its number could not be read.
    break;
  }
  // The order of the tags decides, not the order of these tests: waves before strafe gives waves.
  // Each branch returns, so a group gets at most one motion, and without a motion tag the targets
  // keep the definition they had.
  for (const auto& tag : tags) {
    if (tag == StrafeAnimation) return AddStrafe(targets, 4, 100, 0, Waveform::Sine);
    if (tag == ElevatorAnimation) return AddElevator(targets, 4, 50, 0, Waveform::Sine);
    if (tag == WavesAnimation) return AddWaves(targets, 4, 20, Waveform::Sine);
    if (tag == ZigzagAnimation) return AddWaves(targets, 4, 60, Waveform::Triangle);
    if (tag == MarqueeAnimation) return AddMarquee(targets, 4);
    if (tag == PulsateAnimation) return AddPulsate(targets, 4);
    if (tag == "rotate" || tag == RotateBoundsAnimation) return AddRotationAroundBounds(targets, 8, false);
    if (tag == RotateBoundsAntiAnimationAnti) return AddRotationAroundBounds(targets, 8, true);
    if (tag == RotateTemplateAnimation) return AddRotationAroundCenterOfScreen(targets, 8, false);
    if (tag == RotateTemplateAntiAnimation) return AddRotationAroundCenterOfScreen(targets, 8, true);
  }
}

void AnimationGenerator::AddStrafe(const std::vector<IAnimatable*>& targets, float duration, float amplitude,
                                   float phase, Waveform waveform) {
  for (auto* target : targets) {
    auto definition = NewDefinition();
    definition.xAnimation = Axis(duration, amplitude, phase, waveform);
    target->SetAnimationDefinition(definition);
  }
}

void AnimationGenerator::AddElevator(const std::vector<IAnimatable*>& targets, float duration, float amplitude,
                                     float phase, Waveform waveform) {
  for (auto* target : targets) {
    auto definition = NewDefinition();
    definition.yAnimation = Axis(duration, amplitude, phase, waveform);
    target->SetAnimationDefinition(definition);
  }
}

void AnimationGenerator::AddWaves(const std::vector<IAnimatable*>& targets, float duration, float amplitude,
                                  Waveform waveform) {
  for (auto* target : targets) {
    auto definition = NewDefinition();
    // The phase grows with the home x, so neighbours move out of step and the group looks like a
    // travelling wave: x = -200 maps to 0, x = 0 to 0.5 and x = 200 to 1.
    definition.yAnimation =
        Axis(duration, amplitude, Remap::RemapRange(target->HomePosition().x, -200, 200, 0, 1), waveform);
    target->SetAnimationDefinition(definition);
  }
}

void AnimationGenerator::AddMarquee(const std::vector<IAnimatable*>& targets, float duration) {
  for (auto* target : targets) {
    const auto home = target->HomePosition();
    auto definition = NewDefinition();
    // Cancels the home x, so all targets share one path around x = 0 and only the phase keeps them
    // apart: home x -600 maps to 0, 0 to 0.5 and 600 to 1. The amplitude of 600 below equals
    // worldXMax, so the two need to change together.
    definition.offset = {-home.x, 0.0f};
    auto axis = Axis(duration, 600, Remap::RemapRange(home.x, worldXMin, worldXMax, 0, 1), Waveform::Sawtooth);
    axis.reverse = true;
    definition.xAnimation = axis;
    target->SetAnimationDefinition(definition);
  }
}

// The offset d moves the middle of the motion from the home position to the centre, and both axes
// then swing by the radius r. With a home of (0, 0) and a centre of (30, 40), r is 50. Taking each
// phase from the target's own angle keeps the targets' spacing around the circle.
void AnimationGenerator::AddRotationAroundPoint(const std::vector<IAnimatable*>& targets, float duration,
                                                engine::Vector2 center, bool reverse) {
  for (auto* target : targets) {
    const auto home = target->HomePosition();
    const engine::Vector2 d{center.x - home.x, center.y - home.y};
    const float r = std::sqrt(d.x * d.x + d.y * d.y);
    const float a = VectorUtil::Angle360(d, {0.0f, 1.0f});
    auto definition = NewDefinition();
    definition.offset = d;
    auto x = Axis(duration, r, a / 360.0f, Waveform::Sine);
    x.reverse = reverse;
    // A quarter cycle ahead of x, which turns two sine motions into a circle. With equal phases
    // the target would move on a straight line.
    auto y = Axis(duration, r, a / 360.0f + 0.25f, Waveform::Sine);
    y.reverse = reverse;
    definition.xAnimation = x;
    definition.yAnimation = y;
    target->SetAnimationDefinition(definition);
  }
}

void AnimationGenerator::AddRotationAroundBounds(const std::vector<IAnimatable*>& targets, float duration,
                                                 bool reverse) {
  const auto bounds = FindBounds(targets);
  AddRotationAroundPoint(targets, duration, {bounds.center.x, bounds.center.y}, reverse);
}

void AnimationGenerator::AddRotationAroundCenterOfScreen(const std::vector<IAnimatable*>& targets, float duration,
                                                         bool reverse) {
  // Only x is the middle of the screen. The height of the pivot still comes from the targets' own
  // bounds.
  const auto bounds = FindBounds(targets);
  AddRotationAroundPoint(targets, duration, {0.0f, bounds.center.y}, reverse);
}

// Moves each target along the line through the group's centre. The sine and cosine split the
// distance r between the axes, and both use phase 0, so the path stays straight. For a target 100
// below the centre, d is (0, 100) and the angle 0, which gives amplitudes of 0 in x and 30 in y.
void AnimationGenerator::AddPulsate(const std::vector<IAnimatable*>& targets, float duration) {
  const auto bounds = FindBounds(targets);
  const engine::Vector2 c{bounds.center.x, bounds.center.y};
  for (auto* target : targets) {
    const auto home = target->HomePosition();
    const engine::Vector2 d{c.x - home.x, c.y - home.y};
    const float r = std::sqrt(d.x * d.x + d.y * d.y);
    const float a = VectorUtil::Angle360(d, {0.0f, 1.0f}) * std::numbers::pi_v<float> / 180.0f;
    auto definition = NewDefinition();
    auto x = Axis(duration, r * std::sin(a) * 0.3f, 0, Waveform::Sine);
    x.signalOffset = 1;
    auto y = Axis(duration, r * std::cos(a) * 0.3f, 0, Waveform::Sine);
    y.signalOffset = 1;
    definition.xAnimation = x;
    definition.yAnimation = y;
    target->SetAnimationDefinition(definition);
  }
}

// Starts with a box of no size at the first target, because one started at the origin would pull
// the centre towards it: targets at x = 100 and 300 give 200, not 150. An empty list returns
// default bounds, which the callers can use since they have no targets to loop over.
engine::Bounds AnimationGenerator::FindBounds(const std::vector<IAnimatable*>& targets) {
  if (targets.empty()) return engine::Bounds();
  const auto first = targets.front()->HomePosition();
  engine::Bounds bounds({first.x, first.y, 0.0f}, {0.0f, 0.0f, 0.0f});
  for (auto* target : targets) {
    const auto home = target->HomePosition();
    bounds.Encapsulate({home.x, home.y, 0.0f});
  }
  return bounds;
}

}  // namespace Quorbit
