/*
 * Answers ray and point queries by testing candidate colliders one by one. Candidates() gathers
 * them afresh for each query, so no list has to be kept in step with the scene. The ray queries
 * sort their hits by distance and the single-hit forms take the first, while the point queries
 * keep scene order.
 */
#include "engine/render/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
bool& HitTriggers() {
  static bool v = true;
  return v;
}

bool InMask(const GameObject* go, int mask) {
  const int layer = go->layer();
  // The range check comes first because shifting by 32 or more is undefined. Mask 5 has bits 0 and
  // 2 set, so it accepts layers 0 and 2.
  return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

// Every collider a query may see, in scene pre-order.
std::vector<Collider2D*> Candidates(int mask) {
  std::vector<Collider2D*> out;
  GameObject::ForEachSceneObject(false, [&](GameObject* go) {
    if (!InMask(go, mask)) return true;
    for (Collider2D* c : go->GetComponents<Collider2D>())
      if (c->isActiveAndEnabled() && (HitTriggers() || !c->isTrigger())) out.push_back(c);
    return true;
  });
  return out;
}

void SortNearest(std::vector<RaycastHit2D>& hits) {
  // Stable, so hits at equal distance stay in scene order.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
}
}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                int layerMask) {
  std::vector<RaycastHit2D> hits;
  // Written so that NaN is turned away along with negative values; 0 is allowed.
  if (!(distance >= 0.0f)) return hits;
  const Ray2D ray(origin, direction);
  for (Collider2D* c : Candidates(layerMask)) {
    // Without a direction the ray is a point: colliders covering the origin are hit at distance 0.
    if (direction.sqrMagnitude() == 0.0f) {
      if (c->OverlapPoint(origin)) hits.push_back({c, origin, Vector2(), 0.0f});
      continue;
    }
    if (auto h = c->Raycast(ray, distance)) hits.push_back({c, ray.GetPoint(h->distance), h->normal, h->distance});
  }
  SortNearest(hits);
  return hits;
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask) {
  auto hits = RaycastAll(origin, direction, distance, layerMask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, int layerMask) {
  std::vector<RaycastHit2D> hits;
  if (!(distance >= 0.0f)) return hits;
  for (Collider2D* c : Candidates(layerMask)) {
    const float z = c->transform()->position().z;
    float t = 0.0f;
    // A ray running within the collider's plane keeps t = 0, so its origin alone is tested.
    if (std::fabs(ray.direction.z) < 1e-12f) {
      if (std::fabs(ray.origin.z - z) > 1e-6f) continue;  // parallel and off the plane
    } else {
      // Where the ray meets the collider's z plane: from z = -10 with direction z = 1 to a
      // collider at z = 0, t is 10. A negative t lies behind the origin.
      t = (z - ray.origin.z) / ray.direction.z;
      if (t < 0.0f || t > distance) continue;
    }
    const Vector3 p = ray.GetPoint(t);
    const Vector2 p2(p.x, p.y);
    // The normal is the reversed ray direction in x and y, not taken from the collider's shape.
    if (c->OverlapPoint(p2)) hits.push_back({c, p2, Vector2(-ray.direction.x, -ray.direction.y), t});
  }
  SortNearest(hits);
  return hits;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
  auto hits = GetRayIntersectionAll(ray, distance, layerMask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : Candidates(layerMask))
    if (c->OverlapPoint(point)) out.push_back(c);
  return out;
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
  // Stops at the first match in scene order, which needn't be the nearest in z.
  for (Collider2D* c : Candidates(layerMask))
    if (c->OverlapPoint(point)) return c;
  return nullptr;
}

bool Physics2D::queriesHitTriggers() { return HitTriggers(); }
void Physics2D::SetQueriesHitTriggers(bool v) { HitTriggers() = v; }

}  // namespace engine
