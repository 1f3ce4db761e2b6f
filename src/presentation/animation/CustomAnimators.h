#pragma once
// The five tweens over CustomAnimationComponent: colour, position on one axis, rotation about
// one axis, uniform scale, and a rotation that accumulates frame by frame. v is the curve at the
// progress handed to UpdateAnimation.
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/RangeValue.h"
#include "src/presentation/animation/CustomAnimationComponent.h"

namespace engine {
class SpriteRenderer;
class Image;
class Text;
}  // namespace engine

namespace Quorbit {

// color1 -> color2 by v (clamped to 0..1) on the target's sprite renderer, else its image, else
// its text. Scene fields: the base's, "color1", "color2".
class CustomColourAnimator : public CustomAnimationComponent {
 public:
  void UpdateAnimation(float t) override;
  void ReadFields(engine::FieldReader& in) override;

  engine::Color color1 = engine::Color::white();
  engine::Color color2 = engine::Color::white();
  engine::Ref<engine::SpriteRenderer> targetSprite;
  engine::Ref<engine::Image> img;
  engine::Ref<engine::Text> text;

 protected:
  void Awake() override;
};

// The target's coordinate on one axis becomes v. Scene fields: "axis" (0 X, 1 Y, 2 Z),
// "useLocalCoordinateSustem".
class CustomPositionAnimator : public CustomAnimationComponent {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  void UpdateAnimation(float t) override;
  void ReadFields(engine::FieldReader& in) override;

  Axis axis = Axis::X;
  bool useLocalCoordinateSustem = true;
};

// Rotation to angleOffset + v * rotationsPerDuration * 360 degrees about the axis. Scene fields:
// "rotationsPerDuration", "axis" (Z by default), "useLocalCoordinateSustem", "randomizeAngle",
// "angleOffset", "randomizeSpeed", "randomSpeedMultiplierRange".
class CustomRotationAnimator : public CustomAnimationComponent {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  void UpdateAnimation(float t) override;
  void ReadFields(engine::FieldReader& in) override;

  float rotationsPerDuration = 0.0f;
  Axis axis = Axis::Z;
  bool useLocalCoordinateSustem = true;
  bool randomizeAngle = false;
  float angleOffset = 0.0f;
  bool randomizeSpeed = false;
  RangeValue randomSpeedMultiplierRange{0.8f, 1.2f};

 protected:
  void Start() override;
};

// Local scale (v, v, v).
class CustomScaleAnimator : public CustomAnimationComponent {
 public:
  void UpdateAnimation(float t) override;
};

// Turns the target further by v * speedMultiplier * the scaled frame time degrees each frame.
class CustomStackableRotationAnimation : public CustomAnimationComponent {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  void UpdateAnimation(float t) override;
  void ReadFields(engine::FieldReader& in) override;

  Axis axis = Axis::Z;
  bool useLocalCoordinateSustem = true;
  bool randomizeSpeed = false;
  RangeValue randomSpeedMultiplierRange{0.8f, 1.2f};

 protected:
  void Start() override;
};

}  // namespace Quorbit
