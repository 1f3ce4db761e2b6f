/*
 * Holds an id, a centre, a radius and a collide flag, and answers the ICollidable queries straight
 * from those fields. A setter's change shows on the next query, but the setter tells no grid that
 * the item has changed.
 */
#pragma once
// A plain circle for the grid tests.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "src/foundation/ICollidable.h"

namespace QuorbitTest {

class GridTestItem : public Quorbit::ICollidable {
 public:
  GridTestItem(std::int32_t id, engine::Vector2 pos, float radius) : id_(id), pos_(pos), radius_(radius) {}
  float Radius() const override { return radius_; }
  engine::Vector2 Position() const override { return pos_; }
  bool CanCollide() const override { return canCollide_; }
  std::int32_t CollisionId() const override { return id_; }

  void SetCanCollide(bool v) { canCollide_ = v; }
  void SetPosition(engine::Vector2 p) { pos_ = p; }
  void SetRadius(float r) { radius_ = r; }

 private:
  std::int32_t id_;
  engine::Vector2 pos_;
  float radius_;
  bool canCollide_ = true;
};

}  // namespace QuorbitTest
