#pragma once
// Geometry for drawing: vertices, optional per-vertex colours, one list of triangle indices and
// a bounding box in the mesh's own space. Setters refuse data that would make the mesh
// inconsistent (indices past the vertices, colours of another count), logging why, so a backend
// can draw whatever a mesh holds without checking it again.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh final : public Object {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : Object(std::move(name)) {}

  const std::vector<Vector3>& vertices() const { return vertices_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  // Refused when the triangles already set reference vertices past the new count.
  void SetVertices(const std::vector<Vector3>& vertices);

  // Empty, or one colour per vertex.
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(const std::vector<Color>& colors);

  // Three indices per triangle, each below vertexCount(). Only submesh 0 exists.
  const std::vector<int>& triangles() const { return triangles_; }
  void SetTriangles(const std::vector<int>& triangles, int submesh = 0, bool calculateBounds = true);

  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }
  // The box around every vertex (an empty box at the origin for no vertices).
  void RecalculateBounds();

  // Drops vertices, colours and triangles; the bounds become empty.
  void Clear();

 private:
  std::vector<Vector3> vertices_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  Bounds bounds_;
};

}  // namespace engine
