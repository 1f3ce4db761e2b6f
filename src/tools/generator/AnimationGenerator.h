/*
 * All members are static: AddMovableAnimation reads the tags and hands the targets to one Add
 * method, which gives each of them a new animation definition. The one value that changes is
 * speed, shared by all callers, so calls running at the same time would disturb each other.
 */
#pragma once
// Gives a group of freshly placed pombles one motion chosen by the first motion tag of their
// template (strafe, elevator, waves, zigzag, marquee, pulsate, rotations).
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "src/presentation/Waveforms.h"

namespace Quorbit {

class IAnimatable;
class EditablePomble;

class AnimationGenerator {
 public:
  // The marquee maps home x from this range to a phase between 0 and 1.
  static constexpr float worldXMin = -600.0f;
  static constexpr float worldXMax = 600.0f;
  // AddMovableAnimation sets this before it picks a motion, and each new definition copies it.
  // Changing it later does not alter definitions already handed out.
  static inline float speed = 10.0f;

  // Tags are compared as whole strings and with case, so "Strafe" selects nothing.
  static constexpr const char* StrafeAnimation = "strafe";
  static constexpr const char* ElevatorAnimation = "elevator";
  // The plain tag "rotate" selects the same motion.
  static constexpr const char* RotateBoundsAnimation = "rotatebounds";
  static constexpr const char* RotateTemplateAnimation = "rotatetemplate";
  static constexpr const char* RotateBoundsAntiAnimationAnti = "rotateboundsanti";
  static constexpr const char* RotateTemplateAntiAnimation = "rotatetemplateanti";
  static constexpr const char* MarqueeAnimation = "marquee";
  static constexpr const char* WavesAnimation = "waves";
  static constexpr const char* PulsateAnimation = "pulsate";
  static constexpr const char* ZigzagAnimation = "zigzag";

  static void AddMovableAnimation(const std::vector<EditablePomble*>& pombles, const std::vector<std::string>& tags);
  // "speed" followed by a number sets the speed; "speed" last or before a non-number keeps 10
  // and logs a warning.
  static void AddMovableAnimation(const std::vector<IAnimatable*>& targets, const std::vector<std::string>& tags);

  static void AddStrafe(const std::vector<IAnimatable*>& targets, float duration, float amplitude, float phase,
                        Waveform waveform);
  static void AddElevator(const std::vector<IAnimatable*>& targets, float duration, float amplitude, float phase,
                          Waveform waveform);
  // Serves two tags: waves passes a sine of amplitude 20, zigzag a triangle of amplitude 60.
  static void AddWaves(const std::vector<IAnimatable*>& targets, float duration, float amplitude, Waveform waveform);
  static void AddMarquee(const std::vector<IAnimatable*>& targets, float duration);
  // The centre is in the same coordinates as HomePosition.
  static void AddRotationAroundPoint(const std::vector<IAnimatable*>& targets, float duration, engine::Vector2 center,
                                     bool reverse);
  static void AddRotationAroundBounds(const std::vector<IAnimatable*>& targets, float duration, bool reverse);
  static void AddRotationAroundCenterOfScreen(const std::vector<IAnimatable*>& targets, float duration, bool reverse);
  static void AddPulsate(const std::vector<IAnimatable*>& targets, float duration);
  static engine::Bounds FindBounds(const std::vector<IAnimatable*>& targets);
};

}  // namespace Quorbit
