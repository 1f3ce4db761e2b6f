#pragma once
// Cuts what its object's subtree draws to its rect transform's rectangle (an axis-aligned box
// on the screen; rotated masks clip to the box around them). Masks nest: the visible part is
// the intersection. Drawing only: raycasts still reach widgets outside the mask.
#include "engine/scene/Behaviour.h"

namespace engine {

class RectMask2D : public Behaviour {
 public:
  RectMask2D() = default;

  void ReadFields(FieldReader&) override {}
  void WriteFields(FieldWriter&) const override {}
};

}  // namespace engine
