#pragma once
// Picking queries over every active, enabled 2D collider in the loaded scenes. Layer masks
// select objects by their layer (bit n for layer n; -1 is every layer). Results that list
// several hits are nearest first; ties keep the scene's pre-order. Main thread only.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/Ray.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  // A hit may be kept past the frame: the collider then reads as null once it is destroyed.
  Ref<Collider2D> collider;
  Vector2 point;
  Vector2 normal;
  float distance = 0.0f;
  explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics2D {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr float kInfinity = 3.402823466e+38f;

  // Along a direction in the x-y plane. A zero direction hits only colliders around the origin.
  static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = kInfinity,
                              int layerMask = kAllLayers);
  static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                              float distance = kInfinity, int layerMask = kAllLayers);
  // A 3D ray (a camera's) through the plane of the colliders: a collider is hit where the ray
  // crosses its object's z plane inside the shape; distance is along the ray.
  static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = kInfinity, int layerMask = kAllLayers);
  static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = kInfinity,
                                                         int layerMask = kAllLayers);
  static Collider2D* OverlapPoint(const Vector2& point, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = kAllLayers);

  // Whether raycasts report colliders marked as triggers (on by default).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool v);
};

}  // namespace engine
