#pragma once
// Builds the frame's DrawList from the loaded scenes:
//   1. the clear colour and view of the main camera (or the first camera; none: black and the
//      identity view, so world units are pixels);
//   2. every visible renderer on a layer the camera shows, sorted by sorting layer, then
//      sorting order, then farther first (larger z), then scene order;
//   3. the meshes queued with Graphics::DrawMesh this frame (debug drawing), in call order;
//   4. the canvases: the UI installs an emitter that appends its widgets in hierarchy order
//      (the view is reset to the identity, since overlay canvases are in screen pixels);
//   5. the screen overlay (a playing video's picture over everything), also in screen pixels.
// Main thread only.
#include <functional>

namespace engine {

class Camera;
class DrawList;

class DrawListBuilder {
 public:
  using Emitter = std::function<void(DrawList&)>;

  static void Build(DrawList& list);
  // World part only (steps 1-3) for one camera.
  static void BuildWorld(DrawList& list, const Camera* camera);

  // The canvas pass (one emitter; installing replaces it, nullptr removes it).
  static void SetCanvasEmitter(Emitter emitter);
  static bool hasCanvasEmitter();
  // The screen-overlay pass (one emitter, like the canvas pass).
  static void SetOverlayEmitter(Emitter emitter);
};

}  // namespace engine
