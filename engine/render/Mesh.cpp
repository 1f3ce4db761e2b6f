/*
 * Keeps vertices, colours and triangle indices consistent by checking each new list against those
 * already held and assigning it after the checks pass, so a refused call changes nothing. Vertices
 * therefore go in before the colours and triangles that refer to them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
  if (!triangles_.empty()) {
    int highest = *std::max_element(triangles_.begin(), triangles_.end());
    // The highest index decides: if it is 5, at least 6 vertices are needed. Negative ones were
    // already refused by SetTriangles.
    if (highest >= static_cast<int>(vertices.size())) {
      Debug::LogError("Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the triangles array.", this);
      return;
    }
  }
  // The bounds keep their old value here; SetTriangles or RecalculateBounds refreshes them.
  vertices_ = vertices;
  // Colours of the old count no longer match.
  if (!colors_.empty() && colors_.size() != vertices_.size()) colors_.clear();
}

void Mesh::SetColors(const std::vector<Color>& colors) {
  if (!colors.empty() && colors.size() != vertices_.size()) {
    Debug::LogError("Mesh.colors is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.", this);
    return;
  }
  colors_ = colors;
}

void Mesh::SetTriangles(const std::vector<int>& triangles, int submesh, bool calculateBounds) {
  if (submesh != 0) {
    Debug::LogError("Failed setting triangles. Submesh index is out of bounds.", this);
    return;
  }
  if (triangles.size() % 3 != 0) {
    Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.", this);
    return;
  }
  const int count = vertexCount();
  for (int i : triangles) {
    if (i < 0 || i >= count) {
      Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices.", this);
      return;
    }
  }
  triangles_ = triangles;
  if (calculateBounds) RecalculateBounds();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Seeded from a real vertex, so a mesh spanning x 5 to 7 doesn't get a box reaching back to 0.
  Vector3 lo = vertices_.front(), hi = vertices_.front();
  for (const Vector3& v : vertices_) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

void Mesh::Clear() {
  vertices_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = Bounds();
}

}  // namespace engine
