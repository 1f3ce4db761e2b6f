#pragma once
// SDL events into the engine's Input, Screen and Application: mouse buttons and motion (window
// points scaled to drawable pixels, y flipped so the origin is at the bottom left), fingers as
// touches, keys as KeyCodes (the Android back button arrives as Escape), typed text, the wheel,
// resizes, focus and quit. The caller runs Input::BeginFrame before a frame's events.
union SDL_Event;

namespace engine {

class SdlInput {
 public:
  // `pixelsPerPoint` is the drawable size over the window size (2 on a high-DPI screen);
  // `heightPixels` the drawable height. Returns false for events it does not use.
  static bool Handle(const SDL_Event& e, float pixelsPerPoint, int widthPixels, int heightPixels);
  // The engine's key for an SDL keycode; KeyCode::None when there is none.
  static int KeyCodeFor(int sdlKey);
};

}  // namespace engine
