#pragma once
// Something drawn for an object: the box it covers in its object's space, an enabled flag and
// its place in the drawing order. Concrete renderers (sprites, lines) derive from it; the base is
// usable on its own as a box-only renderer (headless stand-ins, bounds calculations).
#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Component {
 public:
  Renderer() = default;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }

  // In the object's local space.
  virtual Bounds localBounds() const { return localBounds_; }
  void SetLocalBounds(const Bounds& b) { localBounds_ = b; }
  // The world-space box around the local box's corners.
  Bounds bounds() const;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  Bounds localBounds_;
  bool enabled_ = true;
  int sortingOrder_ = 0;
};

}  // namespace engine
