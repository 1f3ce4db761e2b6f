#pragma once
// Cursor and mouse-button input of the layout editor and the viewers: the mouse position turned
// into a world point by the main camera, less the view transform's offset. Main thread only.
#include <memory>

#include "engine/math/Vector2.h"

namespace Quorbit {

class ViewTransform {
 public:
  // Subtracted from cursor positions; nothing in the editor changes it.
  engine::Vector2 Offset{0.0f, 0.0f};
};

class BInput {
 public:
  static void Init(std::shared_ptr<ViewTransform> viewTransform) { BInput::viewTransform = std::move(viewTransform); }
  // (0, 0) less the offset without a main camera.
  static engine::Vector2 CursorPositionOnCanvas();
  static bool OnDown(int id);
  static bool IsDown(int id);
  static bool OnUp(int id);
  static void ResetForTests() { viewTransform.reset(); }

  static inline std::shared_ptr<ViewTransform> viewTransform;
};

}  // namespace Quorbit
