/*
 * Converts points between world, viewport (0 to 1 across the view) and screen pixels for an
 * orthographic camera, and finds the active cameras in the scene. Screen conversions build on the
 * viewport ones, which take the view height as twice orthographicSize_ and the width as that times
 * aspect(). worldToScreenMatrix computes the mapping of WorldToScreenPoint as one matrix, so a
 * change to either must be made in both.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

float Camera::aspect() const {
  // A positive aspect_ overrides the screen's ratio; zero or less means follow the screen.
  if (aspect_ > 0.0f) return aspect_;
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform* t = transform();
  // With orthographicSize_ 5 and aspect 2 the view is 20 by 10, so local (5, -2.5) gives (0.75,
  // 0.25). Depth z stays in world units, and a zero extent gives the centre.
  const Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
  const float h = 2.0f * orthographicSize_;
  const float w = h * aspect();
  return {w != 0.0f ? local.x / w + 0.5f : 0.5f, h != 0.0f ? local.y / h + 0.5f : 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Transform* t = transform();
  const float h = 2.0f * orthographicSize_;
  const float w = h * aspect();
  const Vector3 local((viewport.x - 0.5f) * w, (viewport.y - 0.5f) * h, viewport.z);
  return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  // A zero-sized screen maps everything to the centre rather than dividing by zero.
  const float pw = static_cast<float>(std::max(pixelWidth(), 1));
  const float ph = static_cast<float>(std::max(pixelHeight(), 1));
  return ViewportToWorldPoint({screen.x / pw, screen.y / ph, screen.z});
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  // Depth 0 starts the ray on the camera's own plane; screen.z is ignored.
  const Vector3 p = ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
  return Ray(p, transform()->forward());
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Vector3 p = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, 0.0f));
  return Ray(p, transform()->forward());
}

Matrix4x4 Camera::worldToScreenMatrix() const {
  const Transform* t = transform();
  const float h = 2.0f * orthographicSize_;
  const float w = h * aspect();
  // On an 800 by 400 screen with a 20 by 10 view both scales are 40, so local x 5 lands at 5 * 40
  // + 400 = 600.
  const float sx = w != 0.0f ? static_cast<float>(pixelWidth()) / w : 0.0f;
  const float sy = h != 0.0f ? static_cast<float>(pixelHeight()) / h : 0.0f;
  // Camera space (unit scale: the camera's own scale does not zoom), then pixels about the centre.
  const Matrix4x4 toCamera = Matrix4x4::Rotate(Quaternion::Inverse(t->rotation())) * Matrix4x4::Translate(-t->position());
  const Matrix4x4 toScreen = Matrix4x4::Translate(Vector3(static_cast<float>(pixelWidth()) * 0.5f,
                                                          static_cast<float>(pixelHeight()) * 0.5f, 0.0f)) *
                             Matrix4x4::Scale(Vector3(sx, sy, 1.0f));
  return toScreen * toCamera;
}

void Camera::ReadFields(FieldReader& in) {
  in.Read("orthographicSize", orthographicSize_);
  in.Read("aspect", aspect_);
  in.Read("depth", depth_);
  in.Read("cullingMask", cullingMask_);
  in.Read("backgroundColor", backgroundColor_);
}

void Camera::WriteFields(FieldWriter& out) const {
  out.Write("orthographicSize", orthographicSize_);
  // Written only as an override; a camera that follows the screen has no ratio of its own to
  // store.
  if (aspect_ > 0.0f) out.Write("aspect", aspect_);
  out.Write("depth", depth_);
  out.Write("cullingMask", cullingMask_);
  out.Write("backgroundColor", backgroundColor_);
}

Camera* Camera::main() {
  Camera* found = nullptr;
  GameObject::ForEachSceneObject(false, [&found](GameObject* go) {
    if (go->CompareTag("MainCamera"))
      go->ForEachComponent<Camera>([&found](Camera* c) {
        // An object may hold several cameras, so the check on found keeps a later one from
        // replacing the first match.
        if (!found && c->isActiveAndEnabled()) found = c;
      });
    return found == nullptr;
  });
  return found;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  allCameras(out);
  return out;
}

void Camera::allCameras(std::vector<Camera*>& out) {
  // Clearing keeps the vector's capacity, so a caller that reuses one avoids reallocating.
  out.clear();
  GameObject::ForEachSceneObject(false, [&out](GameObject* go) {
    go->ForEachComponent<Camera>([&out](Camera* c) {
      if (c->isActiveAndEnabled()) out.push_back(c);
    });
    return true;
  });
}

}  // namespace engine
