/*
 * Turns a sprite, its colour, draw mode and size into one draw command. DrawRect supplies the
 * rectangle for both the local bounds and the drawing, so the two agree. The sprite and its
 * address are kept as a pair: scene reading and animation set the address and load from it, while
 * SetSprite clears it.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/Transform.h"

namespace engine {

void SpriteRenderer::SetDrawMode(SpriteDrawMode m) {
  // Fills in a size only when none is set and a sprite is present, so the sprite has to be
  // assigned first. A 200x100 pixel sprite at 100 pixels per unit gives (2, 1).
  if (m != SpriteDrawMode::Simple && size_ == Vector2::zero() && sprite_) {
    const Rect r = sprite_->localRect();
    size_ = {r.width, r.height};
  }
  drawMode_ = m;
}

void SpriteRenderer::SetAnimatedSprite(std::string_view address) {
  if (address == spriteAddress_) return;  // a failed load is not retried every sample
  spriteAddress_ = std::string(address);
  sprite_ = spriteAddress_.empty() ? nullptr : Sprite::Load(spriteAddress_);
}

Rect SpriteRenderer::DrawRect() const {
  if (!sprite_) return Rect();
  const Rect own = sprite_->localRect();
  if (drawMode_ == SpriteDrawMode::Simple) return own;
  // Stretched about the pivot.
  const Vector2 p = sprite_->normalizedPivot();
  // With pivot x 0.25 and width 4 the rect runs from -1 to 3, so the pivot stays on the object.
  return Rect(-p.x * size_.x, -p.y * size_.y, size_.x, size_.y);
}

Bounds SpriteRenderer::localBounds() const {
  if (!sprite_) return Renderer::localBounds();
  const Rect r = DrawRect();
  return Bounds(Vector3(r.center().x, r.center().y, 0.0f), Vector3(r.width, r.height, 0.0f));
}

void SpriteRenderer::AppendDrawCommands(DrawList& list) const {
  if (!sprite_) return;
  const MaterialPropertyBlock& block = propertyBlock();
  const Color c = block.ApplyTint(color_);
  const BlendMode blend = block.additive() ? BlendMode::Additive : BlendMode::Normal;
  const Matrix4x4 m = transform()->localToWorldMatrix();
  Rect r = DrawRect();
  if (drawMode_ != SpriteDrawMode::Simple && sprite_->hasBorder()) {
    // Tiled sprites with borders take this path too. The factor turns border pixels into world
    // units: 16 pixels at 100 per unit are 0.16.
    list.AddSlicedSprite(m, r, *sprite_, c, 1.0f / sprite_->pixelsPerUnit(), blend);
    return;
  }
  const float fill = block.fill();
  if (fill >= 1.0f) {
    list.AddSprite(m, r, sprite_.get(), c, flipX_, flipY_, blend);
    return;
  }
  if (fill <= 0.0f) return;
  // A partial fill shows the left part of the sprite, unstretched.
  Rect src = sprite_->rect();
  // Source and target shrink by the same factor, so the pixels keep their size. At fill 0.25, a
  // source 128 pixels wide becomes 32 and a 2 unit rect becomes 0.5, with the left edge in place.
  src.width *= fill;
  r.width *= fill;
  list.AddQuad(m, r, sprite_->texture(), src, c, flipX_, flipY_, blend);
}

void SpriteRenderer::ReadFields(FieldReader& in) {
  Renderer::ReadFields(in);
  if (in.Read("sprite", spriteAddress_)) sprite_ = spriteAddress_.empty() ? nullptr : Sprite::Load(spriteAddress_);
  in.Read("color", color_);
  in.Read("flipX", flipX_);
  in.Read("flipY", flipY_);
  std::string mode;
  if (in.Read("drawMode", mode)) {
    if (mode == "Simple") drawMode_ = SpriteDrawMode::Simple;
    else if (mode == "Sliced") drawMode_ = SpriteDrawMode::Sliced;
    else if (mode == "Tiled") drawMode_ = SpriteDrawMode::Tiled;
    else in.FailMember("drawMode", "must be \"Simple\", \"Sliced\" or \"Tiled\"");
  }
  // Has to come after the sprite and mode are read: without a "size" field, SetDrawMode takes the
  // size from the loaded sprite.
  if (!in.Read("size", size_) && drawMode_ != SpriteDrawMode::Simple) SetDrawMode(drawMode_);
}

void SpriteRenderer::WriteFields(FieldWriter& out) const {
  Renderer::WriteFields(out);
  out.Write("sprite", spriteAddress_);
  out.Write("color", color_);
  out.Write("flipX", flipX_);
  out.Write("flipY", flipY_);
  // Indexed by the enum's value, so the order must match SpriteDrawMode, and the words must match
  // those ReadFields accepts.
  static const char* const kModes[] = {"Simple", "Sliced", "Tiled"};
  out.Write("drawMode", kModes[static_cast<int>(drawMode_)]);
  out.Write("size", size_);
}

}  // namespace engine
