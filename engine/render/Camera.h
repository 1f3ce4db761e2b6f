#pragma once
// An orthographic camera: it looks along its object's forward axis (+z) and shows a box
// 2 * orthographicSize world units high and aspect times that wide, centred on its position,
// onto the whole screen (pixel size from Screen). Perspective projection is not provided.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Flags: extra buffers a camera renders for its shaders.
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
  return static_cast<DepthTextureMode>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr DepthTextureMode operator&(DepthTextureMode a, DepthTextureMode b) {
  return static_cast<DepthTextureMode>(static_cast<int>(a) & static_cast<int>(b));
}

class Camera : public Behaviour {
 public:
  Camera() = default;

  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  bool orthographic() const { return true; }

  // Width over height: the screen's unless set; ResetAspect goes back to the screen's.
  float aspect() const;
  void SetAspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_ = 0.0f; }

  int pixelWidth() const;
  int pixelHeight() const;

  // Screen points are pixels from the bottom left; z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  // From the screen point on the camera's near plane (z = 0 in front of it) along its forward
  // axis: orthographic rays are parallel.
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  // World -> screen pixels (bottom-left origin) in x and y; z is the distance in front.
  Matrix4x4 worldToScreenMatrix() const;

  DepthTextureMode depthTextureMode() const { return depthTextureMode_; }
  void SetDepthTextureMode(DepthTextureMode m) { depthTextureMode_ = m; }

  // Drawing order among cameras (lower first), the layers drawn, the clear colour.
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  const Color& backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }

  // The first active and enabled camera tagged "MainCamera", or nullptr.
  static Camera* main();
  // Every active and enabled camera.
  static std::vector<Camera*> allCameras();
  // The same into a caller's list (cleared first), for the frame's walk.
  static void allCameras(std::vector<Camera*>& out);

  // Scene fields: "orthographicSize", "aspect", "depth", "cullingMask", "backgroundColor".
  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 private:
  float orthographicSize_ = 5.0f;
  float aspect_ = 0.0f;  // 0: follow the screen
  DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
  float depth_ = 0.0f;
  int cullingMask_ = -1;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 0.0f};
};

}  // namespace engine
