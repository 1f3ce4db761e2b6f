#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

float Camera::aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform* t = transform();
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

Camera* Camera::main() {
  Camera* found = nullptr;
  GameObject::ForEachSceneObject(false, [&found](GameObject* go) {
    if (go->CompareTag("MainCamera"))
      for (Camera* c : go->GetComponents<Camera>())
        if (c->isActiveAndEnabled()) {
          found = c;
          break;
        }
    return found == nullptr;
  });
  return found;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  GameObject::ForEachSceneObject(false, [&out](GameObject* go) {
    for (Camera* c : go->GetComponents<Camera>())
      if (c->isActiveAndEnabled()) out.push_back(c);
    return true;
  });
  return out;
}

}  // namespace engine
