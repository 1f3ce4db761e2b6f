/*
 * Turns local-space shapes into an ordered list of commands in screen pixels. Each Add call runs
 * its points through the caller's matrix and then the current view, so changing the view affects
 * only later commands. Calls that would draw nothing are dropped before they reach the list. Clear
 * takes the vertex, index and string buffers out of the old commands, and the next frame's meshes
 * and texts draw on those spares.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SpareStrings.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The clear colour survives; the view and clip depth do not, so the view has to be set after this
// call.
void DrawList::Clear() {
  // Last command first, font before text, so a frame adding the same texts in the same order
  // gives each string back the storage it had.
  for (std::size_t i = commands_.size(); i-- > 0;) {
    DrawCommand& c = commands_[i];
    if (c.type == DrawCommandType::Text) {
      spareStrings_.push_back(std::move(c.font));
      spareStrings_.push_back(std::move(c.text));
      continue;
    }
    if (c.type != DrawCommandType::Mesh) continue;
    // Buffers that never allocated are not worth keeping as spares.
    if (c.vertices.capacity() > 0) spareVertices_.push_back(std::move(c.vertices));
    if (c.indices.capacity() > 0) spareIndices_.push_back(std::move(c.indices));
  }
  commands_.clear();
  view_ = Matrix4x4::identity();
  clipDepth_ = 0;
}

// Local points lie in the z = 0 plane. Both steps are affine, so there is no perspective divide.
Vector2 DrawList::ToScreen(const Matrix4x4& m, float x, float y) const {
  const Vector3 w = m.MultiplyPoint3x4(Vector3(x, y, 0.0f));
  const Vector3 s = view_.MultiplyPoint3x4(w);
  return {s.x, s.y};
}

// All four corners are needed because rotation can make any of them the extreme: a unit square
// turned by 45 degrees yields a box about 1.41 wide.
Rect DrawList::ScreenRect(const Matrix4x4& localToWorld, const Rect& r) const {
  const Vector2 c[4] = {ToScreen(localToWorld, r.xMin(), r.yMin()), ToScreen(localToWorld, r.xMax(), r.yMin()),
                        ToScreen(localToWorld, r.xMax(), r.yMax()), ToScreen(localToWorld, r.xMin(), r.yMax())};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

void DrawList::AddQuad(const Matrix4x4& m, const Rect& r, std::shared_ptr<const Texture2D> texture,
                       const Rect& source, const Color& color, bool flipX, bool flipY, BlendMode blend) {
  // A negative width or height passes; only an exact zero is dropped.
  if (!(r.width != 0.0f && r.height != 0.0f) || color.a <= 0.0f) return;
  DrawCommand c;
  c.type = DrawCommandType::SpriteQuad;
  float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
  // Flipping swaps where the corners land while the source rectangle stays put: for a rect from x
  // 0 to 10, flipX places corners[0], the image's bottom left, at x = 10.
  if (flipX) std::swap(x0, x1);
  if (flipY) std::swap(y0, y1);
  c.corners[0] = ToScreen(m, x0, y0);
  c.corners[1] = ToScreen(m, x1, y0);
  c.corners[2] = ToScreen(m, x1, y1);
  c.corners[3] = ToScreen(m, x0, y1);
  // In a texture 64 rows high, a source at y 10 with height 20 ends at 30 from the bottom, so it
  // starts 34 rows from the top. The height has to be read before the pointer is moved into the
  // command.
  if (texture) {
    // Sprites count rows from the bottom; backends copy from the top.
    c.source = Rect(source.x, static_cast<float>(texture->height()) - source.yMax(), source.width, source.height);
  }
  c.texture = std::move(texture);
  c.color = color;
  c.blend = blend;
  commands_.push_back(std::move(c));
}

void DrawList::AddSprite(const Matrix4x4& m, const Rect& r, const Sprite* sprite, const Color& color, bool flipX,
                         bool flipY, BlendMode blend) {
  if (!sprite) {
    AddQuad(m, r, nullptr, Rect(), color, flipX, flipY, blend);
    return;
  }
  AddQuad(m, r, sprite->texture(), sprite->rect(), color, flipX, flipY, blend);
}

// Cuts both the target and the sprite rect at the border lines and pairs up the nine cells. Target
// cuts are in local units, source cuts in sprite pixels.
void DrawList::AddSlicedSprite(const Matrix4x4& m, const Rect& r, const Sprite& sprite, const Color& color,
                               float borderScale, BlendMode blend) {
  const Rect src = sprite.rect();
  const Vector4 b = sprite.border();  // left, bottom, right, top in sprite pixels
  float l = b.x * borderScale, bo = b.y * borderScale, ri = b.z * borderScale, t = b.w * borderScale;
  // Borders that do not fit shrink in proportion, so the corners meet instead of overlapping.
  const float w = std::fabs(r.width), h = std::fabs(r.height);
  // Borders of 10 and 30 in a width of 20 get k = 0.5 and become 5 and 15, leaving no middle. The
  // second test keeps the division away from zero.
  if (l + ri > w && l + ri > 0.0f) {
    const float k = w / (l + ri);
    l *= k;
    ri *= k;
  }
  if (bo + t > h && bo + t > 0.0f) {
    const float k = h / (bo + t);
    bo *= k;
    t *= k;
  }
  const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - ri, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - t, r.yMax()};
  // The source cuts keep the full border even when the target's shrank, so a squeezed corner shows
  // its whole image scaled down.
  const float us[4] = {src.xMin(), src.xMin() + b.x, src.xMax() - b.z, src.xMax()};
  const float vs[4] = {src.yMin(), src.yMin() + b.y, src.yMax() - b.w, src.yMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const Rect dst = Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]);
      const Rect s = Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]);
      // A zero border or a middle squeezed to nothing gives an empty cell; the remaining cells
      // still cover the rect.
      if (dst.width <= 0.0f || dst.height <= 0.0f || s.width <= 0.0f || s.height <= 0.0f) continue;
      AddQuad(m, dst, sprite.texture(), s, color, false, false, blend);
    }
}

// A spare still holds the elements of the mesh it came from. Clearing it drops those but keeps the
// capacity, which is the point of reusing it.
std::vector<DrawVertex> DrawList::TakeVertices() {
  if (spareVertices_.empty()) return {};
  std::vector<DrawVertex> out = std::move(spareVertices_.back());
  spareVertices_.pop_back();
  out.clear();
  return out;
}

std::vector<int> DrawList::TakeIndices() {
  if (spareIndices_.empty()) return {};
  std::vector<int> out = std::move(spareIndices_.back());
  spareIndices_.pop_back();
  out.clear();
  return out;
}

void DrawList::AddMesh(const Matrix4x4& m, std::vector<DrawVertex> vertices, std::vector<int> indices,
                       std::shared_ptr<const Texture2D> texture, BlendMode blend) {
  // Only whole triangles over existing vertices are kept, so a backend can draw without checks.
  // Filtered in place: the caller's buffer becomes the command's, and a mesh a frame costs no
  // extra copy.
  std::vector<int>& kept = indices;
  // The write position never passes the read position i, so compacting in place cannot overwrite a
  // triangle that is still unread.
  std::size_t out = 0;
  const int n = static_cast<int>(vertices.size());
  // One or two leftover indices at the end are ignored: 7 indices give two triangles.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    kept[out++] = a;
    kept[out++] = b;
    kept[out++] = c;
  }
  kept.resize(out);
  if (kept.empty()) return;
  // The vertices are the list's own copy, so they can be overwritten with screen positions.
  // Vertices that no kept triangle uses stay, which leaves the indices valid.
  for (auto& v : vertices) v.position = ToScreen(m, v.position.x, v.position.y);
  DrawCommand c;
  c.type = DrawCommandType::Mesh;
  c.vertices = std::move(vertices);
  c.indices = std::move(kept);
  c.texture = std::move(texture);
  c.blend = blend;
  commands_.push_back(std::move(c));
}

void DrawList::AddText(const Matrix4x4& m, const Rect& r, std::string_view text, std::string_view font, float fontSize,
                       const Color& color, TextHorizontalAlign h, TextVerticalAlign v, bool wrap, float lineSpacing,
                       bool visualOrder) {
  if (text.empty() || color.a <= 0.0f) return;
  DrawCommand c;
  c.type = DrawCommandType::Text;
  c.rect = ScreenRect(m, r);
  // The vertical scale of local space on the screen sizes the glyphs.
  const Vector2 a = ToScreen(m, 0.0f, 0.0f), b = ToScreen(m, 0.0f, 1.0f);
  // Length of one local unit up, in pixels: at 100 pixels per unit a font size of 0.2 becomes 20.
  // A collapsed matrix counts as scale 1.
  const float scale = std::hypot(b.x - a.x, b.y - a.y);
  c.fontSize = fontSize * (scale > 0.0f ? scale : 1.0f);
  // Written as a negation so that a NaN size is rejected along with sizes under one pixel.
  if (!(c.fontSize >= 1.0f)) return;
  // Text is taken before font, the reverse of the order in which Clear stores them; swapping these
  // two lines would mismatch the strings and their storage.
  c.text = TakeSpareString(spareStrings_, text);
  c.font = TakeSpareString(spareStrings_, font);
  c.color = color;
  c.hAlign = h;
  c.vAlign = v;
  c.wrap = wrap;
  c.visualOrder = visualOrder;
  c.lineSpacing = lineSpacing;
  commands_.push_back(std::move(c));
}

// Recorded even when the rectangle is empty, so that each PopClip still has its partner.
void DrawList::PushClip(const Matrix4x4& m, const Rect& r) {
  DrawCommand c;
  c.type = DrawCommandType::PushClip;
  c.rect = ScreenRect(m, r);
  commands_.push_back(std::move(c));
  ++clipDepth_;
}

void DrawList::PopClip() {
  if (clipDepth_ == 0) return;  // unmatched pops would cut the caller's enclosing clip
  DrawCommand c;
  c.type = DrawCommandType::PopClip;
  commands_.push_back(std::move(c));
  --clipDepth_;
}

}  // namespace engine
