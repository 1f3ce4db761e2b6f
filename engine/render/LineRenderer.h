#pragma once
// A polyline drawn as a strip of quads, its width and colour running from the start values to
// the end values along the points. Points are in world space unless useWorldSpace is off (then
// in the object's space). Joins are not mitred: each segment is its own quad, as thin debug and
// aiming lines need. Scene fields: "positions" (a flat list x, y, z, x, y, z, ...),
// "startWidth", "endWidth", "startColor", "endColor", "useWorldSpace", "loop".
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  LineRenderer() = default;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing adds points at the origin; shrinking drops the last ones. Negative counts as 0.
  void SetPositionCount(int n);
  Vector3 GetPosition(int index) const;
  // Out-of-range indices are ignored.
  void SetPosition(int index, const Vector3& p);
  // Sets the count to the list's size.
  void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
  const std::vector<Vector3>& positions() const { return positions_; }

  float startWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  float widthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float k) { widthMultiplier_ = k; }
  const Color& startColor() const { return startColor_; }
  void SetStartColor(const Color& c) { startColor_ = c; }
  const Color& endColor() const { return endColor_; }
  void SetEndColor(const Color& c) { endColor_ = c; }
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool v) { useWorldSpace_ = v; }
  bool loop() const { return loop_; }
  void SetLoop(bool v) { loop_ = v; }

  Bounds localBounds() const override;
  void AppendDrawCommands(DrawList& list) const override;

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 private:
  std::vector<Vector3> positions_;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  float widthMultiplier_ = 1.0f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

}  // namespace engine
