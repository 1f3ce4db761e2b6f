#pragma once
// Draws a sprite at its object: the sprite's rect around its pivot, in world units, tinted by
// `color` and the property block, optionally mirrored. Sliced mode stretches the sprite to
// `size` (world units) keeping its 9-slice borders; simple mode draws it at its own size.
// Scene fields: "sprite" (address), "color", "flipX", "flipY", "drawMode" ("Simple"/"Sliced"),
// "size" [w, h], plus the renderer's "sortingLayer", "sortingOrder", "enabled".
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/IAnimatable.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer : public Renderer, public IAnimatableColor, public IAnimatableSprite {
 public:
  SpriteRenderer() = default;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    spriteAddress_.clear();
  }
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool v) { flipX_ = v; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool v) { flipY_ = v; }
  SpriteDrawMode drawMode() const { return drawMode_; }
  // Switching to sliced with no size set starts from the sprite's own size.
  void SetDrawMode(SpriteDrawMode m);
  const Vector2& size() const { return size_; }
  void SetSize(const Vector2& s) { size_ = s; }

  // Animation clips tint it and swap its sprite by address.
  Color GetAnimatedColor() const override { return color_; }
  void SetAnimatedColor(const Color& c) override { color_ = c; }
  void SetAnimatedSprite(std::string_view address) override;
  const std::string& spriteAddress() const { return spriteAddress_; }

  Bounds localBounds() const override;
  void AppendDrawCommands(DrawList& list) const override;

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 private:
  Rect DrawRect() const;

  std::shared_ptr<Sprite> sprite_;
  std::string spriteAddress_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_;
};

}  // namespace engine
