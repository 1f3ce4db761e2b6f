#pragma once
// What the spatial grid needs of an item: a circle and an identity.
#include <cstdint>

#include "engine/math/Vector2.h"

namespace Quorbit {

// What a grid walk reads of an item, in one call. When canCollide is false the rest is unset.
struct CollisionProbe {
  engine::Vector2 position;
  float radius = 0.0f;
  std::int32_t id = 0;
  bool canCollide = false;
};

class ICollidable {
 public:
  virtual ~ICollidable() = default;
  // Radius of the item's circle.
  virtual float Radius() const = 0;
  // Centre of the circle.
  virtual engine::Vector2 Position() const = 0;
  // Items answering false are neither stored nor returned by the grid.
  virtual bool CanCollide() const = 0;
  // Identity used to report an item once per query, however many cells it covers.
  virtual std::int32_t CollisionId() const = 0;
  // The four answers above at once, asked in their order and stopping when the item cannot
  // collide: the grid's walk asks it of every item it passes, so a final type answers without
  // four virtual calls.
  virtual CollisionProbe Probe() const {
    CollisionProbe probe;
    probe.canCollide = CanCollide();
    if (!probe.canCollide) return probe;
    probe.radius = Radius();
    probe.id = CollisionId();
    probe.position = Position();
    return probe;
  }
};

}  // namespace Quorbit
