#pragma once
// The root of a tree of widgets. A root canvas in a screen-space mode drives its own rect
// transform so that it covers the screen: its size is the screen size divided by scaleFactor
// and its scale is scaleFactor, so one canvas unit is scaleFactor pixels. In overlay mode the
// canvas's world space is screen pixels; in camera mode the canvas faces the camera,
// planeDistance in front of it. World-space canvases are placed like any other object.
//
// The layout is refreshed when the canvas is enabled, when its mode or scale changes, and by
// ForceUpdateCanvases (the event system calls it before every raycast, so a changed screen
// size is picked up).
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
 public:
  Canvas() = default;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // Pixels per canvas unit; a canvas scaler sets it. Values of 0 or less are refused.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);
  Camera* worldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera);
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d);
  // Canvases with a higher order draw above lower ones.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The screen area the canvas draws into, in pixels.
  Rect pixelRect() const;
  // The topmost canvas above this one (itself when there is none).
  Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }
  // The camera that turns this canvas's world points into screen points: none for overlay
  // (world is screen), the world camera in camera mode (none when unset, which then works as
  // overlay), and for world space the world camera or else the main camera.
  Camera* eventCamera() const;

  // Lays out every enabled root canvas in a screen-space mode.
  static void ForceUpdateCanvases();

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 protected:
  void OnEnable() override { UpdateLayout(); }

 private:
  void UpdateLayout();

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  float scaleFactor_ = 1.0f;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  int sortingOrder_ = 0;
};

}  // namespace engine
