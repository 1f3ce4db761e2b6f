/*
 * Gives a key press to the first caller in a frame by storing, per key, the frame number of the
 * last true answer.
 */
#include "src/shell/views/PopInput.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace Quorbit {

bool PopInput::GetKeyDownOnce(engine::KeyCode key) {
  if (!engine::Input::GetKeyDown(key)) return false;
  const std::int32_t frame = engine::Time::frameCount();
  auto [it, added] = previousFrame_.try_emplace(static_cast<int>(key), frame);
  if (!added) {
    if (it->second == frame) return false;
    it->second = frame;
  }
  return true;
}

}  // namespace Quorbit
