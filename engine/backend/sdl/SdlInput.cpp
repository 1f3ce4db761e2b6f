/*
 * Translates one SDL event at a time into calls on the engine's static Input and Application
 * state. The code keeps nothing between events, so the window scale and size come in with each
 * call and must match the window at that moment. Pointer positions are converted to bottom-left
 * pixels before they are stored, and key events go through the keycode lookup first. The result
 * tells the caller whether the event type is one handled here, not whether any state changed.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/input/Input.h"

namespace engine {

// Letters, digits and F1 to F12 are mapped by offset, so KeyCode must keep each of those runs
// contiguous and in SDL's order: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2.
int SdlInput::KeyCodeFor(int k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<int>(KeyCode::A) + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<int>(KeyCode::F1) + (k - SDLK_F1);
  switch (k) {
    case SDLK_BACKSPACE: return static_cast<int>(KeyCode::Backspace);
    case SDLK_TAB: return static_cast<int>(KeyCode::Tab);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return static_cast<int>(KeyCode::Return);
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return static_cast<int>(KeyCode::Escape);
    case SDLK_SPACE: return static_cast<int>(KeyCode::Space);
    case SDLK_DELETE: return static_cast<int>(KeyCode::Delete);
    case SDLK_UP: return static_cast<int>(KeyCode::UpArrow);
    case SDLK_DOWN: return static_cast<int>(KeyCode::DownArrow);
    case SDLK_RIGHT: return static_cast<int>(KeyCode::RightArrow);
    case SDLK_LEFT: return static_cast<int>(KeyCode::LeftArrow);
    case SDLK_INSERT: return static_cast<int>(KeyCode::Insert);
    case SDLK_HOME: return static_cast<int>(KeyCode::Home);
    case SDLK_END: return static_cast<int>(KeyCode::End);
    case SDLK_PAGEUP: return static_cast<int>(KeyCode::PageUp);
    case SDLK_PAGEDOWN: return static_cast<int>(KeyCode::PageDown);
    case SDLK_RSHIFT: return static_cast<int>(KeyCode::RightShift);
    case SDLK_LSHIFT: return static_cast<int>(KeyCode::LeftShift);
    case SDLK_RCTRL: return static_cast<int>(KeyCode::RightControl);
    case SDLK_LCTRL: return static_cast<int>(KeyCode::LeftControl);
    case SDLK_RALT: return static_cast<int>(KeyCode::RightAlt);
    case SDLK_LALT: return static_cast<int>(KeyCode::LeftAlt);
    default: return static_cast<int>(KeyCode::None);
  }
}

bool SdlInput::Handle(const SDL_Event& e, float ppp, int widthPx, int heightPx) {
  // With ppp 2 and heightPx 1200, the window point (100, 50) becomes (200, 1100).
  const auto toScreen = [&](float x, float y) {
    return Vector3(x * ppp, static_cast<float>(heightPx) - y * ppp, 0.0f);
  };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // SDL also synthesises mouse events from touches; passing them on would count one finger as
      // both a touch and a mouse.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // fingers report themselves
      Input::SetMousePosition(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      // Stored before the button change, so the press or release is seen at its own position.
      Input::SetMousePosition(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      // SDL numbers left, middle, right; the engine left, right, middle.
      const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                  : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      // Extra buttons map to -1 and change no button, though the position above is still updated.
      if (b >= 0) Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_MOUSEWHEEL:
      Input::AddMouseScrollDelta(Vector2(e.wheel.preciseX, e.wheel.preciseY));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0..1 of the window.
      const Vector2 p(e.tfinger.x * static_cast<float>(widthPx), (1.0f - e.tfinger.y) * static_cast<float>(heightPx));
      // The 64-bit SDL id is cut to its low 31 bits, so it fits an int and is never negative.
      const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
      if (e.type == SDL_FINGERDOWN) Input::ReportTouchBegan(id, p);
      else if (e.type == SDL_FINGERMOTION) Input::ReportTouchMoved(id, p);
      else Input::ReportTouchEnded(id, p);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key sends repeated key-downs; only the first press reaches Input.
      if (e.key.repeat) return true;
      const int k = KeyCodeFor(e.key.keysym.sym);
      if (k != static_cast<int>(KeyCode::None)) Input::SetKey(static_cast<KeyCode>(k), e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_TEXTINPUT:
      Input::AppendInputString(e.text.text);
      return true;
    case SDL_WINDOWEVENT:
      // Other window events change nothing here but still count as handled.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocused(false);
      else if (e.window.event == SDL_WINDOWEVENT_ENTER) Input::SetMousePresent(true);
      return true;
    case SDL_QUIT:
      Application::Quit(0);
      return true;
    case SDL_APP_LOWMEMORY:
      Application::RaiseLowMemory();
      return true;
    default:
      return false;
  }
}

}  // namespace engine
