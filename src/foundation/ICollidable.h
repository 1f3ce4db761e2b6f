#pragma once
// What the spatial grid needs of an item: a circle and an identity.
#include <cstdint>

#include "engine/math/Vector2.h"

namespace Quorbit {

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
};

}  // namespace Quorbit
