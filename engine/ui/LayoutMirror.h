#pragma once
// Horizontal mirroring of canvas layouts, for languages written right to left: a rect's anchors,
// pivot and offset trade sides of its parent (its size is kept), a text's left and right
// alignments swap, sliders and scroll bars run the other way, and layout groups gather their
// children on the other side (a row keeps its order). Pictures are moved, never flipped: a mirrored icon or a
// character drawn facing a way keeps its look.
//
// Mirroring is its own inverse and remembered per rect, so Apply(root, true) twice mirrors once,
// and Apply(root, false) brings back exactly the rects it mirrored — including those moved to
// another parent meanwhile — while rects added since are left as they are. Rects a slider or
// scroll bar drives (its fill and handle) and the children a layout group places are not touched:
// their owners place them. Main thread only.
#include <cstddef>

namespace engine {

class Transform;

class LayoutMirror {
 public:
  // Brings every rect under `root` (itself included) into the state `mirrored`.
  static void Apply(Transform* root, bool mirrored);
  // The same for every canvas in the loaded scenes, inactive ones included.
  static void ApplyToAllCanvases(bool mirrored);
  static bool IsMirrored(const Transform* t);
  static std::size_t mirroredCount();
  static void ResetForTests();
};

}  // namespace engine
