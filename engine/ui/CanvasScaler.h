#pragma once
// Sets its canvas's scale factor. ConstantPixelSize uses scaleFactor as given;
// ScaleWithScreenSize scales a layout made for referenceResolution to the screen, matching the
// width (match 0), the height (match 1) or a blend between them taken on a log scale, so that
// a screen twice as wide and half as tall keeps the scale at 1 for match 0.5.
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

  CanvasScaler() = default;

  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode m) { mode_ = m; Handle(); }
  const Vector2& referenceResolution() const { return referenceResolution_; }
  // Components of 0 or less are refused.
  void SetReferenceResolution(const Vector2& r);
  float matchWidthOrHeight() const { return match_; }
  // Clamped to [0, 1].
  void SetMatchWidthOrHeight(float m);
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f);

  // The factor the canvas gets for a screen of this size.
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;
  // Applies the factor to the canvas on this object (only a root canvas is scaled).
  void Handle();
  // Handle on every enabled scaler (the event system runs it before raycasting).
  static void UpdateAll();

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 protected:
  void OnEnable() override { Handle(); }
  void Update() override { Handle(); }

 private:
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution_{800.0f, 600.0f};
  float match_ = 0.0f;
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
