#pragma once
// Flat shapes for picking, in the object's x-y plane: a circle or a box, offset from the object
// and following its position, z rotation and scale. There is no simulation; Physics2D queries
// them. Scene fields: "offset" [x, y], "isTrigger", "enabled", and "radius" or "size" [w, h].
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  bool isActiveAndEnabled() const;
  const Vector2& offset() const { return offset_; }
  void SetOffset(const Vector2& o) { offset_ = o; }
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool v) { isTrigger_ = v; }

  // In world x-y.
  virtual bool OverlapPoint(const Vector2& point) const = 0;
  // Distance along the ray to where it enters the shape (0 when it starts inside), and the
  // surface normal there; nothing when it misses within maxDistance.
  struct Hit {
    float distance;
    Vector2 normal;
  };
  virtual std::optional<Hit> Raycast(const Ray2D& ray, float maxDistance) const = 0;
  // The world centre of the shape.
  Vector2 worldCenter() const;

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 protected:
  Collider2D() = default;

 private:
  Vector2 offset_;
  bool enabled_ = true;
  bool isTrigger_ = false;
};

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r < 0.0f ? 0.0f : r; }
  // Scaled by the larger of the object's x and y scale, as the engine does.
  float worldRadius() const;

  bool OverlapPoint(const Vector2& point) const override;
  std::optional<Hit> Raycast(const Ray2D& ray, float maxDistance) const override;
  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  const Vector2& size() const { return size_; }
  void SetSize(const Vector2& s) { size_ = s; }

  bool OverlapPoint(const Vector2& point) const override;
  std::optional<Hit> Raycast(const Ray2D& ray, float maxDistance) const override;
  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 private:
  // World point -> box space (centre at 0, unit = world unit along the box's axes, unscaled).
  Vector2 ToBox(const Vector2& p, float& angle) const;
  Vector2 HalfExtents() const;

  Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
