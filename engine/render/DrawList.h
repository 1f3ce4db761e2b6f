#pragma once
// One frame's drawing, independent of any backend: an ordered list of commands in SCREEN
// PIXELS (origin at the bottom left, y up, as Input and Camera count them). Producers add
// commands with a local rectangle and a matrix from local space to world space; the list applies
// its current view (world -> screen pixels) at once, so what is stored is ready to draw:
//   - for world objects the builder sets the view to the camera's world-to-screen matrix;
//   - for overlay canvases world space already is screen pixels (the view is the identity).
// The backend draws the commands in order; sorting has been done by whoever built the list.
//
//   SpriteQuad: a textured (or plain, texture null) quad with a tint, flips and a source rect
//   Mesh:       triangles with per-vertex colours (debug drawing, lines, filled images)
//   Text:       a UTF-8 run laid out in a rectangle by the backend's fonts
//   PushClip / PopClip: a screen rectangle that later commands are cut to (nested clips
//               intersect)
// DrawListBuilder fills a list from the scene each frame: world renderers first (sorted by
// sorting layer, then order), then the canvases through the emitter the UI installs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Texture2D;
class Sprite;

enum class DrawCommandType { SpriteQuad, Mesh, Text, PushClip, PopClip };

// Normal is straight alpha blending; Additive adds the colour (glows, flashes).
enum class BlendMode { Normal = 0, Additive = 1 };

enum class TextHorizontalAlign { Left = 0, Center = 1, Right = 2 };
enum class TextVerticalAlign { Top = 0, Middle = 1, Bottom = 2 };

struct DrawVertex {
  Vector2 position;  // screen pixels
  Color color = Color::white();
  Vector2 uv;  // 0..1 across the texture, v = 0 at the BOTTOM row (as sprites count)
};

struct DrawCommand {
  DrawCommandType type = DrawCommandType::SpriteQuad;

  // SpriteQuad: four corners in screen pixels, in the order bottom-left, bottom-right,
  // top-right, top-left of the source image (flips are already applied).
  Vector2 corners[4];
  std::shared_ptr<const Texture2D> texture;  // null: a plain colour
  // Source rectangle in texture pixels, origin at the texture's TOP left (what backends copy).
  Rect source;
  Color color = Color::white();
  BlendMode blend = BlendMode::Normal;

  // Mesh: triangles over vertices (texture optional, uv then used).
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;

  // Text: laid out inside the screen rectangle `rect` (axis-aligned: rotation is not drawn).
  std::string text;
  std::string font;  // a font name the backend resolves ("DejaVuSans", "NotoSans-Regular"); empty: default
  float fontSize = 14.0f;  // pixels, already scaled by the view
  TextHorizontalAlign hAlign = TextHorizontalAlign::Left;
  TextVerticalAlign vAlign = TextVerticalAlign::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;
  // The text is already in visual order (shaped right-to-left text): draw it as written.
  bool visualOrder = false;

  // Text and PushClip: axis-aligned screen rectangle.
  Rect rect;
};

class DrawList {
 public:
  DrawList() = default;

  void Clear();
  const std::vector<DrawCommand>& commands() const { return commands_; }
  std::size_t size() const { return commands_.size(); }
  bool empty() const { return commands_.empty(); }

  // The colour the frame starts from.
  const Color& clearColor() const { return clearColor_; }
  void SetClearColor(const Color& c) { clearColor_ = c; }

  // World -> screen pixels, applied to everything added after it.
  const Matrix4x4& view() const { return view_; }
  void SetView(const Matrix4x4& worldToScreen) { view_ = worldToScreen; }

  // A quad covering `localRect` in the space `localToWorld` maps from. `source` is in texture
  // pixels from the texture's BOTTOM left (as sprites count); ignored without a texture.
  void AddQuad(const Matrix4x4& localToWorld, const Rect& localRect, std::shared_ptr<const Texture2D> texture,
               const Rect& source, const Color& color, bool flipX = false, bool flipY = false,
               BlendMode blend = BlendMode::Normal);
  // The sprite's whole rect stretched over `localRect` (null sprite: a plain quad).
  void AddSprite(const Matrix4x4& localToWorld, const Rect& localRect, const Sprite* sprite, const Color& color,
                 bool flipX = false, bool flipY = false, BlendMode blend = BlendMode::Normal);
  // Nine quads: the sprite's borders keep their size (in local units, `borderScale` local units
  // per sprite pixel) and the middle stretches. Borders wider than the rect shrink to fit.
  void AddSlicedSprite(const Matrix4x4& localToWorld, const Rect& localRect, const Sprite& sprite,
                       const Color& color, float borderScale, BlendMode blend = BlendMode::Normal);
  // Vertices given in local space; colours and uvs as in DrawVertex.
  void AddMesh(const Matrix4x4& localToWorld, std::vector<DrawVertex> localVertices, std::vector<int> indices,
               std::shared_ptr<const Texture2D> texture = nullptr, BlendMode blend = BlendMode::Normal);
  // Empty buffers for a mesh's vertices and indices, reusing those of the meshes cleared from
  // this list before: a list filled again every frame stops allocating for its meshes once warm.
  std::vector<DrawVertex> TakeVertices();
  std::vector<int> TakeIndices();
  // A run of text laid out in `localRect`; the size scales with the matrix's vertical scale. The
  // command's strings reuse those of the texts cleared from this list before, so a list filled
  // with the same texts every frame stops allocating for them.
  void AddText(const Matrix4x4& localToWorld, const Rect& localRect, std::string_view text, std::string_view font,
               float fontSize, const Color& color, TextHorizontalAlign h = TextHorizontalAlign::Left,
               TextVerticalAlign v = TextVerticalAlign::Top, bool wrap = true, float lineSpacing = 1.0f,
               bool visualOrder = false);
  void PushClip(const Matrix4x4& localToWorld, const Rect& localRect);
  void PopClip();
  // Clips pushed and not yet popped (the backend drops any left open at the end of a frame).
  int clipDepth() const { return clipDepth_; }

  // The screen rectangle around a local rectangle's corners under the current view.
  Rect ScreenRect(const Matrix4x4& localToWorld, const Rect& localRect) const;

 private:
  Vector2 ToScreen(const Matrix4x4& m, float x, float y) const;

  std::vector<DrawCommand> commands_;
  std::vector<std::vector<DrawVertex>> spareVertices_;
  std::vector<std::vector<int>> spareIndices_;
  std::vector<std::string> spareStrings_;
  Matrix4x4 view_ = Matrix4x4::identity();
  Color clearColor_ = Color::black();
  int clipDepth_ = 0;
};

}  // namespace engine
