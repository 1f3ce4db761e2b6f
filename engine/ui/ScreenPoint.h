#pragma once
// Screen pixels to a rect transform's local space, through the canvas's event camera.
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

// False when the transform is not on a canvas.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screen, Vector2& local);

}  // namespace engine
