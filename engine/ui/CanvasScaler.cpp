/*
 * Derives a scale factor from the screen size and passes it to the Canvas on the same object. The
 * setters, OnEnable, Update and UpdateAll all lead to Handle, which recomputes the factor and
 * touches the canvas only when it differs. Both components of the reference resolution must stay
 * above 0, because ComputeScaleFactor divides by them and takes logarithms.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/ScratchList.h"
#include "engine/math/Mathf.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetReferenceResolution(const Vector2& r) {
  if (!(r.x > 0.0f) || !(r.y > 0.0f)) return;
  referenceResolution_ = r;
  Handle();
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
  // NaN is caught first and falls back to 0, matching the width.
  match_ = std::isnan(m) ? 0.0f : Mathf::Clamp01(m);
  Handle();
}

void CanvasScaler::SetScaleFactor(float f) {
  if (!(f > 0.0f)) return;
  scaleFactor_ = f;
  Handle();
}

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  // A screen without area has no usable logarithm, so the scale stays neutral.
  if (!(w > 0.0f) || !(h > 0.0f)) return 1.0f;
  const double lw = std::log2(static_cast<double>(w) / referenceResolution_.x);
  const double lh = std::log2(static_cast<double>(h) / referenceResolution_.y);
  // For a 1600x600 screen and an 800x600 reference, lw is 1 and lh is 0: match 0 gives 2, match 1
  // gives 1, and match 0.5 gives 2^0.5, about 1.41.
  return static_cast<float>(std::exp2(lw + (lh - lw) * static_cast<double>(match_)));
}

void CanvasScaler::Handle() {
  if (!isActiveAndEnabled()) return;
  Canvas* c = GetComponent<Canvas>();
  if (!c || !c->isRootCanvas() || c->renderMode() == RenderMode::WorldSpace) return;
  const float f = ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // Handle runs on every Update, and SetScaleFactor lays the canvas out again, so an unchanged
  // factor is not passed on.
  if (f > 0.0f && f != c->scaleFactor()) c->SetScaleFactor(f);
}

void CanvasScaler::UpdateAll() {
  ScratchList<CanvasScaler*> scalers;
  GameObject::FindObjectsOfType(*scalers);
  for (CanvasScaler* s : *scalers) s->Handle();
}

void CanvasScaler::ReadFields(FieldReader& in) {
  int m = 0;
  if (in.Read("uiScaleMode", m) && (m == 0 || m == 1)) mode_ = static_cast<ScaleMode>(m);
  Vector2 r = referenceResolution_;
  if (in.Read("referenceResolution", r) && r.x > 0.0f && r.y > 0.0f) referenceResolution_ = r;
  float f = match_;
  if (in.Read("matchWidthOrHeight", f)) match_ = std::isnan(f) ? 0.0f : Mathf::Clamp01(f);
  if (in.Read("scaleFactor", f) && f > 0.0f) scaleFactor_ = f;
}

void CanvasScaler::WriteFields(FieldWriter& out) const {
  out.Write("uiScaleMode", static_cast<int>(mode_));
  out.Write("referenceResolution", referenceResolution_);
  out.Write("matchWidthOrHeight", match_);
  out.Write("scaleFactor", scaleFactor_);
}

}  // namespace engine
