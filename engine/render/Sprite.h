#pragma once
// A rectangle of a texture drawn as a quad: its rect in texture pixels (origin at the bottom
// left), a pivot (0..1 within the rect; the object's position sits there), pixels per unit
// (how many texture pixels make one world unit) and 9-slice borders in pixels (left, bottom,
// right, top) that a sliced draw keeps unscaled.
//
// Sprites are loaded by address ("Sprites/UI/Panel.svg") through the asset store: the catalogue
// resolves the address (a key the catalogue lacks falls back to that file under the data
// folder). A file may have settings beside it, "<file>.sprite.json": { "pivot": [x, y],
// "pixelsPerUnit": n, "border": [l, b, r, t], "scale": s } (scale rasterises an SVG larger).
// Sprite::Load keeps what it loaded by address (scene images ask every frame); sprites loaded
// through store handles go with their last handle. Main thread only.
#include <memory>
#include <string>

#include "engine/assets/AssetReader.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture2D;

class Sprite final : public Object {
 public:
  Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border,
         std::string name = {});

  // Pivot is normalised (0..1) here, as the engine's Sprite.Create takes it.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                        float pixelsPerUnit = 100.0f, Vector4 border = {});

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  const Rect& textureRect() const { return rect_; }
  // In pixels from the rect's bottom-left corner.
  Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  const Vector2& normalizedPivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  const Vector4& border() const { return border_; }
  bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
  // The box it covers in its object's space, in world units.
  Bounds bounds() const;
  // In world units, the sprite's rect in its own space (pivot at the origin).
  Rect localRect() const;

  // A copy named "<name>(Clone)", sharing the texture (what an atlas hands out).
  std::shared_ptr<Sprite> CloneSprite() const;

  // The sprite at a data-folder address (cached); nullptr, with a warning, when it cannot load
  // (an address that failed is not tried again until ClearCache).
  static std::shared_ptr<Sprite> Load(const std::string& address);
  // Whether an address names a file inside the data folder (relative, no ".." part).
  static bool IsDataAddress(const std::string& address);
  static void ClearCache();
  // Decodes the sprite in a file (and its settings file); throws std::runtime_error.
  static std::shared_ptr<Sprite> ReadFile(const std::string& path, const std::string& name);

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
  Vector4 border_;
};

template <>
struct AssetReader<Sprite> {
  static constexpr const char* kKind = "Sprite";
  static bool Accepts(AssetType t) { return t == AssetType::Sprite || t == AssetType::Texture; }
  static std::shared_ptr<Object> Read(const AssetSource& source);
};

}  // namespace engine
