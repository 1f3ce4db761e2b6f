#pragma once
// The canvas pass of a frame: appends every visible widget of the loaded scenes to a DrawList.
//
// Root canvases draw in the order the event system hits them in reverse, so what is hit first
// is drawn last: camera and world-space canvases first, then overlay canvases, each group by
// sorting order (ties in scene order). Within a canvas the objects draw in hierarchy order,
// parents before children; inactive objects, disabled graphics and disabled nested canvases
// (with everything under them) are left out, and so is a graphic whose colour, canvas-group
// alpha included, is fully transparent.
//   - Image and other mesh graphics: their PopulateMesh geometry with the sprite's texture,
//     colours already drawColor().
//   - Text: one text command per run of its layout (font, pixel size, run colour, run rect).
//   - A RectMask2D, or the viewport of an enabled scroll view, clips its subtree.
// Overlay canvases are in screen pixels (the list's view is the identity); the others use their
// camera's world-to-screen matrix. The view is the identity again afterwards. Main thread only.
#include <memory>
#include <string_view>
#include <functional>

namespace engine {

class DrawList;
class Texture2D;

class UIRenderer {
 public:
  using TextureResolver = std::function<std::shared_ptr<const Texture2D>(std::string_view address)>;

  static void Collect(DrawList& list);
  // Makes Collect the DrawListBuilder's canvas pass.
  static void Install();

  // Where an image's sprite address finds its texture. Default: the sprite loader's texture.
  static void SetTextureResolver(TextureResolver resolver);
  // Also forgets the texts' kept layouts.
  static void ResetForTests();
};

}  // namespace engine
