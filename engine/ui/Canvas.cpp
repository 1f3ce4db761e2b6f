/*
 * Sizes, scales and places a root screen-space canvas from the current screen size, and resolves
 * which root and camera a nested canvas answers to. Setters that affect the layout store their
 * value and then run UpdateLayout, which returns early for nested or world-space canvases.
 * ReadFields only stores values, so loaded settings take effect at the next layout, from OnEnable
 * or ForceUpdateCanvases.
 */
#include "engine/ui/Canvas.h"

#include "engine/app/Application.h"
#include "engine/core/ScratchList.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  UpdateLayout();
}

void Canvas::SetScaleFactor(float factor) {
  // The negated test also refuses NaN, which `factor <= 0` would let through. UpdateLayout divides
  // by this value, so it must stay above 0.
  if (!(factor > 0.0f)) {
    Debug::LogWarning("Canvas scale factor must be greater than 0", this);
    return;
  }
  scaleFactor_ = factor;
  UpdateLayout();
}

void Canvas::SetWorldCamera(Camera* camera) {
  worldCamera_ = camera;
  UpdateLayout();
}

void Canvas::SetPlaneDistance(float d) {
  planeDistance_ = d;
  UpdateLayout();
}

Rect Canvas::pixelRect() const {
  return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // The climb does not stop at the first canvas found; each later hit replaces the earlier one, so
  // the topmost wins.
  for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
    if (Canvas* c = t->GetComponent<Canvas>()) root = c;
  return const_cast<Canvas*>(root);
}

Camera* Canvas::eventCamera() const {
  // The root's mode and camera decide; those set on a nested canvas are ignored here.
  const Canvas* root = rootCanvas();
  switch (root->renderMode_) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->worldCamera();
    case RenderMode::WorldSpace:
      return root->worldCamera() ? root->worldCamera() : Camera::main();
  }
  return nullptr;
}

void Canvas::UpdateLayout() {
  if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // With both anchors on one point the size delta is the full size. A 1920x1080 screen at factor 2
  // gives 960x540 units, which the scale of 2 brings back to 1920x1080 pixels.
  rt->SetAnchorMin({0.5f, 0.5f});
  rt->SetAnchorMax({0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({w / scaleFactor_, h / scaleFactor_});
  Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
  if (!cam) {
    rt->SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
    rt->SetRotation(Quaternion::identity());
    rt->SetPosition({w * 0.5f, h * 0.5f, 0.0f});
    return;
  }
  // World units per pixel at the canvas plane of an orthographic camera.
  const float unitsPerPixel = h > 0.0f ? 2.0f * cam->orthographicSize() / h : 1.0f;
  // With orthographic size 5 and a screen 1000 pixels high, a pixel is 2 * 5 / 1000 = 0.01 world
  // units, so factor 2 gives a scale of 0.02.
  const float s = scaleFactor_ * unitsPerPixel;
  const Transform* ct = cam->transform();
  rt->SetLocalScale({s, s, s});
  rt->SetRotation(ct->rotation());
  rt->SetPosition(ct->position() + ct->forward() * planeDistance_);
}

void Canvas::ForceUpdateCanvases() {
  ScratchList<Canvas*> canvases;
  GameObject::FindObjectsOfType(*canvases);
  for (Canvas* c : *canvases)
    if (c->isActiveAndEnabled()) c->UpdateLayout();
}

void Canvas::ReadFields(FieldReader& in) {
  int mode = 0;
  if (in.Read("renderMode", mode) && mode >= 0 && mode <= 2) renderMode_ = static_cast<RenderMode>(mode);
  // Read into a local so that a refused value leaves the current factor in place.
  float f = scaleFactor_;
  if (in.Read("scaleFactor", f) && f > 0.0f) scaleFactor_ = f;
  in.Read("planeDistance", planeDistance_);
  in.Read("sortingOrder", sortingOrder_);
}

void Canvas::WriteFields(FieldWriter& out) const {
  out.Write("renderMode", static_cast<int>(renderMode_));
  out.Write("scaleFactor", scaleFactor_);
  out.Write("planeDistance", planeDistance_);
  out.Write("sortingOrder", sortingOrder_);
}

}  // namespace engine
